/*
 * Recognises and inflates "ZXML" blocks: four magic bytes, the packed and inflated sizes as
 * little-endian 32-bit values, then a zlib stream. Both sizes are checked before the output is
 * allocated. A failure is logged under the caller's name for the data and leaves the output empty.
 */
#include "core/xml/zxml.h"

#include "core/base/bytes.h"
#include "core/base/debug.h"

#include <cstdint>
#include <cstring>
#include <zlib.h>

namespace {

const size_t kHeader = 12;

} // namespace

bool kxIsZxml(const void* data, size_t size)
{
    return size >= 4 && memcmp(data, "ZXML", 4) == 0;
}

bool kxInflateZxml(const void* data, size_t size, std::vector<char>* out, const char* what)
{
    out->clear();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!kxIsZxml(data, size) || size < kHeader) {
        WriteDbg("ERROR: compressed XML %s has no complete header", what);
        return false;
    }
    uint32_t packed = kxReadLittle32(bytes + 4);
    uint32_t inflated = kxReadLittle32(bytes + 8);
    // The header check above keeps this subtraction from wrapping. A block of 20 bytes may claim
    // at most 8; bytes beyond the claimed ones are ignored.
    if (packed > size - kHeader) {
        WriteDbg("ERROR: compressed XML %s claims %u bytes but holds %zu", what,
                 packed, size - kHeader);
        return false;
    }
    if (inflated > kZxmlMaxInflated) {
        WriteDbg("ERROR: compressed XML %s would inflate to %u bytes", what, inflated);
        return false;
    }
    out->resize(inflated);
    uLongf produced = inflated;
    // zlib wants a non-null destination even for an empty one.
    char spare;
    int result = uncompress(reinterpret_cast<Bytef*>(inflated ? out->data() : &spare),
                            &produced, bytes + kHeader, packed);
    if (result != Z_OK) {
        WriteDbg("ERROR: compressed XML %s does not inflate (zlib %d)", what, result);
        out->clear();
        return false;
    }
    // The stream may yield fewer bytes than the header announced.
    out->resize(produced);
    return true;
}

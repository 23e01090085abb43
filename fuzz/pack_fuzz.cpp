// Fuzzes the pack index reader and the slices it hands out: the input is a
// pack image registered as a memory block, read as a pack, and every entry
// that passes the index check is opened and read in both read modes. An
// accepted entry must lie inside the pack and read back exactly its size.
//
// The same image is registered and read under two names, "fuzz.kxp" and
// "::assets/fuzz.kxp" (the form the start-up scan uses), so an entry can
// name its own pack or the other one: opening a slice must never go through
// a pack again.
#include "core/file/file.h"
#include "core/file/flat_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

static const char* const kPackNames[] = {"fuzz.kxp", "::assets/fuzz.kxp"};

// Whether a pack locator's pack is still opened as a pack: once its name
// stands for a slice, its slices are refused.
static bool PackStillOpens(const str& locator)
{
    unsigned index = unsigned(atoi(locator.c_str() + 1));
    str pack = TFile::TranslateResource(TFlatFile::mFlatFiles[index], true);
    return pack.length() && pack[0] != '@';
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // An empty input may come without a buffer, and a null block unregisters.
    static uint8_t none;
    uint8_t* bytes = const_cast<uint8_t*>(data ? data : &none);
    for (const char* name : kPackNames)
        TFile::AddMemoryFile(name, bytes, unsigned(size));

    TFile pack;
    Check(pack.Open(kPackNames[0], kFileRead));
    std::vector<TPackEntry> entries;
    if (TFlatFile::ReadPackIndex(pack, kPackNames[0], &entries)) {
        for (const TPackEntry& entry : entries) {
            Check(uint64_t(entry.offset) + entry.size <= size);
            Check(entry.name.downcased() != str(kPackNames[0]));
        }
    }
    pack.Close();

    // The same bytes through the map, as the start-up scan reads them; the
    // pack list is put back afterwards so it does not grow run after run.
    size_t packs = TFlatFile::mFlatFiles.size();
    for (const char* name : kPackNames)
        TFlatFile::ReadFlatFile(TFile::mResourceMap, name);
    std::vector<char> buffer;
    size_t opened = 0;
    for (const auto& [name, locator] : TFile::mResourceMap) {
        if (locator[0] != '@' || ++opened > 64)
            continue;
        bool opens = PackStillOpens(locator);
        for (eFileMode mode : {kFileRead, kFileReadText}) {
            TFile slice;
            Check(slice.Open(name, mode) == opens);
            if (!opens)
                continue;
            long sliceSize = slice.Size();
            Check(sliceSize >= 0 && size_t(sliceSize) <= size);
            buffer.resize(size_t(sliceSize) + 1);
            unsigned long got = slice.Read(buffer.data(), buffer.size());
            Check(mode == kFileReadText ? got <= size_t(sliceSize) : got == size_t(sliceSize));
            Check(slice.AtEOF());
            slice.Seek(-1, kSeekEnd);
            slice.Unget();
            Check(slice.Tell() <= sliceSize);
        }
    }
    TFlatFile::mFlatFiles.resize(packs);
    TFile::ShutDownFileSystem();
    return 0;
}

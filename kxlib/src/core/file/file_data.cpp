#include "core/file/file_data.h"

unsigned long TFileData::DropCarriageReturns(char* bytes, unsigned long n)
{
    unsigned long kept = 0;
    for (unsigned long i = 0; i < n; ++i) {
        if (bytes[i] != '\r')
            bytes[kept++] = bytes[i];
    }
    return kept;
}

uint32_t TFileData::SeekTarget(uint32_t position, uint32_t size, long offset,
                               eFileSeek origin, bool* clamped)
{
    // Offsets beyond any 32-bit slice end up clamped anyway; bounding them
    // first keeps the sums below from overflowing.
    const long kFar = 1L << 40;
    offset = offset > kFar ? kFar : offset < -kFar ? -kFar : offset;
    int64_t target = position;
    switch (origin) {
    case kSeekStart: target = offset; break;
    case kSeekEnd: target = int64_t(size) + offset; break;
    case kSeekCurrent: target = int64_t(position) + offset; break;
    }
    *clamped = target < 0 || target > int64_t(size);
    return *clamped ? size : uint32_t(target);
}

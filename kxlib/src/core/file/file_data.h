#pragma once
// TFileData: the abstract open file behind a TFile handle. A disk file, a
// slice of a pack file and a registered memory block each implement it.

#include "core/base/str.h"
#include "core/file/file.h"

#include <cstdint>

class TFileData {
public:
    virtual ~TFileData() = default;

    virtual bool Open(str locator, eFileMode mode) = 0;
    virtual void Close() = 0;
    // Steps back over the last byte read.
    virtual void Unget() = 0;
    virtual void Seek(long offset, eFileSeek origin) = 0;
    virtual long Size() = 0;
    virtual long Tell() = 0;
    // Both return the bytes actually delivered or written.
    virtual unsigned long Read(void* buffer, unsigned long count) = 0;
    virtual unsigned long Write(const void* buffer, unsigned long count) = 0;
    virtual bool AtEOF() = 0;

protected:
    // Removes every carriage return from the first n bytes in place and
    // returns how many bytes remain: the text modes of packs and memory
    // blocks deliver line ends without them.
    static unsigned long DropCarriageReturns(char* bytes, unsigned long n);
    // The text-mode read of packs and memory blocks: fetches raw bytes until
    // count bytes without carriage returns are delivered or fetch gives
    // nothing more. fetch(into, n) delivers at most n bytes and moves on.
    template <class Fetch>
    static unsigned long ReadText(char* buffer, unsigned long count, Fetch fetch)
    {
        unsigned long delivered = 0;
        while (delivered < count) {
            unsigned long got = fetch(buffer + delivered, count - delivered);
            if (got == 0)
                break;
            delivered += DropCarriageReturns(buffer + delivered, got);
        }
        return delivered;
    }
    // The position after a seek within size bytes. A target past the end,
    // or before the start, stops at the size (positions are unsigned, so a
    // negative one counts as past the end); *clamped tells which happened.
    static uint32_t SeekTarget(uint32_t position, uint32_t size, long offset,
                               eFileSeek origin, bool* clamped);
};

/*
 * Turns pack files into resource-map entries at start-up and later serves one slice of a pack as
 * if it were a file of its own. InitFlatFiles passes each pack name to ReadFlatFile, which takes
 * the checked entries from ReadPackIndex, appends the pack to mFlatFiles and stores one locator
 * per entry. Open parses such a locator back, so a pack must have been indexed before its slices
 * can be opened. From then on mPosition is the truth, and SyncPack moves the pack's own stream
 * after it.
 */
#include "core/file/flat_file.h"

#include "core/base/bytes.h"
#include "core/base/debug.h"
#include "core/file/directory_search.h"

#include <cstring>

std::vector<str> TFlatFile::mFlatFiles;

static const char kPackMagic[4] = {'K', 'X', 'P', 'K'};

static bool ReadInt32(TFile& pack, int32_t* value)
{
    unsigned char b[4];
    if (pack.Read(b, 4) != 4)
        return false;
    *value = int32_t(kxReadLittle32(b));
    return true;
}

bool TFlatFile::ReadPackIndex(TFile& pack, str packName, std::vector<TPackEntry>* entries)
{
    entries->clear();
    const char* name = packName.c_str();
    str ownName = packName.downcased();
    int64_t packSize = pack.Size();
    pack.Seek(0, kSeekStart);

    char magic[4];
    if (pack.Read(magic, 4) != 4 || memcmp(magic, kPackMagic, 4) != 0) {
        WriteDbg("ERROR: pack %s is not a pack file (no KXPK magic)", name);
        return false;
    }
    int32_t count;
    if (!ReadInt32(pack, &count)) {
        WriteDbg("ERROR: pack %s ends before its entry count", name);
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        unsigned char length;
        // The length is a single byte, so at most 255 name bytes arrive and the buffer holds them
        // all. No NUL is added, hence the explicit length below.
        char entryName[256];
        int32_t offset, size;
        if (pack.Read(&length, 1) != 1 || pack.Read(entryName, length) != length ||
            !ReadInt32(pack, &offset) || !ReadInt32(pack, &size)) {
            WriteDbg("ERROR: pack %s: index cut short at entry %d of %d", name, i, count);
            entries->clear();
            return false;
        }
        str entry(entryName, length);
        // This check waits until all four fields are read, so skipping the entry leaves the stream
        // at the start of the next one.
        if (length == 0 || memchr(entryName, 0, length)) {
            WriteDbg("ERROR: pack %s: entry %d has an empty or malformed name", name, i);
            continue;
        }
        // An entry under the pack's own name would stand for the pack in
        // the map, and the pack could then only be opened through itself.
        if (entry.downcased() == ownName) {
            WriteDbg("ERROR: pack %s: entry %d is named as the pack itself; dropped", name, i);
            continue;
        }
        // The sum is taken in 64 bits because two large int32 values would overflow. In a pack of
        // 100 bytes, offset 90 with size 10 is kept and size 11 is dropped.
        if (offset < 0 || size < 0 || int64_t(offset) + size > packSize) {
            WriteDbg("ERROR: pack %s: entry %s (offset %d, size %d) lies outside the pack of %lld bytes",
                     name, entry.c_str(), offset, size, (long long)packSize);
            continue;
        }
        entries->push_back(TPackEntry{entry, uint32_t(offset), uint32_t(size)});
    }
    return true;
}

void TFlatFile::ReadFlatFile(TResourceMap& resourceMap, str packName)
{
    TFile pack;
    if (!pack.OpenPack(packName))
        return;
    std::vector<TPackEntry> entries;
    if (!ReadPackIndex(pack, packName, &entries))
        return;
    // Taken before the push, this is the slot the pack is about to get; a rejected pack uses up no
    // number. For the third pack, an entry at offset 40 of 12 bytes becomes "@2:40,12".
    unsigned index = unsigned(mFlatFiles.size());
    mFlatFiles.push_back(packName);
    for (const TPackEntry& entry : entries)
        resourceMap[entry.name.downcased()] = str::getFormatted("@%u:%u,%u", index, entry.offset, entry.size);
}

void TFlatFile::InitFlatFiles(str folder, TResourceMap& resourceMap)
{
    TDirectorySearch search(folder.c_str());
    str name;
    while (search.GetNextFile(&name, nullptr)) {
        if (strstr(name.c_str(), ".kxp"))
            ReadFlatFile(resourceMap, str("::assets/") + name);
    }
}

// Reads a decimal number of at most 32 bits at *p and moves past it.
static bool ParseUnsigned(const char** p, uint32_t* value)
{
    const char* s = *p;
    uint64_t v = 0;
    if (*s < '0' || *s > '9')
        return false;
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + uint64_t(*s - '0');
        // Checking after every digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit sum cannot wrap however long the digit run is.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    *value = uint32_t(v);
    *p = s;
    return true;
}

bool TFlatFile::Open(str locator, eFileMode mode)
{
    // Closing first means a failed open leaves an object of size 0 that reports its end, not the
    // previous slice.
    Close();
    const char* p = locator.c_str();
    uint32_t index, offset, size;
    // The tests run left to right and stop at the first mismatch, so p never moves beyond the
    // terminating NUL. Text after the size also fails.
    if (*p++ != '@' || !ParseUnsigned(&p, &index) || *p++ != ':' || !ParseUnsigned(&p, &offset) ||
        *p++ != ',' || !ParseUnsigned(&p, &size) || *p != '\0')
        return false;
    if (index >= mFlatFiles.size() || !mPack.OpenPack(mFlatFiles[index]))
        return false;
    mMode = mode;
    mOffset = offset;
    mSize = size;
    mPosition = 0;
    mEOF = false;
    SyncPack();
    return true;
}

void TFlatFile::Close()
{
    mSize = 0;
    mPosition = 0;
    mPack.Close();
    mEOF = true;
}

void TFlatFile::SyncPack()
{
    mPack.Seek(long(mOffset) + long(mPosition), kSeekStart);
}

void TFlatFile::Unget()
{
    if (mPosition == 0)
        return;
    --mPosition;
    mEOF = false;
    SyncPack();
}

void TFlatFile::Seek(long offset, eFileSeek origin)
{
    bool clamped;
    mPosition = SeekTarget(mPosition, mSize, offset, origin, &clamped);
    // A clamped seek leaves the end flag as it was. With size 10, a seek to 10 clears the flag,
    // while a seek to 11 also lands on 10 but does not touch it.
    if (!clamped)
        mEOF = false;
    SyncPack();
}

unsigned long TFlatFile::Read(void* buffer, unsigned long count)
{
    if (!mPack.IsOpen())
        return 0;
    // mPosition never exceeds mSize, so the subtraction cannot wrap. With 4 bytes left, asking for
    // 10 sets the end flag at once, but asking for exactly 4 does not.
    if (count > mSize - mPosition) {
        count = mSize - mPosition;
        mEOF = true;
    }
    // The pack may have shrunk since its index was read: only the bytes the
    // pack really delivered count, and a short read is the end of the slice.
    auto fetch = [this](char* into, unsigned long n) -> unsigned long {
        // Text mode calls this again to fill the gaps left by dropped carriage returns, so the
        // limit is taken afresh. With 4 raw bytes left, one of them a carriage return, the first
        // call keeps 3 and the second gets n = 0, which ends the loop.
        if (n > mSize - mPosition)
            n = mSize - mPosition;
        unsigned long got = n ? mPack.Read(into, n) : 0;
        mPosition += uint32_t(got);
        if (got < n)
            mEOF = true;
        return got;
    };
    char* out = static_cast<char*>(buffer);
    return mMode == kFileReadText ? ReadText(out, count, fetch) : fetch(out, count);
}

/*
 * Keeps registered memory blocks in a table by id and reads them through the common file
 * interface. AddFile stores the pointer and size under a new id and puts "&id" in the resource
 * map; Open turns that text back into the table entry and copies its pointer and size into the
 * object.
 */
#include "core/file/memory_file.h"

#include <cstring>

std::map<unsigned, TMemoryFile::Block> TMemoryFile::mRegistry;
// Ids start at 1 because LocatorId returns 0 for text that is no memory locator, and looking up 0
// must find nothing.
unsigned TMemoryFile::mNextId = 1;

// The registry id of a memory locator ("&" and decimal digits only), or 0.
static unsigned LocatorId(str locator)
{
    const char* p = locator.c_str();
    if (*p++ != '&' || !*p)
        return 0;
    unsigned long id = 0;
    for (; *p; ++p) {
        // Testing before the multiplication bounds id to 429496729, so the next step gives at most
        // 4294967299; the final check rejects what exceeds 32 bits.
        if (*p < '0' || *p > '9' || id > 0xFFFFFFFFul / 10)
            return 0;
        id = id * 10 + unsigned(*p - '0');
    }
    return id > 0xFFFFFFFFul ? 0 : unsigned(id);
}

void TMemoryFile::AddFile(TResourceMap& resourceMap, str name, void* data, unsigned size)
{
    name.downcase();
    auto old = resourceMap.find(name);
    if (old != resourceMap.end()) {
        // The old entry may also be a disk or pack locator, which yields 0 here; then only the map
        // entry goes.
        if (unsigned id = LocatorId(old->second))
            mRegistry.erase(id);
        resourceMap.erase(old);
    }
    if (!data)
        return;
    unsigned id = mNextId++;
    mRegistry[id] = Block{static_cast<const unsigned char*>(data), size};
    resourceMap[name] = str::getFormatted("&%u", id);
}

void TMemoryFile::ClearRegistry()
{
    mRegistry.clear();
}

bool TMemoryFile::Open(str locator, eFileMode mode)
{
    Close();
    mMode = mode;
    if (mode > kFileReadText)
        return false;
    auto block = mRegistry.find(LocatorId(locator));
    if (block == mRegistry.end())
        return false;
    mData = block->second.data;
    mSize = block->second.size;
    return true;
}

void TMemoryFile::Close()
{
    mData = nullptr;
    mPosition = 0;
    mSize = 0;
}

void TMemoryFile::Seek(long offset, eFileSeek origin)
{
    // The clamp result is not needed, since AtEOF compares position and size directly.
    bool clamped;
    mPosition = SeekTarget(mPosition, mSize, offset, origin, &clamped);
}

void TMemoryFile::Unget()
{
    Seek(-1, kSeekCurrent);
}

unsigned long TMemoryFile::Read(void* buffer, unsigned long count)
{
    auto fetch = [this](char* into, unsigned long n) -> unsigned long {
        if (!mData)
            return 0;
        unsigned long left = mSize - mPosition;
        if (n > left)
            n = left;
        if (n)
            memcpy(into, mData + mPosition, n);
        mPosition += uint32_t(n);
        return n;
    };
    char* out = static_cast<char*>(buffer);
    return mMode == kFileReadText ? ReadText(out, count, fetch) : fetch(out, count);
}

#pragma once
// TMemoryFile: reads a block of memory the program registered under a
// logical name (the built-in cursor image, test data). The block is not
// copied; whoever registers it keeps it alive and unchanged until the name
// is removed or the resource map is emptied.
//
// A block is named in the map by a registry id ("&7"), never by its address,
// so no text a caller can write reaches arbitrary memory.

#include "core/file/file_data.h"

#include <cstdint>
#include <map>

class TMemoryFile : public TFileData {
public:
    TMemoryFile() = default;

    // Registers data under the lower-cased name, replacing an earlier
    // registration; a null data pointer removes the name.
    static void AddFile(TResourceMap& resourceMap, str name, void* data, unsigned size);
    // Forgets every block (the resource map is being emptied).
    static void ClearRegistry();

    // Write modes fail: a registered block is read-only.
    bool Open(str locator, eFileMode mode) override;
    void Close() override;
    // At the start this wraps to the end, as a seek of -1 would.
    void Unget() override;
    void Seek(long offset, eFileSeek origin) override;
    long Size() override { return mSize; }
    long Tell() override { return mPosition; }
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void*, unsigned long) override { return 0; }
    bool AtEOF() override { return mPosition == mSize; }

private:
    struct Block {
        const unsigned char* data;
        uint32_t size;
    };
    static std::map<unsigned, Block> mRegistry;
    static unsigned mNextId;

    const unsigned char* mData = nullptr;
    uint32_t mPosition = 0;
    uint32_t mSize = 0;
    eFileMode mMode = kFileRead;
};

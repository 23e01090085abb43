// Fuzzes the pack index reader and the slices it hands out: the input is a
// pack image registered as a memory block, read as a pack, and every entry
// that passes the index check is opened and read in both read modes. An
// accepted entry must lie inside the pack and read back exactly its size.
#include "core/file/file.h"
#include "core/file/flat_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // An empty input may come without a buffer, and a null block unregisters.
    static uint8_t none;
    TFile::AddMemoryFile("fuzz.kxp", const_cast<uint8_t*>(data ? data : &none), unsigned(size));

    TFile pack;
    Check(pack.Open("fuzz.kxp", kFileRead));
    std::vector<TPackEntry> entries;
    if (TFlatFile::ReadPackIndex(pack, "fuzz.kxp", &entries)) {
        for (const TPackEntry& entry : entries)
            Check(uint64_t(entry.offset) + entry.size <= size);
    }
    pack.Close();

    // The same bytes through the map, as the start-up scan reads them; the
    // pack list is put back afterwards so it does not grow run after run.
    size_t packs = TFlatFile::mFlatFiles.size();
    TFlatFile::ReadFlatFile(TFile::mResourceMap, "fuzz.kxp");
    std::vector<char> buffer;
    size_t opened = 0;
    for (const auto& [name, locator] : TFile::mResourceMap) {
        if (locator[0] != '@' || ++opened > 64)
            continue;
        for (eFileMode mode : {kFileRead, kFileReadText}) {
            TFile slice;
            Check(slice.Open(name, mode));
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

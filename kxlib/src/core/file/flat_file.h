#pragma once
// TFlatFile: reads one slice of a pack file, an archive holding many assets.
//
// Pack layout (little-endian, no alignment):
//   "KXPK", int32 entry count, then per entry:
//   uint8 name length n, n name bytes (no NUL), int32 offset, int32 size.
// The offset counts from the start of the pack; the asset bytes may lie
// anywhere after the index. Nothing is compressed.
//
// Every entry of a pack enters the resource map as a pack locator
// "@index:offset,size", the index pointing into mFlatFiles. The index is
// checked when it is read: a pack with a bad magic or a cut-off table is
// skipped whole, and an entry whose slice does not lie inside the pack, or
// that is named as the pack itself, is dropped, each with an "ERROR: " line,
// so a damaged pack never hides the rest of the assets and a slice never
// reads outside its pack. Packs are opened with TFile::OpenPack, never
// through a slice of a pack.

#include "core/file/file_data.h"

#include <cstdint>
#include <map>
#include <vector>

// One checked entry of a pack's index.
struct TPackEntry {
    str name;          // as stored, not lower-cased
    uint32_t offset;
    uint32_t size;
};

class TFlatFile : public TFileData {
public:
    TFlatFile() = default;
    ~TFlatFile() override = default;

    // Reads every pack of the folder (a file whose name contains ".kxp")
    // into the map. Packs are always taken from the top of the asset folder
    // under the listed file name.
    static void InitFlatFiles(str folder, TResourceMap& resourceMap);
    // Reads one pack's entries into the map, later entries replacing
    // earlier ones of the same name.
    static void ReadFlatFile(TResourceMap& resourceMap, str packName);
    // Reads and checks the index of an open pack from its start. False (and
    // a logged line) when the pack must be skipped whole; lying entries are
    // left out of *entries one by one, each with a logged line.
    static bool ReadPackIndex(TFile& pack, str packName, std::vector<TPackEntry>* entries);

    // The packs read so far, by logical name; pack locators index it. It only
    // grows, so a locator stays valid for the run.
    static std::vector<str> mFlatFiles;

    bool Open(str locator, eFileMode mode) override;
    void Close() override;
    void Unget() override;
    void Seek(long offset, eFileSeek origin) override;
    long Size() override { return mSize; }
    long Tell() override { return mPosition; }
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void*, unsigned long) override { return 0; }
    bool AtEOF() override { return mEOF; }

private:
    // Puts the pack's own stream where the slice position says.
    void SyncPack();

    TFile mPack;
    eFileMode mMode = kFileRead;
    uint32_t mOffset = 0;
    uint32_t mSize = 0;
    uint32_t mPosition = 0;
    bool mEOF = false;
};

#pragma once
// TFile: a handle to one open logical file, and the kx_ functions through
// which every loader reads (scripts, images, fonts, XML, string tables,
// preferences, sounds).
//
// A logical name is case-insensitive and is translated into a locator:
//   "@..."  a slice of a pack file (TFlatFile),
//   "&..."  a registered memory block (TMemoryFile),
//   else    a path for the system's file functions (TDiskFileData).
// The translation goes through the resource map, which the platform fills at
// start-up from the asset folder, the pack files in it and the data folders.
// Only the keys of the map are lower-cased; locators keep the real case of
// the disk path, so folders with capitals are found again on the next run.
//
// Nothing here logs on an ordinary miss: a name that does not translate
// simply fails to open. Malformed packs are skipped with an "ERROR: " line.

#include "core/base/str.h"

#include <cstring>
#include <map>
#include <set>

// Open modes. 0 and 1 read; everything above 1 writes (and creates the
// folders on the path). The text modes drop carriage returns when reading a
// pack slice or a memory block; disk files deliver their bytes as stored.
enum eFileMode : int {
    kFileRead = 0,
    kFileReadText = 1,
    kFileWrite = 2,
    kFileWriteText = 3,
    kFileAppend = 4,
    kFileAppendText = 5,
};

// Seek origins. Both enumerations have a fixed type: callers (scripts, the
// sound decoder) pass plain integers, and any value must be safe to hold.
enum eFileSeek : int {
    kSeekCurrent = 0,
    kSeekStart = 1,
    kSeekEnd = 2,
};

class TFileData;

// The resource map's order: that of str (unsigned bytes), also between a str
// and a plain text, so a lookup can take the tail of a longer name without
// copying it.
struct TNameOrder {
    using is_transparent = void;
    bool operator()(const str& a, const str& b) const { return a < b; }
    bool operator()(const str& a, const char* b) const { return strcmp(a.c_str(), b) < 0; }
    bool operator()(const char* a, const str& b) const { return strcmp(a, b.c_str()) < 0; }
};
using TResourceMap = std::map<str, str, TNameOrder>;

class TFile {
public:
    TFile() = default;
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Translates the name (for reading in modes 0 and 1, for writing above)
    // and opens it. An already open handle is closed first.
    bool Open(str name, eFileMode mode);
    // Opens a pack file for reading. A name that translates to a slice of a
    // pack is refused with a logged line: opening that slice would open a
    // pack again, without end when packs name themselves or each other.
    bool OpenPack(str name);
    void Close();
    bool IsOpen() const { return mData != nullptr; }

    void Seek(long offset, eFileSeek origin);
    long Size();                // 0 when nothing is open
    long Tell();                // -1 when nothing is open
    unsigned long Read(void* buffer, unsigned long count);
    unsigned long Write(const void* buffer, unsigned long count);
    void Unget();               // one byte back, where the file allows it
    bool AtEOF();               // true when nothing is open

    // --- The resource map (process-wide) ---

    // Builds the map: the mask file of the working folder, then "assets"
    // with its packs, then the user and common folders (unless mActiveX).
    static void ScanForResources();
    // Adds one folder tree: its packs first, then its loose files, which
    // therefore replace pack entries of the same name.
    static void ScanFolderForResources(str folder, str prefix);
    // The locator of a logical name, or the empty string. A name longer than
    // kMaxNameLength is refused with a logged line.
    static str TranslateResource(str name, bool forReading);
    static bool Exists(str name);
    // Steps through the map's names under a folder ("user:", "images/...").
    // The cursor starts empty and holds the last name returned.
    static bool GetNextFile(str folder, str* cursor, bool recurse);
    // Reads a mask text into the ignore set; true when it held "-*".
    static bool InternalAddFileMask(const char* text, bool add);
    // Empties the resource map and the memory-block registry.
    static void ShutDownFileSystem();
    // Registers a memory block under a logical name; a null data pointer
    // removes the registration. The caller keeps the block alive meanwhile.
    static void AddMemoryFile(str name, void* data, unsigned size);

    // No path on this system is longer, so no longer name can be a file.
    static constexpr unsigned kMaxNameLength = 4096;

    static TResourceMap mResourceMap;         // lower-cased name -> locator
    static std::set<str> mIgnoredFiles;       // names hidden by the mask file

    // Set by the platform before the second scan: the data folders (absolute,
    // no trailing slash, empty when unknown), the choice of "frennick.txt" as
    // the mask file, and whether the configuration key "activex" is "1"
    // (then the data folders are not scanned).
    static str mUserDir;
    static str mCommonDir;
    static str mDesktopDir;
    static bool mFrennick;
    static bool mActiveX;

private:
    bool OpenLocator(const str& locator, eFileMode mode);

    TFileData* mData = nullptr;   // owned
};

// The stdio-like set. Every function but kx_open takes the handle first and
// tolerates a handle with nothing open.
TFile* kx_open(const char* name, eFileMode mode);   // null on failure
void kx_close(TFile* f);                             // null is ignored
unsigned long kx_read(TFile* f, void* buffer, unsigned long count);
void kx_seek(TFile* f, long offset, eFileSeek origin);
long kx_tell(TFile* f);                              // -1 without a file
int kx_getc(TFile* f);                               // 0..255, or -1
void kx_ungetc(TFile* f);                            // steps back one byte
int kx_eof(TFile* f);                                // 1 without a file
int kx_error(TFile* f);                              // nonzero without a file

#pragma once
// TPackWriter: builds a pack file in the layout TFlatFile reads (see
// flat_file.h): the index first, then each asset's bytes in name order.
// Used by the kxpack tool and by tests that need packs.

#include "core/base/str.h"

#include <map>
#include <string>

class TPackWriter {
public:
    // Adds bytes under a logical name ("images/intro.png"). A name added
    // twice keeps the later bytes.
    void AddBytes(str name, std::string bytes);
    // Adds every file below a disk folder under its path relative to the
    // folder, with slashes between folders; pack files found there are left
    // out. False when the folder cannot be
    // listed.
    bool AddFolder(str folder);
    // Writes the pack to a disk path. False, with an "ERROR: " line, when a
    // name is longer than 255 bytes, the pack would pass 2 GiB, or a file
    // cannot be read or written.
    bool Write(str path) const;

    size_t Count() const { return mEntries.size(); }

private:
    struct Source {
        str diskPath;        // read at Write when not empty
        std::string bytes;   // otherwise these
    };
    void AddTree(str folder, str relative);
    static bool SourceSize(const Source& source, long long* size);

    std::map<str, Source> mEntries;
};

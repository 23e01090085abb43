#pragma once
// TDirectorySearch: the entries of one folder, in the order the system lists
// them, without "." and "..". A folder that cannot be opened lists nothing.

#include "core/base/str.h"

#include <dirent.h>

class TDirectorySearch {
public:
    explicit TDirectorySearch(const char* path);
    ~TDirectorySearch();
    TDirectorySearch(const TDirectorySearch&) = delete;
    TDirectorySearch& operator=(const TDirectorySearch&) = delete;

    // The next entry's name. With isFolder it also tells whether the entry is
    // a folder; without it folders are passed over. False at the end, and on
    // every call after that.
    bool GetNextFile(str* name, bool* isFolder);

private:
    bool EntryIsFolder(const dirent* entry) const;

    DIR* mDir = nullptr;
    str mPath;
};

#include "core/file/directory_search.h"

#include <cstring>
#include <sys/stat.h>

TDirectorySearch::TDirectorySearch(const char* path) : mPath(path)
{
    if (path && *path)
        mDir = opendir(path);
}

TDirectorySearch::~TDirectorySearch()
{
    if (mDir)
        closedir(mDir);
}

bool TDirectorySearch::EntryIsFolder(const dirent* entry) const
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN)
        return false;
    // Some file systems leave the type unknown. lstat, not stat: a link is
    // never walked as a folder, so a link to a parent cannot loop a scan.
    struct stat st;
    str full = mPath + "/" + entry->d_name;
    return lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool TDirectorySearch::GetNextFile(str* name, bool* isFolder)
{
    while (mDir) {
        const dirent* entry = readdir(mDir);
        if (!entry) {
            closedir(mDir);
            mDir = nullptr;
            break;
        }
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        bool folder = EntryIsFolder(entry);
        if (folder && !isFolder)
            continue;
        if (isFolder)
            *isFolder = folder;
        if (name)
            *name = entry->d_name;
        return true;
    }
    return false;
}

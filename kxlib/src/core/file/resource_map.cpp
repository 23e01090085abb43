// The resource map: TFile's process-wide translation of logical names into
// locators, the start-up scans that fill it, the mask file and the listing.
#include "core/file/file.h"

#include "core/base/debug.h"
#include "core/file/directory_search.h"
#include "core/file/flat_file.h"
#include "core/file/memory_file.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <vector>

TResourceMap TFile::mResourceMap;
std::set<str> TFile::mIgnoredFiles;
str TFile::mUserDir;
str TFile::mCommonDir;
str TFile::mDesktopDir;
bool TFile::mFrennick = false;
bool TFile::mActiveX = false;

// A larger mask file is not a mask file: it is not read at all.
static const long kMaxMaskSize = 99999;

static bool BeginsWith(const char* text, const char* head)
{
    return strncmp(text, head, strlen(head)) == 0;
}

// A disk path as a locator. Paths that begin like a pack or memory locator
// get "./" in front, so no name on disk can reach a pack slice or memory.
static str DiskLocator(const str& path)
{
    if (path[0] == '@' || path[0] == '&')
        return str("./") + path;
    return path;
}

// The path of `rest` below `folder`, each part spelled as it is on disk when
// the disk has it in another case: logical names ignore case, and a data
// folder file that no scan has seen yet (created since, or not scanned) must
// still be found. Parts that do not exist keep the caller's spelling.
static str MatchDiskCase(const str& folder, const str& rest)
{
    if (rest.length() == 0)
        return folder + "/";
    str path = folder;
    const char* p = rest.c_str();
    bool onDisk = true;
    while (*p) {
        size_t n = strcspn(p, "/");
        str part(p, n);
        p += n;
        if (*p == '/')
            ++p;
        if (onDisk && n > 0 && access((path + "/" + part).c_str(), F_OK) != 0) {
            onDisk = false;
            TDirectorySearch search(path.c_str());
            str entry;
            bool isFolder;
            while (search.GetNextFile(&entry, &isFolder)) {
                if (strcasecmp(entry.c_str(), part.c_str()) == 0) {
                    part = entry;
                    onDisk = true;
                    break;
                }
            }
        }
        path += str("/") + part;
    }
    if (rest.length() && rest[rest.length() - 1] == '/')
        path += "/";
    return path;
}

// Whether the mask hides the name or one of the folders above it. The scan
// never enters a masked folder, but data-folder names also translate on
// demand and must stay hidden with their folder.
static bool IsMasked(const str& key)
{
    if (TFile::mIgnoredFiles.empty())
        return false;
    if (TFile::mIgnoredFiles.count(key))
        return true;
    const char* text = key.c_str();
    for (const char* slash = strchr(text, '/'); slash; slash = strchr(slash + 1, '/')) {
        if (TFile::mIgnoredFiles.count(str(text, static_cast<unsigned long>(slash - text))))
            return true;
    }
    return false;
}

void TFile::ScanForResources()
{
    const char* maskName = mFrennick ? "frennick.txt" : "final.txt";
    if (FILE* mask = fopen(maskName, "rb")) {
        fseek(mask, 0, SEEK_END);
        long size = ftell(mask);
        fseek(mask, 0, SEEK_SET);
        if (size >= 0 && size <= kMaxMaskSize) {
            std::vector<char> text(size_t(size) + 1, '\0');
            size_t got = fread(text.data(), 1, size_t(size), mask);
            text[got] = '\0';
            InternalAddFileMask(text.data(), true);
        }
        fclose(mask);
    }

    ScanFolderForResources("assets", "");
    if (mActiveX)
        return;
    if (mUserDir.length())
        ScanFolderForResources(mUserDir, "user:");
    if (mCommonDir.length())
        ScanFolderForResources(mCommonDir, "common:");
}

void TFile::ScanFolderForResources(str folder, str prefix)
{
    TFlatFile::InitFlatFiles(folder, mResourceMap);

    // Keys are lower-cased; the locators keep the folder's and the entries'
    // real case, which a case-sensitive file system needs to find them again.
    prefix.downcase();
    str relative;
    if (prefix.length() == 0) {
        str lowerFolder = folder.downcased();
        relative = BeginsWith(lowerFolder.c_str(), "assets") ? lowerFolder.substr(7) : lowerFolder;
        if (relative.length())
            relative += "/";
    }

    TDirectorySearch search(folder.c_str());
    str entry;
    bool isFolder = false;
    while (search.GetNextFile(&entry, &isFolder)) {
        str lowerEntry = entry.downcased();
        str key = prefix + relative + lowerEntry;
        if (mIgnoredFiles.count(key))
            continue;
        str path = folder + "/" + entry;
        if (!isFolder)
            mResourceMap[key] = DiskLocator(path);
        else if (prefix.length())
            ScanFolderForResources(path, prefix + lowerEntry + "/");
        else
            ScanFolderForResources(path, "");
    }
}

bool TFile::InternalAddFileMask(const char* text, bool add)
{
    bool cleared = false;
    const char* separators = " \t\n\r";
    const char* p = text ? text : "";
    while (*p) {
        p += strspn(p, separators);
        size_t n = strcspn(p, separators);
        if (n == 0)
            break;
        str token = str(p, n).downcased();
        p += n;
        if (token == "-*") {
            mIgnoredFiles.clear();
            cleared = true;
        } else if (add) {
            mIgnoredFiles.insert(token);
        } else {
            mIgnoredFiles.erase(token);
        }
    }
    return cleared;
}

str TFile::TranslateResource(str name, bool forReading)
{
    unsigned length = name.length();
    if (length > kMaxNameLength) {
        WriteDbg("ERROR: a file name of %u bytes is longer than %u; it is not looked up", length,
                 kMaxNameLength);
        return str();
    }
    str lower = name.downcased();

    // A name beginning "assets/" (or "assets\") is translated again without
    // those seven bytes, not for reading. The loop walks along the one
    // lower-cased copy, so a name of many such prefixes costs no more than
    // its length.
    for (unsigned skip = 0;; skip += 7, forReading = false) {
        const char* key = lower.c_str() + skip;
        auto found = mResourceMap.find(key);
        if (found != mResourceMap.end() && found->second.length())
            return found->second;

        if (BeginsWith(key, "::")) {
            str path = DiskLocator(name.substr(skip + 2));
            return access(path.c_str(), R_OK) == 0 ? path : str();
        }

        if (forReading && IsMasked(lower))
            return str();

        struct DataFolder {
            const char* prefix;
            const str& folder;
        };
        const DataFolder folders[] = {{"user:", mUserDir}, {"common:", mCommonDir}, {"desktop:", mDesktopDir}};
        for (const DataFolder& data : folders) {
            if (!BeginsWith(key, data.prefix))
                continue;
            // An unknown folder must not turn into the root of the file system.
            if (data.folder.length() == 0)
                return str();
            str path = DiskLocator(MatchDiskCase(data.folder, name.substr(skip + unsigned(strlen(data.prefix)))));
            if (forReading && access(path.c_str(), R_OK | W_OK) != 0)
                return str();
            mResourceMap[str(key)] = path;
            return path;
        }

        if (!BeginsWith(key, "assets") || (key[6] != '/' && key[6] != '\\'))
            return str();
    }
}

bool TFile::Exists(str name)
{
    return TranslateResource(name, true).length() != 0;
}

bool TFile::GetNextFile(str folder, str* cursor, bool recurse)
{
    if (!cursor)
        return false;
    folder.downcase();
    unsigned folderLength = folder.length();
    auto underFolder = [&](const str& key) {
        return strncmp(key.c_str(), folder.c_str(), folderLength) == 0;
    };
    // Past the folder text and its separator, a further slash means a name
    // in a subfolder.
    auto inSubfolder = [&](const str& key) {
        return key.length() > folderLength + 1 && strchr(key.c_str() + folderLength + 1, '/');
    };

    auto it = mResourceMap.upper_bound(cursor->length() ? *cursor : folder);
    if (!recurse) {
        while (it != mResourceMap.end() && underFolder(it->first) && inSubfolder(it->first))
            ++it;
    }
    if (it == mResourceMap.end() || !underFolder(it->first))
        return false;
    *cursor = it->first;
    return true;
}

void TFile::ShutDownFileSystem()
{
    mResourceMap.clear();
    TMemoryFile::ClearRegistry();
}

void TFile::AddMemoryFile(str name, void* data, unsigned size)
{
    TMemoryFile::AddFile(mResourceMap, name, data, size);
}

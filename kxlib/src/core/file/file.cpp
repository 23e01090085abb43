/*
 * Opens logical names and forwards the later operations to the object that does the work. The name
 * is translated to a locator, whose first character decides between pack slice, memory block and
 * disk file. mData owns that object; while it is null, the forwarding methods do nothing or return
 * a fixed value. Since the old file is closed first, a failed open leaves the handle closed.
 */
#include "core/file/file.h"

#include "core/base/debug.h"
#include "core/file/disk_file_data.h"
#include "core/file/flat_file.h"
#include "core/file/memory_file.h"

#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

TFile::~TFile()
{
    Close();
}

static bool BeginsWithFolder(const str& path, const str& folder)
{
    unsigned n = folder.length();
    // The slash test keeps "/data/user2/x" from counting as inside "/data/user". An unset folder
    // is excluded, as its empty text would match every absolute path.
    return n > 0 && strncmp(path.c_str(), folder.c_str(), n) == 0 && path.c_str()[n] == '/';
}

// Creates the missing folders on the path of a file about to be written.
// Inside a data folder the walk starts below it: that folder was made by the
// platform, and its parents may not be ours to test. Failures are left to the
// open that follows.
static void MakeFoldersFor(const str& path)
{
    unsigned start = 0;
    if (BeginsWithFolder(path, TFile::mUserDir))
        start = TFile::mUserDir.length() + 1;
    else if (BeginsWithFolder(path, TFile::mCommonDir))
        start = TFile::mCommonDir.length() + 1;
    const char* text = path.c_str();
    // Each slash ends one folder, parents first as mkdir requires: "saves/a/x.txt" tries "saves",
    // then "saves/a", and never the file name.
    for (const char* slash = strchr(text + start, '/'); slash; slash = strchr(slash + 1, '/')) {
        // A leading slash has no folder name before it.
        if (slash == text)
            continue;
        str folder(text, static_cast<unsigned long>(slash - text));
        if (access(folder.c_str(), R_OK | W_OK) != 0)
            mkdir(folder.c_str(), 0777);
    }
}

bool TFile::Open(str name, eFileMode mode)
{
    Close();
    // Relies on the order of eFileMode, where both read modes come before the writing ones.
    return OpenLocator(TranslateResource(name, mode <= kFileReadText), mode);
}

bool TFile::OpenPack(str name)
{
    Close();
    str locator = TranslateResource(name, true);
    if (locator.length() && locator[0] == '@') {
        WriteDbg("ERROR: pack %s is named by an entry of a pack; it is not opened", name.c_str());
        return false;
    }
    return OpenLocator(locator, kFileRead);
}

bool TFile::OpenLocator(const str& locator, eFileMode mode)
{
    if (locator.length() == 0)
        return false;
    bool writing = mode > kFileReadText;
    std::unique_ptr<TFileData> data;
    if (locator[0] == '@') {
        data.reset(new TFlatFile);
    } else if (locator[0] == '&') {
        data.reset(new TMemoryFile);
    } else {
        // This has to precede the open, which creates a missing file but not its folders.
        if (writing)
            MakeFoldersFor(locator);
        data.reset(new TDiskFileData);
    }
    if (!data->Open(locator, mode))
        return false;
    // Ownership passes to the handle only after a successful open; until then the unique_ptr frees
    // the object on failure.
    mData = data.release();
    return true;
}

void TFile::Close()
{
    // Deleting null does nothing, so repeated calls are harmless; for a disk file the destructor
    // closes the stream.
    delete mData;
    mData = nullptr;
}

void TFile::Seek(long offset, eFileSeek origin)
{
    if (mData)
        mData->Seek(offset, origin);
}

long TFile::Size()
{
    return mData ? mData->Size() : 0;
}

long TFile::Tell()
{
    return mData ? mData->Tell() : -1;
}

unsigned long TFile::Read(void* buffer, unsigned long count)
{
    return mData ? mData->Read(buffer, count) : 0;
}

unsigned long TFile::Write(const void* buffer, unsigned long count)
{
    return mData ? mData->Write(buffer, count) : 0;
}

void TFile::Unget()
{
    if (mData)
        mData->Unget();
}

bool TFile::AtEOF()
{
    // Reporting the end without a file lets a loop that reads until the end stop.
    return mData ? mData->AtEOF() : true;
}

/*
 * Carries out the file operations on a C stdio stream. Open first closes what was open, and
 * mStream stays null after a failure, a state the other methods accept. Read remembers its last
 * byte in mLastByte for one step back; Unget, Seek and Close forget it.
 */
#include "core/file/disk_file_data.h"

#include <sys/stat.h>

TDiskFileData::~TDiskFileData()
{
    Close();
}

static const char* StdioMode(eFileMode mode)
{
    switch (mode) {
    case kFileWrite:
    case kFileWriteText:
        return "wb";
    case kFileAppend:
    case kFileAppendText:
        return "ab";
    // Both read modes and any unlisted value land here, so an odd mode cannot truncate a file.
    default:
        return "rb";
    }
}

bool TDiskFileData::Open(str path, eFileMode mode)
{
    Close();
    if (path.length() == 0)
        return false;
    mStream = fopen(path.c_str(), StdioMode(mode));
    if (!mStream)
        return false;
    // The C library opens a folder for reading, and its "size" can then be
    // anything up to the largest offset: a loader would try to allocate it.
    struct stat st;
    if (fstat(fileno(mStream), &st) != 0 || S_ISDIR(st.st_mode)) {
        Close();
        return false;
    }
    return true;
}

void TDiskFileData::Close()
{
    if (mStream)
        fclose(mStream);
    mStream = nullptr;
    mLastByte = -1;
}

void TDiskFileData::Unget()
{
    if (mStream && mLastByte >= 0)
        ungetc(mLastByte, mStream);
    mLastByte = -1;
}

void TDiskFileData::Seek(long offset, eFileSeek origin)
{
    if (!mStream)
        return;
    // Any origin other than start or end counts as relative to the current position.
    int whence = origin == kSeekStart ? SEEK_SET : origin == kSeekEnd ? SEEK_END : SEEK_CUR;
    fseek(mStream, offset, whence);
    // The remembered byte no longer precedes the new position, so it must not be pushed back
    // there.
    mLastByte = -1;
}

long TDiskFileData::Size()
{
    if (!mStream)
        return 0;
    // The size is found by moving to the end and back, so the caller's position is kept.
    long here = ftell(mStream);
    fseek(mStream, 0, SEEK_END);
    long end = ftell(mStream);
    fseek(mStream, here, SEEK_SET);
    return end < 0 ? 0 : end;
}

long TDiskFileData::Tell()
{
    return mStream ? ftell(mStream) : 0;
}

unsigned long TDiskFileData::Read(void* buffer, unsigned long count)
{
    if (!mStream || count == 0)
        return 0;
    size_t got = fread(buffer, 1, count, mStream);
    // A read that gets nothing keeps the earlier byte, so Unget still works after running into the
    // end.
    if (got > 0)
        mLastByte = static_cast<unsigned char*>(buffer)[got - 1];
    return got;
}

unsigned long TDiskFileData::Write(const void* buffer, unsigned long count)
{
    if (!mStream || count == 0)
        return 0;
    return fwrite(buffer, 1, count, mStream);
}

bool TDiskFileData::AtEOF()
{
    // The end shows only after a read has tried to pass it: reading exactly 10 bytes of a 10-byte
    // file does not set it yet.
    return !mStream || feof(mStream) != 0;
}

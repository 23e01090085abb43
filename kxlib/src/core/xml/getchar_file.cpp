/*
 * Feeds the XML reader bytes from a logical file; pushing back is a seek of one byte, so the next
 * read returns the file's own byte, whatever c was.
 */
#include "core/xml/getchar.h"

#include "core/file/file.h"

TGetCharFile::TGetCharFile(const char* name)
    : mFile(kx_open(name, kFileReadText)), mName(name)
{
}

TGetCharFile::~TGetCharFile()
{
    kx_close(mFile);
}

int TGetCharFile::DoGetChar()
{
    return mFile ? kx_getc(mFile) : -1;
}

int TGetCharFile::UngetChar(int c)
{
    if (!mFile || kx_tell(mFile) <= 0)
        return -1;
    kx_seek(mFile, -1, kSeekCurrent);
    return c;
}

void TGetCharFile::Rewind()
{
    if (mFile)
        kx_seek(mFile, 0, kSeekStart);
}

void TGetCharFile::ReOpenAsBinary()
{
    kx_close(mFile);
    mFile = kx_open(mName.c_str(), kFileRead);
}

// The stdio-like functions over TFile handles.
#include "core/file/file.h"

TFile* kx_open(const char* name, eFileMode mode)
{
    if (!name)
        return nullptr;
    TFile* f = new TFile;
    if (!f->Open(name, mode)) {
        delete f;
        return nullptr;
    }
    return f;
}

void kx_close(TFile* f)
{
    delete f;
}

unsigned long kx_read(TFile* f, void* buffer, unsigned long count)
{
    return f ? f->Read(buffer, count) : 0;
}

void kx_seek(TFile* f, long offset, eFileSeek origin)
{
    if (f)
        f->Seek(offset, origin);
}

long kx_tell(TFile* f)
{
    return f ? f->Tell() : -1;
}

int kx_getc(TFile* f)
{
    // The end flag is asked first: a slice knows it is at its end before a
    // read fails, and a disk stream learns it only from a failed read.
    if (!f || f->AtEOF())
        return -1;
    unsigned char c;
    return f->Read(&c, 1) == 1 ? c : -1;
}

void kx_ungetc(TFile* f)
{
    if (f)
        f->Unget();
}

int kx_eof(TFile* f)
{
    return !f || f->AtEOF() ? 1 : 0;
}

int kx_error(TFile* f)
{
    return !f || !f->IsOpen() ? 1 : 0;
}

#pragma once
// TDiskFileData: an open file on the system's buffered stream. Text modes
// read bytes as stored (the stream does no line-end translation).

#include "core/file/file_data.h"

#include <cstdio>

class TDiskFileData : public TFileData {
public:
    TDiskFileData() = default;
    ~TDiskFileData() override;

    bool Open(str path, eFileMode mode) override;
    void Close() override;
    // Pushes the last byte read back into the stream; one step is possible
    // after each read, none before the first.
    void Unget() override;
    void Seek(long offset, eFileSeek origin) override;
    long Size() override;
    long Tell() override;
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void* buffer, unsigned long count) override;
    bool AtEOF() override;

private:
    FILE* mStream = nullptr;
    int mLastByte = -1;
};

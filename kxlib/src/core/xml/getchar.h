#pragma once
// TGetChar: the byte source the XML tokenizer reads from, with one step of
// look-back per byte given back. Two sources: a logical file and a string
// held by the caller.

#include "core/base/str.h"

class TFile;

class TGetChar {
public:
    virtual ~TGetChar() = default;
    // The next byte as 0..255, or -1 at the end.
    virtual int DoGetChar() = 0;
    // Steps back one byte and returns c; -1 when the source cannot step back.
    virtual int UngetChar(int c) = 0;
    virtual void Rewind() = 0;
};

// Reads a logical file through the kx_ functions. Owns the open file.
class TGetCharFile : public TGetChar {
public:
    // Opens the name as text; a name that does not open gives -1 at once.
    explicit TGetCharFile(const char* name);
    ~TGetCharFile() override;
    TGetCharFile(const TGetCharFile&) = delete;
    TGetCharFile& operator=(const TGetCharFile&) = delete;

    int DoGetChar() override;
    int UngetChar(int c) override;
    void Rewind() override;
    // Opens the same name again in binary mode, from the start.
    virtual void ReOpenAsBinary();

    TFile* GetFile() const { return mFile; }

private:
    TFile* mFile;   // owned; null when the name did not open
    str mName;
};

// Reads bytes the caller keeps alive for the life of the source.
class TGetCharString : public TGetChar {
public:
    TGetCharString(const char* text, int length) : mText(text), mLength(length) {}

    int DoGetChar() override;
    int UngetChar(int c) override;
    void Rewind() override { mPosition = 0; }

private:
    const char* mText;
    int mPosition = 0;
    int mLength;
};

#pragma once
// TMovieTempFolder: the private folder a movie host keeps its temporary
// files in, removed with everything written into it when the object goes.
//
// The system's shared temporary folder is writable by every local user, so
// the files never go into it directly: a name picked there first and opened
// afterwards can be taken meanwhile by a link to one of the player's own
// files, which would then be overwritten. The folder is made by mkdtemp
// (mode 0700) under $TMPDIR, else "/tmp", and each file is created afresh
// in it with mode 0600, never through a link and never over a file that is
// already there.

#include "core/base/str.h"

#include <string>
#include <vector>

class TMovieTempFolder {
public:
    // Makes the folder; IsMade tells whether that worked (a logged line when
    // not).
    TMovieTempFolder();
    ~TMovieTempFolder();
    TMovieTempFolder(const TMovieTempFolder&) = delete;
    TMovieTempFolder& operator=(const TMovieTempFolder&) = delete;

    bool IsMade() const { return !mPath.empty(); }
    const std::string& Path() const { return mPath; }

    // Creates the file of that name in the folder and writes the bytes.
    // Returns its path, or the empty text when it could not be created
    // ("unable to open tmp file ..." on the debug log) or written in full;
    // a partly written file is removed.
    std::string Write(const char* name, const std::string& bytes);

private:
    std::string mPath;
    // Files made here, removed before the folder.
    std::vector<std::string> mFiles;
};

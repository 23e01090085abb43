/*
 * Ties a movie's files on disk to the lifetime of one object. The constructor makes the folder,
 * each successful write records its path, and the destructor works through that record. When the
 * folder cannot be made its path stays empty, which turns later writes into failures and leaves
 * the destructor nothing to remove.
 */
#include "core/movie/movie_temp_folder.h"

#include "core/base/debug.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string TempRoot()
{
    const char* root = getenv("TMPDIR");
    return root && *root ? root : "/tmp";
}

// Writes all of the bytes, through short writes and interruptions.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since a write that never advances would keep the loop
        // running forever.
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

TMovieTempFolder::TMovieTempFolder()
{
    std::string pattern = TempRoot() + "/kxmovie-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern itself holds the folder's
    // real name afterwards.
    if (mkdtemp(&pattern[0]))
        mPath = pattern;
    else
        WriteDbg("ERROR: cannot make a folder for the movie's files in %s: %s", TempRoot().c_str(),
                 strerror(errno));
}

TMovieTempFolder::~TMovieTempFolder()
{
    // The files go first because rmdir removes only an empty folder; a file that has already
    // disappeared is not an error.
    for (const std::string& file : mFiles)
        if (unlink(file.c_str()) != 0 && errno != ENOENT)
            WriteDbg("ERROR: cannot remove %s: %s", file.c_str(), strerror(errno));
    if (!mPath.empty() && rmdir(mPath.c_str()) != 0)
        WriteDbg("ERROR: cannot remove %s: %s", mPath.c_str(), strerror(errno));
}

std::string TMovieTempFolder::Write(const char* name, const std::string& bytes)
{
    if (mPath.empty())
        return std::string();
    std::string path = mPath + "/" + name;
    // With O_EXCL a second write under the same name fails here, before the path is recorded, and
    // leaves the first file as it was.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        WriteDbg("unable to open tmp file %s", path.c_str());
        return std::string();
    }
    mFiles.push_back(path);
    bool written = WriteAll(fd, bytes);
    // Closing can report a write error that was delayed until then, so it counts towards the
    // result.
    if (close(fd) != 0)
        written = false;
    if (!written) {
        WriteDbg("unable to write tmp file %s: %s", path.c_str(), strerror(errno));
        unlink(path.c_str());
        mFiles.pop_back();
        return std::string();
    }
    return path;
}

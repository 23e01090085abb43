#include "core/prefs/durable_file.h"

#include "core/base/debug.h"
#include "core/file/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool (*gDurableWriteProbe)(EDurableStep) = nullptr;

namespace {

bool Reached(EDurableStep step)
{
    return !gDurableWriteProbe || gDurableWriteProbe(step);
}

bool WriteAll(int fd, const unsigned char* bytes, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The folder entry of the rename must reach the disk too, or a power cut
// can bring back the old name.
void SyncFolderOf(const str& path)
{
    const char* text = path.c_str();
    const char* slash = strrchr(text, '/');
    str folder = slash ? str(text, slash == text ? 1 : static_cast<unsigned long>(slash - text))
                       : str(".");
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool Fail(const char* what, const str& path)
{
    WriteDbg("ERROR: could not %s %s: %s", what, path.c_str(), strerror(errno));
    return false;
}

} // namespace

str kxDiskPathOf(str name)
{
    str path = TFile::TranslateResource(name, false);
    return path.length() && path[0] != '@' && path[0] != '&' ? path : str();
}

bool kxMoveFileNoReplace(const char* from, const char* to)
{
    // A hard link is refused when the name exists, where rename would
    // replace it silently.
    if (link(from, to) == 0) {
        unlink(from);
        return true;
    }
    if (errno == EEXIST)
        return false;
    // File systems without hard links: the name is checked just before the
    // rename, as close as they allow.
    struct stat st;
    if (lstat(to, &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from, to) == 0;
}

bool kxWriteFileDurably(str name, const void* data, size_t size, bool replace)
{
    str tempName = name + ".tmp";
    str path = kxDiskPathOf(name);
    str tempPath = kxDiskPathOf(tempName);
    if (!path.length() || !tempPath.length()) {
        WriteDbg("ERROR: %s is not a file that can be written", name.c_str());
        return false;
    }
    {
        // Opening through the file layer creates missing folders, as every
        // write of the engine does.
        TFile folders;
        folders.Open(tempName, kFileWrite);
    }
    int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail("create", tempPath);
    bool written = WriteAll(fd, static_cast<const unsigned char*>(data), size) && fsync(fd) == 0;
    int savedErrno = errno;
    if (close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        errno = savedErrno;
        Fail("write", tempPath);
        unlink(tempPath.c_str());
        return false;
    }
    if (!Reached(EDurableStep::kTempWritten))
        return false;
    bool placed = replace ? rename(tempPath.c_str(), path.c_str()) == 0
                          : kxMoveFileNoReplace(tempPath.c_str(), path.c_str());
    if (!placed) {
        Fail("replace", path);
        unlink(tempPath.c_str());
        return false;
    }
    SyncFolderOf(path);
    return Reached(EDurableStep::kRenamed);
}

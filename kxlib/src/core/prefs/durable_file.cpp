#include "core/prefs/durable_file.h"

#include "core/base/debug.h"
#include "core/file/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

bool kxWriteFileDurably(str name, const void* data, size_t size)
{
    str tempName = name + ".tmp";
    str path = TFile::TranslateResource(name, false);
    str tempPath = TFile::TranslateResource(tempName, false);
    if (!path.length() || !tempPath.length() || path[0] == '@' || path[0] == '&' ||
        tempPath[0] == '@' || tempPath[0] == '&') {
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
    if (rename(tempPath.c_str(), path.c_str()) != 0) {
        Fail("replace", path);
        unlink(tempPath.c_str());
        return false;
    }
    SyncFolderOf(path);
    return Reached(EDurableStep::kRenamed);
}

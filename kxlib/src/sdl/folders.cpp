#include "sdl/folders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace kx {

namespace {

str Env(const char* name)
{
    const char* value = getenv(name);
    return value ? str(value) : str();
}

bool IsFolder(const str& path)
{
    struct stat st;
    return path.length() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

str UserDataHome()
{
    str xdg = Env("XDG_DATA_HOME");
    if (xdg.length() && xdg[0] == '/')
        return xdg;
    str home = Env("HOME");
    return home.length() ? home + str("/.local/share") : str();
}

str DesktopFolder()
{
    str xdg = Env("XDG_DESKTOP_DIR");
    if (xdg.length() && xdg[0] == '/')
        return xdg;
    str home = Env("HOME");
    return home.length() ? home + str("/Desktop") : str();
}

bool MakeFolder(const str& path, unsigned mode)
{
    if (path.length() == 0)
        return false;
    mode_t old = umask(0);
    int result = mkdir(path.c_str(), mode_t(mode));
    umask(old);
    return result == 0 || (errno == EEXIST && IsFolder(path));
}

str ExecutableFolder()
{
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return str();
    str path(buffer, static_cast<unsigned long>(n));
    unsigned slash = path.find('/', kStrBackward, 0);
    return slash == str::npos ? str() : path.substr(0, int(slash));
}

str FindDataFolder(const str& configured, const str& lowerName)
{
    if (configured.length())
        return configured;
    str exe = ExecutableFolder();
    str candidates[] = {
        exe.length() ? exe + str("/data") : str(),
        exe.length() ? exe + str("/../share/") + lowerName : str(),
#ifdef KX_DATA_FOLDER
        str(KX_DATA_FOLDER),
#endif
    };
    for (const str& candidate : candidates)
        if (IsFolder(candidate))
            return candidate;
    return str();
}

} // namespace kx

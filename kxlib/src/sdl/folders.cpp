#include "sdl/folders.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

// The value of a shell assignment's right-hand side: a double-quoted text
// (where a backslash escapes only $, `, " and itself) or a bare word (where
// it escapes any character). False when it is neither, or when anything but
// a comment follows it.
bool ShellValue(const char* p, str* value)
{
    std::string out;
    if (*p == '"') {
        for (++p; *p != '"'; ++p) {
            if (*p == '\\' && p[1] && strchr("$`\"\\", p[1]))
                ++p;
            if (!*p)
                return false;
            out += *p;
        }
        ++p;
    } else {
        for (; *p && !isspace(static_cast<unsigned char>(*p)) && *p != '#'; ++p) {
            if (*p == '\\' && p[1])
                ++p;
            out += *p;
        }
    }
    p += strspn(p, " \t\r\n");
    if (*p && *p != '#')
        return false;
    *value = str(out.c_str());
    return true;
}

// The desktop folder the user configured, read as xdg-user-dir reads it:
// the file user-dirs.dirs of $XDG_CONFIG_HOME (else ~/.config), where the
// last XDG_DESKTOP_DIR line counts. Its format allows "$HOME/..." or an
// absolute path; any other value is passed over.
str ConfiguredDesktop(const str& home)
{
    str config = Env("XDG_CONFIG_HOME");
    if (!config.length() || config[0] != '/')
        config = home.length() ? home + str("/.config") : str();
    if (!config.length())
        return str();
    FILE* file = fopen((config + str("/user-dirs.dirs")).c_str(), "r");
    if (!file)
        return str();
    static const char kKey[] = "XDG_DESKTOP_DIR=";
    str found;
    char line[4096];
    while (fgets(line, sizeof line, file)) {
        const char* p = line + strspn(line, " \t");
        str value;
        if (strncmp(p, kKey, sizeof kKey - 1) != 0 || !ShellValue(p + sizeof kKey - 1, &value))
            continue;
        const char* v = value.c_str();
        const char* rest = strncmp(v, "$HOME", 5) == 0 ? v + 5 : strncmp(v, "${HOME}", 7) == 0 ? v + 7 : nullptr;
        if (rest && (*rest == '/' || !*rest) && home.length())
            found = home + str(rest);
        else if (v[0] == '/')
            found = value;
    }
    fclose(file);
    // Paths are kept without a trailing slash.
    while (found.length() > 1 && found[found.length() - 1] == '/')
        found = found.substr(0, int(found.length() - 1));
    return found;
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
    str configured = ConfiguredDesktop(home);
    if (configured.length())
        return configured;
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

bool MakeFolderPath(const str& path, unsigned mode, unsigned parentMode)
{
    if (path.length() == 0 || path[0] != '/')
        return false;
    // Each missing folder on the way, from the top down; an existing one is
    // left as it is.
    for (unsigned slash = path.find('/', 0, 1); slash != str::npos; slash = path.find('/', 0, slash + 1)) {
        str parent = path.substr(0, int(slash));
        if (!IsFolder(parent) && !MakeFolder(parent, parentMode))
            return false;
    }
    return MakeFolder(path, mode);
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

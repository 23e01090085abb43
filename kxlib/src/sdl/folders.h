#pragma once
// Where the game's files live on Linux: the data folder it reads (the
// working folder) and the per-user, shared and desktop folders behind the
// "user:", "common:" and "desktop:" prefixes, after the XDG base directories.
// A folder that cannot be produced is the empty text, never "/".

#include "core/base/str.h"

namespace kx {

// $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is known.
str UserDataHome();
// $XDG_DESKTOP_DIR, else the desktop folder configured in user-dirs.dirs
// (as xdg-user-dir reads it), else $HOME/Desktop; empty when none is known.
str DesktopFolder();
// Creates the folder with the given permission bits (the process's
// file-creation mask cleared for the call) unless it exists; true when it
// exists afterwards.
bool MakeFolder(const str& path, unsigned mode);
// MakeFolder of an absolute path, creating the folders missing above it
// with parentMode first (a fresh home has no ~/.local/share yet).
bool MakeFolderPath(const str& path, unsigned mode, unsigned parentMode);
// The folder holding the running program.
str ExecutableFolder();
// The folder holding the game data: the configuration entry "datafolder"
// when given, else the first of <program>/data, <program>/../share/<name>
// and the build's own data folder that exists; empty when none does.
str FindDataFolder(const str& configured, const str& lowerName);

} // namespace kx

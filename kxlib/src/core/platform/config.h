#pragma once
// The process-wide configuration map: string keys to string values, filled
// by the game before the engine starts, extended by "::assets/settings.xml"
// and read by every layer through TPlatform::GetConfig. A static object, so it
// works before the platform exists; the platform's destructor empties it.

#include "core/base/str.h"

#include <map>

struct TConfig {
    static std::map<str, str> mConfigMap;
};

// The developer-mode code given with "--cheat" on the command line.
extern const char* const kCheatCode;

namespace kx {

// Re-evaluates the developer-mode lock after "encryptionkey" or "cheatcode"
// changed: "cheatmode" becomes "1" when the code matches the value built
// from this machine and the encryption key, "0" when it does not, and keeps
// its value while either entry is empty.
void UpdateDeveloperMode();

// The code that unlocks developer mode on this machine for the given
// encryption key. Built at run time, never logged.
str DeveloperCode(const str& encryptionKey);

} // namespace kx

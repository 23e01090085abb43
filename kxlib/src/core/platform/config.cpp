/*
 * Holds the process-wide settings and keeps the developer-mode entry in step with them. SetConfig
 * stores a value and then runs the side effects of the few keys that have them; for the encryption
 * key or the cheat code that means comparing the given code with one computed from this machine
 * and the key. The outcome goes back into the same map, where GetConfig and IsEnabled read it like
 * any other setting.
 */
#include "core/platform/config.h"

#include "core/base/random.h"
#include "core/platform/platform.h"
#include "core/render/text_graphic.h"

#include <cstdint>

std::map<str, str> TConfig::mConfigMap;

const char* const kCheatCode = "cheatcode";
const char* const TPlatform::kPublisherName = "publisher";
const char* const TPlatform::kGameName = "gamename";
const char* const TPlatform::kGameVersion = "version";
const char* const TPlatform::kEncryptionKey = "encryptionkey";
const char* const TPlatform::kInstallKey = "installkey";
const char* const TPlatform::kFrennick = "frennick";
const char* const TPlatform::kCheatMode = "cheatmode";

void TPlatform::SetConfig(str key, str value)
{
    // Stored before the checks below, because UpdateDeveloperMode reads both of its inputs back
    // from the map.
    TConfig::mConfigMap[key] = value;
    if (key == str("legacylinewrap"))
        TTextGraphic::mLegacyLineWrap = true;
    if (key == str(kEncryptionKey) || key == str(kCheatCode))
        kx::UpdateDeveloperMode();
}

str TPlatform::GetConfig(str key, str defaultValue)
{
    auto found = TConfig::mConfigMap.find(key);
    return found == TConfig::mConfigMap.end() ? defaultValue : found->second;
}

bool TPlatform::IsEnabled(str key)
{
    return GetConfig(key, "").to_int() != 0;
}

namespace kx {

namespace {

// FNV-1a over the bytes, 64 bits.
uint64_t Hash(const str& text, uint64_t h = 14695981039346656037ull)
{
    // Passing an earlier result as h continues that hash: hashing "a" and then "b" gives the same
    // value as hashing "ab" at once.
    for (const char* p = text.c_str(); *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

str DeveloperCode(const str& encryptionKey)
{
    uint32_t machine[2];
    kxReadMachineValue("/etc/machine-id", machine);
    uint64_t h = Hash(str::getFormatted("%08x%08x", machine[0], machine[1]));
    h = Hash(str(":"), h);
    h = Hash(encryptionKey, h);
    // Keeps the low 48 bits, which is exactly twelve hex digits, padded with zeros: 0xabc becomes
    // "000000000abc".
    return str::getFormatted("%012llx", static_cast<unsigned long long>(h & 0xFFFFFFFFFFFFull));
}

void UpdateDeveloperMode()
{
    str key = TPlatform::GetConfig(TPlatform::kEncryptionKey, "");
    str code = TPlatform::GetConfig(kCheatCode, "");
    // The two settings can therefore arrive in either order: the first finds its partner empty and
    // changes nothing, the second brings the comparison.
    if (key.length() == 0 || code.length() == 0)
        return;
    // Stored directly: SetConfig of "cheatmode" has no side effects to run.
    TConfig::mConfigMap[str(TPlatform::kCheatMode)] = code == DeveloperCode(key) ? "1" : "0";
}

} // namespace kx

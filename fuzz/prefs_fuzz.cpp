// Fuzzes the preferences loader: the input is read as a preferences file
// image (chunk form or old XML form) into a store that never writes. What
// was loaded must survive a write and a second load unchanged.
#include "core/prefs/prefs.h"

#include <cstddef>
#include <cstdint>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static uint8_t none;
    const unsigned char* bytes = data ? data : &none;
    // The first byte picks the key: keyed stores decrypt the old form,
    // keyless ones read it plainly.
    const char* key = size && (bytes[0] & 1) ? "" : "FuzzKey12345";

    TPrefs loaded(key, "fuzz", false);
    loaded.LoadFromMemory(bytes, size);
    std::vector<unsigned char> image = loaded.BuildFile();

    TPrefs again(key, "fuzz", false);
    Check(again.LoadFromMemory(image.data(), image.size()));
    Check(again.BuildFile() == image);
    Check(again.GetNumUsers() == loaded.GetNumUsers());
    for (int user = -1; user < int(loaded.GetNumUsers()); ++user)
        loaded.GetBinary("game_state", nullptr, 0, user);
    return 0;
}

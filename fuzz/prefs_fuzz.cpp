// Fuzzes the preferences loader: the input is read as a preferences file
// image (chunk form or old XML form) into a store that never writes. What
// was loaded must survive a write and a second load unchanged.
//
// The first byte holds the options, the rest is the file, so every form of
// file meets every option: bit 0 gives the store a key (keyed stores decrypt
// chunks and the old wrapped form, keyless ones read the old form plainly),
// bit 1 adds an empty "install.txt", which makes the store adopt its install
// key from the file. Nothing is read from disk: the file layer is emptied
// first, and "install.txt" is a memory block.
#include "core/file/file.h"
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
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint8_t options = data[0];
    const unsigned char* file = data + 1;
    const size_t fileSize = size - 1;
    const char* key = options & 1 ? "FuzzKey12345" : "";

    TFile::ShutDownFileSystem();
    TFile::mUserDir = TFile::mCommonDir = TFile::mDesktopDir = str();
    static char emptyInstallFile;
    if (options & 2)
        TFile::AddMemoryFile("install.txt", &emptyInstallFile, 0);

    TPrefs loaded(key, "fuzz", false);
    loaded.LoadFromMemory(file, fileSize);
    std::vector<unsigned char> image = loaded.BuildFile();

    TPrefs again(key, "fuzz", false);
    Check(again.LoadFromMemory(image.data(), image.size()));
    Check(again.BuildFile() == image);
    Check(again.GetNumUsers() == loaded.GetNumUsers());
    for (int user = -1; user < int(loaded.GetNumUsers()); ++user)
        loaded.GetBinary("game_state", nullptr, 0, user);
    TFile::ShutDownFileSystem();
    return 0;
}

#pragma once
// The engine and the game's singletons for the fuzz targets of what the game
// reads, started once per process and kept: the platform over the project's
// data folder without a display (SDL's dummy drivers; textures live in
// memory, MemorySurface, so no OpenGL is needed), the game's sound layer
// playing nowhere,
// the settings with one profile whose preferences file lives in a scratch
// folder (in memory where /dev/shm exists, so the durable writes of every
// save cost little), and the game's window types.
//
// The engine finds its files from the data folder as the working folder,
// while the fuzzer writes what it finds into the folder it was started in:
// a target runs each input inside a DataFolder, which goes back out.
//
// The game stops at a panic; here a panic throws Panic instead, so that a
// target can tell the panics the game promises for bad data from crashes
// and go on with the next input.
#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/sound/sound_manager.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/render/texture.h"
#include "core/render/texture_surface.h"
#include "sdl/platform_data.h"
#include "src/core/main_loop.h"
#include "src/core/panic.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/app/game_main.h"

#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzgame {

struct Panic : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void ThrowPanic(const char* message)
{
    throw Panic(message);
}

// Stops the process: the fuzzer reports the input.
inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A texture surface in memory. Images up to 256 x 256 keep their pixels,
// which the hit tests read; larger ones (the scenes' backgrounds) keep only
// their size until something locks them, and count as opaque: that spares
// an opening of a scene most of its allocations.
class MemorySurface : public TTextureData {
public:
    static constexpr size_t KEPT_PIXELS = 256 * 256;

    static TTextureData* Make() { return new MemorySurface(); }

    void Release() override {}
    void Restore() override {}
    bool CreateSurface(unsigned w, unsigned h) override
    {
        mWidth = mAllocWidth = w;
        mHeight = mAllocHeight = h;
        mPixels.clear();
        if (Area() <= KEPT_PIXELS)
            mPixels.assign(Area(), TColor32());
        return true;
    }
    bool FillSurface(unsigned w, unsigned h, TColor32* pixels) override
    {
        if (mPixels.empty() || !pixels)
            return true;
        for (unsigned y = 0; y < h && y < mAllocHeight; y++)
            for (unsigned x = 0; x < w && x < mAllocWidth; x++)
                mPixels[size_t(y) * mAllocWidth + x] = pixels[size_t(y) * w + x];
        return true;
    }
    void CopyPixels(int, int, const TRect*, std::shared_ptr<TTexture>) override {}
    void Clear() override { mPixels.assign(mPixels.size(), TColor32()); }
    bool Lock(TColor32** pixels, unsigned* pitch) override
    {
        if (!pixels || !pitch)
            return false;
        if (mPixels.size() != Area())
            mPixels.assign(Area(), TColor32());
        *pixels = mPixels.data();
        *pitch = mAllocWidth;
        return true;
    }
    void Unlock() override {}
    const TColor32* GetMemoryPixels(unsigned* pitch) const override
    {
        if (mPixels.empty() || !pitch)
            return nullptr;
        *pitch = mAllocWidth;
        return mPixels.data();
    }

private:
    size_t Area() const { return size_t(mAllocWidth) * mAllocHeight; }

    std::vector<TColor32> mPixels;
};

namespace detail {

// The folders the process started in and the engine works in.
inline int& StartFolder()
{
    static int folder = -1;
    return folder;
}

inline int& EngineFolder()
{
    static int folder = -1;
    return folder;
}

inline TPlatformData*& Platform()
{
    static TPlatformData* data = nullptr;
    return data;
}

inline std::string& ScratchFolder()
{
    static std::string folder;
    return folder;
}

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

inline void RemoveScratchFolder()
{
    if (!ScratchFolder().empty())
        nftw(ScratchFolder().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

inline void MakeScratchFolder()
{
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(base) + "/kx-fuzz-XXXXXX";
        if (mkdtemp(&pattern[0])) {
            ScratchFolder() = pattern;
            atexit(RemoveScratchFolder);
            return;
        }
    }
}

} // namespace detail

// Starts everything on the first call; later calls return at once. The
// working folder is the one the process started in again afterwards.
inline void StartGame()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    detail::StartFolder() = open(".", O_RDONLY | O_DIRECTORY);
    detail::MakeScratchFolder();
    setenv("XDG_DATA_HOME", detail::ScratchFolder().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TPlatform::SetConfig("datafolder", KX_DATA_DIR);
    TTexture::SetSurfaceFactory(MemorySurface::Make);

    // The engine entry's steps, without the event loop it hands over to.
    static char name[] = "fuzz";
    char* arguments[] = {name, nullptr};
    TPlatformData* data = new TPlatformData(1, arguments, false);
    detail::Platform() = data;
    TPlatform* platform = new TPlatform(data);
    TRenderer::GetInstance();
    data->StartEvents();

    using namespace torvik_interactive;
    set_panic_handler(&ThrowPanic);
    static TSoundManager sound;
    sound.Init(TSoundManager::kOutputNone);
    ExtendedSoundManager::initialize();
    Settings::initialize();
    TRenderer::GetInstance()->SetDiscardingFrames(true);
    TWindowManager* windows = platform->GetWindowManager();
    windows->SetDrawingSuspended(true);
    GameState::register_scripting_support();
    bind_main_loop_globals();
    register_window_types(windows);
    Settings* settings = Settings::get_instance();
    while (settings->user_count())
        settings->delete_user(0);
    settings->create_user("fuzz");
    detail::EngineFolder() = open(".", O_RDONLY | O_DIRECTORY);
    Check(fchdir(detail::StartFolder()) == 0);
}

// While alive, the engine is started and works in its folder, and the
// game's random generators start alike for every input, so that an input
// found runs the same way again.
class DataFolder {
public:
    DataFolder()
    {
        StartGame();
        Check(fchdir(detail::EngineFolder()) == 0);
        detail::Platform()->mRandom.Seed(7);
        torvik_interactive::ExtendedSoundManager::get_random_generator().Seed(7);
    }
    ~DataFolder() { Check(fchdir(detail::StartFolder()) == 0); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

// The Lua stack of the window script is put back where it was when this
// goes: a panic thrown out of a reader leaves what it had pushed.
class KeepLuaStack {
public:
    KeepLuaStack() : mState(torvik_interactive::game_script_state()), mTop(lua_gettop(mState)) {}
    ~KeepLuaStack() { lua_settop(mState, mTop); }
    KeepLuaStack(const KeepLuaStack&) = delete;
    KeepLuaStack& operator=(const KeepLuaStack&) = delete;

private:
    lua_State* mState;
    int mTop;
};

} // namespace fuzzgame

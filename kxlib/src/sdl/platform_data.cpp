#include "sdl/platform_data.h"

#include "core/asset/asset_manager.h"
#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/sound/sound_manager.h"
#include "core/task/timer.h"
#include "core/window/window_manager.h"
#include "core/xml/string_table.h"
#include "sdl/folders.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// The bundle's name and version: the game's own, fixed at build time.
const char* const kBundleName = "Bumbertons";
const char* const kBundleVersion = "1.0";

// The clock behind TPlatform::Timer: monotonic, so setting the system clock
// never freezes animations.
timespec Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

TPlatformData* gTimerOwner = nullptr;

unsigned PlatformTimer()
{
    return gTimerOwner ? gTimerOwner->Timer() : 0;
}

} // namespace

bool gbQuenburyUnicode = false;

TPlatformData::TPlatformData(int, char**, bool)
{
    srand(unsigned(time(nullptr)));

    str lowerName(kBundleName);
    lowerName.downcase();
    str data = kx::FindDataFolder(TPlatform::GetConfig("datafolder", ""), lowerName);
    if (data.length() && chdir(data.c_str()) != 0)
        WriteDbg("ERROR: cannot enter the data folder %s", data.c_str());

    TFile::ScanForResources();

    mWindowManager = new TWindowManager();
    mAssetManager = new TAssetManager();
    mStringTable = new TStringTable();

    mStart = Now();
    gTimerOwner = this;
    KxSetTimerSource(PlatformTimer);
    mBundleName = kBundleName;

    // Shared folder: <data home>/Quorvant/<bundle>. Never world-writable: the
    // string tables found there are merged into every player's texts.
    str dataHome = kx::UserDataHome();
    if (dataHome.length()) {
        str quorvant = dataHome + str("/Quorvant");
        // Base folders that the data home lacks are the user's own: 0700,
        // as the base directory convention asks.
        kx::MakeFolderPath(dataHome, 0700, 0700);
        if (kx::MakeFolder(quorvant, 0755)) {
            str shared = quorvant + str("/") + mBundleName;
            if (kx::MakeFolder(shared, 0755))
                mCommonDir = shared;
        }
    }
    mDesktopDir = kx::DesktopFolder();
    if (dataHome.length()) {
        str user = dataHome + str("/") + mBundleName;
        if (kx::MakeFolder(user, 0755))
            mUserDir = user;
    }
    mVersion = kBundleVersion;
    ResetDbg(mUserDir.c_str());
}

TPlatformData::~TPlatformData()
{
    if (mFullscreen && mWindow)
        SDL_SetWindowFullscreen(mWindow, 0);
    delete mWindowManager;
    mWindowManager = nullptr;
    delete mSoundManager;
    mSoundManager = nullptr;
    mTasks.DestroyAll();
    ShutDownDisplay();
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    if (mVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (gTimerOwner == this) {
        gTimerOwner = nullptr;
        KxSetTimerSource(nullptr);
    }
}

str TPlatformData::GetProductName() const
{
    str name = mBundleName;
    name.downcase();
    return name;
}

unsigned TPlatformData::Timer() const
{
    timespec now = Now();
    double ms = ((double(now.tv_sec) + double(now.tv_nsec) * 1e-9) -
                 (double(mStart.tv_sec) + double(mStart.tv_nsec) * 1e-9)) * 1000.0;
    if (ms <= 0.0)
        return 0;
    if (ms >= 4294967295.0)
        return 4294967295u;
    return unsigned(ms);
}

void TPlatformData::OpenBrowser(const char* url)
{
    // SDL hands the address to the desktop's opener as one argument; no
    // shell ever sees it.
    if (url && *url && SDL_OpenURL(url) != 0)
        WriteDbg("ERROR: cannot open %s: %s", url, SDL_GetError());
}

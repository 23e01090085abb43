#pragma once
// TPlatformData: everything platform-specific behind TPlatform, on SDL2.
// Built by the engine entry, deleted by the platform's destructor. It owns
// the managers, the platform task list, the event queue and the window.
//
// The class is split over three sources: platform_data.cpp (life cycle,
// folders, time), platform_events.cpp (the event queue and the translation
// of SDL events) and platform_display.cpp (window, display modes, cursor).

#include "core/base/color.h"
#include "core/base/random.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/platform/event.h"
#include "core/task/task_list.h"

#include <SDL.h>

#include <ctime>
#include <map>
#include <memory>
#include <vector>

class TPlatform;
class TWindowManager;
class TAssetManager;
class TSoundManager;
class TStringTable;
class TTexture;

class TPlatformData {
public:
    using MainFunction = void (*)(TPlatform* platform, const char* commandLine);

    TPlatformData(int argc, char** argv, bool unused);
    ~TPlatformData();
    TPlatformData(const TPlatformData&) = delete;
    TPlatformData& operator=(const TPlatformData&) = delete;

    // Start-up hook the platform constructor calls; nothing to do here.
    void Init() {}
    str GetProductName() const;
    str GetVersion() const { return mVersion; }
    unsigned Timer() const;

    // Events. StartEvents brings up SDL's video and event subsystems (the
    // dummy video driver when no display can be had) with the hints the
    // engine needs; the entry calls it before the game runs.
    bool StartEvents();
    void GetEvent(TEvent* event);
    // Translates one SDL event into one or two engine events appended to the
    // queue (in reverse hand-out order: the queue is a stack); always at
    // least an idle event.
    void QueueEvent(const SDL_Event& event);
    void RequestExit() { mExitRequested = true; }
    bool IsForeground() const { return mForeground; }

    // Display (platform_display.cpp). No window until the display is set.
    // The drawing surface is an off-screen buffer of the display's size; the
    // window shows it scaled and letterboxed to the size the window has
    // (SDL's window size for the pointer, its drawable size for the
    // picture, asked anew each time), which in full screen is the
    // screen's.
    void SetDisplay(unsigned width, unsigned height, bool fullscreen);
    bool IsFullscreen() const { return mFullscreen; }
    bool SetFullscreen(bool fullscreen);
    // Leaves full screen while the application is hidden and comes back to
    // it when shown; the full-screen flag stays.
    void SwapDisplayMode();
    bool IsMouseInContent() const;
    // A window position (SDL's) in drawing-surface pixels.
    TPoint MapToSurface(int x, int y) const;
    TPoint GetMouse() const;
    bool GetViewPortScale(float* scale) const;
    void BuildMouseTracker() {}
    void SetCursor(std::shared_ptr<TTexture> image, TPoint hotSpot, bool hardware);
    void ShowCursor(bool show);
    void SetWindowTitle(const char* title);
    bool BeginDraw(bool copyFront);
    void EndDraw(bool swap);
    void FillRect(int x, int y, int w, int h, const TColor& colour, std::shared_ptr<TTexture> texture);
    bool HasDrawingContext() const { return mContext != nullptr; }
    // Before the window goes: the drawing context and its buffers.
    void ShutDownDisplay();
    void OpenBrowser(const char* url);

    // Held items, public for the platform facade.
    TRandom mRandom;
    MainFunction mMain = nullptr;
    str mCommandLine;
    str mUserDir, mCommonDir, mDesktopDir;
    str mVersion;
    str mBundleName;
    TTaskList mTasks;
    TWindowManager* mWindowManager = nullptr;
    TAssetManager* mAssetManager = nullptr;
    TSoundManager* mSoundManager = nullptr;
    TStringTable* mStringTable = nullptr;
    float mViewportScale = 1.0f;
    std::vector<TEvent> mQueue;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    str mTitle;
    bool mCursorShown = true;
    bool mFullscreen = false;
    bool mExitRequested = false;
    bool mCloseRequested = false;
    bool mForeground = true;

private:
    void PushEvent(uint32_t type, int32_t param, TPoint point);
    void TranslateKeyDown(const SDL_Event& event);
    void TranslateMouseButton(const SDL_Event& event, bool down);
    void TranslateWindowEvent(const SDL_Event& event);
    TPoint MousePosition() const;
    void HideCursorIfInside();
    void ShowCursorIfOutside();
    bool CreateWindowAndContext(unsigned width, unsigned height);
    // The window made to cover its screen, then switched to full screen.
    void EnterFullscreen();
    void CaptureFrame();
    void LogFrameRate();

    // What each key held down reported with its key-down, for its key-up.
    std::map<SDL_Keycode, int32_t> mKeyDownParams;
    // The modifier flags every event gets: those SDL recorded with the last
    // key event translated, so that events follow the keys in queue order
    // rather than the keyboard's state when the queue is drained.
    uint32_t mKeyFlags = 0;
    timespec mStart{};
    bool mQuitReported = false;
    bool mApplicationHidden = false;
    unsigned mSleepTime = 0;
    bool mVideo = false;
    bool mFirstDisplayFilled = false;
    bool mFullscreenSuspended = false;
    int mSurfaceWidth = 0, mSurfaceHeight = 0;
    // The size the window was made with, which it keeps.
    int mWindowWidth = 0, mWindowHeight = 0;
    // The frame-rate log: the times of the last 15 frames.
    int mShowFps = -1; // -1 until the environment has been read
    unsigned mFrameTimes[15] = {};
    unsigned mFrameIndex = 0;
    unsigned mLastFpsReport = 0;
};

// Keyboard input through the text-input path ("QuenburyUnicode").
extern bool gbQuenburyUnicode;

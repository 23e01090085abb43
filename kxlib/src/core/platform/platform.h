#pragma once
// TPlatform: the singleton every subsystem calls for configuration, time,
// events, display and the engine's managers. A thin facade over the one
// TPlatformData that holds everything platform-specific; only the engine
// entry (QuorvantExec) creates and deletes it.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/platform/event.h"

#include <cstdint>
#include <memory>

class TPlatformData;
class TWindowManager;
class TAssetManager;
class TSoundManager;
class TStringTable;
class TTask;
class TTaskList;
class TTexture;

class TPlatform {
public:
    // Configuration keys the engine sets or reads.
    static const char* const kPublisherName;
    static const char* const kGameName;
    static const char* const kGameVersion;
    static const char* const kEncryptionKey;
    static const char* const kInstallKey;
    static const char* const kFrennick;
    static const char* const kCheatMode;

    enum ExtendedMouseEvents {
        kSecondaryUp = 0,
        kSecondaryDown = 1,
        kTertiaryUp = 2,
        kTertiaryDown = 3,
        kWheelXPlus = 4,
        kWheelXMinus = 5,
        kWheelYPlus = 6,
        kWheelYMinus = 7,
    };

    explicit TPlatform(TPlatformData* data);
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

    static TPlatform* GetInstance() { return mPlatform; }

    // The configuration map. Work before the platform exists.
    static void SetConfig(str key, str value);
    static str GetConfig(str key, str defaultValue);
    static bool IsEnabled(str key);

    // Milliseconds since the platform data was built; stops at 4294967295.
    unsigned Timer();
    // Asks the game to end: the next GetEvent hands out the quit event once.
    void Exit(int);
    bool InitSound();

    void GetEvent(TEvent* event);

    TWindowManager* GetWindowManager();
    TAssetManager* GetAssetManager();
    TSoundManager* GetSoundManager();
    TStringTable* GetStringTable();
    TTaskList* GetTaskList();
    int GetCursorMode() { return 0; }

    void AdoptTask(TTask* task);
    bool OrphanTask(TTask* task);

    unsigned Rand();
    // Fills four 32-bit words.
    void GenerateGUID(uint32_t out[4]);

    bool IsForeground();
    bool GetDisplayReady() { return true; }

    // The window and its drawing surface. The first SetDisplay creates the
    // window, the drawing context and the cursor; the game calls it before
    // it draws. The engine always sees a display of the size asked for: full
    // screen shows it scaled and letterboxed on the desktop.
    void SetDisplay(unsigned width, unsigned height, bool fullscreen);
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen);
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen();
    // The engine draws its own cursor image; hardware cursors and an empty
    // image leave the cursor as it is.
    void SetCursor(std::shared_ptr<TTexture> image, TPoint hotSpot, bool hardware);
    void ShowCursor(bool show);
    bool IsCursorShown();
    void SetWindowTitle(const char* title);
    // The frame bracket behind TRenderer::BeginDraw and EndDraw.
    bool BeginDraw(bool copyFront);
    void EndDraw(bool swap);
    void FillRect(int x, int y, int w, int h, const TColor& colour, std::shared_ptr<TTexture> texture);
    // The mouse in drawing-surface pixels, and whether it is over them.
    TPoint GetMouse();
    bool IsMouseInContent();
    bool GetViewPortScale(float* scale);
    void CreateApplicationWindow() {}
    void OpenBrowser(const char* url);
    bool StringToClipboard(str) { return false; }
    str StringFromClipboard() { return str(); }

    TPlatformData* GetData() { return mData; }

private:
    void Construct();

    static TPlatform* mPlatform;
    TPlatformData* mData;
};

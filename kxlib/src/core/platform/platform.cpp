/*
 * Builds and tears down the engine's shared state, and between the two mostly passes calls on to
 * the TPlatformData it owns. Construction loads the settings before anything reads them, then
 * prepares the file layer, the string tables and the platform data, in that order. Destruction
 * goes from the window manager down to the file layer, so that each part goes while what it may
 * still use exists.
 */
#include "core/platform/platform.h"

#include "core/asset/asset_manager.h"
#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/platform/config.h"
#include "core/render/font_data.h"
#include "core/render/mini_vec_draw.h"
#include "core/render/renderer.h"
#include "gl/gl_display_handler.h"
#include "core/sound/sound_manager.h"
#include "core/window/screen.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/xml/string_table.h"
#include "core/xml/settings_file.h"
#include "sdl/platform_data.h"

TPlatform* TPlatform::mPlatform = nullptr;

namespace {

// Each word from three successive rand() values, in wrapping 32-bit
// arithmetic.
void Reseed(TRandom& random)
{
    uint32_t key[4];
    for (uint32_t& word : key) {
        int32_t r1 = rand();
        int32_t r2 = rand();
        int32_t r3 = rand();
        // The unsigned casts make overflow wrap, where signed overflow would be undefined. With 3,
        // 5 and 17 the word is 3 * 40 + 2 = 122.
        word = uint32_t(r1) * (uint32_t(r2) * 8u) + uint32_t(r3 >> 3);
    }
    random.SeedArray(key, 4);
}

} // namespace

TPlatform::TPlatform(TPlatformData* data) : mData(data)
{
    // Set before Construct runs, so code called from there already gets this instance from
    // GetInstance, though it is only partly set up.
    mPlatform = this;
    try {
        Construct();
    } catch (...) {
        // The instance is freed with the exception; never leave it reachable.
        mPlatform = nullptr;
        throw;
    }
}

void TPlatform::Construct()
{
    Reseed(mData->mRandom);

    mData->mWindowManager->AttachWindowScript(new TWindowScript());

    // Has to come before the GetConfig calls below, which take their values from these entries.
    for (const auto& entry : kxReadSettingsFile())
        SetConfig(entry.first, entry.second);

    TFile::mUserDir = mData->mUserDir;
    TFile::mCommonDir = mData->mCommonDir;
    TFile::mDesktopDir = mData->mDesktopDir;
    // This flag is only switched on here: a zero or missing value leaves it as it was. The next
    // one is assigned either way, and only the exact text "1" turns it on.
    if (GetConfig(kFrennick, "").to_int() != 0)
        TFile::mFrennick = true;
    TFile::mActiveX = GetConfig("activex", "") == str("1");
    TFile::ScanForResources();

    if (mData->mStringTable->LoadStartupTables())
        mData->mWindowManager->EnableStringTable(true);

    str product = mData->GetProductName();
    mData->Init();
    WriteDbg("%s, version %s.", product.c_str(), mData->GetVersion().c_str());
    // Stored after the settings file was read, so the product's own name and version take the
    // place of entries there with the same keys.
    SetConfig(kGameName, product);
    SetConfig(kGameVersion, mData->GetVersion());
}

TPlatform::~TPlatform()
{
    delete mData->mWindowManager;
    // Cleared at once, so that anything running in the later steps gets null from the getter
    // instead of a dangling pointer. The other managers are treated alike.
    mData->mWindowManager = nullptr;
    mData->mTasks.DestroyAll();
    delete mData->mSoundManager;
    mData->mSoundManager = nullptr;
    // The glyph rasterizer and the font cache hold textures and render
    // targets: they go before the renderer.
    TKxMiniVecDraw::ShutDown();
    TFontData::ShutDown();
    TRenderer::ShutDown();
    // From here on GetInstance returns null, also for the destructors of the string table, the
    // asset manager and the platform data.
    mPlatform = nullptr;
    delete mData->mStringTable;
    mData->mStringTable = nullptr;
    delete mData->mAssetManager;
    mData->mAssetManager = nullptr;
    delete mData;
    // The configuration map is static and not part of mData, so it can still be read while
    // everything above is being destroyed.
    TConfig::mConfigMap.clear();
    TFile::ShutDownFileSystem();
}

unsigned TPlatform::Timer()
{
    return mData->Timer();
}

void TPlatform::Exit(int)
{
    // The exit code is not used, and the call returns to its caller: the game has to keep fetching
    // events to see the quit event.
    mData->RequestExit();
}

bool TPlatform::InitSound()
{
    // A second call keeps the existing manager and only runs its Init again.
    if (!mData->mSoundManager)
        mData->mSoundManager = new TSoundManager();
    return mData->mSoundManager->Init();
}

void TPlatform::GetEvent(TEvent* event)
{
    mData->GetEvent(event);
}

TWindowManager* TPlatform::GetWindowManager() { return mData->mWindowManager; }
TAssetManager* TPlatform::GetAssetManager() { return mData->mAssetManager; }
TSoundManager* TPlatform::GetSoundManager() { return mData->mSoundManager; }
TStringTable* TPlatform::GetStringTable() { return mData->mStringTable; }
TTaskList* TPlatform::GetTaskList() { return &mData->mTasks; }

void TPlatform::AdoptTask(TTask* task) { mData->mTasks.AdoptTask(task); }
bool TPlatform::OrphanTask(TTask* task) { return mData->mTasks.OrphanTask(task); }

unsigned TPlatform::Rand() { return mData->mRandom.Rand32(); }
void TPlatform::GenerateGUID(uint32_t out[4]) { kxGenerateGUID(out); }

bool TPlatform::IsForeground() { return mData->IsForeground(); }
void TPlatform::OpenBrowser(const char* url) { mData->OpenBrowser(url); }

void TPlatform::SetDisplay(unsigned width, unsigned height, bool fullscreen)
{
    mData->SetDisplay(width, height, fullscreen);
    TRenderer* renderer = TRenderer::GetInstance();
    // Swaps the top clipping rectangle for one of the new size, so the stack keeps its depth.
    // Inside a nested clip this would replace the inner rectangle and leave the old full-size one
    // below it.
    renderer->PopClippingRectangle();
    renderer->PushClippingRectangle(TURect(0, 0, width, height));
    // The root screen comes with the first display and always has its size.
    TWindowManager* manager = mData->mWindowManager;
    if (!manager)
        return;
    if (!manager->GetScreen())
        manager->SetScreen(new TScreen());
    if (TScreen* screen = manager->GetScreen())
        screen->SetWindowSize(width, height);
}

void TPlatform::GetDisplay(unsigned* width, unsigned* height, bool* fullscreen)
{
    TRenderer::GetInstance()->GetDisplayHandler()->GetDisplay(width, height, fullscreen);
}

bool TPlatform::SetFullscreen(bool fullscreen) { return mData->SetFullscreen(fullscreen); }
bool TPlatform::IsFullscreen() { return mData->IsFullscreen(); }

void TPlatform::SetCursor(std::shared_ptr<TTexture> image, TPoint hotSpot, bool hardware)
{
    mData->SetCursor(image, hotSpot, hardware);
}

void TPlatform::ShowCursor(bool show) { mData->ShowCursor(show); }
bool TPlatform::IsCursorShown() { return mData->mCursorShown; }
void TPlatform::SetWindowTitle(const char* title) { mData->SetWindowTitle(title); }
bool TPlatform::BeginDraw(bool copyFront) { return mData->BeginDraw(copyFront); }
void TPlatform::EndDraw(bool swap) { mData->EndDraw(swap); }

void TPlatform::FillRect(int x, int y, int w, int h, const TColor& colour, std::shared_ptr<TTexture> texture)
{
    mData->FillRect(x, y, w, h, colour, texture);
}

TPoint TPlatform::GetMouse() { return mData->GetMouse(); }
bool TPlatform::IsMouseInContent() { return mData->IsMouseInContent(); }
bool TPlatform::GetViewPortScale(float* scale) { return mData->GetViewPortScale(scale); }

// TPlatformData: the event queue and the translation of SDL events into
// engine events.

#include "sdl/platform_data.h"

#include "core/base/debug.h"
#include "core/movie/flash_host.h"
#include "core/platform/platform.h"
#include "core/sound/sound_manager.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "sdl/foreign_allocations.h"


namespace {

const unsigned kMaxBackgroundSleep = 1000;
const unsigned kBackgroundSleepStep = 10;

// The character a key stands for when no text comes with it: the control
// keys the engine compares with, then the keysyms that are characters.
int KeyCharacter(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_LEFT: return 28;
    case SDLK_RIGHT: return 29;
    case SDLK_UP: return 30;
    case SDLK_DOWN: return 31;
    case SDLK_DELETE: return 127;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_HOME: return 1;
    case SDLK_END: return 4;
    case SDLK_PAGEUP: return 11;
    case SDLK_PAGEDOWN: return 12;
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 16;
    if (key > 0 && key < 256)
        return int(key);
    // Other character keysyms are their code point, beyond what the key
    // path's byte can hold: "?", as their typed text becomes.
    if (key >= 256 && !(key & SDLK_SCANCODE_MASK))
        return 63;
    return -1;
}

bool IsModifierKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
    case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
    case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

// The first character of UTF-8 text as a code point (0 for none).
unsigned FirstCodePoint(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    if (p[0] < 0x80)
        return p[0];
    int extra = p[0] >= 0xF0 ? 3 : p[0] >= 0xE0 ? 2 : p[0] >= 0xC0 ? 1 : 0;
    unsigned code = p[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (p[i] & 0x3F);
    }
    return code;
}

// The character typed text stands for: its first code point, "?" beyond
// what the key path's byte can hold.
unsigned TypedCharacter(const char* text)
{
    unsigned u = FirstCodePoint(text);
    return u >= 256 ? 63 : u;
}

// Keys that type no text (Return, Escape, Backspace, Tab, Delete, the
// arrows and the like): their character is a control character.
bool IsControlKey(int c)
{
    return (c >= 0 && c < 32) || c == 127;
}

// The key path's character byte, read as a signed byte as the engine does.
int SignedByte(unsigned c)
{
    return int(static_cast<signed char>(static_cast<unsigned char>(c)));
}

// The key parameter: a-z upper-cased, every other value (negative ones
// included) unchanged. glibc's toupper maps negative values through the
// table of their unsigned byte, so it is not used here.
int UpperKey(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// The character a key stroke types. Control with a letter types the
// letter's control character (Control+V is 22), as keyboards do, so that a
// shortcut never lands in a text field as its letter; its key-down keeps
// the letter for the shortcut itself.
int CharacterOfKey(int ch, uint32_t flags)
{
    const bool control = (flags & TEvent::kFlagControl) != 0;
    if (control && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')))
        return ch & 0x1F;
    return ch;
}

// The engine's modifier flags of SDL's modifier state: Command and the
// lock keys are not reported.
uint32_t KeyFlags(uint16_t mods)
{
    uint32_t flags = 0;
    if (mods & KMOD_SHIFT)
        flags |= TEvent::kFlagShift;
    if (mods & KMOD_CTRL)
        flags |= TEvent::kFlagControl;
    if (mods & KMOD_ALT)
        flags |= TEvent::kFlagOption;
    return flags;
}

} // namespace

bool TPlatformData::StartEvents()
{
    // The window's close box is the game's to answer, and a full-screen
    // window must stay put when focus moves elsewhere.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    TForeignAllocations foreign;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        WriteDbg("ERROR: no video: %s; running without a display", SDL_GetError());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            WriteDbg("ERROR: no event source: %s", SDL_GetError());
            return false;
        }
    }
    mVideo = true;
    return true;
}

TPoint TPlatformData::MousePosition() const
{
    return GetMouse();
}

void TPlatformData::PushEvent(uint32_t type, int32_t param, TPoint point)
{
    TEvent event;
    event.type = type;
    event.param = param;
    event.point = point;
    event.flags = mKeyFlags;
    mQueue.push_back(event);
}

void TPlatformData::GetEvent(TEvent* event)
{
    TEvent out;
    out.flags = mKeyFlags;
    if (mExitRequested && !mQuitReported) {
        mQuitReported = true;
        out.type = TEvent::kEventQuit;
        *event = out;
        return;
    }
    if (mCloseRequested) {
        mCloseRequested = false;
        if (mWindowManager && mWindowManager->GetScript())
            mWindowManager->GetScript()->CloseRequested();
        out.type = TEvent::kEventClose;
        *event = out;
        return;
    }
    if (!mQueue.empty()) {
        *event = mQueue.back();
        mQueue.pop_back();
        return;
    }

    SDL_Event platformEvent;
    if (mVideo && SDL_WaitEventTimeout(&platformEvent, 1)) {
        QueueEvent(platformEvent);
        *event = mQueue.back();
        mQueue.pop_back();
    } else {
        // SDL does not tell a time-out from a failed wait; both count as a
        // time-out, so the caller always gets an event.
        if (!mForeground) {
            mSleepTime = std::min(mSleepTime + kBackgroundSleepStep, kMaxBackgroundSleep);
            SDL_Delay(mSleepTime);
        } else {
            mSleepTime = 0;
        }
        mTasks.DoAll(TTask::kContextNormal);
        out.type = TEvent::kEventIdle;
        *event = out;
    }
    if (mSoundManager)
        mSoundManager->HandleNotifications();
}

void TPlatformData::QueueEvent(const SDL_Event& event)
{
    TPoint none;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        // The modifiers SDL recorded with the key: by the time the queue is
        // drained the keys may be up already (a quick Alt+Enter). Events
        // that do not carry them take these until the next key event.
        mKeyFlags = KeyFlags(event.key.keysym.mod);
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        TranslateKeyDown(event);
        return;
    case SDL_KEYUP: {
        // A key-up repeats what its key-down reported (Shift+1: "!" both
        // times), whatever the modifiers are by now.
        SDL_Keycode key = event.key.keysym.sym;
        auto held = mKeyDownParams.find(key);
        if (held != mKeyDownParams.end()) {
            int32_t param = held->second;
            mKeyDownParams.erase(held);
            PushEvent(TEvent::kEventKeyUp, param, MousePosition());
            return;
        }
        int c = KeyCharacter(key);
        if (c < 0 || IsModifierKey(key))
            break;
        PushEvent(TEvent::kEventKeyUp, UpperKey(SignedByte(unsigned(c))), MousePosition());
        return;
    }
    case SDL_TEXTINPUT:
        if (gbQuenburyUnicode) {
            unsigned u = TypedCharacter(event.text.text);
            // Stack order: the character goes in first, the key-down second.
            PushEvent(TEvent::kEventChar, int32_t(u), none);
            PushEvent(TEvent::kEventKeyDown, UpperKey(SignedByte(u)), none);
            return;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        TranslateMouseButton(event, true);
        return;
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(event, false);
        return;
    case SDL_MOUSEMOTION: {
        // Full screen scales the display: the engine sees its own pixels.
        TPoint p = MapToSurface(event.motion.x, event.motion.y);
        PushEvent(TEvent::kEventMouseMove, 0, p);
        if (mWindowManager)
            mWindowManager->InvalidateScreen();
        return;
    }
    case SDL_MOUSEWHEEL: {
        int dx = event.wheel.x, dy = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            dx = -dx;
            dy = -dy;
        }
        int32_t param = dy != 0 || dx == 0
            ? (dy >= 0 ? TPlatform::kWheelYPlus : TPlatform::kWheelYMinus)
            : (dx >= 0 ? TPlatform::kWheelXPlus : TPlatform::kWheelXMinus);
        PushEvent(TEvent::kEventExtendedMouse, param, MousePosition());
        return;
    }
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event);
        return;
    case SDL_QUIT:
        // The system's quit request: the game answers it as a close.
        mCloseRequested = true;
        break;
    default:
        break;
    }
    PushEvent(TEvent::kEventIdle, 0, none);
}

void TPlatformData::TranslateKeyDown(const SDL_Event& event)
{
    TPoint none;
    SDL_Keycode key = event.key.keysym.sym;
    int c = KeyCharacter(key);
    if (c == TEvent::kEnter && (mKeyFlags & TEvent::kFlagOption)) {
        if (gbFlashPlaying) {
            PushEvent(TEvent::kEventIdle, 0, none);
            return;
        }
        SetFullscreen(!mFullscreen);
        PushEvent(TEvent::kEventFullscreenToggle, 0, none);
        return;
    }
    if (IsModifierKey(key)) {
        PushEvent(TEvent::kEventIdle, 0, none);
        return;
    }
    // SDL sends the typed text as a separate event right after the key. Only
    // the very next event is this key's text: a key without text (an arrow,
    // Backspace) must not take the text of a later key still queued.
    SDL_Event text;
    bool hasText = SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                   text.type == SDL_TEXTINPUT;
    if (gbQuenburyUnicode && !IsControlKey(c)) {
        // The text-input event gives this key's events; its key-up is to
        // report the same parameter.
        if (hasText)
            mKeyDownParams[key] = UpperKey(SignedByte(TypedCharacter(text.text.text)));
        PushEvent(TEvent::kEventIdle, 0, none);
        return;
    }
    // Otherwise the key takes its text with it, so the pair is translated
    // once, as one keystroke. Control keys type no text and give their
    // events here in either mode.
    unsigned typed = c < 0 ? 0 : unsigned(c);
    if (hasText && !IsControlKey(c)) {
        SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        typed = TypedCharacter(text.text.text);
    } else if (c < 0) {
        PushEvent(TEvent::kEventIdle, 0, none);
        return;
    }
    TPoint p = MousePosition();
    int ch = SignedByte(typed);
    mKeyDownParams[key] = UpperKey(ch);
    PushEvent(TEvent::kEventChar, CharacterOfKey(ch, mKeyFlags), p);
    PushEvent(TEvent::kEventKeyDown, UpperKey(ch), p);
}

void TPlatformData::TranslateMouseButton(const SDL_Event& event, bool down)
{
    TPoint p = MapToSurface(event.button.x, event.button.y);
    // SDL numbers the right button 3 and the middle one 2; the engine calls
    // the right button secondary (2) and the middle one tertiary (3).
    int button = event.button.button == SDL_BUTTON_LEFT    ? 1
                 : event.button.button == SDL_BUTTON_RIGHT ? 2
                 : event.button.button == SDL_BUTTON_MIDDLE ? 3
                                                            : 4;
    if (mKeyFlags & TEvent::kFlagControl)
        button = 2;
    else if (mKeyFlags & TEvent::kFlagOption)
        button = 3;

    if (!down)
        PushEvent(TEvent::kEventMouseMove, 0, p);
    switch (button) {
    case 1:
        PushEvent(down ? TEvent::kEventMouseDown : TEvent::kEventMouseUp, 0, p);
        break;
    case 2:
        PushEvent(TEvent::kEventExtendedMouse, down ? TPlatform::kSecondaryDown : TPlatform::kSecondaryUp, p);
        break;
    case 3:
        PushEvent(TEvent::kEventExtendedMouse, down ? TPlatform::kTertiaryDown : TPlatform::kTertiaryUp, p);
        break;
    default:
        PushEvent(TEvent::kEventIdle, 0, TPoint());
        break;
    }
}

void TPlatformData::TranslateWindowEvent(const SDL_Event& event)
{
    TPoint none;
    if (!mWindow || event.window.windowID != SDL_GetWindowID(mWindow)) {
        PushEvent(TEvent::kEventIdle, 0, none);
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        BuildMouseTracker();
        // A new size needs a frame letterboxed for it; the pointer mapping
        // asks SDL for the size each time.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && mWindowManager)
            mWindowManager->InvalidateScreen();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // What covered the window is painted over at the next frame.
        if (mWindowManager)
            mWindowManager->InvalidateScreen();
        break;
    case SDL_WINDOWEVENT_ENTER:
        HideCursorIfInside();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        SDL_SetCursor(SDL_GetDefaultCursor());
        ShowCursorIfOutside();
        PushEvent(TEvent::kEventMouseLeave, 0, MousePosition());
        return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        mForeground = true;
        if (mSoundManager)
            mSoundManager->AppActivate(true);
        if (mFullscreen)
            HideCursorIfInside();
        PushEvent(TEvent::kEventFocus, 1, none);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        mForeground = false;
        if (mSoundManager)
            mSoundManager->AppActivate(false);
        // Full screen gives way to the desktop while another program has
        // the focus.
        if (mFullscreen)
            SDL_MinimizeWindow(mWindow);
        PushEvent(TEvent::kEventFocus, 0, none);
        return;
    case SDL_WINDOWEVENT_HIDDEN:
        if (mFullscreen) {
            if (mSoundManager)
                mSoundManager->PauseAllSounds(true, -1);
            SwapDisplayMode();
            mApplicationHidden = true;
        }
        break;
    case SDL_WINDOWEVENT_SHOWN:
        if (mFullscreen && mApplicationHidden) {
            SwapDisplayMode();
            if (mSoundManager)
                mSoundManager->PauseAllSounds(false, -1);
            mApplicationHidden = false;
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        mForeground = false;
        if (mSoundManager)
            mSoundManager->PauseAllSounds(true, -1);
        ShowCursorIfOutside();
        PushEvent(TEvent::kEventFocus, 0, none);
        return;
    case SDL_WINDOWEVENT_RESTORED:
        mForeground = true;
        if (mSoundManager)
            mSoundManager->PauseAllSounds(false, -1);
        PushEvent(TEvent::kEventFocus, 1, none);
        return;
    case SDL_WINDOWEVENT_CLOSE:
        mCloseRequested = true;
        break;
    default:
        break;
    }
    PushEvent(TEvent::kEventIdle, 0, none);
}

void TPlatformData::HideCursorIfInside()
{
    if (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE && IsMouseInContent())
        SDL_ShowCursor(SDL_DISABLE);
}

void TPlatformData::ShowCursorIfOutside()
{
    if (SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE && !IsMouseInContent())
        SDL_ShowCursor(SDL_ENABLE);
}

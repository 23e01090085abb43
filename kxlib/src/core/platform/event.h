#pragma once
// TEvent: the engine's event record, handed out by TPlatform::GetEvent and
// routed by the game's main loop and the window manager. A plain value.

#include "core/base/rect.h"

#include <cstdint>

struct TEvent {
    enum EEventType : uint32_t {
        kEventIdle = 1,
        kEventClose = 3,
        kEventQuit = 4,
        kEventMouseDown = 5,
        kEventExtendedMouse = 6,
        kEventMouseUp = 7,
        kEventMouseMove = 8,
        kEventMouseLeave = 9,
        kEventMouseHover = 10,
        kEventKeyDown = 11,
        kEventKeyUp = 12,
        kEventChar = 13,
        kEventRedraw = 14,
        kEventFocus = 17,
        kEventFullscreenToggle = 18,
    };

    // Modifier bits: those held with the key event itself, and for other
    // events those the key events before them in the queue left held.
    enum EKeyFlags : uint32_t {
        kFlagShift = 1,
        kFlagControl = 2,
        kFlagOption = 4,
    };

    // Key parameters the window system and the game compare with.
    static const int kDelete = 127;
    static const int kPaste = 0;
    static const int kEscape = 27;
    static const int kEnter = 13;
    static const int kRight = 29;
    static const int kLeft = 28;

    uint32_t type = kEventIdle;
    int32_t param = 0;
    TPoint point;
    uint32_t flags = 0;
};

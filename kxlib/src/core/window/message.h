#pragma once
// TMessage: a window message {type, name, target}. Widgets, windows, game
// code and scripts tell each other through messages that something happened.
// A message is sent at once up a window's tree (TWindow::SendWindowMessage)
// or posted to the window manager's queue and delivered on the next event;
// one no window handles ends in the window script.
//
// A message belongs to whoever holds it: the poster until it posts, then the
// manager's queue, then the delivery code, which deletes it once a window has
// handled it. Scripts see messages only as box userdata whose metatable is
// the window script's message metatable; a message handed to a script
// belongs to its box from then on.

#include "core/base/classid.h"
#include "core/base/str.h"

class TWindow;

class TMessage {
public:
    enum EMessageType {
        // Name: the name or id text of the modal window to close.
        kCloseWindow = 1,
        // Enter in a modal window whose default button did not take it.
        kDefaultAction = 2,
        // Name: the button's.
        kButtonPress = 3,
        // Name: "mouse:up" or "raw:" and the key: input no window took.
        kPressAnyKey = 4,
        // Delivering it asks the game to end.
        kQuitNow = 5,
        // Name: the id text of a modal window just destroyed.
        kModalClosed = 6,
        kTextChanged = 7,
        kLuaAction = 8,
        kSliderChanged = 9,
        kSliderReleased = 10,
        kSliderClickBefore = 11,
        kSliderClickAfter = 12,
    };

    TMessage(int type, str name, TWindow* target) : mType(type), mName(name), mTarget(target) {}
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;
    virtual ~TMessage() = default;

    // Messages have no factory; their ids serve only IsKindOf.
    static TClassId ClassId();
    virtual const char* GetTypeName() const { return "TMessage"; }
    virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }

    int mType;
    str mName;
    // Not owning; the window manager clears it when the window is destroyed
    // before delivery.
    TWindow* mTarget;
};

// A new message of that type and name, without target.
TMessage* CreateNamedMessage(int type, str name);

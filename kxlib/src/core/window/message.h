#pragma once
// TMessage: a window message {type, name, target}. Scripts see messages only
// as box userdata whose metatable is the window script's message metatable.
//
// First cut: the record and its identity; the window system sends them.

#include "core/base/classid.h"
#include "core/base/str.h"

class TWindow;

class TMessage {
public:
    enum EMessageType {
        kCloseWindow = 1,
        kDefaultAction = 2,
        kButtonPress = 3,
        kPressAnyKey = 4,
        kQuitNow = 5,
        kModalClosed = 6,
    };

    TMessage(int type, str name, TWindow* target) : mType(type), mName(name), mTarget(target) {}
    virtual ~TMessage() = default;

    static TClassId ClassId();
    virtual const char* GetTypeName() const { return "TMessage"; }
    virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }

    int mType;
    str mName;
    TWindow* mTarget;
};

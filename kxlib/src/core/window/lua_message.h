#pragma once
// TLuaMessageWrapper: a message posted from a script. The script's message
// value (a box holding a TMessage) stays alive in the script state's
// registry for as long as the wrapper lives; the wrapper carries copies of
// its type, name and target for the window manager to route by. When the
// script gets it back it receives the very value it posted.

#include "core/script/lua_object_wrapper.h"
#include "core/window/message.h"

// Holds a script value that is a message.
class TLuaMessage : public TLuaObjectWrapper {
public:
    explicit TLuaMessage(lua_State* L) : TLuaObjectWrapper(L) {}
};

class TLuaMessageWrapper : public TMessage, public TLuaMessage {
public:
    // Pops the message value on top of L's stack. A value that holds no
    // message gives a wrapper of type 0 without name or target.
    explicit TLuaMessageWrapper(lua_State* L);

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TLuaMessageWrapper"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TMessage::IsKindOf(id); }

    // The message inside the held value; null when it holds none.
    TMessage* GetWrappedMessage();
};

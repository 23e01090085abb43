/*
 * Holds a posted script value and copies the routing fields of the message inside it, fetching
 * that message by pushing the value and reading it off the stack.
 */
#include "core/window/lua_message.h"

#include "core/script/lua_binding.h"
#include "script/lua.h"

TLuaMessageWrapper::TLuaMessageWrapper(lua_State* L) : TMessage(0, str(), nullptr), TLuaMessage(L)
{
    if (TMessage* message = GetWrappedMessage()) {
        mType = message->mType;
        mName = message->mName;
        mTarget = message->mTarget;
    }
}

TClassId TLuaMessageWrapper::ClassId()
{
    static const TClassId id = KxClassIdOf(&TLuaMessageWrapper::ClassId);
    return id;
}

TMessage* TLuaMessageWrapper::GetWrappedMessage()
{
    Push();
    TMessage* message = LPCD::Arg<TMessage*>::Get(mState, lua_gettop(mState));
    // The registry still holds the value, so the message outlives this pop.
    lua_pop(mState, 1);
    return message;
}

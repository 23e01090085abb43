// TWindowScript: the script's main coroutine and the window messages it
// waits for. HandleGetMessage suspends the coroutine; a message (OnMessage),
// an injected function, the end of the wait's delay (Animate) or a close
// request resumes it. Every resume clears the waiting state first, so a
// later plain yield never receives a message meant for HandleGetMessage.

#include "core/window/window_script.h"

#include "core/base/debug.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/lua_message.h"
#include "core/window/message.h"
#include "script/lauxlib.h"
#include "script/lua.h"

int TWindowScript::HandleGetMessage(lua_State* L)
{
    // A coroutine of the script's own would yield to its resumer, which is
    // not the window script: no message could ever reach it.
    if (L != GetState())
        luaL_error(L, "HandleGetMessage: only the window script's main coroutine can wait for messages");
    const bool timed = lua_isnumber(L, 1) != 0;
    const unsigned delay = LPCD::Arg<unsigned>::Get(L, 1);
    lua_settop(L, 0);
    lua_getglobal(L, "gYieldResult");
    // Raises when the caller cannot be suspended (a description read with
    // dofile, a metamethod): then nothing below happens.
    const int result = lua_yield(L, 1);
    mWaitState = kWaitingForMessage;
    if (timed)
        SetDelay(delay, true, true, false);
    else
        Pause();
    return result;
}

bool TWindowScript::Animate()
{
    // A coroutine that failed before its first wait leaves the task armed:
    // there is nothing to resume.
    if (!CoroutineActive()) {
        Pause();
        return true;
    }
    mWaitState = kNotWaiting;
    return TScript::Animate();
}

bool TWindowScript::InjectFunction()
{
    lua_State* L = GetState();
    lua_pushnil(L);
    lua_insert(L, -2);
    return ResumeCoroutine(2);
}

void TWindowScript::CloseRequested()
{
    if (!IsMoviePlaying())
        return;
    StopMovie();
    ResumeCoroutine(0);
}

bool TWindowScript::OnMessage(TMessage* message, TLuaFunction* command)
{
    if (CoroutineActive()) {
        if (mWaitState == kWaitingForMessage) {
            PushMessage(message);
            if (command)
                PushCommand(command);
            ResumeCoroutine(command ? 2 : 1);
            return true;
        }
        // Suspended outside HandleGetMessage: the command cannot wait, the
        // message can, until the coroutine next waits for one.
        if (command)
            RunCommandNow(command);
        PushMessage(message);
        AppendToQueue("gMessageQueue");
        return true;
    }
    if (IsLuaRunning()) {
        PushMessage(message);
        AppendToQueue("gMessageQueue");
        if (command) {
            PushCommand(command);
            AppendToQueue("gCommandQueue");
        }
        return true;
    }
    WriteDbg("window script: no script is running to take message %d \"%s\"; it is deleted",
             message ? message->mType : int(TMessage::kLuaAction), message ? message->mName.c_str() : "");
    delete message;
    delete command;
    return false;
}

void TWindowScript::PushMessage(TMessage* message)
{
    lua_State* L = GetState();
    if (!message) {
        LPCD::Push(L, CreateNamedMessage(TMessage::kLuaAction, str()));
        return;
    }
    if (message->IsKindOf(TLuaMessageWrapper::ClassId())) {
        // The script gets back the very value it posted.
        TLuaMessageWrapper* wrapper = static_cast<TLuaMessageWrapper*>(message);
        wrapper->Push();
        delete wrapper;
        return;
    }
    LPCD::Push(L, message);
}

void TWindowScript::PushCommand(TLuaFunction* command)
{
    command->Push();
    delete command;
}

void TWindowScript::AppendToQueue(const char* queue)
{
    lua_State* L = GetState();
    lua_pushstring(L, queue);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        WriteDbg("ERROR: window script: %s is not a table; a waiting %s is dropped", queue,
                 lua_typename(L, lua_type(L, -2)));
        lua_pop(L, 2);
        return;
    }
    // As table.insert does it, so that table.remove finds the entry.
    const int n = luaL_getn(L, -1) + 1;
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, n);
    luaL_setn(L, -1, n);
    lua_pop(L, 2);
}

void TWindowScript::RunCommandNow(TLuaFunction* command)
{
    lua_State* L = GetState();
    const int top = lua_gettop(L);
    lua_getglobal(L, "_ALERT");
    PushCommand(command);
    lua_pcall(L, 0, 0, top + 1);
    lua_settop(L, top);
}

bool TWindowScript::ResumeCoroutine(int nargs)
{
    mWaitState = kNotWaiting;
    // Until it waits again, the coroutine runs on every tick: one that was
    // woken from an untimed wait and then yields plainly must not sleep on.
    SetDelay(0, true, true, false);
    const bool resumed = Resume(nargs) == 0;
    if (!resumed)
        mWaitState = kWaitFailed;
    if (!CoroutineActive())
        Pause();
    return resumed;
}

bool TWindowScript::IsLuaRunning()
{
    lua_Debug frame;
    return !CoroutineActive() && lua_getstack(GetState(), 0, &frame) != 0;
}

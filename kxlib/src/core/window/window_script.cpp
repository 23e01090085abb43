#include "core/window/window_script.h"

#include "core/platform/platform.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/message.h"
#include "script/lua.h"

namespace {

str GetConfig(str key, str def) { return TPlatform::GetConfig(key, def); }
bool IsEnabled(str key) { return TPlatform::IsEnabled(key); }

unsigned GetTimer()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->Timer() : 0;
}

bool StringToClipboard(str text)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->StringToClipboard(text);
}

// __gc of a message box: the message belongs to its box.
void DeleteMessage(TMessage* message)
{
    delete message;
}

// __index of a message box: its type and name; every other key is nil.
int IndexMessage(lua_State* L)
{
    TMessage* message = LPCD::Arg<TMessage*>::Get(L, 1);
    const char* field = lua_tostring(L, 2);
    if (!message || !field) {
        lua_pushnil(L);
        return 1;
    }
    str name(field);
    if (name == str("type"))
        lua_pushnumber(L, message->mType);
    else if (name == str("name"))
        lua_pushstring(L, message->mName.c_str());
    else
        lua_pushnil(L);
    return 1;
}

template <class Function>
void SetGlobal(lua_State* L, const char* name, Function function)
{
    lua_pushstring(L, name);
    lua_pushdirectclosure(L, function, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}

} // namespace

TWindowScript::TWindowScript(lua_State* state) : TScript(state)
{
    CreateMessageMetatable();
    RegisterPlatformFunctions();
}

TWindowScript::~TWindowScript() = default;

void TWindowScript::CreateMessageMetatable()
{
    lua_State* L = GetState();
    lua_pushstring(L, "kxMessageMetatable");
    lua_newtable(L);
    lua_pushstring(L, "__gc");
    lua_pushdirectclosure(L, DeleteMessage, 0);
    lua_settable(L, -3);
    lua_pushstring(L, "__index");
    lua_pushcfunction(L, IndexMessage);
    lua_settable(L, -3);
    lua_settable(L, LUA_REGISTRYINDEX);
}

void TWindowScript::RegisterPlatformFunctions()
{
    lua_State* L = GetState();
    SetGlobal(L, "GetConfig", GetConfig);
    SetGlobal(L, "IsEnabled", IsEnabled);
    SetGlobal(L, "GetTimer", GetTimer);
    SetGlobal(L, "StringToClipboard", StringToClipboard);
}

void TWindowScript::CloseRequested()
{
}

bool TWindowScript::EnableStringTable(bool on)
{
    bool old = mStringTable;
    mStringTable = on;
    return old;
}

bool TWindowScript::InjectFunction()
{
    lua_State* L = GetState();
    lua_pushnil(L);
    lua_insert(L, -2);
    return Resume(2) == 0;
}

void TWindowScript::AddWindowType(str, TClassId)
{
}

void TWindowScript::PushWindow(TWindow*)
{
}

void TWindowScript::NewModalWindow(TModalWindow*)
{
}

bool TWindowScript::OnMessage(TMessage* message, TLuaFunction* command)
{
    delete message;
    delete command;
    return false;
}

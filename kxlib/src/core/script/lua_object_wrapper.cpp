#include "core/script/lua_object_wrapper.h"

#include "core/base/debug.h"
#include "core/script/script.h"
#include "script/lauxlib.h"
#include "script/lua.h"
#include "script/state.h"

namespace kx {

lua_State* MainThread(lua_State* L)
{
    return L ? G(L)->mainthread : nullptr;
}

bool MainThreadSuspended(lua_State* L)
{
    lua_State* main = MainThread(L);
    return main && main->ci != main->base_ci && (main->ci->state & CI_YIELD);
}

} // namespace kx

namespace {

// Reads t[k] for the table and key on the stack (arguments 1 and 2), in a
// protected call, so neither a non-table nor a failing __index can raise
// into native code.
int GetField(lua_State* L)
{
    lua_gettable(L, 1);
    return 1;
}

int NextPair(lua_State* L)
{
    if (lua_next(L, 1))
        return 2;
    return 0;
}

// Replaces the table and key on top of the stack with t[k]; false (with
// nothing left) when the read failed.
bool ProtectedGet(lua_State* L)
{
    lua_pushcfunction(L, GetField);
    lua_insert(L, -3);
    int status = lua_pcall(L, 2, 1, 0);
    if (status != 0) {
        WriteDbg("ERROR: reading a script table: %s", luaL_errortext(L, -1).c_str());
        lua_pop(L, 1);
        return false;
    }
    return true;
}

void PushKey(lua_State* L, const char* key) { lua_pushstring(L, key); }
void PushKey(lua_State* L, double key) { lua_pushnumber(L, key); }

} // namespace

// Registry writes are raw: the registry carries the default table
// metatable, whose "__newindex" a script may set.
TLuaObjectWrapper::TLuaObjectWrapper(lua_State* L) : mState(kx::MainThread(L))
{
    // The value stays on L's stack; the registry is shared by every thread.
    lua_pushlightuserdata(L, this);
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

TLuaObjectWrapper::TLuaObjectWrapper(TLuaObjectWrapper& other) : mState(other.mState)
{
    other.Push();
    lua_pushlightuserdata(mState, this);
    lua_insert(mState, -2);
    lua_rawset(mState, LUA_REGISTRYINDEX);
}

TLuaObjectWrapper::~TLuaObjectWrapper()
{
    lua_pushlightuserdata(mState, this);
    lua_pushnil(mState);
    lua_rawset(mState, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Push()
{
    lua_pushlightuserdata(mState, this);
    lua_rawget(mState, LUA_REGISTRYINDEX);
}

str TLuaObjectWrapper::AsString()
{
    Push();
    str text;
    int type = lua_type(mState, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
        text = lua_tostring(mState, -1);
    lua_pop(mState, 1);
    return text;
}

template <class Key>
bool TLuaTable::PushField(Key key)
{
    Push();
    PushKey(mState, key);
    if (!ProtectedGet(mState))
        return false;
    if (lua_isnil(mState, -1)) {
        lua_pop(mState, 1);
        return false;
    }
    return true;
}

bool TLuaTable::PushValue(const char* key) { return PushField(key); }
bool TLuaTable::PushValue(double index) { return PushField(index); }

namespace {

str PopText(lua_State* L)
{
    int type = lua_type(L, -1);
    str text;
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
        text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
}

double PopNumber(lua_State* L)
{
    double n = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return n;
}

TLuaTable* PopTable(lua_State* L)
{
    if (lua_istable(L, -1))
        return new TLuaTable(L);
    lua_pop(L, 1);
    return nullptr;
}

} // namespace

str TLuaTable::GetString(const char* key, str def) { return PushField(key) ? PopText(mState) : def; }
str TLuaTable::GetString(double index, str def) { return PushField(index) ? PopText(mState) : def; }
double TLuaTable::GetNumber(const char* key, double def) { return PushField(key) ? PopNumber(mState) : def; }
double TLuaTable::GetNumber(double index, double def) { return PushField(index) ? PopNumber(mState) : def; }

bool TLuaTable::GetBoolean(const char* key, bool def)
{
    if (!PushField(key))
        return def;
    bool value = lua_toboolean(mState, -1) != 0;
    lua_pop(mState, 1);
    return value;
}

TLuaTable* TLuaTable::GetTable(const char* key) { return PushField(key) ? PopTable(mState) : nullptr; }
TLuaTable* TLuaTable::GetTable(double index) { return PushField(index) ? PopTable(mState) : nullptr; }

template <class Key>
TColor TLuaTable::ReadColor(Key key, const TColor& def)
{
    TLuaTable* sub = GetTable(key);
    if (!sub)
        return def;
    TColor color = def;
    float* components[] = {&color.r, &color.g, &color.b, &color.a};
    for (int entry = 4; entry >= 1; --entry)
        if (sub->PushField(double(entry)))
            *components[entry - 1] = float(PopNumber(mState));
    delete sub;
    return color;
}

TColor TLuaTable::GetColor(str key, const TColor& def) { return ReadColor(key.c_str(), def); }
TColor TLuaTable::GetColor(double index, const TColor& def) { return ReadColor(index, def); }

TLuaObjectWrapper* TLuaTable::GetNext(TLuaObjectWrapper** key)
{
    lua_State* L = mState;
    lua_pushcfunction(L, NextPair);
    Push();
    if (!lua_istable(L, -1)) {
        WriteDbg("ERROR: iterating a script value that is not a table");
        lua_pop(L, 2);
        return nullptr;
    }
    if (*key) {
        (*key)->Push();
        delete *key;
        *key = nullptr;
    } else {
        lua_pushnil(L);
    }
    int top = lua_gettop(L) - 3;
    if (lua_pcall(L, 2, 2, 0) != 0) {
        WriteDbg("ERROR: iterating a script table: %s", luaL_errortext(L, -1).c_str());
        lua_settop(L, top);
        return nullptr;
    }
    if (lua_gettop(L) == top || lua_isnil(L, -2)) {
        lua_settop(L, top);
        return nullptr;
    }
    TLuaObjectWrapper* value = new TLuaObjectWrapper(L);
    *key = new TLuaObjectWrapper(L);
    return value;
}

int TLuaTable::GetSize()
{
    Push();
    int n = lua_istable(mState, -1) ? lua_getn(mState, -1) : 0;
    lua_pop(mState, 1);
    return n;
}

void TLuaTable::DeferDelete(TLuaTable* table)
{
    // A state no script owns has no next entry to wait for: such tables are
    // the caller's to delete (the bindings do it after the call).
    if (TScript* script = TScript::FromState(table->GetState()))
        script->DeferDeleteTable(table);
}

/*
 * Ties the userdata boxes behind bound closures to the lifetime of the objects they name, and
 * converts arguments and results between Lua and native code. Boxes with a key sit in one table
 * shared by all Lua states; an entry leaves it when Lua collects the box or when the object is
 * destroyed, whichever comes first. A dispatcher fetches its box through CheckBox, then reads its
 * arguments, makes the call and pushes the result.
 */
#include "core/script/lua_binding.h"

#include "core/base/debug.h"
#include "core/script/lua_object_wrapper.h"
#include "core/script/script.h"
#include "core/window/message.h"
#include "script/lauxlib.h"
#include "script/object.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace LPCD {

namespace {

// Every live binding box, by the object it names.
std::unordered_multimap<const void*, BindingBox*>& Boxes()
{
    static std::unordered_multimap<const void*, BindingBox*> boxes;
    return boxes;
}

void Unregister(BindingBox* box)
{
    // Several boxes can share one key, so only the entry for this box goes; erasing by key would
    // hide its siblings from ForgetObject.
    auto range = Boxes().equal_range(box->key);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == box) {
            Boxes().erase(it);
            return;
        }
    }
}

// __gc of a binding box: the closure is gone, so is the registration.
int CollectBox(lua_State* L)
{
    BindingBox* box = static_cast<BindingBox*>(lua_touserdata(L, 1));
    // The key is null once ForgetObject has erased the entry.
    if (box && box->key)
        Unregister(box);
    return 0;
}

// Only the address matters, as a registry key; the value is never read.
char gBoxMetatableKey;

void PushBoxMetatable(lua_State* L)
{
    lua_pushlightuserdata(L, &gBoxMetatableKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, "__gc");
    lua_pushcfunction(L, CollectBox);
    lua_rawset(L, -3);
    lua_pushlightuserdata(L, &gBoxMetatableKey);
    // The registry takes a copy, leaving the original on the stack for the caller.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

} // namespace

BindingBox* NewBox(lua_State* L, void* object, const void* key)
{
    BindingBox* box = static_cast<BindingBox*>(lua_newuserdata(L, sizeof(BindingBox)));
    memset(box, 0, sizeof *box);
    box->object = object;
    box->key = key;
    box->bound = true;
    if (key) {
        Boxes().emplace(key, box);
        PushBoxMetatable(L);
        lua_setmetatable(L, -2);
    }
    return box;
}

void ForgetObject(const void* object)
{
    auto range = Boxes().equal_range(object);
    for (auto it = range.first; it != range.second; ++it) {
        // Closures may still hold the box, whose memory belongs to Lua, so it is marked rather
        // than freed.
        it->second->bound = false;
        it->second->object = nullptr;
        it->second->key = nullptr;
    }
    Boxes().erase(object);
}

BindingBox* CheckBox(lua_State* L, bool member)
{
    BindingBox* box = static_cast<BindingBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!box || (member && !box->bound)) {
        lua_pushstring(L, "object destroyed");
        lua_error(L);
    }
    return box;
}

str Arg<str>::Get(lua_State* L, int i)
{
    int type = lua_type(L, i);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return str();
    return str(lua_tostring(L, i));
}

int Arg<int>::Get(lua_State* L, int i)
{
    return luaO_num2int(lua_tonumber(L, i));
}

unsigned Arg<unsigned>::Get(lua_State* L, int i)
{
    double n = lua_tonumber(L, i);
    // Written negated so that NaN also gives 0.
    if (!(n > 0))
        return 0;
    // Converting an out-of-range double is undefined, so 5e9 becomes 4294967295, while 2.9
    // truncates to 2.
    if (n >= 4294967295.0)
        return 4294967295u;
    return unsigned(n);
}

namespace {

const char* const kMessageMetatable = "kxMessageMetatable";

// Pushes the registry's message metatable (nil when the state has none).
void PushMessageMetatable(lua_State* L)
{
    lua_pushstring(L, kMessageMetatable);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

} // namespace

TMessage* Arg<TMessage*>::Get(lua_State* L, int i)
{
    // Only a message box: any other userdata would be read as a message.
    if (lua_type(L, i) != LUA_TUSERDATA || !lua_getmetatable(L, i))
        return nullptr;
    PushMessageMetatable(L);
    bool isMessage = !lua_isnil(L, -1) && lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return isMessage ? static_cast<TMessage*>(lua_touserdata(L, i)) : nullptr;
}

TLuaTable* Arg<TLuaTable*>::Get(lua_State* L, int i)
{
    // The wrapper's constructor pops a value, so it gets a copy and the argument keeps its slot.
    lua_pushvalue(L, i);
    TLuaTable* table = new TLuaTable(L);
    TLuaTable::DeferDelete(table);
    return table;
}

void ReleaseTableArgument(TLuaTable* table)
{
    // Must stay the exact opposite of the test in DeferDelete, or a table is deleted twice or
    // leaked.
    if (!TScript::FromState(table->GetState()))
        delete table;
}

void Push(lua_State* L, const str& s)
{
    lua_pushstring(L, s.c_str());
}

void Push(lua_State* L, TMessage* message)
{
    lua_newuserdatabox(L, message);
    PushMessageMetatable(L);
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
}

} // namespace LPCD

TLuaBindTarget::~TLuaBindTarget()
{
    // Here this is the base part's address, the same one KeyOf registered, even if that part lies
    // at an offset inside the derived object.
    LPCD::ForgetObject(this);
}

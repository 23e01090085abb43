/*
 * Reads typed settings from Lua, looking first in the window's description and then along the
 * chain of default styles. The typed getters all go through PushValue, which leaves exactly one
 * value on the Lua stack on success and none on failure; each getter then converts that value and
 * takes it off again. A default given by the caller is used only when the key is missing, not when
 * the value has the wrong type.
 */
#include "core/window/window_style.h"

#include "core/base/debug.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "script/lua.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// AppendStyle twice with one table makes the table its own parent: the walk
// must end even then.
const int kMaxStyleChain = 64;

} // namespace

TWindowStyle::TWindowStyle(TLuaTable* description) : mDescription(description)
{
}

lua_State* TWindowStyle::State() const
{
    // The description's own state comes first, so a style over a description works without a
    // window manager.
    if (mDescription)
        return mDescription->GetState();
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    return script ? script->GetState() : nullptr;
}

bool TWindowStyle::PushValue(const char* key)
{
    if (!State())
        return false;
    // The default style is searched only when the description has nothing, so a description's
    // value overrides it, even when that value is false.
    return PushFromDescription(key) || PushFromDefaultStyle(key);
}

bool TWindowStyle::PushFromDescription(const char* key)
{
    lua_State* L = State();
    if (mDescription) {
        mDescription->Push();
        const bool isTable = lua_istable(L, -1);
        lua_pop(L, 1);
        if (isTable)
            return mDescription->PushValue(key);
    }
    // A description that is no table stands for the script's globals.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    // The reader takes the table just pushed off the stack, which is why no pop follows.
    TLuaTable globals(L);
    return globals.PushValue(key);
}

bool TWindowStyle::PushFromDefaultStyle(const char* key)
{
    lua_State* L = State();
    lua_pushstring(L, "gCurrentDefaultStyle");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    std::unique_ptr<TLuaTable> style(new TLuaTable(L));
    for (int level = 0; level < kMaxStyleChain; ++level) {
        if (style->PushValue(key))
            return true;
        // The parent is a new reader that this loop owns. It is fetched through the current one
        // before reset deletes that one, so the order matters.
        TLuaTable* parent = style->GetTable("parent");
        if (!parent)
            return false;
        style.reset(parent);
    }
    WriteDbg("ERROR: the default style's \"parent\" chain is longer than %d tables (a loop?); \"%s\" is "
             "read as missing",
             kMaxStyleChain, key);
    return false;
}

bool TWindowStyle::Has(str key)
{
    if (!PushValue(key.c_str()))
        return false;
    // Only the value's presence matters here, but it still has to be popped to leave the stack as
    // it was.
    lua_pop(State(), 1);
    return true;
}

double TWindowStyle::GetNumber(str key, double def)
{
    if (!PushValue(key.c_str()))
        return def;
    lua_State* L = State();
    double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

int TWindowStyle::GetInt(str key, int def)
{
    const double value = GetNumber(key, def);
    // Not-a-number is caught first because the clamp below cannot order it, and converting it to
    // int is undefined.
    if (std::isnan(value))
        return 0;
    // Clamping happens while the value is still a double, as an out-of-range conversion is
    // undefined: 3000000000 becomes 2147483647, and -2.7 becomes -2.
    return int(std::min(std::max(value, double(INT_MIN)), double(INT_MAX)));
}

str TWindowStyle::GetString(str key, str def)
{
    if (!PushValue(key.c_str()))
        return def;
    lua_State* L = State();
    str value;
    const int type = lua_type(L, -1);
    // The type is tested first so that other types leave the text empty. The text is taken before
    // the pop, while the stack still keeps the Lua string alive.
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
        value = lua_tostring(L, -1);
    lua_pop(L, 1);
    return value;
}

bool TWindowStyle::GetBool(str key, bool def)
{
    if (!PushValue(key.c_str()))
        return def;
    lua_State* L = State();
    bool value = false;
    switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN:
        value = lua_toboolean(L, -1) != 0;
        break;
    case LUA_TNUMBER:
        // Not-a-number is not 0, so it counts as true.
        value = lua_tonumber(L, -1) != 0;
        break;
    case LUA_TSTRING:
        WriteDbg("PopBool used on lua string %s", lua_tostring(L, -1));
        break;
    default:
        WriteDbg("PopBool used on a type that isn't a number, a boolean, or nil. (type: %d)", lua_type(L, -1));
        break;
    }
    lua_pop(L, 1);
    return value;
}

TLuaTable* TWindowStyle::GetTable(str key)
{
    if (!PushValue(key.c_str()))
        return nullptr;
    lua_State* L = State();
    // On a match the new reader takes the value off the stack; on a mismatch it must be popped
    // here.
    if (lua_istable(L, -1))
        return new TLuaTable(L);
    lua_pop(L, 1);
    return nullptr;
}

TLuaFunction* TWindowStyle::GetFunction(str key)
{
    if (!PushValue(key.c_str()))
        return nullptr;
    lua_State* L = State();
    // The same stack rule as in GetTable: the new object consumes the function, and anything else
    // is popped.
    if (lua_isfunction(L, -1))
        return new TLuaFunction(L);
    lua_pop(L, 1);
    return nullptr;
}

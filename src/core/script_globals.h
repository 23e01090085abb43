#pragma once
// Lua globals the game binds in the window script's state: the functions
// its menus and screen-flow script call. A game object that exports
// functions binds them to itself when it is made and clears them when it
// goes; by then the platform may be half torn down, so clearing tolerates a
// missing window manager or script.

#include "core/script/lua_binding.h"

#include <cstddef>

class TWindowScript;

namespace torvik_interactive {

// The window script, and its state; null while there is none.
TWindowScript* game_script();
lua_State* game_script_state();

// Sets the global to a binding of the function or of the object's member;
// nothing without a script state.
template <class... Function>
void bind_global(const char* name, Function... function)
{
    lua_State* L = game_script_state();
    if (!L)
        return;
    lua_pushstring(L, name);
    lua_pushdirectclosure(L, function..., 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}

// Runs the Lua text in the window script (errors are logged by the
// script); nothing without a script.
void run_script_text(const char* text);

// Sets the global to nil.
void clear_global(const char* name);
template <size_t N>
void clear_globals(const char* const (&names)[N])
{
    for (const char* name : names)
        clear_global(name);
}

} // namespace torvik_interactive

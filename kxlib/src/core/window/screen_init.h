#pragma once
// The built-in window-script library, the Lua source of screen_init.lua
// compiled into the program as text by the build. Every window script runs
// it under the chunk name "gScreenInit" at the end of its construction.

extern const char kScreenInitText[];

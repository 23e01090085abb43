#pragma once
// The world of the control tests: the game sound world (a hand-stepped
// master clock, the sound database "beep", "pair", ...), the item test
// images as memory files over texture surfaces in plain memory, and Lua
// tables to describe items with.

#include "items_fixture.h"
#include "sound_world.h"

#include <functional>

namespace uitest {

class UiTest : public soundworld::GameSoundTest {
protected:
    void RunUi(const std::function<void(gametest::LuaTables& lua)>& body)
    {
        TCpuSurfaces surfaces;
        RunGame([&] {
            itemtest::ItemFiles files;
            gametest::LuaTables lua;
            body(lua);
        });
    }
};

} // namespace uitest

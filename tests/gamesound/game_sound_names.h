#pragma once
// The names the game's own sound database defines
// (data/assets/scripts/common_sounds.lua), read by the engine's Lua: test
// fixtures that stand a database of their own in its place check with it
// that every name they play is one the game defines.

#include <set>
#include <string>

namespace soundworld {

// Empty when the database cannot be read.
std::set<std::string> GameSoundNames();

} // namespace soundworld

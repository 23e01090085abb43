#pragma once
// The window types of the game's scene classes: the names the main-loop
// script opens scenes by, each with its class. The game registers them all
// at start, and the scene driver likewise; each scene class joins the table
// in scene_window_types.cpp when it is built.

class TWindowManager;

namespace torvik_interactive {

void register_scene_window_types(TWindowManager& windows);

} // namespace torvik_interactive

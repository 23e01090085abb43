#pragma once
// MinigameParent: the screen that opened a minigame on a dialog of its own
// and waits to hear that it was solved. A scene implements it and registers
// with the minigame it found in the dialog; the minigame calls back once and
// forgets it. The minigame knows the scene only by this interface, so the
// menus never include the scenes that open them.

namespace torvik_interactive {

class MinigameParent {
public:
    // The minigame was solved; it closes its own dialog afterwards.
    virtual void minigame_screen_completed() = 0;

protected:
    // Never deleted through this interface: the window system owns the scene.
    ~MinigameParent() = default;
};

} // namespace torvik_interactive

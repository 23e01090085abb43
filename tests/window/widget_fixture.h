#pragma once
// The widgets on the fake platform and the recording renderer: textures on
// surfaces in plain memory, small images written into the scratch assets
// folder, and a modal window "dlg" built from a description whose script
// records every message it is handed.
//
// The images under "w/": n.png, p.png, r.png, onr.png (64 x 32, the
// layers of a button), mask.png (64 x 32, black left half, white right),
// top.png, mid.png, bot.png (rail pieces, 20 x 8), thumb.png and
// thumbr.png (16 x 24), wide.png (100 x 40), odd.png (101 x 51),
// full.png (800 x 600), and the sounds click.ogg and roll.ogg.

#include "window/window_fixture.h"

#include "cpu_surface.h"

#include "core/asset/asset_manager.h"
#include "core/window/button.h"
#include "core/window/image_window.h"
#include "core/window/slider.h"

#include <string>

namespace wintest {

class WidgetTest : public ScriptWindowTest {
protected:
    WidgetTest();

    // Pushes the modal window "dlg" (full screen), builds the children in
    // it and waits for messages, appending each as "type name" to gSeen.
    void Open(const std::string& children);
    // The messages the script took since the last call, ";"-separated.
    std::string Seen();
    TButton* ButtonNamed(const char* name);
    TSlider* SliderNamed(const char* name);
    // "state S layer L on|off" of a button.
    static std::string Look(TButton* button);
    void Move(int x, int y) { Send(TEvent::kEventMouseMove, x, y); }
    // As a mouse does it: over the point first, then press and release.
    void PointAndClick(int x, int y);

    TCpuSurfaces mSurfaces;
    TAssetManager mAssets;
};

} // namespace wintest

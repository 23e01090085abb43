// The window system on the real platform and renderer: the root screen that
// the first SetDisplay creates, and a frame drawn through the window
// manager.

#include "render/gl_fixture.h"
#include "support/colour_block.h"

#include "core/window/screen.h"
#include "core/window/window_manager.h"

#include <unistd.h>

namespace {

using kxtest::ColourBlock;

TEST(WindowGL, TheFirstDisplayMakesTheRootScreenAndFramesDrawItsTree)
{
    kxtest::RunWithDisplay([](TPlatform* platform) {
        TWindowManager* manager = platform->GetWindowManager();
        TScreen* screen = manager->GetScreen();
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(screen, manager->GetTopModalWindow());
        EXPECT_EQ(800u, screen->GetWindowWidth());
        EXPECT_EQ(600u, screen->GetWindowHeight());

        platform->SetDisplay(800, 600, false);
        EXPECT_EQ(screen, manager->GetScreen()) << "one root screen for the life of the platform";

        ColourBlock* red = new ColourBlock(TColor(1, 0, 0, 1), TRect(100, 100, 300, 200));
        screen->AdoptChild(red, true);
        // Reaches past the red block's right edge: clipped to it.
        red->AdoptChild(new ColourBlock(TColor(0, 0, 1, 1), TRect(150, 20, 400, 60)), true);
        usleep(15000);  // past the frame pace
        manager->InvalidateScreen();
        manager->DrawStack();
        kxtest::ExpectScene({{50, 50, TColor32(0, 0, 0, 0)},
                             {110, 110, TColor32(255, 0, 0, 255)},
                             {260, 130, TColor32(0, 0, 255, 255)},
                             {310, 130, TColor32(0, 0, 0, 0)}});
    });
}

} // namespace

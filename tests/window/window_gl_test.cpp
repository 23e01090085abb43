// The window system on the real platform and renderer: the root screen that
// the first SetDisplay creates, a frame drawn through the window manager,
// and text windows drawing inside their own rectangle.

#include "render/gl_fixture.h"
#include "support/colour_block.h"

#include "core/window/screen.h"
#include "core/window/text.h"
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

// Lit pixels of the scene inside and outside a rectangle.
std::pair<int, int> LitPixels(const TRect& inside)
{
    const std::vector<TColor32> scene = kxtest::ReadScene();
    std::pair<int, int> lit{0, 0};
    for (int y = 0; y < kxtest::kHeight; ++y) {
        for (int x = 0; x < kxtest::kWidth; ++x) {
            if (scene[size_t(y * kxtest::kWidth + x)].Green() < 128)
                continue;
            if (inside.Contains(TPoint(x, y)))
                ++lit.first;
            else
                ++lit.second;
        }
    }
    return lit;
}

TEST(WindowGL, TextDrawsInsideItsWindow)
{
    kxtest::RunWithDisplay([](TPlatform* platform) {
        TWindowManager* manager = platform->GetWindowManager();
        TWindow* panel = new TWindow();
        panel->SetWindowPos(200, 150);
        panel->SetWindowSize(400, 300);
        manager->GetScreen()->AdoptChild(panel, true);
        TText* text = new TText();
        text->SetWindowPos(50, 40);
        panel->AdoptChild(text, true);
        ASSERT_TRUE(text->Create("MMMM", 200, 60, 0, nullptr, 40, TColor(1, 1, 1, 1)));
        usleep(15000);
        manager->InvalidateScreen();
        manager->DrawStack();
        const std::pair<int, int> lit = LitPixels(TRect(250, 190, 450, 250));
        EXPECT_GT(lit.first, 500) << "the text shows in its window";
        EXPECT_EQ(0, lit.second) << "and nowhere else";
    });
}

} // namespace

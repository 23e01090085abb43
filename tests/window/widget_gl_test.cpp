// The sample dialog of widgets on a real OpenGL surface: pixel probes of
// its images (one turned, one mirrored), the buttons' looks, the swatch its
// first radio button shows, and the slider's rail and thumb.

#include "render/gl_fixture.h"

#include "core/window/modal_window.h"
#include "core/window/slider.h"
#include "core/window/window_manager.h"

#include <unistd.h>

namespace {

const TColor32 kOrange(240, 120, 40, 255);

TEST(WidgetGL, SampleDialogShowsEveryWidget)
{
    kxtest::RunWithDisplay([](TPlatform* platform) {
        TWindowManager* manager = platform->GetWindowManager();
        manager->AddWindowType("Slider", TSlider::ClassId());
        TModalWindow* dialog = manager->DisplayDialog("scripts/widgets_dialog.lua", "", "", "dialog");
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(460u, dialog->GetWindowWidth());
        dialog->SetWindowPos(170, 135);
        kxtest::ClearScene(TColor(0, 0, 0, 1));
        usleep(15000);  // past the frame pace
        manager->InvalidateScreen();
        manager->DrawStack();
        // Dialog coordinates, offset by its place.
        auto at = [](int x, int y, TColor32 colour) { return kxtest::TExpectedPixel{170 + x, 135 + y, colour}; };
        kxtest::ExpectScene(
            {
                at(34, 61, TColor32(120, 180, 240, 255)),   // the picture's sky: the lamp is on
                at(34, 162, kOrange),                       // the arrow turned a quarter clockwise:
                at(68, 162, kOrange),                       // its tip to the right,
                at(68, 159, TColor32(38, 43, 66, 255)),     // and the panel beside the tip
                at(106, 171, kOrange),                      // the mirrored arrow's head is below,
                at(106, 156, TColor32(38, 43, 66, 255)),    // and its shaft above
                at(242, 106, TColor32(220, 60, 60, 255)),   // the red radio button's swatch
                at(194, 70, TColor32(220, 60, 60, 255)),    // and its dot
                at(332, 88, TColor32(250, 250, 250, 255)),  // the round button's centre
                at(304, 58, TColor32(38, 43, 66, 255)),     // and its clear corner
                at(350, 275, TColor32(190, 50, 50, 255)),   // the close button
                at(174, 249, TColor32(230, 230, 240, 255)), // the rail's stretched middle
                at(34, 250, TColor32(220, 140, 40, 255)),   // the thumb at 0
            },
            3, true);
        manager->PopModal("dialog");
    });
}

} // namespace

// The sample dialog of widgets on a real OpenGL surface: pixel probes of
// its images (one turned, one mirrored), the buttons' looks, the swatch its
// first radio button shows, the slider's rail and thumb, and its input
// fields with their captions; and the sample cross-sell page filled from
// the sample "xsell/xsell.xml".

#include "render/gl_fixture.h"

#include "core/window/modal_window.h"
#include "core/window/slider.h"
#include "core/window/text.h"
#include "core/window/text_edit.h"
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
        // The captions' light text beside the fields' dark strips; the
        // name field has the keyboard focus.
        const std::vector<TColor32> scene = kxtest::ReadScene();
        int lit = 0;
        for (int y = 135 + 262; y < 135 + 288; ++y)
            for (int x = 170 + 24; x < 170 + 80; ++x)
                lit += scene[size_t(y * kxtest::kWidth + x)].Red() > 150;
        EXPECT_GT(lit, 30) << "the caption \"Name\" shows";
        EXPECT_TRUE(kxtest::Near(kxtest::ScenePixel(170 + 290, 135 + 275), TColor32(16, 19, 34, 255), 3, true))
            << "the field's strip";
        EXPECT_EQ(dialog->GetChildWindow("name", -1), manager->GetFocus());
        EXPECT_TRUE(TWindow::GetCast<TTextEdit>(manager->GetFocus()));
        manager->PopModal("dialog");
    });
}

TEST(WidgetGL, SampleCrossSellPageShowsItsTwoGames)
{
    kxtest::RunWithDisplay([](TPlatform* platform) {
        TWindowManager* manager = platform->GetWindowManager();
        TModalWindow* page = manager->DisplayDialog("scripts/xsell_page.lua", "", "", "page");
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(600u, page->GetWindowWidth());
        page->SetWindowPos(100, 90);
        TText* first = TWindow::GetCast<TText>(page->GetChildWindow("descrip1", -1));
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(0u, first->GetText().find("Clockwork Garden:"));
        EXPECT_NE(str::npos, first->GetText().find("<a id='xsellbutton1'>Visit the garden</a>"));
        kxtest::ClearScene(TColor(0, 0, 0, 1));
        usleep(15000);  // past the frame pace
        manager->InvalidateScreen();
        manager->DrawStack();
        // Page coordinates, offset by its place; the buttons are centred on
        // the positions the page gives them.
        auto at = [](int x, int y, TColor32 colour) { return kxtest::TExpectedPixel{100 + x, 90 + y, colour}; };
        kxtest::ExpectScene(
            {
                at(110, 150, TColor32(250, 210, 60, 255)),  // the first game's disc
                at(110, 280, TColor32(250, 160, 40, 255)),  // the second game's diamond
                at(32, 102, TColor32(250, 250, 250, 255)),  // the first picture's frame
                at(300, 20, TColor32(70, 80, 120, 255)),    // the band behind the free texts
            },
            3, true);
        manager->PopModal("page");
    });
}

} // namespace

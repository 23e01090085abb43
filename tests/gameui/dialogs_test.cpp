// Requesters and centred dialogs: what the requester dialog is given, where
// dialogs land (moved onto the screen near its edges), and the frame choice
// that cannot be met.

#include "ui_fixture.h"

#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/core/dialogs.h"
#include "src/core/main_loop.h"

#include <string>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

TEST(Requesters, BetterFrameAndGrandpaTogetherPanic)
{
    TWindow parent;
    EXPECT_EQ("Currently the requester can only have a better frame or grandpa image.",
              PanicText([&] { display_requester(&parent, "text", true, true, "title"); }));
    EXPECT_EQ("Currently the requester can only have a better frame or grandpa image.",
              PanicText([&] { display_requester_around_position(TPoint(1, 2), nullptr, "text", true, true, ""); }));
}

class Dialogs : public gametest::GamePlatform {};

TEST_F(Dialogs, RequestersCarryTheirTextsAndLandWhereAsked)
{
    Run([](TPlatform* platform) {
        platform->SetDisplay(800, 600, false);
        // The requester's script measures its text through them.
        bind_main_loop_globals();
        TWindowManager* windows = platform->GetWindowManager();
        TModalWindow* screen = windows->GetTopModalWindow();
        ASSERT_NE(nullptr, screen);
        TWindow* parent = new TWindow();
        screen->AdoptChild(parent, false);
        parent->SetWindowSize(600, 400);

        TModalWindow* requester = display_requester(parent, "Hello ]] there", false, true, "Grandpa says");
        ASSERT_NE(nullptr, requester);
        EXPECT_EQ(requester, windows->GetTopModalWindow());
        EXPECT_EQ("requester", std::string(requester->GetName().c_str()));
        EXPECT_EQ("#Hello ]] there", gametest::LuaResult("gDialogTable.body"));
        EXPECT_EQ("grandpa|Grandpa says", gametest::LuaResult("gDialogTable.title"));
        const int w = int(requester->GetWindowWidth()), h = int(requester->GetWindowHeight());
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_EQ(TPoint(300 - w / 2, 200 - h / 2), TPoint(requester->GetRect().left, requester->GetRect().top));

        TModalWindow* placed = display_requester_around_position(TPoint(300, 250), nullptr, "Here", true, false, "");
        ASSERT_NE(nullptr, placed);
        EXPECT_EQ("better|", gametest::LuaResult("gDialogTable.title"));
        EXPECT_EQ(TPoint(300 - int(placed->GetWindowWidth()) / 2, 250 - int(placed->GetWindowHeight()) / 2),
                  TPoint(placed->GetRect().left, placed->GetRect().top));

        windows->PopModal("requester");
        windows->PopModal("requester");
        clear_main_loop_globals();
    });
}

// Where a requester asked for around a point ends up, along one axis: where
// asked (centred on the point), or against the screen's near or far edge.
enum class Lands { AsAsked, NearEdge, FarEdge };

int landing(Lands lands, int asked, int extent, int screen_extent)
{
    switch (lands) {
    case Lands::NearEdge:
        return 0;
    case Lands::FarEdge:
        return screen_extent - extent;
    default:
        return asked;
    }
}

struct AnchorCase {
    const char* name;
    TPoint parent_corner;  // of the modal window the requester opens over
    TPoint center;         // asked for, in that window's coordinates
    Lands x, y;
};

// The hub's tutorials stand beside their arrow around (600, 200): the
// requester fits there whole. Nearer an edge it is moved just inside the
// 800 x 600 screen, whichever window it opens over.
const AnchorCase ANCHORS[] = {
    {"hub_tutorial_spot", TPoint(0, 0), TPoint(600, 200), Lands::AsAsked, Lands::AsAsked},
    {"left_edge", TPoint(0, 0), TPoint(10, 300), Lands::NearEdge, Lands::AsAsked},
    {"right_edge", TPoint(0, 0), TPoint(790, 300), Lands::FarEdge, Lands::AsAsked},
    {"top_edge", TPoint(0, 0), TPoint(400, 5), Lands::AsAsked, Lands::NearEdge},
    {"bottom_edge", TPoint(0, 0), TPoint(400, 595), Lands::AsAsked, Lands::FarEdge},
    {"top_left_corner", TPoint(0, 0), TPoint(0, 0), Lands::NearEdge, Lands::NearEdge},
    {"top_right_corner", TPoint(0, 0), TPoint(800, 0), Lands::FarEdge, Lands::NearEdge},
    {"bottom_left_corner", TPoint(0, 0), TPoint(0, 600), Lands::NearEdge, Lands::FarEdge},
    {"bottom_right_corner", TPoint(0, 0), TPoint(800, 600), Lands::FarEdge, Lands::FarEdge},
    {"off_the_screen", TPoint(0, 0), TPoint(-400, 5000), Lands::NearEdge, Lands::FarEdge},
    {"over_a_dialog_fits", TPoint(150, 100), TPoint(300, 250), Lands::AsAsked, Lands::AsAsked},
    {"over_a_dialog_crosses_its_right", TPoint(150, 100), TPoint(600, 250), Lands::FarEdge, Lands::AsAsked},
};

TEST_F(Dialogs, RequestersNearAnEdgeMoveOntoTheScreen)
{
    Run([](TPlatform* platform) {
        platform->SetDisplay(800, 600, false);
        bind_main_loop_globals();
        TWindowManager* windows = platform->GetWindowManager();
        for (const AnchorCase& c : ANCHORS) {
            SCOPED_TRACE(c.name);
            TModalWindow* under = new TModalWindow();
            under->SetName("under");
            windows->PushModal(under);
            under->SetWindowPos(c.parent_corner.x, c.parent_corner.y);
            under->SetWindowSize(500, 400);

            TModalWindow* requester = display_requester_around_position(
                c.center, nullptr, "Two lines of text, so that the requester is taller than its frame alone",
                false, true, "Grandpa says");
            ASSERT_NE(nullptr, requester);
            const int w = int(requester->GetWindowWidth()), h = int(requester->GetWindowHeight());
            ASSERT_LT(w, 800);
            ASSERT_LT(h, 600);
            TRect on_screen;
            requester->GetWindowRect(&on_screen);
            const TPoint asked(c.parent_corner.x + c.center.x - w / 2, c.parent_corner.y + c.center.y - h / 2);
            EXPECT_EQ(TRect(landing(c.x, asked.x, w, 800), landing(c.y, asked.y, h, 600), 0, 0),
                      TRect(on_screen.left, on_screen.top, 0, 0));
            windows->PopModal("under");
        }
        clear_main_loop_globals();
    });
}

// Centred on a window larger than the screen, a dialog comes onto the
// screen; one taller than the screen keeps its top, and so its title, in
// sight.
TEST_F(Dialogs, DialogsTallerThanTheScreenKeepTheirTop)
{
    Run([](TPlatform* platform) {
        platform->SetDisplay(800, 600, false);
        bind_main_loop_globals();
        TWindowManager* windows = platform->GetWindowManager();
        TWindow* parent = new TWindow();
        windows->GetTopModalWindow()->AdoptChild(parent, false);
        parent->SetWindowSize(3000, 2000);
        std::string long_text;
        for (int i = 0; i < 60; ++i)
            long_text += "A requester far too long for any screen. ";
        TModalWindow* requester = display_requester(parent, long_text.c_str(), false, false, "");
        ASSERT_NE(nullptr, requester);
        ASSERT_GT(requester->GetWindowHeight(), 600u);
        EXPECT_EQ(TPoint(800 - int(requester->GetWindowWidth()), 0),
                  TPoint(requester->GetRect().left, requester->GetRect().top));
        windows->PopModal("requester");
        clear_main_loop_globals();
    });
}

} // namespace

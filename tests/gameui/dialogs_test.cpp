// Requesters and centred dialogs: what the requester dialog is given, where
// dialogs land, and the frame choice that cannot be met.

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

        TModalWindow* placed = display_requester_around_position(TPoint(100, 500), nullptr, "Here", true, false, "");
        ASSERT_NE(nullptr, placed);
        EXPECT_EQ("better|", gametest::LuaResult("gDialogTable.title"));
        EXPECT_EQ(TPoint(100 - int(placed->GetWindowWidth()) / 2, 500 - int(placed->GetWindowHeight()) / 2),
                  TPoint(placed->GetRect().left, placed->GetRect().top));

        windows->PopModal("requester");
        clear_main_loop_globals();
    });
}

} // namespace

// The main-loop script's way through the time machine: the game starts in
// it, with a profile made for it; its journey opens the scene chosen, which
// leads back to it without starting the journey again; leaving for the main
// menu ends the game.

#include "hub_fixture.h"

#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/escape_handler.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/game/game_state.h"
#include "src/menus/time_machine.h"
#include "src/screens/standard_screen.h"

using namespace torvik_interactive;

namespace hubtest {
namespace {

class MainLoopFlow : public HubTest {
protected:
    static TimeMachine* Hub() { return ChildWindowFinder<TimeMachine>::find_window(Top()); }
};

TEST_F(MainLoopFlow, StartsInTheTimeMachineAndEndsAtTheMainMenu)
{
    RunGame([&] {
        TWindowManager::GetInstance()->AddWindowType("StandardScreen", StandardScreen::ClassId());
        TWindowManager::GetInstance()->GetScript()->RunScript("scripts/mainloop.lua");
        EXPECT_EQ(1u, Settings::get_instance()->user_count());
        ASSERT_TRUE(GameState::is_initialized());
        EXPECT_EQ("time_machine", TopModal());
        ASSERT_TRUE(Hub());
        EXPECT_EQ(800u, Hub()->GetWindowWidth());
        EXPECT_EQ(600u, Hub()->GetWindowHeight());
        const unsigned first = Hub()->GetWindowId();
        SkipTutorials();
        Frame(60);

        // The journey ends in the scene; the main loop takes the choice.
        GameState::get_instance()->select_screen("fixture_scene");
        Frame(300);
        Draw();
        Frame(2);
        EXPECT_EQ("game_dialog", TopModal());
        EXPECT_TRUE(ChildWindowFinder<StandardScreen>::find_window(Top()));
        EXPECT_EQ("", std::string(GameState::get_instance()->selected_screen().c_str()));

        // A scene left for the main loop without a new target (as Escape
        // leaves it) comes back to the machine, which stays put.
        quit_to_window(MAIN_LOOP_WINDOW);
        Frame(2);
        EXPECT_EQ("time_machine", TopModal());
        TimeMachine* again = Hub();
        ASSERT_TRUE(again);
        EXPECT_NE(first, again->GetWindowId());
        Frame(60);
        EXPECT_FALSE(again->is_travelling());

        Escape();
        Frame();
        TEvent event;
        TPlatform::GetInstance()->GetEvent(&event);
        EXPECT_EQ(TEvent::kEventQuit, event.type);
    });
}

} // namespace
} // namespace hubtest

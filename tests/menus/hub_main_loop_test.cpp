// The main-loop script's way through the game: it starts at the intro menu,
// whose PLAY leads (past the intro, which has no cinematic yet) to the time
// machine; the machine's journey opens the chosen scene above a stop named
// "time_machine", and the scene leads back to the machine without starting
// the journey again; leaving the machine comes back to the menu, whose EXIT
// ends the game.

#include "hub_fixture.h"

#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/game/game_state.h"
#include "src/menus/intro_menu.h"
#include "src/menus/time_machine.h"
#include "src/screens/scene_window_types.h"
#include "src/screens/standard_screen.h"
#include "src/screens/velkors.h"

using namespace torvik_interactive;

namespace hubtest {
namespace {

// The centre of the sample menu's EXIT button.
const int EXIT_X = 400, EXIT_Y = 436;

class MainLoopFlow : public HubTest {
protected:
    static TimeMachine* Hub() { return ChildWindowFinder<TimeMachine>::find_window(Top()); }
};

TEST_F(MainLoopFlow, FromTheMenuThroughTheTimeMachineAndBackToTheMenu)
{
    RunGame([&] {
        TWindowManager::GetInstance()->AddWindowType("StandardScreen", StandardScreen::ClassId());
        StartAtTheHub();
        EXPECT_EQ(1u, Settings::get_instance()->user_count());
        ASSERT_TRUE(Hub());
        EXPECT_EQ(800u, Hub()->GetWindowWidth());
        EXPECT_EQ(600u, Hub()->GetWindowHeight());
        const unsigned first = Hub()->GetWindowId();

        // The journey ends in the scene, above the stop the scenes return
        // to; the main loop takes the choice.
        Travel("fixture_scene");
        EXPECT_EQ("game_dialog", TopModal());
        ASSERT_TRUE(Top()->GetParent());
        EXPECT_EQ("time_machine", std::string(Top()->GetParent()->GetName().c_str()));
        EXPECT_TRUE(ChildWindowFinder<StandardScreen>::find_window(Top()));
        EXPECT_EQ("", std::string(GameState::get_instance()->selected_screen().c_str()));

        // A scene that returns to the time machine comes back to a new one,
        // which stays put.
        quit_to_window("time_machine");
        Frame(2);
        EXPECT_EQ("time_machine", TopModal());
        TimeMachine* again = Hub();
        ASSERT_TRUE(again);
        EXPECT_NE(first, again->GetWindowId());
        Frame(60);
        EXPECT_FALSE(again->is_travelling());

        // So does one left for the main loop without a new target (Escape).
        Travel("fixture_scene");
        EXPECT_EQ("game_dialog", TopModal());
        quit_to_window(MAIN_LOOP_WINDOW);
        Frame(2);
        EXPECT_EQ("time_machine", TopModal());
        ASSERT_TRUE(Hub());
        Frame(60);

        // Leaving the machine comes back to the menu, in place at once.
        Escape();
        Frame();
        EXPECT_EQ("main_menu", TopModal());
        ASSERT_TRUE(Menu());
        Frame();
        EXPECT_TRUE(Menu()->is_active());
        Click(EXIT_X, EXIT_Y);
        EXPECT_TRUE(QuitPosted());
    });
}

// The game's own scenes open by their window types, as the journey's end.
TEST_F(MainLoopFlow, TravelsToVelkors)
{
    RunGame([&] {
        register_scene_window_types(*TWindowManager::GetInstance());
        StartAtTheHub();
        Travel("velkors");
        EXPECT_EQ("game_dialog", TopModal());
        EXPECT_TRUE(ChildWindowFinder<Velkors>::find_window(Top()));
        quit_to_window(MAIN_LOOP_WINDOW);
        Frame(2);
        EXPECT_EQ("time_machine", TopModal());
    });
}

// Targets without a screen of their own: the intro goes on to the time
// machine, the outro and an unknown target to the menu.
TEST_F(MainLoopFlow, TargetsWithoutAScreenGoOn)
{
    RunGame([&] {
        Settings::get_instance()->create_user("player");
        TWindowManager::GetInstance()->GetScript()->RunScript("scripts/mainloop.lua");
        SkipTutorials();
        struct Case {
            const char* target;
            const char* screen;
        };
        const Case cases[] = {
            {"intro", "time_machine"}, {"outro", "main_menu"}, {"somewhere", "main_menu"},
            {"time_scan_old", "time_machine"},
        };
        for (const Case& c : cases) {
            set_main_loop_target_mode(c.target);
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame(2);
            EXPECT_EQ(c.screen, TopModal()) << c.target;
        }
    });
}

} // namespace
} // namespace hubtest

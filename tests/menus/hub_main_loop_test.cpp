// The main-loop script's way through the game: it starts at the intro menu,
// whose PLAY leads through the intro (once per profile) to the time
// machine; the machine's journey opens the chosen scene above a stop named
// "time_machine", and the scene leads back to the machine without starting
// the journey again, or, when it completed the game, to the outro and the
// menu; leaving the machine comes back to the menu, whose EXIT ends the
// game.

#include "hub_fixture.h"

#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/escape_handler.h"
#include "src/core/image.h"
#include "src/core/item_button.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/game/game_state.h"
#include "src/game/screen_state.h"
#include "src/menus/cinematic.h"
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
    static Cinematic* Cinema() { return ChildWindowFinder<Cinematic>::find_window(Top()); }

    static std::string Slide()
    {
        const Image* image = Cinema() ? Cinema()->get_current_image() : nullptr;
        return image ? image->get_file_name().c_str() : "(none)";
    }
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

// The intro comes with a profile's first PLAY: its first two slides go on
// as their voices end, the others wait for a skip; then the time machine.
// The next PLAY goes straight to the machine.
TEST_F(MainLoopFlow, TheIntroPlaysItsSlidesThenTheTimeMachine)
{
    RunGame([&] {
        StartTheGame();
        Frame();
        EXPECT_EQ("cinematics/images/intro_1.png", Slide());
        ASSERT_TRUE(Cinema()->get_current_voice());
        EXPECT_EQ("sounds/cinematics/intro_1.ogg",
                  std::string(Cinema()->get_current_voice()->get_sound()->get_file().c_str()));
        PlayOut(3000);
        Frame();
        EXPECT_EQ("cinematics/images/intro_2.png", Slide());
        PlayOut(3000);
        Frame();
        EXPECT_EQ("cinematics/images/intro_3.png", Slide());
        Frame(300);
        EXPECT_EQ("cinematics/images/intro_3.png", Slide());
        SkipTheCinematic();
        EXPECT_EQ("time_machine", TopModal());
        ASSERT_TRUE(Hub());

        Frame(60);
        Escape();
        Frame();
        EXPECT_EQ("main_menu", TopModal());
        Frame();
        Play();
        EXPECT_EQ("time_machine", TopModal());
    });
}

// The scene whose end completes the game leads to the outro, and the outro
// to the menu.
TEST_F(MainLoopFlow, TheOutroFollowsTheSceneThatCompletesTheGame)
{
    RunGame([&] {
        TWindowManager::GetInstance()->AddWindowType("StandardScreen", StandardScreen::ClassId());
        StartAtTheHub();
        Travel("fixture_scene");
        ASSERT_EQ("game_dialog", TopModal());
        StandardScreenState last_scene;
        last_scene.set_screen_name("first_computer");
        last_scene.set_progress(6);
        GameState::get_instance()->set_screen_state(last_scene, true);
        ASSERT_TRUE(GameState::get_instance()->is_game_complete());
        quit_to_window("time_machine");
        Frame(2);
        EXPECT_EQ("cinematic", TopModal());
        Frame();
        EXPECT_EQ("cinematics/images/outro_1.png", Slide());
        SkipTheCinematic();
        EXPECT_EQ("main_menu", TopModal());
    });
}

// Targets without a screen of their own: an unknown one goes to the menu,
// the old scene selection's to the time machine.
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
            {"somewhere", "main_menu"},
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

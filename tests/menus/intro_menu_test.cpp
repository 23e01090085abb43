// The intro menu on its sample description: the opening, a later menu of
// the run, the five buttons and the new-profile results, driven by clicks
// on a hand-stepped clock.

#include "hub_fixture.h"

#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"
#include "src/core/script_globals.h"
#include "src/core/item_button.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"
#include "src/game/screen_state.h"
#include "src/menus/intro_menu.h"

using namespace torvik_interactive;

namespace hubtest {
namespace {

struct Point {
    int x, y;
};
// The centres of the sample menu's buttons.
const Point PLAY{400, 216};
const Point NEW_GAME{400, 293};
const Point OPTIONS{400, 363};
const Point EXIT{400, 436};
const Point PROFILES{400, 535};

class IntroMenuTest : public HubTest {
protected:
    void ClickAt(Point p) { Click(p.x, p.y); }

    // Looks for the first button whose state differs from the argument, so
    // AllButtonsEnabled(false) means that no button is enabled, not merely that some are disabled.
    // An empty button list gives true for either argument. A menu must be open, as the result of
    // Menu() is used unchecked.
    static bool AllButtonsEnabled(bool enabled)
    {
        for (ItemButton& button : Menu()->get_buttons().get_buttons())
            if (button.is_enabled() != enabled)
                return false;
        return true;
    }

    // An active menu that is not the run's first, with the sounds of the
    // earlier one gone.
    IntroMenu* OpenLaterMenu()
    {
        // Only the first menu of a run plays the opening, so one is opened and played through
        // before the menu under test.
        OpenMenu();
        WaitForTheOpening();
        quit_to_window(MAIN_LOOP_WINDOW);
        Frame();
        // Without this the Played() counts would still include the first menu's opening, and tests
        // that expect 0 for intro_menu_start_moving on a later menu would fail.
        ExtendedSoundManager::get_initialized_instance().kill_sounds();
        IntroMenu* menu = OpenMenu();
        Frame();
        return menu;
    }

    // The menu made by hand from the sample description, changed first by
    // the Lua code acting on the table `d`, as the window script would make
    // it.
    void OpenMenuFrom(const std::string& change)
    {
        TModalWindow* modal = new TModalWindow();
        modal->SetName("main_menu");
        // The modal goes on the window stack before the menu is built, so a panic further down
        // leaves it there and the caller has to quit to the main loop window.
        TWindowManager::GetInstance()->PushModal(modal);
        TWindowScript* script = TWindowManager::GetInstance()->GetScript();
        // The change is spliced in between reading the description and returning it, so it sees
        // the finished table as the local d. The result goes into a global because that is how the
        // C++ side fetches it below.
        run_script_text(("gIntroDescription = (function()\n"
                         "  local d = ReadFile('intro_menu/description.lua')\n" +
                         change + "\n  return d\nend)()")
                            .c_str());
        // Declared before the style that is built on its raw pointer, so the table is still alive
        // while Init() reads it and is freed only after the style.
        std::unique_ptr<TLuaTable> description(script->GetGlobalTable("gIntroDescription"));
        IntroMenu* menu = new IntroMenu();
        modal->AdoptChild(menu, true);
        TWindowStyle style(description.get());
        menu->Init(style);
    }
};

TEST_F(IntroMenuTest, FirstStartPlaysTheOpeningThenAsksForAProfileAndCancelQuits)
{
    // Unlike the tests under RunHub, which begin with the profile "player", this one begins with
    // no profile and no game state. The menu comes from the main loop script instead of
    // OpenMenu().
    RunGame([&] {
        TWindowManager::GetInstance()->GetScript()->RunScript("scripts/mainloop.lua");
        ASSERT_EQ("main_menu", TopModal());
        ASSERT_TRUE(Menu());
        EXPECT_FALSE(GameState::is_initialized());
        Frame();
        // The theme replaces the music at the first frame.
        const auto& music = ExtendedSoundManager::get_initialized_instance().get_music_list();
        ASSERT_EQ(1u, music.size());
        EXPECT_STREQ("sounds/music/theme_a.ogg", music[0]->get_file().c_str());

        // The opening: buttons disabled, the sounds at their points of the
        // logo's flight, once each.
        Frame(150);
        EXPECT_FALSE(Menu()->is_active());
        EXPECT_TRUE(AllButtonsEnabled(false));
        EXPECT_EQ(0, Played("intro_menu_start_moving"));
        // A click on a disabled button must do nothing, and the missing click sound shows it.
        ClickAt(PLAY);
        EXPECT_EQ(0, Played("button_click"));
        // A frame is 10 ms, so the checks stand at about 1.5 s, 3 s and 4.5 s: the logo's sound
        // falls between the first two, the panel's and the vortex's between the last two.
        Frame(150);
        EXPECT_EQ(1, Played("intro_menu_start_moving"));
        EXPECT_EQ(0, Played("intro_menu_panel_moving"));
        Frame(150);
        EXPECT_EQ(1, Played("intro_menu_panel_moving"));
        EXPECT_EQ(1, Played("intro_menu_vortex_sound"));
        WaitForTheOpening();
        EXPECT_TRUE(AllButtonsEnabled(true));
        EXPECT_EQ(1, Played("intro_menu_start_moving"));
        EXPECT_EQ(1, Played("intro_menu_vortex_sound"));

        // No profile yet: the menu asks for one.
        EXPECT_EQ("new_profile", TopModal());
        EXPECT_EQ("", WelcomeText());
        // Calls the global the menu registers for the dialog. With no profile to fall back on,
        // cancelling posts the quit, which is checked one frame later.
        gametest::LuaResult("NewProfileDialogCancel()");
        Frame();
        EXPECT_TRUE(QuitPosted());
        EXPECT_EQ(0u, Settings::get_instance()->user_count());
    });
}

TEST_F(IntroMenuTest, ALaterMenuOfTheRunIsInPlaceAtOnceAndSparksSoundOncePerFlash)
{
    RunHub([&] {
        IntroMenu* menu = OpenLaterMenu();
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->get_logo_sequencer()->is_complete());
        EXPECT_TRUE(menu->is_active());
        EXPECT_TRUE(AllButtonsEnabled(true));
        EXPECT_EQ("main_menu", TopModal());
        EXPECT_EQ(1, Played("intro_menu_vortex_sound"));
        EXPECT_EQ(0, Played("intro_menu_start_moving"));
        EXPECT_EQ(0, Played("intro_menu_panel_moving"));
        EXPECT_EQ("Welcome, player!", WelcomeText());

        // The sample sparks flash 0.31 s into a 1.4 s loop and 0.63 s into
        // a 1.7 s loop.
        Frame(100);
        // One frame has passed in OpenLaterMenu(), so this is about 1.01 s: past the first flashes
        // at 0.31 s and 0.63 s. After 140 more frames, at 2.41 s, the second flashes at 0.31 + 1.4
        // = 1.71 s and 0.63 + 1.7 = 2.33 s make four, and the third ones are still to come.
        EXPECT_EQ(2, Played("sparks"));
        Frame(140);
        EXPECT_EQ(4, Played("sparks"));
        EXPECT_EQ(1, Played("intro_menu_vortex_sound"));
    });
}

TEST_F(IntroMenuTest, PlayGoesToTheIntroOnceThenToTheTimeMachine)
{
    RunHub([&] {
        OpenMenu();
        WaitForTheOpening();
        ClickAt(PLAY);
        EXPECT_EQ("intro", Target());
        EXPECT_EQ("main_loop", TopModal());
        EXPECT_EQ(1, Played("button_click"));
        // The opening played this sound, but it goes when the menu is left, while the click sound
        // stays counted.
        EXPECT_EQ(0, Played("intro_menu_vortex_sound"));

        // No wait for the opening here: a later menu takes clicks after one frame. No intro has
        // run in between, so the first PLAY alone must make the second go on to the time machine.
        OpenMenu();
        Frame();
        ClickAt(PLAY);
        EXPECT_EQ("time_machine", Target());
        EXPECT_TRUE(GameState::is_initialized());
    });
}

TEST_F(IntroMenuTest, PlayStartsAFinishedGameOver)
{
    RunHub([&] {
        GameState* state = GameState::get_instance();
        // Marks the intro as already seen. PLAY would otherwise lead to the intro even without a
        // reset, and the last check would prove nothing.
        state->entering_intro();
        StandardScreenState last;
        last.set_screen_name("first_computer");
        last.set_progress(6);
        state->set_screen_state(last, true);
        ASSERT_TRUE(state->is_game_complete());
        OpenLaterMenu();
        ClickAt(PLAY);
        // Asks for the instance again instead of using the pointer from above, so the check does
        // not depend on PLAY keeping the same object.
        EXPECT_FALSE(GameState::get_instance()->is_game_complete());
        EXPECT_EQ(0u, GameState::get_instance()->get_screen_progress("first_computer"));
        // A new game begins with the intro again.
        EXPECT_EQ("intro", Target());
    });
}

TEST_F(IntroMenuTest, NewGameMakesAProfileAndStartsItsGame)
{
    RunHub([&] {
        OpenLaterMenu();
        ClickAt(NEW_GAME);
        EXPECT_EQ(1, Played("button_click"));
        ASSERT_EQ("new_profile", TopModal());
        // "0" means the profile was made. Making it does not start the game: that takes the second
        // call below, which acts because NEW GAME opened the dialog.
        EXPECT_EQ("0", gametest::LuaResult("NewProfileDialogOK('Bob')"));
        EXPECT_EQ("Bob", std::string(Settings::get_instance()->get_curent_user_name().c_str()));
        gametest::LuaResult("NewProfileDialogOKStartGame()");
        EXPECT_EQ("intro", Target());
        EXPECT_EQ("main_loop", TopModal());
    });
}

TEST_F(IntroMenuTest, NewProfileResultsAndNoRoomForAFifth)
{
    RunHub([&] {
        ASSERT_TRUE(OpenLaterMenu());
        struct Case {
            const char* name;
            const char* result;
        };
        // Blanks only count as empty; a name with blanks in it is a name.
        const Case cases[] = {{"''", "1"}, {"'   '", "1"}, {"' \\t '", "1"}, {"'player'", "2"}, {"' Ada'", "0"},
                              {"'Bea'", "0"}, {"'Cyd'", "0"}, {"'Dot'", "3"}, {"' Ada'", "2"}};
        // The order matters, as each name made stays for the next case. "player" exists already;
        // Ada, Bea and Cyd fill the four places, so Dot gets "3" for no room. The repeated Ada
        // still gets "2", so a duplicate is reported ahead of a full list.
        for (const Case& c : cases)
            EXPECT_EQ(c.result, gametest::LuaResult(std::string("NewProfileDialogOK(") + c.name + ")")) << c.name;
        Settings* settings = Settings::get_instance();
        EXPECT_EQ(4u, settings->user_count());
        // Index 0 is "player". The leading blank is kept, not trimmed.
        EXPECT_EQ(" Ada", std::string(settings->get_user_name(1).c_str()));
        // The last profile made is the current one; the refused Dot and the repeated Ada did not
        // change that.
        EXPECT_EQ("Cyd", std::string(settings->get_curent_user_name().c_str()));
        EXPECT_TRUE(GameState::is_initialized());
        EXPECT_EQ("Welcome, Cyd!", WelcomeText());
        // The flag of the new-game button was never set: no game starts.
        gametest::LuaResult("NewProfileDialogOKStartGame()");
        EXPECT_EQ("main_menu", TopModal());

        // With four profiles, NEW GAME says there is no room.
        ClickAt(NEW_GAME);
        ASSERT_EQ("profile_ok", TopModal());
        EXPECT_EQ(std::string(localize("profile_error_too_many").c_str()), gametest::LuaResult("GetLabel('body')"));
        EXPECT_EQ(4u, settings->user_count());
    });
}

TEST_F(IntroMenuTest, OptionsProfilesAndExit)
{
    RunHub([&] {
        OpenLaterMenu();
        ClickAt(OPTIONS);
        EXPECT_EQ("options", TopModal());
        // The later menu had started this sound; opening a dialog over the menu ends it.
        EXPECT_EQ(0, Played("intro_menu_vortex_sound"));
        quit_to_window("main_menu");
        Frame();

        ClickAt(PROFILES);
        EXPECT_EQ("profile", TopModal());
        quit_to_window("main_menu");
        Frame();

        ClickAt(EXIT);
        // The profiles panel opens its dialog without a click sound.
        EXPECT_EQ(2, Played("button_click"));
        EXPECT_TRUE(QuitPosted());
    });
}

TEST_F(IntroMenuTest, TheGlobalsLiveAsLongAsTheMenu)
{
    RunHub([&] {
        OpenMenu();
        for (const char* global : {"NewProfileDialogOK", "NewProfileDialogCancel", "IntroMenuUpdateProfile",
                                   "NewProfileDialogOKStartGame"})
            EXPECT_EQ("function", gametest::LuaResult(std::string("type(") + global + ")")) << global;
        quit_to_window(MAIN_LOOP_WINDOW);
        // No frame follows the quit, so the closed windows are cleared by hand before the globals
        // are expected to be gone.
        TWindowManager::GetInstance()->ClearDestroyedWindows();
        for (const char* global : {"NewProfileDialogOK", "NewProfileDialogCancel", "IntroMenuUpdateProfile",
                                   "NewProfileDialogOKStartGame"})
            EXPECT_EQ("nil", gametest::LuaResult(global)) << global;
    });
}

TEST_F(IntroMenuTest, ADamagedDescriptionStopsTheGameNamingWhatIsMissing)
{
    RunHub([&] {
        struct Case {
            const char* change;
            const char* panic;
        };
        // Lua counts from 1, so scene_items[5] is the fifth item. Renaming an item leaves the list
        // intact but makes the menu's search for it by name fail.
        const Case cases[] = {
            {"d.theme_music = nil", "Theme music was not specified"},
            {"d.scene_items_animations[1].type = 'scale'", "intro_menu_pr_logo does not have position animation"},
            {"d.scene_items[5].name = 'logo'", "intro_menu_pr_logo set not found"},
            {"d.scene_items[2].name = 'vortex'", "intro_menu_pr_vortex"},
        };
        for (const Case& c : cases) {
            std::string panic = gametest::PanicText([&] { OpenMenuFrom(c.change); });
            // Looks for the text anywhere in the panic message, so the last case needs only the
            // set's name and not the exact wording.
            EXPECT_NE(std::string::npos, panic.find(c.panic)) << c.change << ": " << panic;
            // Takes down the modal the failed menu left on the stack, so the next case starts from
            // the main loop window again.
            quit_to_window(MAIN_LOOP_WINDOW);
        }
    });
}

} // namespace
} // namespace hubtest

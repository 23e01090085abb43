// The profile dialog of the intro menu ("scripts/profiles.lua" around a
// ProfilesWindow) over a real preferences file: the slots, switching,
// deleting with its confirmation, and the dialog scripts played through the
// main loop by clicks.

#include "hub_fixture.h"

#include "core/platform/platform.h"
#include "core/prefs/prefs.h"
#include "core/window/button.h"
#include "core/window/modal_window.h"
#include "core/window/text.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/escape_handler.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/game/game_state.h"
#include "src/menus/intro_menu.h"
#include "src/menus/profiles_window.h"

#include <vector>

using namespace torvik_interactive;

namespace hubtest {
namespace {

const int PROFILES_X = 400, PROFILES_Y = 535;
// The profile dialogs' controls on the screen.
const int SLOT_X = 248, SLOT_Y = 178, SLOT_STEP = 45;
const int NEW_X = 295, DELETE_X = 505, ROW_Y = 401;
const int OK_X = 300, CANCEL_X = 500, OK_Y = 442;

// A game state change that marks a profile's progress: its first hub
// tutorial seen.
const unsigned MARK = FIRST_HUB_TUTORIAL;

class ProfilesTest : public HubTest {
protected:
    // The profiles (the last one current) with their game state.
    static void AddProfiles(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Settings::get_instance()->create_user(name);
        GameState::initialize();
    }

    // Opens the intro menu and, once it is active, the profile dialog.
    ProfilesWindow* OpenProfiles()
    {
        OpenMenu();
        WaitForTheOpening();
        Click(PROFILES_X, PROFILES_Y);
        EXPECT_EQ("profile", TopModal());
        return ChildWindowFinder<ProfilesWindow>::find_window(Top());
    }

    static TButton* Check(unsigned slot)
    {
        return TWindow::GetCast<TButton>(Top()->GetChildWindow(("check_" + std::to_string(slot)).c_str(), -1));
    }

    static std::string Label(unsigned slot)
    {
        TText* text = TWindow::GetCast<TText>(Top()->GetChildWindow(("label_" + std::to_string(slot)).c_str(), -1));
        return text ? text->GetText().c_str() : "(no label)";
    }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < Settings::get_instance()->user_count(); ++i)
            names.push_back(Settings::get_instance()->get_user_name(i).c_str());
        return names;
    }

    static std::string Current() { return Settings::get_instance()->get_curent_user_name().c_str(); }

    static bool Marked() { return !GameState::get_instance()->is_requester_enabled(MARK); }

    // What the preferences file on disk says is the current profile.
    static int CurrentInTheFile()
    {
        TPrefs prefs(TPlatform::GetConfig(TPlatform::kEncryptionKey, ""),
                     TPlatform::GetConfig(TPlatform::kInstallKey, ""), false);
        return prefs.GetInt("current_user", -1, -1);
    }

    static std::string Lua(const std::string& code) { return gametest::LuaResult(code); }
};

TEST_F(ProfilesTest, SlotsShowTheProfilesAndTheCurrentOne)
{
    RunHub([&] {
        Settings::get_instance()->create_user("Bea");
        ASSERT_TRUE(OpenProfiles());
        const std::string empty = localize("profile_dialog_empty").c_str();
        struct Slot {
            bool enabled, on;
            std::string label;
        };
        const Slot slots[] = {{true, false, "player"}, {true, true, "Bea"}, {false, false, empty}, {false, false, empty}};
        for (unsigned i = 0; i < 4; ++i) {
            ASSERT_TRUE(Check(i)) << i;
            EXPECT_EQ(slots[i].enabled, Check(i)->HasFlag(TWindow::kFlagEnabled)) << i;
            EXPECT_EQ(slots[i].on, Check(i)->IsOn()) << i;
            EXPECT_EQ(slots[i].label, Label(i)) << i;
        }
    });
}

TEST_F(ProfilesTest, ASlotClickedSwitchesProfilesAndEachKeepsItsProgress)
{
    RunGame([&] {
        AddProfiles({"Ada", "Bea"});
        GameState::get_instance()->disable_requester(MARK);
        ASSERT_TRUE(OpenProfiles());

        Click(SLOT_X, SLOT_Y);
        EXPECT_EQ("Ada", Current());
        EXPECT_EQ(0, CurrentInTheFile());
        EXPECT_FALSE(Marked());
        EXPECT_TRUE(Check(0)->IsOn());
        EXPECT_FALSE(Check(1)->IsOn());
        EXPECT_EQ("Welcome, Ada!", WelcomeText());

        Click(SLOT_X, SLOT_Y + SLOT_STEP);
        EXPECT_EQ("Bea", Current());
        EXPECT_EQ(1, CurrentInTheFile());
        EXPECT_TRUE(Marked());
        // A click on the current slot keeps it on.
        Click(SLOT_X, SLOT_Y + SLOT_STEP);
        EXPECT_TRUE(Check(1)->IsOn());
        EXPECT_EQ("Bea", Current());

        // A disabled slot takes no click.
        Click(SLOT_X, SLOT_Y + 2 * SLOT_STEP);
        EXPECT_EQ("Bea", Current());
        EXPECT_EQ(2u, Settings::get_instance()->user_count());
    });
    // Started again, the profiles and their progress are there.
    RunGame([&] {
        EXPECT_EQ((std::vector<std::string>{"Ada", "Bea"}), Names());
        EXPECT_EQ("Bea", Current());
        GameState::initialize();
        EXPECT_TRUE(Marked());
        Settings::get_instance()->set_current_user(0);
        GameState::initialize();
        EXPECT_FALSE(Marked());
    });
}

TEST_F(ProfilesTest, EachDeletionNeedsAYesOfItsOwnAndTheLastProfileStays)
{
    RunGame([&] {
        AddProfiles({"Ada", "Bea"});
        GameState::get_instance()->disable_requester(MARK);
        Settings::get_instance()->create_user("Cyd");
        GameState::initialize();
        ASSERT_TRUE(OpenProfiles());

        struct Step {
            const char* answer; // nullptr: no answer given before the deletion
            const char* result;
            std::vector<std::string> left;
        };
        const Step steps[] = {
            {nullptr, "0", {"Ada", "Bea", "Cyd"}},
            {"0", "0", {"Ada", "Bea", "Cyd"}},
            {"1", "0", {"Ada", "Bea"}},
            // The yes was used up by the deletion before.
            {nullptr, "0", {"Ada", "Bea"}},
            {"1", "0", {"Bea"}},
            {"1", "1", {"Bea"}},
            {nullptr, "0", {"Bea"}},
        };
        for (const Step& step : steps) {
            if (step.answer)
                Lua(std::string("ProfilesDialogDeleteRememberYesNo(") + step.answer + ")");
            EXPECT_EQ(step.result, Lua("ProfilesDialogDelete()"));
            EXPECT_EQ(step.left, Names());
        }
        // Bea's progress went with her from slot 1 to slot 0, and the view
        // followed.
        EXPECT_EQ("Bea", Current());
        EXPECT_TRUE(Marked());
        EXPECT_EQ("Bea", Label(0));
        EXPECT_TRUE(Check(0)->IsOn());
        EXPECT_FALSE(Check(1)->HasFlag(TWindow::kFlagEnabled));
    });
}

TEST_F(ProfilesTest, NewTellsWhetherASlotIsFreeAndTheGlobalsLiveWithTheWindow)
{
    RunGame([&] {
        AddProfiles({"Ada", "Bea", "Cyd"});
        ASSERT_TRUE(OpenProfiles());
        EXPECT_EQ("0", Lua("ProfilesDialogNew()"));
        Settings::get_instance()->create_user("Dot");
        EXPECT_EQ("1", Lua("ProfilesDialogNew()"));
        EXPECT_EQ(4u, Settings::get_instance()->user_count());

        quit_to_window("main_menu");
        TWindowManager::GetInstance()->ClearDestroyedWindows();
        for (const char* global : {"ProfilesDialogNew", "ProfilesDialogDelete", "ProfilesDialogUpdateView",
                                   "ProfilesDialogDeleteRememberYesNo"})
            EXPECT_EQ("nil", Lua(global)) << global;
    });
}

// The dialog scripts, through the main loop's script: NEW opens the
// new-profile dialog, which reports a bad name and makes a good one;
// DELETE asks first.
TEST_F(ProfilesTest, TheDialogScriptsMakeAndDeleteProfiles)
{
    RunGame([&] {
        Settings::get_instance()->create_user("Ada");
        TWindowManager::GetInstance()->GetScript()->RunScript("scripts/mainloop.lua");
        WaitForTheOpening();
        Click(PROFILES_X, PROFILES_Y);
        ASSERT_EQ("profile", TopModal());

        Click(NEW_X, ROW_Y);
        Frame();
        ASSERT_EQ("scripts/new_profile.lua", TopModal());
        struct Attempt {
            const char* name;
            const char* message;
        };
        for (const Attempt& attempt : {Attempt{"", "profile_error_empty"}, Attempt{"   ", "profile_error_empty"},
                                       Attempt{"Ada", "profile_error_exists"}}) {
            Lua(std::string("SetLabel('name', '") + attempt.name + "')");
            Click(OK_X, OK_Y);
            Frame();
            EXPECT_EQ(localize(attempt.message).c_str(), Lua("GetLabel('message')")) << attempt.name;
        }
        Lua("SetLabel('name', 'Bea')");
        Click(OK_X, OK_Y);
        Frame(2);
        ASSERT_EQ("profile", TopModal());
        EXPECT_EQ((std::vector<std::string>{"Ada", "Bea"}), Names());
        EXPECT_EQ("Bea", Label(1));
        EXPECT_TRUE(Check(1)->IsOn());
        // Made from the profile dialog, the profile starts no game.
        EXPECT_EQ("main_menu", Target());

        // DELETE: "no" keeps the profile, "yes" deletes it.
        for (int answer_x : {CANCEL_X, OK_X}) {
            Click(DELETE_X, ROW_Y);
            Frame();
            ASSERT_EQ("scripts/yes_no.lua", TopModal());
            Click(answer_x, OK_Y);
            Frame(2);
            ASSERT_EQ("profile", TopModal());
        }
        EXPECT_EQ((std::vector<std::string>{"Ada"}), Names());
        EXPECT_EQ(localize("profile_dialog_empty").c_str(), Label(1));
    });
}

} // namespace
} // namespace hubtest

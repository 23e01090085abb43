// The time-machine hub on its sample description.

#include "hub_fixture.h"
#include "game_sound_names.h"

#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/window/dialog.h"
#include "core/window/text.h"
#include "src/core/balloon.h"
#include "src/core/dialogs.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"
#include "src/menus/time_machine.h"

using namespace torvik_interactive;

namespace hubtest {
namespace {

GameState& state()
{
    return *GameState::get_instance();
}

class TimeMachineTest : public HubTest {
protected:
    // What the open dialog says and how it looks.
    static std::string DialogTexts()
    {
        TDialog* dialog = TWindow::GetCast<TDialog>(Top());
        return dialog ? std::string(dialog->GetBody().c_str()) + " | " + dialog->GetTitle().c_str() : "(no dialog)";
    }
    // The title the requester shows: its label's text.
    static std::string ShownTitle()
    {
        TText* title = TWindow::GetCast<TText>(Top()->GetChildWindow("title", -1));
        return title ? title->GetText().c_str() : "(no title)";
    }
};

// The tests' database stands in for the game's: each name the hub, the
// menus and the minigames play must be one the game's own database defines,
// or the game would play nothing there.
TEST(HubSounds, EveryNamePlayedIsInTheGamesDatabase)
{
    std::set<std::string> game = soundworld::GameSoundNames();
    ASSERT_FALSE(game.empty());
    for (const std::string& name : HubSoundNames())
        EXPECT_EQ(1u, game.count(name)) << name;
}

// A new profile sees the five tutorials in order, one per frame after the
// one before has closed, each recorded as it opens and with its arrow, and
// each whole on the screen where the hub puts it; the buttons stay off
// meanwhile. Afterwards the arrow rests on the red button.
TEST_F(TimeMachineTest, TutorialsComeInOrderWithTheirArrows)
{
    RunHub([&] {
        struct Step {
            unsigned type;
            const char* key;
            TVec2 arrow;
            TPoint centre;  // of the requester
        };
        const Step steps[] = {
            {48, "tutorial_machine_features", TVec2(-1, 0), TPoint(400, 300)},
            {49, "tutorial_machine_time_trawel", TVec2(606, 500), TPoint(600, 200)},
            {50, "tutorial_machine_gadgets", TVec2(327, 230), TPoint(600, 200)},
            {51, "tutorial_machine_album", TVec2(273, 525), TPoint(600, 200)},
            {52, "tutorial_machine_exit", TVec2(108, 192), TPoint(600, 200)},
        };
        TimeMachine* hub = OpenHub();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.key);
            Frame();
            ASSERT_EQ("requester", TopModal());
            EXPECT_EQ("#" + std::string(localize(step.key).c_str()) + " | grandpa|tutorial_requester_title",
                      DialogTexts());
            EXPECT_EQ(localize("tutorial_requester_title").c_str(), ShownTitle());
            // The sample requester fits there: it was not moved to fit.
            TRect shown;
            Top()->GetWindowRect(&shown);
            EXPECT_EQ(step.centre.x - int(Top()->GetWindowWidth()) / 2, shown.left);
            EXPECT_EQ(step.centre.y - int(Top()->GetWindowHeight()) / 2, shown.top);
            EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.right <= 800 && shown.bottom <= 600);
            for (unsigned type = FIRST_HUB_TUTORIAL; type <= LAST_HUB_TUTORIAL; ++type)
                EXPECT_EQ(type > step.type, state().is_requester_enabled(type)) << "requester " << type;
            EXPECT_EQ(step.arrow.x, hub->get_tutorial_arrow_position().x);
            EXPECT_EQ(step.arrow.y, hub->get_tutorial_arrow_position().y);
            for (ItemButton& button : hub->get_buttons().get_buttons())
                EXPECT_FALSE(button.is_enabled()) << button.get_name().c_str();
            // The requester is on top: the hub stands still under it.
            Frame(5);
            EXPECT_EQ("requester", TopModal());
            quit_to_window("time_machine");
        }
        Frame();
        EXPECT_EQ("time_machine", TopModal());
        EXPECT_EQ(606, hub->get_tutorial_arrow_position().x);
        EXPECT_EQ(500, hub->get_tutorial_arrow_position().y);
        for (ItemButton& button : hub->get_buttons().get_buttons())
            EXPECT_TRUE(button.is_enabled()) << button.get_name().c_str();
    });
}

// Leaving the hub in the middle of the tutorials resumes with the next one:
// each is recorded as it opens.
TEST_F(TimeMachineTest, LeavingMidwayResumesWithTheNextTutorial)
{
    RunHub([&] {
        OpenHub();
        for (int shown = 0; shown < 2; ++shown) {
            Frame();
            quit_to_window("time_machine");
        }
        Frame();
        ASSERT_EQ("requester", TopModal());
        quit_to_window(MAIN_LOOP_WINDOW);
        Frame();
        OpenHub();
        Frame();
        EXPECT_EQ("#" + std::string(localize("tutorial_machine_album").c_str()) + " | grandpa|tutorial_requester_title",
                  DialogTexts());
    });
}

// Where the pointer finds each button, where its tooltip stands and what
// it sounds like.
struct ButtonCase {
    const char* name;
    TPoint inside;
    TPoint elsewhere_inside;
    TPoint tooltip;
    const char* hover_sound;
};
const ButtonCase BUTTONS[] = {
    {"time_scan", TPoint(606, 504), TPoint(560, 470), TPoint(593, 542), "time_machine_mouse_over_timescan"},
    {"gadget_assembly", TPoint(324, 210), TPoint(270, 160), TPoint(313, 280), "time_machine_mouse_over_gadgets"},
    {"album", TPoint(252, 520), TPoint(210, 550), TPoint(247, 558), "time_machine_mouse_over_generic"},
    {"exit", TPoint(107, 150), TPoint(60, 185), TPoint(100, 195), "time_machine_mouse_over_generic"},
};
const TPoint NOWHERE(420, 580);

// One tooltip while the pointer is over a button, hanging from that
// button's point and whole on the screen there, and announced once; none
// elsewhere.
TEST_F(TimeMachineTest, TooltipsFollowThePointer)
{
    RunHub([&] {
        SkipTutorials();
        TimeMachine* hub = OpenHub();
        Frame();
        const BalloonList& tooltips = hub->get_tooltips();
        int announced = 0;
        for (const ButtonCase& button : BUTTONS) {
            SCOPED_TRACE(button.name);
            int hovered = Played(button.hover_sound);
            Mouse(TEvent::kEventMouseMove, button.inside.x, button.inside.y);
            ASSERT_EQ(1u, tooltips.get_balloons().size());
            const TRect frame = tooltips.get_balloons().front()->get_frame_rectangle();
            EXPECT_EQ(button.tooltip.x, (frame.left + frame.right) / 2);
            EXPECT_EQ(button.tooltip.y, frame.top);
            EXPECT_TRUE(frame.left >= 0 && frame.right <= 800 && frame.bottom <= 600)
                << frame.left << ".." << frame.right << " x " << frame.top << ".." << frame.bottom;
            EXPECT_EQ(++announced, Played("tooltip_activated"));
            EXPECT_EQ(hovered + 1, Played(button.hover_sound));
            // Moving within the button changes nothing.
            Mouse(TEvent::kEventMouseMove, button.elsewhere_inside.x, button.elsewhere_inside.y);
            Frame();
            EXPECT_EQ(1u, tooltips.get_balloons().size());
            EXPECT_EQ(announced, Played("tooltip_activated"));
            Mouse(TEvent::kEventMouseMove, NOWHERE.x, NOWHERE.y);
            EXPECT_TRUE(tooltips.get_balloons().empty());
            Frame();
            EXPECT_TRUE(tooltips.get_balloons().empty());
        }
    });
}

// Back from a dialog (the album, left with Escape) with the pointer still
// over the button, its tooltip comes back.
TEST_F(TimeMachineTest, TooltipComesBackAfterADialog)
{
    RunHub([&] {
        SkipTutorials();
        TimeMachine* hub = OpenHub();
        Frame();
        const ButtonCase& album = BUTTONS[2];
        Mouse(TEvent::kEventMouseMove, album.inside.x, album.inside.y);
        ASSERT_EQ(1, Played("tooltip_activated"));
        Mouse(TEvent::kEventMouseDown, album.inside.x, album.inside.y);
        EXPECT_TRUE(hub->get_tooltips().get_balloons().empty());
        EXPECT_EQ("album", TopModal());
        Mouse(TEvent::kEventMouseUp, album.inside.x, album.inside.y);
        Frame();
        Escape();
        EXPECT_EQ("time_machine", TopModal());
        Frame();
        EXPECT_EQ(1u, hub->get_tooltips().get_balloons().size());
        EXPECT_EQ(2, Played("tooltip_activated"));
    });
}

// Each dialog button opens its dialog centred on the hub, with its sound;
// all but the album pause the hub's ambience under it. The arrow and the
// tooltip go.
TEST_F(TimeMachineTest, ButtonsOpenTheirDialogs)
{
    struct Case {
        const ButtonCase& button;
        const char* dialog;
        const char* script;
        const char* sound;
        bool pauses_ambience;
    };
    const Case cases[] = {
        {BUTTONS[0], "time_scan", "time_scan/show_time_scan.lua", "time_scan_open_sound", true},
        {BUTTONS[1], "gadget_minigame", "minigames/gadgets/show_gadgets_assembly.lua", "gadgets_open_sound", true},
        {BUTTONS[2], "album", "album/show_album.lua", nullptr, false},
    };
    // Dialogs that stay open until the test closes them.
    std::string stay_open = "-- open until closed\n";
    RunHub([&] {
        for (const Case& c : cases)
            TFile::AddMemoryFile(c.script, &stay_open[0], unsigned(stay_open.size()));
        SkipTutorials();
        TimeMachine* hub = OpenHub();
        Frame();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.dialog);
            Click(c.button.inside.x, c.button.inside.y);
            ASSERT_EQ(c.dialog, TopModal());
            EXPECT_EQ(c.script, std::string(TWindow::GetCast<TDialog>(Top())->GetScriptFile().c_str()));
            EXPECT_EQ(400 - int(Top()->GetWindowWidth()) / 2, Top()->GetRect().left);
            if (c.sound) {
                EXPECT_EQ(1, Played(c.sound));
            }
            EXPECT_EQ(c.pauses_ambience, hub->get_ambient_sounds().is_suspended());
            EXPECT_LT(hub->get_tutorial_arrow_position().x, 0);
            EXPECT_TRUE(hub->get_tooltips().get_balloons().empty());
            Frame(3);
            EXPECT_EQ(c.dialog, TopModal());
            quit_to_window("time_machine");
            Frame();
            EXPECT_FALSE(hub->get_ambient_sounds().is_suspended());
            EXPECT_EQ(606, hub->get_tutorial_arrow_position().x);
        }
    });
}

TEST_F(TimeMachineTest, ExitLeavesForTheMainMenu)
{
    RunHub([&] {
        SkipTutorials();
        OpenHub();
        Frame();
        Click(BUTTONS[3].inside.x, BUTTONS[3].inside.y);
        EXPECT_EQ(1, Played("button_click_alt"));
        EXPECT_EQ("main_menu", Target());
        EXPECT_EQ(MAIN_LOOP_WINDOW, TopModal());
    });
}

// Escape is always handled (the main loop then only clicks), but leaves
// only once the hub has been open for half a second.
TEST_F(TimeMachineTest, EscapeWaitsForTheStartUpGuard)
{
    RunHub([&] {
        SkipTutorials();
        OpenHub();
        Escape();
        Frame();
        for (int frame = 0; frame < 49; ++frame) {
            Escape();
            ASSERT_EQ("time_machine", TopModal()) << "after " << frame * 10 << " ms";
            Frame();
        }
        EXPECT_EQ(50, Played("button_click_alt"));
        EXPECT_EQ("nil", Target());
        Frame();
        Escape();
        EXPECT_EQ("main_menu", Target());
        EXPECT_EQ(MAIN_LOOP_WINDOW, TopModal());
    });
}

// A scene chosen in the scene selection starts the travel on the next
// frame; nothing the player does stops it, and the hub hands over to the
// scene once the red light's animation is through and a frame has shown the
// white flash at full strength.
TEST_F(TimeMachineTest, TravelEndsInTheSelectedScene)
{
    RunHub([&] {
        TPlatform::SetConfig(TPlatform::kCheatMode, "1");
        SkipTutorials();
        TimeMachine* hub = OpenHub();
        Frame(60);
        state().select_screen("velkors");
        Frame();
        EXPECT_TRUE(hub->is_travelling());
        EXPECT_EQ(1, Played("vortex"));
        Click(BUTTONS[3].inside.x, BUTTONS[3].inside.y);
        Click(BUTTONS[0].inside.x, BUTTONS[0].inside.y);
        Escape();
        Key('T', TEvent::kFlagShift);
        Key('P', TEvent::kFlagShift);
        EXPECT_EQ("time_machine", TopModal());
        EXPECT_FALSE(state().is_gadget_complete(GADGET_HEART_BEAT));
        // The red light's animation lasts 3000 ms; the flash is at full
        // strength from 2970 ms on. A frame drawn at 2940 ms does not
        // count, and without a frame drawn since, the hub waits.
        Frame(292);
        Draw();
        Frame(50);
        EXPECT_EQ("time_machine", TopModal());
        Draw();
        Frame();
        EXPECT_EQ("game_screen", Target());
        EXPECT_EQ(MAIN_LOOP_WINDOW, TopModal());
        EXPECT_EQ(1, Played("vortex"));
        EXPECT_EQ("velkors", std::string(state().selected_screen().c_str()));
        TPlatform::SetConfig(TPlatform::kCheatMode, "0");
    });
}

// A frame that has shown the full flash is not enough either: the red
// light's animation must be through.
TEST_F(TimeMachineTest, TravelWaitsForTheRedLight)
{
    RunHub([&] {
        SkipTutorials();
        OpenHub();
        Frame();
        state().select_screen("velkors");
        Frame();
        // The travel started at 0 ms.
        Frame(298);
        Draw();
        unsigned elapsed = 2980;
        for (; TopModal() == "time_machine" && elapsed < 4000; elapsed += 10)
            Frame();
        EXPECT_EQ(3000u, elapsed);
        EXPECT_EQ("game_screen", Target());
    });
}

// The gadget cabinet's lamp blinks exactly while a gadget can be put
// together; the developer key Shift+P completes every gadget.
TEST_F(TimeMachineTest, GadgetLightFollowsTheGadgets)
{
    RunHub([&] {
        TPlatform::SetConfig(TPlatform::kCheatMode, "1");
        SkipTutorials();
        for (unsigned part = 0; part < state().gadget_part_count(GADGET_HEAT_SENSOR); ++part)
            state().gadget_part_obtained(GADGET_HEAT_SENSOR, part);
        TimeMachine* hub = OpenHub();
        SequencerPtr light = hub->get_over_items().get_set("time_machine_pr_gadgets")->get_animation_sequencer();
        Frame();
        EXPECT_FALSE(light->is_paused());
        Key('P', TEvent::kFlagShift);
        for (unsigned g = 0; g < GADGET_COUNT; ++g) {
            EXPECT_TRUE(state().is_gadget_complete(Gadgets(g))) << "gadget " << g;
            for (unsigned part = 0; part < state().gadget_part_count(Gadgets(g)); ++part)
                EXPECT_TRUE(state().is_gadget_part_placed(Gadgets(g), part)) << "gadget " << g << " part " << part;
        }
        EXPECT_TRUE(light->is_paused());
        EXPECT_EQ(0u, hub->get_over_items().get_set("time_machine_pr_gadgets")->get_selected_index());
        TPlatform::SetConfig(TPlatform::kCheatMode, "0");
    });
}

// The developer keys need Shift and developer mode; other keys do nothing.
TEST_F(TimeMachineTest, DeveloperKeysOnlyInDeveloperMode)
{
    struct Case {
        char key;
        unsigned flags;
        const char* developer;
        bool completes;
        const char* target;
    };
    const Case cases[] = {
        {'P', TEvent::kFlagShift, "1", true, "none"},
        {'P', 0, "1", false, "none"},
        {'P', TEvent::kFlagShift, "0", false, "none"},
        {'P', TEvent::kFlagShift | TEvent::kFlagControl, "1", true, "none"},
        {'T', TEvent::kFlagShift, "1", false, "time_scan_old"},
        {'T', TEvent::kFlagShift, "0", false, "none"},
        {'T', TEvent::kFlagControl, "1", false, "none"},
        {'X', TEvent::kFlagShift, "1", false, "none"},
    };
    RunHub([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(1, c.key) + " flags " + std::to_string(c.flags) + " developer " + c.developer);
            state().reset();
            SkipTutorials();
            set_main_loop_target_mode("none");
            TPlatform::SetConfig(TPlatform::kCheatMode, c.developer);
            OpenHub();
            Frame();
            Key(c.key, c.flags);
            EXPECT_EQ(c.completes, state().is_gadget_complete(GADGET_TRACKING_DEVICE));
            EXPECT_EQ(c.target, Target());
            EXPECT_EQ(c.target == std::string("none") ? "time_machine" : MAIN_LOOP_WINDOW, TopModal());
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame();
        }
        TPlatform::SetConfig(TPlatform::kCheatMode, "0");
    });
}

// A description the hub cannot work with stops the game, naming what is
// missing, while it is read; the travel's own checks name the red light.
TEST_F(TimeMachineTest, BrokenDescriptionsPanicNamingWhatIsMissing)
{
    struct Case {
        const char* change;
        bool travel;
        const char* message;
    };
    const Case cases[] = {
        {"d.scene_items_vortex = nil", false, "Required subtable 'scene_items_vortex' not found"},
        {"d.scene_items_vortex_animations = nil", false, "Required subtable 'scene_items_vortex_animations' not found"},
        {"d.scene_items_over_animations = nil", false, "Set 'time_machine_pr_gadgets' has no frame animation"},
        {"table.remove(d.hud_items, 4)", false, "Set 'tutorial_cursor' was not found"},
        {"table.remove(d.scene_items_vortex_animations, 3)", true,
         "time_machine_pr_redbuttonlight does not have transparency animation"},
        {"table.remove(d.scene_items_vortex, 5)", true, "time_machine_pr_redbuttonlight set not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RunHub([&] {
            SkipTutorials();
            std::string message = gametest::PanicText([&] {
                OpenHub(c.change);
                if (c.travel) {
                    state().select_screen("velkors");
                    Frame();
                }
            });
            EXPECT_EQ(c.message, message);
        });
    }
}

} // namespace
} // namespace hubtest

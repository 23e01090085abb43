// The gadget assembly on its sample description, opened from the hub's
// gadget cabinet: taking, turning and placing parts, the side bar, the
// completion, the tutorial, the opening view, leaving, and the checks of
// its description.

#include "hub_fixture.h"

#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/window/dialog.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"
#include "src/core/escape_handler.h"
#include "src/core/image.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"
#include "src/menus/gadgets_minigame.h"
#include "src/menus/time_machine.h"

#include <vector>

using namespace torvik_interactive;

namespace hubtest {
namespace {

using Part = GadgetsMinigame::GadgetPart;

GameState& progress()
{
    return *GameState::get_instance();
}

// Where the sample description puts things.
const TPoint CABINET(324, 210);
const TPoint PREVIOUS(112, 530);
const TPoint NEXT(329, 530);
const TPoint UP(485, 35);
const TPoint DOWN(485, 521);
const TPoint BACK(695, 560);
// A point of the side bar's row: the middle of its card.
TPoint Row(int row)
{
    return TPoint(485, 103 + 87 * row);
}
// In the assembly area, far from every place.
const TPoint AREA_NOWHERE(30, 140);
// On the workbench, outside the area and the side bar.
const TPoint BENCH(700, 450);

class GadgetsTest : public HubTest {
protected:
    // The hub without its tutorials, then its cabinet pressed.
    GadgetsMinigame* OpenFromHub()
    {
        SkipTutorials();
        hub = OpenHub();
        Frame();
        Click(CABINET.x, CABINET.y);
        return Minigame();
    }

    // Made straight from the sample description, changed first by the Lua
    // code acting on the table `d`, as the hub's dialog would hold it.
    GadgetsMinigame* OpenDescription(const std::string& change)
    {
        TModalWindow* modal = new TModalWindow();
        modal->SetName("gadget_minigame");
        TWindowManager::GetInstance()->PushModal(modal);
        TWindowScript* script = TWindowManager::GetInstance()->GetScript();
        script->DoLuaString(("gGadgetsDescription = (function()\n"
                             "  local d = ReadFile('minigames/gadgets/description.lua')\n" +
                             change + "\n  return d\nend)()")
                                .c_str());
        std::unique_ptr<TLuaTable> description(script->GetGlobalTable("gGadgetsDescription"));
        GadgetsMinigame* minigame = new GadgetsMinigame();
        modal->AdoptChild(minigame, true);
        TWindowStyle style(description.get());
        minigame->Init(style);
        return minigame;
    }

    static GadgetsMinigame* Minigame()
    {
        TModalWindow* top = Top();
        return top ? ChildWindowFinder<GadgetsMinigame>::find_window(top) : nullptr;
    }

    static void ObtainAll(Gadgets g)
    {
        for (unsigned part = 0; part < progress().gadget_part_count(g); ++part)
            progress().gadget_part_obtained(g, part);
    }

    static void Secondary(int x, int y)
    {
        TEvent event;
        event.type = TEvent::kEventExtendedMouse;
        event.param = TPlatform::kSecondaryDown;
        event.point = TPoint(x, y);
        TWindowManager::GetInstance()->HandleEvent(&event);
    }

    static TPoint PlaceOf(const Part& part)
    {
        TVec2 centre = part.get_big_image()->get_center_position();
        return TPoint(int(centre.x), int(centre.y));
    }

    static bool CursorShown() { return TPlatform::GetInstance()->IsCursorShown(); }

    // The parts of the shown view in the side bar's rows, top first, by
    // their part number ("-" for an emptied row); rows past the fifth are
    // not shown.
    static std::string SideBar(GadgetsMinigame* minigame)
    {
        std::vector<std::string> rows(GadgetsMinigame::SIDEBAR_ROWS, "-");
        for (Part& part : minigame->get_view(minigame->get_shown_gadget()).get_parts()) {
            if (!part.get_small_set()->is_enabled())
                continue;
            float y = VisualItemSet::get_active_image(part.get_small_set())->get_center_position().y;
            int row = int((y - 60) / 87);
            if (row >= 0 && row < int(rows.size()))
                rows[row] = std::to_string(part.get_part());
        }
        std::string text;
        for (const std::string& row : rows)
            text += (text.empty() ? "" : " ") + row;
        return text;
    }

    static std::string Music()
    {
        std::string names;
        for (const auto& track : ExtendedSoundManager::get_initialized_instance().get_music_list())
            names += std::string(track->get_file().c_str()) + " ";
        return names;
    }

    static std::string DialogBody()
    {
        TDialog* dialog = TWindow::GetCast<TDialog>(Top());
        return dialog ? std::string(dialog->GetBody().c_str()) + " | " + dialog->GetTitle().c_str() : "(no dialog)";
    }

    TimeMachine* hub = nullptr;
};

// The cabinet opens the assembly with its own music over the hub's; back
// and Escape restore the hub's music, and the hub's ambience resumes.
TEST_F(GadgetsTest, CabinetOpensItAndBackOrEscapeReturnToTheHub)
{
    RunHub([&] {
        for (bool escape : {false, true}) {
            SCOPED_TRACE(escape ? "Escape" : "back");
            SkipTutorials();
            hub = OpenHub();
            Frame();
            const std::string hub_music = Music();
            ASSERT_FALSE(hub_music.empty());
            Click(CABINET.x, CABINET.y);
            ASSERT_EQ("gadget_minigame", TopModal());
            ASSERT_TRUE(Minigame());
            EXPECT_EQ("sounds/music/theme_a.ogg ", Music());
            EXPECT_TRUE(hub->get_ambient_sounds().is_suspended());
            Frame(3);
            const int clicks = Played("button_click_alt");
            if (escape)
                Escape();
            else
                Click(BACK.x, BACK.y);
            EXPECT_EQ(clicks + 1, Played("button_click_alt"));
            EXPECT_EQ("time_machine", TopModal());
            EXPECT_EQ(hub_music, Music());
            Frame();
            EXPECT_FALSE(hub->get_ambient_sounds().is_suspended());
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame();
        }
    });
}

// Taking, turning and dropping the heart beat's parts (start rotations 0,
// 3, 2, 1 for parts 0 to 3): a part is placed only upright and within 50
// pixels of its place, inside the area; the area's right and bottom edges
// lie outside it.
TEST_F(GadgetsTest, PartsArePlacedOnlyUprightAndNearTheirPlace)
{
    struct Case {
        const char* name;
        unsigned part;
        unsigned turns;   // secondary clicks, or Space when `space`
        bool space;
        TPoint offset;    // from the part's place; unused when `at` is set
        TPoint at;
        bool placed;
        bool still_carried;
    };
    const TPoint NO_POINT(-1, -1);
    const Case cases[] = {
        {"upright at once", 0, 0, false, TPoint(0, 0), NO_POINT, true, false},
        {"one turn", 1, 1, false, TPoint(0, 0), NO_POINT, true, false},
        {"two turns with Space", 2, 2, true, TPoint(0, 0), NO_POINT, true, false},
        {"three turns", 3, 3, false, TPoint(0, 0), NO_POINT, true, false},
        {"one turn short", 3, 2, false, TPoint(0, 0), NO_POINT, false, true},
        {"one turn too many", 1, 2, true, TPoint(0, 0), NO_POINT, false, true},
        {"turned all the way round", 0, 4, false, TPoint(0, 0), NO_POINT, true, false},
        {"50 pixels away", 0, 0, false, TPoint(30, 40), NO_POINT, true, false},
        {"just over 50 pixels away", 0, 0, false, TPoint(30, 41), NO_POINT, false, true},
        {"the area's left edge is inside", 0, 0, false, TPoint(), TPoint(22, 300), false, true},
        {"the area's top edge is inside", 0, 0, false, TPoint(), TPoint(300, 131), false, true},
        {"the area's right edge is outside", 0, 0, false, TPoint(), TPoint(419, 300), false, false},
        {"the area's bottom edge is outside", 0, 0, false, TPoint(), TPoint(300, 496), false, false},
    };
    RunHub([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            progress().reset();
            ObtainAll(GADGET_HEART_BEAT);
            progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
            GadgetsMinigame* minigame = OpenFromHub();
            ASSERT_TRUE(minigame);
            ASSERT_EQ(GADGET_HEART_BEAT, minigame->get_shown_gadget());
            Part& part = minigame->get_view(GADGET_HEART_BEAT).get_parts()[c.part];
            const int taken = Played("gadget_piece_taken"), turned = Played("gadget_piece_rotated");
            Click(Row(int(c.part)).x, Row(int(c.part)).y);
            ASSERT_EQ(&part, minigame->get_carried_part());
            EXPECT_EQ(part.get_start_rotation(), minigame->get_carried_rotation());
            EXPECT_EQ(taken + 1, Played("gadget_piece_taken"));
            EXPECT_FALSE(CursorShown());
            EXPECT_FALSE(part.get_small_set()->is_enabled()) << "its row stays empty";
            for (unsigned i = 0; i < c.turns; ++i) {
                if (c.space)
                    Key(' ', 0);
                else
                    Secondary(BENCH.x, BENCH.y);
            }
            EXPECT_EQ((part.get_start_rotation() + c.turns) % 4, minigame->get_carried_rotation());
            EXPECT_EQ(turned + int(c.turns), Played("gadget_piece_rotated"));
            const int placed = Played("gadget_piece_placed");
            TPoint at = c.at.x >= 0 ? c.at : TPoint(PlaceOf(part).x + c.offset.x, PlaceOf(part).y + c.offset.y);
            Click(at.x, at.y);
            EXPECT_EQ(c.placed, progress().is_gadget_part_placed(GADGET_HEART_BEAT, c.part));
            EXPECT_EQ(c.placed, part.get_big_set()->is_enabled());
            EXPECT_EQ(placed + (c.placed ? 1 : 0), Played("gadget_piece_placed"));
            EXPECT_EQ(c.still_carried ? &part : nullptr, minigame->get_carried_part());
            EXPECT_EQ(!c.still_carried, CursorShown());
            if (minigame->get_carried_part())
                Escape();
            Escape();
            ASSERT_EQ("time_machine", TopModal());
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame();
        }
    });
}

// Outside the area a click takes the part under it instead (in its own
// start rotation) or drops the carried one; a part not found yet is black
// and cannot be taken.
TEST_F(GadgetsTest, OutsideTheAreaAClickTakesAnotherPartOrDrops)
{
    RunHub([&] {
        progress().gadget_part_obtained(GADGET_HEART_BEAT, 0);
        progress().gadget_part_obtained(GADGET_HEART_BEAT, 1);
        progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
        GadgetsMinigame* minigame = OpenFromHub();
        ASSERT_TRUE(minigame);
        std::vector<Part>& parts = minigame->get_view(GADGET_HEART_BEAT).get_parts();
        TColor black = VisualItemSet::get_active_image(parts[2].get_small_set())->get_tint_color();
        TColor coloured = VisualItemSet::get_active_image(parts[0].get_small_set())->get_tint_color();
        EXPECT_TRUE(black.r == 0 && black.g == 0 && black.b == 0 && black.a == 1);
        EXPECT_TRUE(coloured.r == 1 && coloured.g == 1 && coloured.b == 1);

        Click(Row(2).x, Row(2).y);
        EXPECT_EQ(nullptr, minigame->get_carried_part()) << "not found yet";
        EXPECT_EQ(0, Played("gadget_piece_taken"));

        Click(Row(0).x, Row(0).y);
        ASSERT_EQ(&parts[0], minigame->get_carried_part());
        Key(' ', 0);
        Click(Row(1).x, Row(1).y);
        EXPECT_EQ(&parts[1], minigame->get_carried_part());
        EXPECT_EQ(3u, minigame->get_carried_rotation()) << "part 1's own start rotation";
        EXPECT_TRUE(parts[0].get_small_set()->is_enabled()) << "part 0 back in its row";
        EXPECT_EQ(2, Played("gadget_piece_taken"));
        // A black card is no part to take: the carried one is dropped.
        Click(Row(2).x, Row(2).y);
        EXPECT_EQ(nullptr, minigame->get_carried_part());
        EXPECT_TRUE(CursorShown());
        Secondary(BENCH.x, BENCH.y);
        Key(' ', 0);
        EXPECT_EQ(1, Played("gadget_piece_rotated")) << "nothing to turn";
    });
}

// Five rows from y 60; the offset stays within the parts not placed and
// shrinks as parts are placed.
TEST_F(GadgetsTest, SideBarScrollsWithinThePartsNotPlaced)
{
    struct Case {
        const char* name;
        unsigned placed_before;  // parts 0.. already placed
        unsigned downs;
        const char* rows_after_downs;
        int offset_after_downs;
    };
    const Case cases[] = {
        {"seven parts", 0, 3, "2 3 4 5 6", 2},
        {"five parts", 2, 2, "2 3 4 5 6", 0},
        {"three parts", 4, 1, "4 5 6 - -", 0},
    };
    RunHub([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            progress().reset();
            ObtainAll(GADGET_HEART_BEAT);
            progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
            for (unsigned part = 0; part < c.placed_before; ++part)
                progress().gadget_part_placed(GADGET_HEART_BEAT, part);
            GadgetsMinigame* minigame = OpenFromHub();
            ASSERT_TRUE(minigame);
            GadgetsMinigame::GadgetInfo& view = minigame->get_view(GADGET_HEART_BEAT);
            for (unsigned i = 0; i < c.downs; ++i)
                Click(DOWN.x, DOWN.y);
            EXPECT_EQ(c.rows_after_downs, SideBar(minigame));
            EXPECT_EQ(c.offset_after_downs, view.get_scroll_offset());
            for (unsigned i = 0; i < c.downs + 1; ++i)
                Click(UP.x, UP.y);
            EXPECT_EQ(0, view.get_scroll_offset());
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame();
        }

        // Placing shrinks the offset at once: six left, at most one row down.
        progress().reset();
        ObtainAll(GADGET_HEART_BEAT);
        progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
        GadgetsMinigame* minigame = OpenFromHub();
        ASSERT_TRUE(minigame);
        Click(DOWN.x, DOWN.y);
        Click(DOWN.x, DOWN.y);
        EXPECT_EQ("2 3 4 5 6", SideBar(minigame));
        Click(Row(2).x, Row(2).y);  // part 4, upright already
        ASSERT_EQ(4u, minigame->get_carried_part()->get_part());
        EXPECT_EQ("2 3 - 5 6", SideBar(minigame));
        Click(PlaceOf(*minigame->get_carried_part()).x, PlaceOf(*minigame->get_carried_part()).y);
        EXPECT_EQ(1, minigame->get_view(GADGET_HEART_BEAT).get_scroll_offset());
        EXPECT_EQ("1 2 3 5 6", SideBar(minigame));
        // With a part carried a click on the scroll button drops it, as any
        // click outside the area over no part; the next one scrolls.
        Click(Row(0).x, Row(0).y);
        ASSERT_TRUE(minigame->get_carried_part());
        Click(UP.x, UP.y);
        EXPECT_EQ(nullptr, minigame->get_carried_part());
        EXPECT_EQ(1, minigame->get_view(GADGET_HEART_BEAT).get_scroll_offset());
        Click(UP.x, UP.y);
        EXPECT_EQ(0, minigame->get_view(GADGET_HEART_BEAT).get_scroll_offset());
    });
}

// The last part placed completes the gadget: saved at once, the shadows
// fade in over a second while input waits, then the requester; back at the
// hub the cabinet's light has stopped.
TEST_F(GadgetsTest, LastPartCompletesTheGadget)
{
    RunHub([&] {
        ObtainAll(GADGET_HEAT_SENSOR);
        for (unsigned part = 1; part < progress().gadget_part_count(GADGET_HEAT_SENSOR); ++part)
            progress().gadget_part_placed(GADGET_HEAT_SENSOR, part);
        progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
        GadgetsMinigame* minigame = OpenFromHub();
        ASSERT_TRUE(minigame);
        SequencerPtr light = hub->get_over_items().get_set("time_machine_pr_gadgets")->get_animation_sequencer();
        EXPECT_FALSE(light->is_paused()) << "the heat sensor is ready";
        ASSERT_EQ(GADGET_HEAT_SENSOR, minigame->get_shown_gadget());
        GadgetsMinigame::GadgetInfo& view = minigame->get_view(GADGET_HEAT_SENSOR);
        VisualItemSet* shadow = view.get_completed_shadows().front();
        EXPECT_FALSE(shadow->is_enabled());

        Click(Row(0).x, Row(0).y);
        ASSERT_TRUE(minigame->get_carried_part());
        Click(PlaceOf(view.get_parts()[0]).x, PlaceOf(view.get_parts()[0]).y);
        EXPECT_TRUE(progress().is_gadget_complete(GADGET_HEAT_SENSOR));
        EXPECT_TRUE(minigame->is_completing());
        EXPECT_EQ(1, Played("gadget_complete"));
        EXPECT_TRUE(shadow->is_enabled());
        Frame(50);
        float half = VisualItemSet::get_active_image(shadow)->get_transparency();
        EXPECT_GT(half, 0.3f);
        EXPECT_LT(half, 0.7f);
        // Input waits for the fade.
        Escape();
        Click(NEXT.x, NEXT.y);
        EXPECT_EQ("gadget_minigame", TopModal());
        EXPECT_EQ(GADGET_HEAT_SENSOR, minigame->get_shown_gadget());

        Frame(51);
        ASSERT_EQ("requester", TopModal());
        EXPECT_EQ("#" + std::string(localize("gadget_heat_sensor_completed").c_str()) + " | requester_title",
                  DialogBody());
        EXPECT_FALSE(minigame->is_completing());
        EXPECT_EQ(1.0f, VisualItemSet::get_active_image(shadow)->get_transparency());
        quit_to_window("gadget_minigame");
        Click(BACK.x, BACK.y);
        Frame();
        EXPECT_TRUE(light->is_paused());
    });
}

// The developer key completes the shown gadget at once and for good, in
// developer mode only, and drops the carried part.
TEST_F(GadgetsTest, ShiftPCompletesTheShownGadgetInDeveloperModeOnly)
{
    struct Case {
        const char* developer;
        unsigned flags;
        bool completes;
    };
    const Case cases[] = {
        {"1", TEvent::kFlagShift, true},
        {"0", TEvent::kFlagShift, false},
        {"1", 0, false},
    };
    RunHub([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("developer ") + c.developer + " flags " + std::to_string(c.flags));
            progress().reset();
            progress().gadget_part_obtained(GADGET_TRACKING_DEVICE, 2);
            progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
            TPlatform::SetConfig(TPlatform::kCheatMode, c.developer);
            GadgetsMinigame* minigame = OpenFromHub();
            ASSERT_TRUE(minigame);
            ASSERT_EQ(GADGET_TRACKING_DEVICE, minigame->get_shown_gadget());
            Click(Row(2).x, Row(2).y);
            ASSERT_TRUE(minigame->get_carried_part());
            Key('P', c.flags);
            EXPECT_EQ(c.completes, progress().is_gadget_complete(GADGET_TRACKING_DEVICE));
            EXPECT_EQ(c.completes, progress().is_gadget_part_placed(GADGET_TRACKING_DEVICE, 6));
            EXPECT_EQ(c.completes, progress().has_gadget_part(GADGET_TRACKING_DEVICE, 6));
            EXPECT_EQ(c.completes, minigame->get_carried_part() == nullptr);
            EXPECT_EQ(c.completes, minigame->is_completing());
            EXPECT_FALSE(progress().is_gadget_complete(GADGET_HEART_BEAT));
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame();
        }
        TPlatform::SetConfig(TPlatform::kCheatMode, "0");
    });
}

// The tutorial comes with its voice on the first opening after a part was
// found, and once only.
TEST_F(GadgetsTest, TutorialOnceAPartWasFound)
{
    RunHub([&] {
        struct Opening {
            bool part_found_before;
            bool tutorial;
        };
        const Opening openings[] = {{false, false}, {true, true}, {true, false}};
        for (const Opening& o : openings) {
            SCOPED_TRACE(o.part_found_before ? "part found" : "nothing found");
            if (o.part_found_before)
                progress().gadget_part_obtained(GADGET_HEART_BEAT, 3);
            OpenFromHub();
            Frame();
            if (o.tutorial) {
                ASSERT_EQ("requester", TopModal());
                EXPECT_EQ("#" + std::string(localize("tutorial_assembly_screen").c_str()) +
                              " | grandpa|tutorial_requester_title",
                          DialogBody());
                EXPECT_FALSE(progress().is_requester_enabled(GadgetsMinigame::TUTORIAL_REQUESTER));
                quit_to_window("gadget_minigame");
                Frame();
            }
            EXPECT_EQ("gadget_minigame", TopModal());
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame();
        }
    });
}

// The screen opens on the unfinished gadget with the most of its parts
// found, the first on a tie, and on the heart beat once all are done.
TEST_F(GadgetsTest, OpensOnTheUnfinishedGadgetClosestToCompletion)
{
    struct Case {
        const char* name;
        unsigned found[GADGET_COUNT];
        bool complete[GADGET_COUNT];
        Gadgets shown;
    };
    const Case cases[] = {
        {"nothing found", {0, 0, 0}, {false, false, false}, GADGET_HEART_BEAT},
        {"most found", {1, 3, 2}, {false, false, false}, GADGET_HEAT_SENSOR},
        {"a tie goes to the first", {0, 2, 2}, {false, false, false}, GADGET_HEAT_SENSOR},
        {"a complete gadget is passed", {7, 1, 2}, {true, false, false}, GADGET_TRACKING_DEVICE},
        {"all found but not assembled", {7, 3, 0}, {false, false, false}, GADGET_HEART_BEAT},
        {"all done", {7, 7, 7}, {true, true, true}, GADGET_HEART_BEAT},
    };
    RunHub([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            progress().reset();
            progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
            for (unsigned g = 0; g < GADGET_COUNT; ++g) {
                for (unsigned part = 0; part < c.found[g]; ++part)
                    progress().gadget_part_obtained(Gadgets(g), part);
                if (c.complete[g])
                    progress().complete_gadget(Gadgets(g));
            }
            GadgetsMinigame* minigame = OpenFromHub();
            ASSERT_TRUE(minigame);
            EXPECT_EQ(c.shown, minigame->get_shown_gadget());
            for (unsigned g = 0; g < GADGET_COUNT; ++g) {
                GadgetsMinigame::GadgetInfo& view = minigame->get_view(Gadgets(g));
                EXPECT_EQ(g == unsigned(c.shown), view.get_background()->is_enabled()) << "gadget " << g;
                EXPECT_EQ(g == unsigned(c.shown), view.get_caption()->is_enabled()) << "gadget " << g;
                EXPECT_EQ(g == unsigned(c.shown) && c.complete[g], view.get_completed_shadows().front()->is_enabled());
            }
            quit_to_window(MAIN_LOOP_WINDOW);
            Frame();
        }
    });
}

// Previous and next go round the three gadgets and drop a carried part.
TEST_F(GadgetsTest, PreviousAndNextSwitchTheView)
{
    RunHub([&] {
        ObtainAll(GADGET_HEART_BEAT);
        progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
        GadgetsMinigame* minigame = OpenFromHub();
        ASSERT_TRUE(minigame);
        Click(Row(0).x, Row(0).y);
        ASSERT_TRUE(minigame->get_carried_part());
        const Gadgets order[] = {GADGET_TRACKING_DEVICE, GADGET_HEAT_SENSOR, GADGET_HEART_BEAT};
        // The first click with a part carried only drops it.
        Click(PREVIOUS.x, PREVIOUS.y);
        EXPECT_EQ(nullptr, minigame->get_carried_part());
        EXPECT_TRUE(CursorShown());
        for (Gadgets g : order) {
            Click(PREVIOUS.x, PREVIOUS.y);
            EXPECT_EQ(g, minigame->get_shown_gadget());
            EXPECT_EQ("0 1 2 3 4", SideBar(minigame));
        }
        Click(NEXT.x, NEXT.y);
        EXPECT_EQ(GADGET_HEAT_SENSOR, minigame->get_shown_gadget());
        for (Part& part : minigame->get_view(GADGET_HEART_BEAT).get_parts())
            EXPECT_FALSE(part.get_small_set()->is_enabled() || part.get_big_set()->is_enabled());
        EXPECT_EQ(4, Played("button_click"));
    });
}

// Escape drops a carried part first, and leaves only then.
TEST_F(GadgetsTest, EscapeDropsTheCarriedPartBeforeLeaving)
{
    RunHub([&] {
        progress().gadget_part_obtained(GADGET_HEART_BEAT, 0);
        progress().requester_shown(GadgetsMinigame::TUTORIAL_REQUESTER);
        GadgetsMinigame* minigame = OpenFromHub();
        ASSERT_TRUE(minigame);
        Click(Row(0).x, Row(0).y);
        ASSERT_FALSE(CursorShown());
        Escape();
        EXPECT_EQ("gadget_minigame", TopModal());
        EXPECT_EQ(nullptr, minigame->get_carried_part());
        EXPECT_TRUE(CursorShown());
        EXPECT_FALSE(progress().is_gadget_part_placed(GADGET_HEART_BEAT, 0));
        Escape();
        EXPECT_EQ("time_machine", TopModal());
    });
}

// A description the screen cannot work with stops the game as it opens,
// naming what is wrong.
TEST_F(GadgetsTest, BrokenDescriptionsPanicNamingWhatIsWrong)
{
    struct Case {
        const char* change;
        const char* message;
    };
    const Case cases[] = {
        {"table.insert(d.scene_items, { name = 'gadgets_pr_hb_boguspartsmall', image = { image = 'bg.png' } })",
         "'hb_boguspart' is not valid id of gadget part"},
        {"for i, item in ipairs(d.scene_items) do if item.name == 'gadgets_pr_hs_part4small' then "
         "table.remove(d.scene_items, i) break end end",
         "Gadget part 'hs_part4' has no set 'gadgets_pr_hs_part4small' in the gadget assembly"},
        {"for i, item in ipairs(d.scene_items) do if item.name == 'gadgets_pr_td_part2big' then "
         "table.remove(d.scene_items, i) break end end",
         "Set with name 'gadgets_pr_td_part2big' not found"},
        {"for i, item in ipairs(d.scene_items) do if item.name == 'gadgets_pr_bgtracingdevice' then "
         "table.remove(d.scene_items, i) break end end",
         "Set with name 'gadgets_pr_bgtracingdevice' not found"},
        {"d.overlay_items = {}", "Base set 'gadgets_pr_backna' used by button was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RunHub([&] {
            std::string message = gametest::PanicText([&] { OpenDescription(c.change); });
            EXPECT_EQ(c.message, message);
        });
    }
}

} // namespace
} // namespace hubtest

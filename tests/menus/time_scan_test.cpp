// The scene selection over game-state records: dots, icons and progress for
// a table of records; selecting a scene and the ways back to the hub; the
// first opening; a finished scan opening the next; the finished last scan's
// sound, once per opening; hover; the tutorial; malformed scan tables.

#include "game_sound_names.h"
#include "scan_fixture.h"

#include "core/file/file.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/core/dialogs.h"
#include "src/core/math_helpers.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/menus/time_scan_locations.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace torvik_interactive;
using gametest::PanicText;
using scantest::Records;

namespace {

class TimeScanTest : public scantest::ScanTest {
protected:
    // Opens the game's own description at the scan given, with every visit
    // open, hands the selection to `look` and closes it; returns the number
    // of scans.
    unsigned LookAtSampleScan(unsigned index, const std::function<void(TimeScan&)>& look)
    {
        GameState::get_instance()->reset();
        GameState::get_instance()->disable_requester(TimeScan::TUTORIAL_REQUESTER);
        SetProgress({}, index);
        TModalWindow* dialog =
            display_centered_dialog(mWindows->GetTopModalWindow(), "time_scan", "time_scan/show_time_scan.lua", "", "");
        TimeScan* scan = dialog ? ChildWindowFinder<TimeScan>::find_window(dialog) : nullptr;
        EXPECT_NE(nullptr, scan);
        if (!scan)
            return 0;
        look(*scan);
        unsigned scans = unsigned(scan->get_scan_starts().size()) - 1;
        mWindows->PopModal("time_scan");
        return scans;
    }
};

GameState& Game()
{
    return *GameState::get_instance();
}

std::string LocationNames(const TimeScan& scan)
{
    std::string names;
    for (const auto& location : scan.get_locations())
        names += (names.empty() ? "" : " ") + std::string(location->get_name().c_str());
    return names;
}

// The tests' database stands in for the game's: each name the selection
// plays must be one the game's own database defines.
TEST(TimeScanSounds, EveryNamePlayedIsInTheGamesDatabase)
{
    std::set<std::string> game = soundworld::GameSoundNames();
    ASSERT_FALSE(game.empty());
    for (const std::string& name : scantest::ScanSoundNames())
        EXPECT_EQ(1u, game.count(name)) << name;
}

TEST_F(TimeScanTest, DotsIconsAndProgressFollowTheRecords)
{
    struct Case {
        const char* what;
        Records records;
        unsigned scan;
        const char* dots;   // complete dots, in table order
        const char* icons;  // icon states of the scan's locations
        const char* percent;
    };
    const Case cases[] = {
        {"a new profile", {}, 0, "000000", "0 0", "  0"},
        {"velkors' first visit done", {{"velkors", {2}}}, 0, "100000", "1 0", " 16"},
        // Past the visit's end the dot stays complete, but only the exact
        // progress shows the finished icon.
        {"far under way, the barn's imp beyond its end", {{"velkors", {5}}, {"the_barn", {3}}}, 1, "101100", "2 0",
         " 50"},
        {"clean and fix done, child still hidden", {{"velkors", {4, true}}, {"callistrax_home", {1}}}, 2, "101000",
         "5 2", " 33"},
        {"the child found", {{"velkors", {6}}, {"callistrax_home", {4}}}, 2, "111011", "6 3", " 83"},
        {"everything done", {{"velkors", {6}}, {"callistrax_home", {4}}, {"the_barn", {2}}}, 2, "111111", "6 3",
         "100"},
    };
    RunScan([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            GameState::get_instance()->reset();
            Game().disable_requester(TimeScan::TUTORIAL_REQUESTER);
            SetProgress(c.records, c.scan);
            TimeScan* scan = Open();
            EXPECT_EQ(c.dots, DotPattern(*scan));
            EXPECT_EQ(c.icons, IconStates(*scan));
            EXPECT_EQ(std::string("Time line repaired: ") + c.percent + "%", ProgressText(*scan));
            mWindows->PopModal("time_scan");
        }
    });
}

TEST_F(TimeScanTest, DotsStayInsideTheMapAndLookTheSameAtEveryOpening)
{
    RunScan([&] {
        SetProgress({}, 0);
        // Corners of the map and beyond: the random offsets must not take a
        // dot out of the area.
        const char* visits = R"({ {
          { name = 'velkors', visit = 'imp', position = { x = 0, y = 0 } },
          { name = 'callistrax_home', visit = 'imp', position = { x = 800, y = 600 } },
          { name = 'the_barn', visit = 'imp', position = { x = 640, y = 40 } } } })";
        TimeScan* first = Open(visits);
        std::vector<TVec2> bases;
        for (const auto& dot : first->get_dots()) {
            TVec2 base = dot->get_base_position();
            bases.push_back(base);
            EXPECT_TRUE(base.x >= DOT_AREA_MIN.x && base.y >= DOT_AREA_MIN.y && base.x <= DOT_AREA_MAX.x
                        && base.y <= DOT_AREA_MAX.y)
                << base.x << ", " << base.y;
        }
        for (int frame = 0; frame < 300; ++frame)
            Step(first, 50);
        for (const auto& dot : first->get_dots()) {
            TVec2 at = dot->get_position();
            EXPECT_TRUE(at.x >= DOT_AREA_MIN.x && at.y >= DOT_AREA_MIN.y && at.x <= DOT_AREA_MAX.x
                        && at.y <= DOT_AREA_MAX.y)
                << at.x << ", " << at.y;
        }
        mWindows->PopModal("time_scan");
        TimeScan* again = Open(visits);
        for (size_t i = 0; i < bases.size(); ++i)
            EXPECT_EQ(bases[i], again->get_dots()[i]->get_base_position()) << "dot " << i;
    });
}

TEST_F(TimeScanTest, ClickingAnOpenLocationSelectsItsSceneAndReturnsToTheHub)
{
    RunScan([&] {
        // velkors' imp is finished, callistrax_home's open.
        SetProgress({{"velkors", {2}}}, 0);
        TimeScan* scan = Open();
        Step(scan);
        scan->OnMouseDown(LocationPoint(*scan, 0));
        EXPECT_EQ("time_scan", Top()) << "a finished location does nothing";
        EXPECT_EQ("", std::string(Game().selected_screen().c_str()));

        scan->OnMouseDown(LocationPoint(*scan, 1));
        EXPECT_EQ("callistrax_home", std::string(Game().selected_screen().c_str()));
        EXPECT_EQ("time_machine", Top());

        // A scene whose clean and fix is done still waits for its child.
        Game().select_screen("");
        SetProgress({{"velkors", {4, true}}, {"callistrax_home", {4}}}, 2);
        scan = Open();
        Step(scan);
        scan->OnMouseDown(LocationPoint(*scan, 0));
        EXPECT_EQ("velkors", std::string(Game().selected_screen().c_str()));
        EXPECT_EQ("time_machine", Top());
    });
}

TEST_F(TimeScanTest, BackButtonAndEscapeReturnToTheHub)
{
    RunScan([&] {
        SetProgress({}, 0);
        TimeScan* scan = Open();
        Step(scan);
        scan->OnMouseDown(TPoint(740, 570));
        EXPECT_EQ(1, Plays("button_click_alt"));
        EXPECT_EQ("time_machine", Top());

        scan = Open();
        Step(scan);
        EXPECT_TRUE(scan->escape_pressed(TEvent::EKeyFlags(0)));
        EXPECT_EQ("time_machine", Top());
        EXPECT_EQ(1, Plays("button_click_alt")) << "the main loop clicks for Escape";
        EXPECT_EQ("", std::string(Game().selected_screen().c_str()));
    });
}

TEST_F(TimeScanTest, FirstOpeningGrowsTheLocationsOutOfTheirDots)
{
    RunScan([&] {
        SetProgress({}, 0, true);
        TimeScan* scan = Open();
        EXPECT_TRUE(scan->get_locations().empty());
        Step(scan);
        EXPECT_EQ("velkors callistrax_home", LocationNames(*scan));
        EXPECT_EQ(1, Plays("time_scan_first_visit"));
        EXPECT_TRUE(scan->is_fading());

        // During the fade clicks and Escape do nothing, and nothing is
        // hovered.
        scan->OnMouseMove(LocationPoint(*scan, 1));
        scan->OnMouseDown(LocationPoint(*scan, 1));
        EXPECT_TRUE(scan->escape_pressed(TEvent::EKeyFlags(0)));
        EXPECT_EQ("time_scan", Top());
        EXPECT_EQ(0, Plays("time_scan_mouse_over"));

        for (unsigned ms = 0; ms < TimeScan::FADE_MS; ms += 100)
            Step(scan, 100);
        Step(scan);
        EXPECT_FALSE(scan->is_fading());
        EXPECT_EQ(1, Plays("time_scan_first_visit"));
        mWindows->PopModal("time_scan");

        scan = Open();
        EXPECT_EQ("velkors callistrax_home", LocationNames(*scan)) << "later openings show them at once";
        Step(scan);
        EXPECT_FALSE(scan->is_fading());
        EXPECT_EQ(1, Plays("time_scan_first_visit"));
    });
}

TEST_F(TimeScanTest, FinishedScanOpensTheNextWithFades)
{
    RunScan([&] {
        SetProgress({{"velkors", {2}}, {"callistrax_home", {2}}}, 0);
        TimeScan* scan = Open();
        EXPECT_EQ("velkors callistrax_home", LocationNames(*scan));
        Step(scan);
        EXPECT_EQ(1, Plays("time_scan_activated"));
        EXPECT_EQ(1u, Game().get_time_scan_index()) << "saved as the fade begins";
        EXPECT_TRUE(scan->is_fading());

        Step(scan, TimeScan::FADE_MS);
        EXPECT_EQ("velkors the_barn", LocationNames(*scan)) << "the next scan, fading in";
        EXPECT_EQ("2 0", IconStates(*scan));
        EXPECT_TRUE(scan->is_fading());
        Step(scan, TimeScan::FADE_MS);
        EXPECT_FALSE(scan->is_fading());
        for (int frame = 0; frame < 20; ++frame)
            Step(scan);
        EXPECT_EQ(1, Plays("time_scan_activated"));
        EXPECT_EQ(1u, Game().get_time_scan_index());

        scan->OnMouseDown(LocationPoint(*scan, 1));
        EXPECT_EQ("the_barn", std::string(Game().selected_screen().c_str()));
    });
}

TEST_F(TimeScanTest, FinishedLastScanPlaysItsSoundOncePerOpening)
{
    RunScan([&] {
        SetProgress({{"velkors", {6}}, {"callistrax_home", {4}}}, 2);
        TimeScan* scan = Open();
        for (int frame = 0; frame < 100; ++frame)
            Step(scan);
        EXPECT_EQ(1, Plays("time_scan_activated"));
        EXPECT_EQ(2u, Game().get_time_scan_index());
        EXPECT_FALSE(scan->is_fading());
        EXPECT_TRUE(scan->escape_pressed(TEvent::EKeyFlags(0)));
        EXPECT_EQ("time_machine", Top());

        scan = Open();
        for (int frame = 0; frame < 100; ++frame)
            Step(scan);
        EXPECT_EQ(2, Plays("time_scan_activated"));
    });
}

TEST_F(TimeScanTest, HoverGrowsALocationStopsItAndPlaysOncePerEntry)
{
    RunScan([&] {
        SetProgress({}, 0);
        TimeScan* scan = Open();
        Step(scan);
        const auto& location = *scan->get_locations().front();
        TPoint over = LocationPoint(*scan, 0);
        scan->OnMouseMove(over);
        EXPECT_EQ(1, Plays("time_scan_mouse_over"));
        Step(scan);
        EXPECT_EQ(TimeScan::TargetLocation::HOVER_SCALE, location.get_scale());
        TVec2 held = location.get_animated_position();
        scan->OnMouseMove(TPoint(over.x + 40, over.y));  // still inside at full size
        for (int frame = 0; frame < 100; ++frame)
            Step(scan);
        EXPECT_EQ(held, location.get_animated_position()) << "a hovered location stops floating";
        EXPECT_EQ(1, Plays("time_scan_mouse_over"));

        scan->OnMouseLeave();
        Step(scan);
        EXPECT_EQ(TimeScan::TargetLocation::REST_SCALE, location.get_scale());
        EXPECT_FALSE(location.is_over(TPoint(over.x + 40, over.y))) << "the resting size is smaller";
        scan->OnMouseMove(LocationPoint(*scan, 0));
        EXPECT_EQ(2, Plays("time_scan_mouse_over"));
    });
}

TEST_F(TimeScanTest, TutorialOpensOnceOnTheFirstIdleFrame)
{
    RunScan([&] {
        SetProgress({}, 0, true);
        Game().reset();  // the tutorial enabled again
        TimeScan* scan = Open();
        Step(scan);
        EXPECT_TRUE(Game().is_requester_enabled(TimeScan::TUTORIAL_REQUESTER)) << "not during the fade-in";
        Step(scan, TimeScan::FADE_MS);
        Step(scan);
        EXPECT_FALSE(Game().is_requester_enabled(TimeScan::TUTORIAL_REQUESTER));
        EXPECT_EQ("requester", Top());
        EXPECT_EQ("grandpa|tutorial_requester_title", gametest::LuaResult("gDialogTable.title"));
        mWindows->PopModal("requester");
        Step(scan);
        EXPECT_EQ("time_scan", Top()) << "shown once";
    });
}

// The game's own description, opened by its window type as the hub opens
// it: the built scenes' visits in scans of their groups of seven, Velkors
// first and the fixture scene in none; its music over the hub's while open.
TEST_F(TimeScanTest, SampleDescriptionOpensOverTheHub)
{
    RunScan([&] {
        // Every imp visit of the first group done: whichever of its scenes
        // are built, the first scan is then finished.
        SetProgress({{"fixture_scene", {2}},
                     {"velkors", {2}},
                     {"callistrax_home", {2}},
                     {"the_barn", {2}},
                     {"marvenholts_apartment", {2}},
                     {"cavemen", {2}},
                     {"charles_orlwick", {2}},
                     {"china_wall", {2}}},
                    0);
        mWindows->AddWindowType("TimeScan", TimeScan::ClassId());
        ExtendedSoundManager& sound = ExtendedSoundManager::get_initialized_instance();
        TModalWindow* dialog =
            display_centered_dialog(mWindows->GetTopModalWindow(), "time_scan", "time_scan/show_time_scan.lua", "", "");
        ASSERT_NE(nullptr, dialog);
        TimeScan* scan = ChildWindowFinder<TimeScan>::find_window(dialog);
        ASSERT_NE(nullptr, scan);
        // One dot per visit of every scan: the imp visits of the first
        // scan, the first group's built scenes, are the only ones done.
        const std::string dots = DotPattern(*scan);
        ASSERT_GE(dots.size(), 3u);
        EXPECT_EQ(0u, dots.size() % 3) << "three visits per scene";
        const std::string names = LocationNames(*scan);
        EXPECT_EQ(0u, names.find("velkors")) << names;
        EXPECT_EQ(std::string::npos, names.find("fixture_scene")) << names;
        const size_t first_scan = scan->get_locations().size();
        EXPECT_EQ(std::string(first_scan, '1') + std::string(dots.size() - first_scan, '0'), dots);
        char percent[8];
        snprintf(percent, sizeof percent, "%3u", remap(unsigned(first_scan), 0u, unsigned(dots.size()), 0u, 100u));
        EXPECT_EQ(std::string("Time line repaired: ") + percent + "%", ProgressText(*scan));
        EXPECT_EQ(1u, sound.get_music_list().size());

        Step(scan);
        EXPECT_EQ(1, Plays("time_scan_activated"));
        Step(scan, 2 * TimeScan::FADE_MS);
        Step(scan, TimeScan::FADE_MS);
        EXPECT_EQ(0u, LocationNames(*scan).find("velkors")) << "the far visits";
        EXPECT_EQ('2', IconStates(*scan)[0]) << "Velkors' far visit is open";
        EXPECT_TRUE(scan->escape_pressed(TEvent::EKeyFlags(0)));
        EXPECT_EQ("time_machine", Top());
        EXPECT_TRUE(sound.get_music_list().empty()) << "the hub's music back";
    });
}

// The sample scans follow the game's rule: the scenes of scenes.lua in
// groups of seven in its order, first_computer last of all, each group
// played as its imp, its far and its cafkid scan; every scene offered has a
// scene description to open, and comes three times.
TEST_F(TimeScanTest, SampleScansGoByGroupsOfSeven)
{
    RunScan([&] {
        mWindows->AddWindowType("TimeScan", TimeScan::ClassId());
        // The place of each scene in the order of play.
        std::map<std::string, unsigned> rank;
        std::string last;
        for (unsigned index = 2; index <= 22; ++index) {
            std::string name = Game().get_scene_info(index).name.c_str();
            if (name == "first_computer")
                last = name;
            else
                rank[name] = unsigned(rank.size());
        }
        ASSERT_EQ("first_computer", last);
        rank[last] = unsigned(rank.size());

        std::map<std::string, std::string> visits;  // scene: its kinds in order
        unsigned scans = 0, previous_step = 0;
        for (unsigned index = 0; index == 0 || index < scans; ++index) {
            SCOPED_TRACE("scan " + std::to_string(index));
            unsigned step = 0;
            scans = LookAtSampleScan(index, [&](TimeScan& scan) {
                ASSERT_FALSE(scan.get_locations().empty()) << "no scan is empty";
                unsigned previous_rank = 0;
                bool first = true;
                for (const auto& location : scan.get_locations()) {
                    std::string name = location->get_name().c_str();
                    ASSERT_EQ(1u, rank.count(name)) << name;
                    EXPECT_TRUE(TFile::Exists(("scenes/" + name + ".lua").c_str())) << name;
                    // The group and the kind of visit, as one step of the play.
                    unsigned this_step = rank[name] / 7 * 3 + location->get_icon_state() / 2;
                    if (!first) {
                        EXPECT_EQ(step, this_step) << name << ": one group and kind of visit per scan";
                        EXPECT_LT(previous_rank, rank[name]) << name << ": the scenes in their order";
                    }
                    step = this_step;
                    previous_rank = rank[name];
                    first = false;
                    visits[name] += "ifc"[location->get_icon_state() / 2];
                }
            });
            if (index > 0) {
                EXPECT_LT(previous_step, step) << "the scans in the order of play";
            }
            previous_step = step;
        }
        EXPECT_EQ("ifc", visits["velkors"]);
        for (const auto& [name, kinds] : visits)
            EXPECT_EQ("ifc", kinds) << name;
    });
}

// A hovered location's title, the scene's name over the visit's task, lies
// whole inside the map's clip and clear of the other locations (which may
// be drawn over it), wherever the locations float (up to 20 px from their
// places), for every location of the sample scans.
TEST_F(TimeScanTest, SampleTitlesLieWholeInsideTheMap)
{
    const TRect MAP(79, 41, 720, 554);
    const int DRIFT = 20;
    // A resting location about its centre: its thumbnail's shadow, and its
    // icon at the upper right.
    const TRect RESTING(-35, -35, 46, 35);
    auto describe = [](const TRect& r) {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
               ", " + std::to_string(r.bottom) + ")";
    };
    RunScan([&] {
        mWindows->AddWindowType("TimeScan", TimeScan::ClassId());
        unsigned scans = 0, titles = 0;
        for (unsigned index = 0; index == 0 || index < scans; ++index)
            scans = LookAtSampleScan(index, [&](TimeScan& scan) {
                for (const auto& location : scan.get_locations()) {
                    // Resting, the location stands at its place.
                    TVec2 place = location->get_animated_position();
                    TRect lowest = location->get_title_bounds(place + TVec2(-DRIFT, -DRIFT));
                    TRect highest = location->get_title_bounds(place + TVec2(DRIFT, DRIFT));
                    TRect reach(lowest.left, lowest.top, highest.right, highest.bottom);
                    std::string title = std::string(location->get_name().c_str()) + " in scan " +
                                        std::to_string(index) + ": title within " + describe(reach);
                    ++titles;
                    EXPECT_TRUE(reach.left >= MAP.left && reach.right <= MAP.right && reach.top >= MAP.top &&
                                reach.bottom <= MAP.bottom)
                        << title;
                    for (const auto& other : scan.get_locations()) {
                        TVec2 at = other->get_animated_position();
                        TRect area(int(at.x) + RESTING.left - DRIFT, int(at.y) + RESTING.top - DRIFT,
                                   int(at.x) + RESTING.right + DRIFT, int(at.y) + RESTING.bottom + DRIFT);
                        bool meets = reach.left < area.right && area.left < reach.right && reach.top < area.bottom &&
                                     area.top < reach.bottom;
                        EXPECT_FALSE(&other != &location && meets)
                            << title << " meets " << other->get_name().c_str() << " within " << describe(area);
                    }
                }
            });
        EXPECT_EQ(63u, titles);
    });
}

TEST_F(TimeScanTest, MalformedScanTablesPanic)
{
    const std::string velkors = "name = 'velkors', position = { x = 1, y = 1 }";
    auto entry = [&](const char* visit) { return "{ " + velkors + ", visit = '" + visit + "' }"; };
    const std::pair<std::string, std::string> cases[] = {
        {"{ { " + entry("far") + " } }", "Error in scan table for scene 'velkors'"},
        {"{ { " + entry("imp") + " }, { " + entry("imp") + " } }", "Error in scan table for scene 'velkors'"},
        {"{ { " + entry("imp") + " }, { " + entry("far") + " }, { " + entry("cafkid") + " }, { " + entry("imp")
             + " } }",
         "Error in scan table for scene 'velkors'"},
        {"{ { " + entry("kid") + " } }", "Incorrect type of visit 'kid' specified"},
        {"{ { { visit = 'imp', position = { x = 1, y = 1 } } } }",
         "Internal name of the visit location was not specified"},
        {"{ { { " + velkors + " } } }", "Type of visit not specified"},
        {"{ { { name = 'velkors', visit = 'imp' } } }", "Original position of the item was not specified"},
        {"{ { 5 } }", "Empty entry within table found"},
        {"{ 5 }", "Empty entry within table found"},
        {"{ { " + entry("imp") + " }, {} }", "Scan 1 lists no visits"},
        {"{ { { name = 'atlantis', visit = 'imp', position = { x = 1, y = 1 } } } }",
         "Unable to find info for scene 'atlantis'"},
        {"{}", "Damaged visit subtable for visit 0"},
        {"nil", "Informations about visits were not specified"},
    };
    RunScan([&] {
        SetProgress({}, 0);
        for (const auto& [visits, message] : cases) {
            EXPECT_EQ(message, PanicText([&] { Open(visits); })) << visits;
            mWindows->PopModal("time_scan");
        }
    });
}

// A damaged record's scan index past the three scans: the last one opens,
// and the index is saved back within the scans.
TEST_F(TimeScanTest, AScanIndexPastTheLastScanOpensTheLast)
{
    RunScan([&] {
        for (unsigned index : {3u, 0xFFFFFFFFu}) {
            // The last scan finished: a wrapped index would move on to scan 0.
            SetProgress({{"velkors", {6}}, {"callistrax_home", {4}}}, index);
            testing::internal::CaptureStderr();
            TimeScan* scan = nullptr;
            EXPECT_EQ("(no panic)", PanicText([&] { scan = Open(); })) << index;
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(std::string::npos,
                      log.find("the saved time scan " + std::to_string(index) + " lies beyond the last one, 2"))
                << log;
            ASSERT_NE(nullptr, scan) << index;
            EXPECT_EQ(2u, Game().get_time_scan_index());
            EXPECT_EQ("velkors callistrax_home", LocationNames(*scan)) << index;
            for (int frame = 0; frame < 10; ++frame)
                Step(scan);
            EXPECT_EQ(2u, Game().get_time_scan_index()) << index << ": no scan after the last";
            mWindows->PopModal("time_scan");
        }
    });
}

} // namespace

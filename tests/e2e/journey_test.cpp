// The game from a fresh home folder, played in a real window with real
// input, on a 1280 x 720 screen without a window manager, where the first
// start's full screen shows the 800 x 600 picture scaled and centred: the
// intro menu's opening and its first-start dialog, where a profile is made
// by typing its name; NEW GAME's dialog, left with Cancel; the PROFILES
// panel's dialog, which shows the one profile; PLAY; the hub with grandpa's
// tutorials, the scene selection, the journey to Velkors, its imp visit
// played to the end by clicking each thing away, back at the hub; the
// GADGETS cabinet, where the gadget part that visit gave is taken from the
// side bar, turned upright if it lies turned, and put on its place; a
// second scene's imp visit from the same scan; out through the exit hatch
// to the menu and out of the game through its EXIT. Started again on the
// same folder, the menu asks for no profile, and the profile and its
// progress are there: in the preferences file, on the scene selection,
// where both visits show as finished, and in the cabinet, where the part
// stands on its place.
//
// With KX_E2E_SCREENSHOT set to a file name, Velkors' screen in the middle
// of the visit is kept there (tools/make_screenshot.sh); with
// KX_E2E_SCREENSHOTS set to a folder, the gadget assembly with the part
// placed and the second scene in the middle of its visit are kept there too.

#include "descriptions.h"
#include "game_process.h"
#include "player.h"
#include "saved_progress.h"
#include "x_session.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

using namespace e2e;

namespace {

const std::string DATA = KX_DATA_DIR;
const std::string SCENE = "velkors";
// A scene of the first scan that needs no puzzle before its first visit.
const std::string SECOND_SCENE = "callistrax_home";
const std::string PROFILE_NAME = "Ada Quill";
const std::string NEW_PROFILE_DIALOG = "new_profile.lua";
const std::string PROFILES_DIALOG = "profiles.lua";
// The screen: wider than the game's 4:3, so its picture has bars beside it.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;
// A profile slot's look when it holds the current profile.
constexpr int SLOT_ON_LOOK = 2;
// Generous, for sanitizer builds on a busy machine: a step normally takes a
// few seconds.
constexpr int START_SECONDS = 90;
constexpr int STEP_SECONDS = 45;
// Longer than the menu's opening, after which a first start asks for a
// profile.
constexpr int OPENING_QUIET_MS = 7000;
// How long a screen must stay without a requester to count as settled:
// the next of a chain of requesters comes within a few frames.
constexpr int SETTLED_MS = 1000;
// Things taken before the screenshot is kept.
constexpr size_t TAKEN_BEFORE_SCREENSHOT = 3;
// A visit's icon lies this near its place on the scene selection, and shows
// at least this many pixels of its colour.
constexpr int ICON_REACH = 80;
constexpr size_t ICON_PIXELS = 20;
// A carried gadget part turns a quarter at a time.
constexpr unsigned QUARTER_TURNS = 4;

class Journey : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.ok()) << x.problem();
        ASSERT_TRUE(descriptions.ok()) << descriptions.error();
        for (const char* look : {"", "over", "down"})
            play_button.push_back(descriptions.intro_item(std::string("buttonplay") + look));
        play = player.hit_point(play_button[0]);
        menu_exit = player.hit_point(descriptions.intro_item("buttonexit"));
        new_game = player.hit_point(descriptions.intro_item("buttonnewgame"));
        profiles_panel = player.hit_point(descriptions.intro_item("intro_menu_pr_paneldolni"));
        int width = 0, height = 0;
        profile_panel = descriptions.dialog_control(NEW_PROFILE_DIALOG, "panel", &width, &height);
        name_strip = descriptions.dialog_control(NEW_PROFILE_DIALOG, "name_strip", &width, &height);
        Placed field = descriptions.dialog_control(NEW_PROFILE_DIALOG, "name", &width, &height);
        name_field = {field.x + width / 2, field.y + height / 2};
        profile_ok = player.hit_point(descriptions.dialog_control(NEW_PROFILE_DIALOG, "ok", &width, &height));
        profile_cancel =
            player.hit_point(descriptions.dialog_control(NEW_PROFILE_DIALOG, "cancel", &width, &height));
        current_slot = descriptions.dialog_control(PROFILES_DIALOG, "check_0", &width, &height, SLOT_ON_LOOK);
        profiles_close = player.hit_point(descriptions.dialog_control(PROFILES_DIALOG, "close", &width, &height));

        hub = descriptions.hub_item("time_machine_pr_background");
        time_scan_button = player.hit_point(descriptions.hub_item("time_machine_pr_timescan"));
        cabinet = player.hit_point(descriptions.hub_item("time_machine_pr_gadgets"));
        exit_hatch = player.hit_point(descriptions.hub_item("time_machine_pr_exit"));
        map = descriptions.scan_item("map");
        back = player.hit_point(descriptions.scan_item("scene_select_pr_buttonbackna"));
        imp_icon = descriptions.scan_item("scene_select_pr_iconimp");
        imp_done_icon = descriptions.scan_item("scene_select_pr_iconimpfinished");
        far_icon = descriptions.scan_item("scene_select_pr_iconfar");
        first = read_visit(SCENE);
        second = read_visit(SECOND_SCENE);
        part = descriptions.gadget_part(SCENE);
        gadget_caption = descriptions.gadget_item("gadget_" + part.gadget_list);
        part_card = descriptions.gadget_item("gadgets_pr_" + part.base_name + "small");
        part_placed = descriptions.gadget_item("gadgets_pr_" + part.base_name + "big");
        gadgets_back = player.hit_point(descriptions.gadget_item("gadgets_pr_backna"));
        ASSERT_TRUE(descriptions.ok()) << descriptions.error();
        ASSERT_FALSE(first.things.empty());
        ASSERT_FALSE(second.things.empty());
    }

    // A scene's imp visit as the scene selection and the scene's own
    // description place it.
    struct SceneVisit {
        std::string name;
        Placed visit, far_visit, background;
        std::vector<Placed> things;
        unsigned imp_scan_size = 0;
    };

    SceneVisit read_visit(const std::string& name)
    {
        SceneVisit v;
        v.name = name;
        v.visit = descriptions.visit(name, "imp");
        v.far_visit = descriptions.visit(name, "far");
        v.imp_scan_size = descriptions.scan_size(name, "imp");
        v.background = descriptions.scene_background(name);
        v.things = descriptions.imp_visit_items(name);
        return v;
    }

    // What the player did and how long each step took, to read beside a
    // failure or when timing the journey.
    void TearDown() override
    {
        std::cerr << player.history();
    }

    std::unique_ptr<GameProcess> start_game()
    {
        return std::make_unique<GameProcess>(KX_GAME_PROGRAM, x.display(), home.Path());
    }

    Player::Condition showing(const Placed& placed)
    {
        return [this, placed](const kxtest::Picture& screen) { return player.shows(screen, placed); };
    }

    // The menu, without a profile dialog over it: its PLAY button shows, in
    // any of its looks.
    Player::Condition menu_up()
    {
        return [this](const kxtest::Picture& screen) {
            if (player.shows(screen, profile_panel))
                return false;
            for (const Placed& look : play_button)
                if (player.shows(screen, look))
                    return true;
            return false;
        };
    }

    // The scene selection up and settled, the pointer off its locations.
    bool open_time_scan()
    {
        if (!player.until("the scene selection", showing(map), time_scan_button, STEP_SECONDS, SETTLED_MS))
            return false;
        x.move(map.x + 4, map.y + 4);
        return player.settle_on("the scene selection, settled", map, STEP_SECONDS, 500);
    }

    // Whether the visit's icon, drawn small beside its thumbnail, shows: by
    // the icon's main colour around the visit's place.
    bool shows_icon(const Placed& icon, const Placed& at)
    {
        uint32_t colour = main_colour(player.picture(icon.image));
        return count_colour(player.last(), colour, {at.x, at.y}, ICON_REACH) >= ICON_PIXELS;
    }

    // From the hub through the exit hatch to the menu, and out through its
    // EXIT: the game ends cleanly.
    void quit_from_hub(GameProcess& game)
    {
        ASSERT_TRUE(player.until("the exit hatch", menu_up(), exit_hatch, STEP_SECONDS, SETTLED_MS)) << game.log();
        auto ended = [&game](const kxtest::Picture&) { return !game.running(); };
        ASSERT_TRUE(player.until("the menu's exit", ended, menu_exit, STEP_SECONDS)) << game.log();
        EXPECT_EQ(0, game.wait_for_exit(STEP_SECONDS)) << game.log();
        std::string log = game.log();
        EXPECT_NE(std::string::npos, log.find("game ending")) << log;
        for (const char* fault : {"ERROR", "Lua error", "panic"}) {
            EXPECT_EQ(std::string::npos, log.find(fault)) << fault << "\n" << log;
        }
    }

    // The last screenshot was of the whole screen with black bars beside
    // the picture: the window covers the screen, not the 800 x 600 it was
    // made with. (That the whole picture is there, top and right included,
    // the matches of the screens' backgrounds tell.)
    bool bars_beside_the_picture()
    {
        const kxtest::Picture& screen = x.last_screen();
        if (int(screen.width) != SCREEN_WIDTH || int(screen.height) != SCREEN_HEIGHT)
            return false;
        const int left_bar = x.on_screen(0, 0).x - 1, right_bar = x.on_screen(799, 0).x + 1;
        for (int y : {0, SCREEN_HEIGHT / 2, SCREEN_HEIGHT - 1})
            for (int bar : {0, left_bar, right_bar, SCREEN_WIDTH - 1})
                if (screen.at(unsigned(bar), unsigned(y)) != 0)
                    return false;
        return true;
    }

    // Keeps the screen in the file KX_E2E_SCREENSHOT names, for Velkors'
    // visit, or under the name in the folder KX_E2E_SCREENSHOTS names.
    void keep_screenshot(const std::string& name)
    {
        if (const char* file = getenv("KX_E2E_SCREENSHOT"); file && name == SCENE) {
            EXPECT_TRUE(x.save_screenshot(file)) << file;
        }
        if (const char* folder = getenv("KX_E2E_SCREENSHOTS")) {
            std::string file = std::string(folder) + "/" + name + ".png";
            EXPECT_TRUE(x.save_screenshot(file)) << file;
        }
    }

    // From the hub, through the scene selection, into the scene's imp visit,
    // which is played to the end by clicking each thing away; its last
    // requesters and statistics, and back at the hub.
    void play_imp_visit(GameProcess& game, const SceneVisit& scene)
    {
        ASSERT_TRUE(open_time_scan()) << game.log();
        ASSERT_TRUE(shows_icon(imp_icon, scene.visit)) << scene.name << "'s visit waits";
        ASSERT_TRUE(player.until("the journey to " + scene.name, showing(scene.background),
                                 Point{scene.visit.x, scene.visit.y}, STEP_SECONDS, SETTLED_MS))
            << game.log();
        for (size_t i = 0; i < scene.things.size(); ++i) {
            const Placed& thing = scene.things[i];
            auto taken = [&](const kxtest::Picture& screen) { return !player.shows(screen, thing); };
            ASSERT_TRUE(player.until("taking " + thing.image, taken, player.hit_point(thing), STEP_SECONDS))
                << game.log();
            if (i + 1 == TAKEN_BEFORE_SCREENSHOT &&
                player.settle_on(scene.name + ", settled", scene.background, STEP_SECONDS, SETTLED_MS))
                keep_screenshot(scene.name);
        }
        ASSERT_TRUE(player.settle_on("back at the hub from " + scene.name, hub, START_SECONDS, SETTLED_MS))
            << game.log();
    }

    // The GADGETS cabinet up, on the gadget of the part, with the first
    // opening's tutorial closed.
    void open_cabinet(GameProcess& game)
    {
        ASSERT_TRUE(player.until("the gadget assembly", showing(gadget_caption), cabinet, STEP_SECONDS, SETTLED_MS))
            << game.log();
    }

    // In the cabinet: the part taken from the side bar, turned upright with
    // Space as often as it lies turned, and put down on its place, where it
    // stays once the pointer has gone.
    void place_part(GameProcess& game)
    {
        ASSERT_TRUE(player.shows(player.last(), part_card)) << "the part found waits in the side bar";
        ASSERT_FALSE(player.shows(player.last(), part_placed));
        auto carried = [&](const kxtest::Picture& screen) { return !player.shows(screen, part_card); };
        ASSERT_TRUE(player.until("taking " + part.base_name, carried, player.hit_point(part_card), STEP_SECONDS))
            << game.log();
        for (unsigned turn = part.rotation; turn % QUARTER_TURNS != 0; ++turn)
            x.key("space");
        const kxtest::Picture& piece = player.picture(part_placed.image);
        x.click(part_placed.x + int(piece.width / 2), part_placed.y + int(piece.height / 2));
        x.move(gadgets_back.x, gadgets_back.y - 60);
        auto placed = [&](const kxtest::Picture& screen) {
            return player.shows(screen, part_placed) && !player.shows(screen, part_card);
        };
        ASSERT_TRUE(player.until(part.base_name + " on its place", placed, std::nullopt, STEP_SECONDS, SETTLED_MS))
            << game.log();
    }

    std::vector<SavedProfile> saved()
    {
        return read_saved_profiles(DATA, home.Path() + "/.local/share/Bumbertons");
    }

    KxTempFolder home{"kx-e2e"};
    XSession x{SCREEN_WIDTH, SCREEN_HEIGHT};
    Descriptions descriptions{DATA};
    Player player{x, DATA};
    std::vector<Placed> play_button;
    Placed profile_panel, name_strip, current_slot, hub, map, imp_icon, imp_done_icon, far_icon;
    Point play, menu_exit, new_game, profiles_panel, name_field, profile_ok, profile_cancel, profiles_close,
        time_scan_button, exit_hatch, back, cabinet, gadgets_back;
    SceneVisit first, second;
    GadgetPart part;
    Placed gadget_caption, part_card, part_placed;
};

TEST_F(Journey, FromAFreshFolderThroughTwoScenesAndTheCabinetKeepsTheProfileAndItsProgress)
{
    {
        std::unique_ptr<GameProcess> game = start_game();
        // The opening, then the first start's dialog asks for a profile.
        ASSERT_TRUE(player.until("the new-profile dialog", showing(profile_panel), std::nullopt, START_SECONDS, 500))
            << game->log();
        EXPECT_TRUE(bars_beside_the_picture());
        x.click(name_field.x, name_field.y);
        x.type(PROFILE_NAME);
        ASSERT_TRUE(player.until("the profile made", menu_up(), profile_ok, STEP_SECONDS, SETTLED_MS)) << game->log();

        // NEW GAME asks for another profile's name; Cancel goes back to the
        // menu and makes none.
        ASSERT_TRUE(player.until("NEW GAME's dialog", showing(name_strip), new_game, STEP_SECONDS, 500))
            << game->log();
        ASSERT_TRUE(player.until("NEW GAME cancelled", menu_up(), profile_cancel, STEP_SECONDS, SETTLED_MS))
            << game->log();
        // The PROFILES panel's dialog holds the one profile, the current one.
        ASSERT_TRUE(player.until("the profile dialog", showing(current_slot), profiles_panel, STEP_SECONDS, 500))
            << game->log();
        EXPECT_FALSE(player.shows(player.last(), name_strip));
        // One click: the menu's EXIT lies under CLOSE.
        x.click(profiles_close.x, profiles_close.y);
        ASSERT_TRUE(player.until("the profile dialog closed", menu_up(), std::nullopt, STEP_SECONDS, SETTLED_MS))
            << game->log();

        ASSERT_TRUE(player.until("the hub", showing(hub), play, START_SECONDS, SETTLED_MS)) << game->log();
        EXPECT_GE(player.requesters_closed(), 1u) << "grandpa's tutorials greet a new profile";

        ASSERT_TRUE(open_time_scan()) << game->log();
        EXPECT_FALSE(shows_icon(imp_done_icon, first.visit)) << "no visit is finished yet";
        ASSERT_NO_FATAL_FAILURE(play_imp_visit(*game, first));

        ASSERT_NO_FATAL_FAILURE(open_cabinet(*game));
        ASSERT_NO_FATAL_FAILURE(place_part(*game));
        keep_screenshot("gadgets");
        ASSERT_TRUE(player.until("back from the gadget assembly", showing(hub), gadgets_back, STEP_SECONDS,
                                 SETTLED_MS))
            << game->log();

        ASSERT_NO_FATAL_FAILURE(play_imp_visit(*game, second));
        ASSERT_NO_FATAL_FAILURE(quit_from_hub(*game));
    }
    std::vector<SavedProfile> profiles = saved();
    ASSERT_EQ(1u, profiles.size());
    EXPECT_EQ(PROFILE_NAME, profiles[0].name);
    EXPECT_EQ(2u, profiles[0].scene_progress(SCENE)) << "the imp visit is done";
    EXPECT_EQ(2u, profiles[0].scene_progress(SECOND_SCENE));
    EXPECT_TRUE(profiles[0].gadget_part_placed(part.gadget, part.number));

    {
        std::unique_ptr<GameProcess> game = start_game();
        unsigned closed = player.requesters_closed();
        ASSERT_TRUE(player.until("the menu, asking for no profile", menu_up(), std::nullopt, START_SECONDS,
                                 OPENING_QUIET_MS))
            << game->log();
        ASSERT_TRUE(player.until("the hub again", showing(hub), play, START_SECONDS, 2 * SETTLED_MS)) << game->log();
        ASSERT_TRUE(open_time_scan()) << game->log();
        for (const SceneVisit* scene : {&first, &second}) {
            if (scene->imp_scan_size > 2) {
                EXPECT_TRUE(shows_icon(imp_done_icon, scene->visit)) << scene->name << "'s visit shows as finished";
            } else {
                // The scan's visits are done: the scene selection has gone
                // on to the scan of the far visits.
                EXPECT_TRUE(shows_icon(far_icon, scene->far_visit)) << "the next visit waits";
            }
            EXPECT_FALSE(shows_icon(imp_icon, scene->visit)) << scene->name;
        }
        EXPECT_EQ(closed, player.requesters_closed()) << "the tutorials were seen the first time";
        ASSERT_TRUE(player.until("back from the scene selection", showing(hub), back, STEP_SECONDS, SETTLED_MS))
            << game->log();
        ASSERT_NO_FATAL_FAILURE(open_cabinet(*game));
        EXPECT_TRUE(player.shows(player.last(), part_placed)) << "the part stands on its place";
        ASSERT_TRUE(player.until("back from the gadget assembly", showing(hub), gadgets_back, STEP_SECONDS,
                                 SETTLED_MS))
            << game->log();
        ASSERT_NO_FATAL_FAILURE(quit_from_hub(*game));
    }
    profiles = saved();
    ASSERT_EQ(1u, profiles.size());
    EXPECT_EQ(PROFILE_NAME, profiles[0].name);
    EXPECT_EQ(2u, profiles[0].scene_progress(SCENE));
    EXPECT_EQ(2u, profiles[0].scene_progress(SECOND_SCENE));
    EXPECT_TRUE(profiles[0].gadget_part_placed(part.gadget, part.number));
}

} // namespace

// The HUD through the driver: which sets each visit's HUD mode shows (by
// the digits in their names), the gadget buttons, the mission dialog's
// text, and the menu button, which leaves the scene saving the play time.
// And the sample scenes' HUD as their descriptions lay it out: the mission
// line clear of everything else, and the tutorial arrows' tips on the
// controls their tutorials name and on the things of the scenes they show.

#include "scene_driver.h"

#include "support/in_folder.h"

#include "core/file/file.h"
#include "script/lauxlib.h"
#include "script/lualib.h"
#include "src/screens/standard_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

using namespace scenetest;

namespace {

struct Probe {
    const char* name;  // a HUD set, or a gadget button's point
    int x, y;          // its centre, over nothing of any task in the scene
    bool set;          // a probe set the test adds (else a gadget button)
};

// In the order they are clicked: consecutive clicks far apart, so that no
// run of blind clicks starts the fast-click overlay.
const Probe PROBES[] = {
    {"hud0_probe", 40, 110, true},   {"hbgadget", 80, 109, false},   {"hud1_probe", 210, 560, true},
    {"hsgadget", 56, 109, false},    {"hud3_probe", 440, 260, true}, {"hud013_probe", 620, 560, true},
    {"tdgadget", 32, 109, false},    {"hud9_probe", 40, 190, true},  {"hud_probe", 280, 580, true},
    {"hudx_probe", 770, 150, true},  {"hud12probe", 680, 580, true},
};
const size_t PROBE_COUNT = sizeof PROBES / sizeof PROBES[0];
// The gadget buttons are clicked again only after a second.
const size_t PAUSE_BEFORE = 6;

std::string probe_sets()
{
    std::string lua;
    for (const Probe& probe : PROBES)
        if (probe.set)
            lua += std::string("table.insert(d.hud_items, { name = '") + probe.name +
                   "', image = { image = 'scene_hud/star_blue.png', x = " +
                   std::to_string(probe.x - 8) + ", y = " + std::to_string(probe.y - 8) + " } })\n";
    return lua;
}

struct ModeCase {
    const char* name;
    std::string set_up;
    std::string shown;  // per probe: 'H' the HUD took the click, '.' it went to the scene
    std::string mission_text;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class HudModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HudModes, ShowTheSetsNamedForTheVisit)
{
    const ModeCase& c = GetParam();
    DataCopy data;
    data.add_strings(bracketed({"imp_tasks", "fixture_scene_far_tasks", "child_find_tasks"}));
    data.add_scene("probes", probe_sets());
    std::string script = "seed 7\ntutorials off\n" + c.set_up + "open probes\nwait 20\n";
    for (size_t i = 0; i < PROBE_COUNT; ++i) {
        if (i == PAUSE_BEFORE)
            script += "wait 1010\n";
        script += "click " + std::to_string(PROBES[i].x) + " " + std::to_string(PROBES[i].y) +
                  "\nwait 20\nrecord fixture_scene\n";
    }
    Played run = play(script + "click 12 70\nwait 20\n", data.path());
    ASSERT_EQ(0, run.status) << run.text();
    // A click the HUD did not take is a blind click in the scene, heard at
    // the next frame; each probe's lines end at its printed record.
    std::string shown;
    bool blind = false;
    for (const std::string& line : run.lines) {
        if (line == "sound common empty_scene_click")
            blind = true;
        if (line.size() == 740 * 2) {
            shown += blind ? '.' : 'H';
            blind = false;
        }
    }
    std::string names;
    for (const Probe& probe : PROBES)
        names += std::string(" ") + probe.name;
    EXPECT_EQ(c.shown, shown) << "probes:" << names << "\n" << run.text();
    EXPECT_EQ(1u, run.count("dialog mission_info|scripts/mission_info.lua|#[" + c.mission_text + "]|"))
        << run.text();
}

// Probes: hud0 hb hud1 hs hud3 hud013 td hud9 hud hudx hud12probe; the last
// three are not named for modes, and no mode hides them.
const ModeCase MODE_CASES[] = {
    {"imp_visit_mode_0", "", "H....H..HHH", "imp_tasks"},
    {"far_visit_mode_1", "poke fixture_scene 56 u32 2\npoke fixture_scene 284 u8 2\n", "..H..H..HHH",
     "fixture_scene_far_tasks"},
    // The heat sensor built; the visit's first requester off, as no gadget
    // of this profile could find the child.
    {"cafkid_visit_mode_3_with_the_gadgets_built",
     "poke fixture_scene 56 u32 4\nstate 37040 u64 65536\nstate 37012 u8 1\n", "...HHH..HHH", "child_find_tasks"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HudModes, ::testing::ValuesIn(MODE_CASES),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// The menu button leaves only when no requester waits; leaving saves the
// play time since the last change, which was lost before.
TEST(HudMenuButton, LeavesSavingThePlayTimeOnlyWhenNothingIsPending)
{
    // Nothing is left open to wait in once the button has left.
    const char* const MENU_BUTTON = "click 764 22\n";
    struct Case {
        const char* name;
        unsigned wait;
        bool leaves;
        unsigned play_time;
    };
    const Case cases[] = {
        {"the visit's tasks still to show", 100, false, 0},
        {"nothing pending after a second and a half", 1500, true, 1},
    };
    for (const Case& c : cases) {
        Played run = play("seed 7\ntutorials off\nopen fixture_scene\nwait " + std::to_string(c.wait) + "\n" +
                          MENU_BUTTON + "record fixture_scene\n");
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << c.name << "\n" << run.text();
        EXPECT_EQ(c.leaves ? 1u : 0u, run.count("quit main_loop")) << c.name;
        EXPECT_EQ(c.leaves ? 1u : 0u, run.count("sound common vortex_return")) << c.name;
        EXPECT_EQ(c.play_time, u32(record, PLAY_TIME)) << c.name;
    }
}

// Reads a scene's HUD from its description as the game runs it (the window
// constructors stand in as catchers of their tables): per item, its name,
// then its picture's file under "assets/" and corner, or its text's box
// ("-" for the file), and how far up and down its set's position animations take it.
const char* const HUD_ITEMS = R"lua(
local made
setmetatable(_G, { __index = function(_, name)
  if string.sub(name, 1, 1) == "k" then return 0 end
  return function(t) return t end
end })
MakeDialog = function(t) made = t[1] end

function hud_items(scene)
  dofile("assets/scenes/" .. scene .. ".lua")
  local d = made
  local moves = {}
  for _, animations in ipairs({ d.common_hud_items_animations or {}, d.hud_items_animations or {} }) do
    for _, a in ipairs(animations) do
      if a.type == "position" then
        local m = moves[a.name] or { up = 0, down = 0 }
        for i = 1, table.getn(a) do
          local y = a[i].y or 0
          if y < m.up then m.up = y end
          if y > m.down then m.down = y end
        end
        moves[a.name] = m
      end
    end
  end
  local lines = {}
  local lists = { { d.common_hud_items or {}, d.common_hud_directory or "" }, { d.hud_items or {}, d.screen_directory or "" } }
  for _, list in ipairs(lists) do
    for _, item in ipairs(list[1]) do
      local m = moves[item.name] or { up = 0, down = 0 }
      local line
      if item.image then
        line = { item.name, list[2] .. item.image.image, item.image.x or 0, item.image.y or 0, 0, 0 }
      elseif item.text then
        local t = item.text
        line = { item.name, "-", t.x or 0, t.y or 0, t.width or 800, t.height or 600 }
      end
      if line then
        table.insert(line, m.up)
        table.insert(line, m.down)
        table.insert(lines, table.concat(line, " "))
      end
    end
  end
  return table.concat(lines, "\n")
end

-- The scene's pictures, as hud_items lists them, and the rectangles where
-- its tasks put a carried thing (the valve's mount, the rescue item's
-- target), with the file "-".
function scene_rectangles(scene)
  dofile("assets/scenes/" .. scene .. ".lua")
  local d = made
  local lines = {}
  for _, item in ipairs(d.scene_items or {}) do
    if item.name and item.image then
      table.insert(lines, table.concat({ item.name, (d.screen_directory or "") .. item.image.image,
                                         item.image.x or 0, item.image.y or 0, 0, 0, 0, 0 }, " "))
    end
  end
  local specific = d.child_rescue and d.child_rescue.screen_specific or {}
  local rectangles = { valve_placement_rectangle = (d.clean_and_fix or {}).valve_placement_rectangle,
                       rescue_item_target_rectangle = specific.rescue_item_target_rectangle }
  for name, r in pairs(rectangles) do
    table.insert(lines, table.concat({ name, "-", r.x, r.y, r.width, r.height, 0, 0 }, " "))
  end
  return table.concat(lines, "\n")
end
)lua";

struct HudItem {
    std::string name;
    std::string file;  // its picture under "assets/"; empty for a text
    TRect rest;        // where the description puts it
    TRect box;         // where it can be, its animations' travel included
};

bool overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const TPoint& p, const TRect& r)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

std::string describe(const TRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

std::string describe(const TPoint& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string asset(const std::string& file)
{
    return std::string(KX_DATA_DIR) + "/assets/" + file;
}

// The items one of HUD_ITEMS's functions lists for the scene, in the
// description's order.
std::vector<HudItem> read_listed_items(const char* function, const std::string& scene, std::string* problem)
{
    std::vector<HudItem> items;
    KxInFolder in(KX_DATA_DIR);
    TFile::ShutDownFileSystem();
    TFile::ScanForResources();
    lua_State* L = lua_open();
    luaopen_base(L);
    luaopen_string(L);
    luaopen_table(L);
    std::string listed;
    if (luaL_loadbuffer(L, HUD_ITEMS, strlen(HUD_ITEMS), "=hud") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        *problem = lua_tostring(L, -1) ? lua_tostring(L, -1) : "the HUD cannot be read";
    } else {
        lua_getglobal(L, function);
        lua_pushstring(L, scene.c_str());
        if (lua_pcall(L, 1, 1, 0) != 0)
            *problem = lua_tostring(L, -1) ? lua_tostring(L, -1) : "the HUD cannot be read";
        else
            listed = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    }
    lua_close(L);
    TFile::ShutDownFileSystem();

    std::istringstream lines(listed);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, file;
        int x = 0, y = 0, w = 0, h = 0, up = 0, down = 0;
        fields >> name >> file >> x >> y >> w >> h >> up >> down;
        if (file == "-") {
            file.clear();
        } else {
            kxtest::Picture picture = kxtest::read_picture(asset(file));
            if (picture.empty()) {
                *problem = "cannot read " + file;
                continue;
            }
            w = int(picture.width);
            h = int(picture.height);
        }
        items.push_back({name, file, TRect(x, y, x + w, y + h), TRect(x, y + up, x + w, y + h + down)});
    }
    return items;
}

// Every HUD item of the scene, in the description's order.
std::vector<HudItem> read_hud_items(const std::string& scene, std::string* problem)
{
    return read_listed_items("hud_items", scene, problem);
}

// The items that stay where the description puts them; pictures whose
// corner lies left of or above the screen are placed where they are used
// (balloons, effects, the tutorial arrow, what the cursor carries), and the
// band behind everything, at (0, 0), is one of them.
std::vector<HudItem> placed_hud_items(const std::string& scene, std::string* problem)
{
    std::vector<HudItem> placed;
    for (const HudItem& item : read_hud_items(scene, problem))
        if (item.file.empty() || (item.rest.left > 0 && item.rest.top > 0))
            placed.push_back(item);
    return placed;
}

const HudItem* find_item(const std::vector<HudItem>& items, const std::string& name)
{
    for (const HudItem& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// The mission line (the visit's task, the clean-and-fix and rescue lines)
// is covered by no picture or text of the HUD, the counter's capsule
// included wherever it rises to, nor by the row of the objects' names.
TEST(SampleHud, MissionLineIsClearOfEverythingElse)
{
    for (const char* scene : {"fixture_scene", "velkors"}) {
        SCOPED_TRACE(scene);
        std::string problem;
        std::vector<HudItem> items = placed_hud_items(scene, &problem);
        ASSERT_EQ("", problem);
        const HudItem* line = find_item(items, "hud0123_mission_hint");
        ASSERT_NE(nullptr, line);
        EXPECT_FALSE(overlap(line->box, torvik_interactive::HIDDEN_ITEM_SLOT_BAR))
            << "the names' row " << describe(torvik_interactive::HIDDEN_ITEM_SLOT_BAR);
        size_t checked = 0;
        for (const HudItem& item : items) {
            if (&item == line)
                continue;
            ++checked;
            EXPECT_FALSE(overlap(line->box, item.box))
                << item.name << " " << describe(item.box) << " covers the line " << describe(line->box);
        }
        // The buttons, the hint controls, the capsule and its counter at
        // least.
        EXPECT_GT(checked, 15u);
    }
}

// The tip of the tutorial arrow: the picture points down, its tip the single
// pixel of its bottom row that shows. (-1, -1) when the picture is not such
// an arrow.
TPoint arrow_tip(const kxtest::Picture& picture)
{
    for (unsigned y = picture.height; y-- > 0;) {
        std::vector<unsigned> shown;
        for (unsigned x = 0; x < picture.width; ++x)
            if (picture.alpha(x, y) > 128)
                shown.push_back(x);
        if (shown.size() == 1)
            return TPoint(int(shown[0]), int(y));
        if (!shown.empty())
            break;
    }
    return TPoint(-1, -1);
}

// Where each tutorial's arrows point (the requester types and their points),
// and the control the tutorial's text names there.
struct ArrowCase {
    unsigned type;
    TPoint point;
    const char* control;  // a HUD set
};

const ArrowCase ARROW_CASES[] = {
    // "The mission button tells you what to do; the line beside it counts
    // what is left."
    {37, TPoint(107, 33), "hud0123_missionna"},
    {37, TPoint(352, 33), "hud0_improper_item_count"},
    // "Stuck? The hint buttons show you where to look."
    {38, TPoint(761, 44), "hud0123_hint2na"},
    // "The dearer the hint, the more exactly it shows the place": each
    // button, dearest first.
    {40, TPoint(725, 55), "hud0123_hint4na"},
    {40, TPoint(750, 50), "hud0123_hint3na"},
    {40, TPoint(775, 50), "hud0123_hint2na"},
    {40, TPoint(800, 55), "hud0123_hint1na"},
    // Troy's arrow at the tracking device's button, until its tutorial (34)
    // has been read.
    {34, TPoint(119, 103), "gadgettdna"},
};
// One picture at one offset serves every point, and the others cannot land
// with these. The hint buttons must lie in the hint area (604, 49)-(712, 89)
// and above the top of 40's balloon at (695, 63), which covers the area
// below it: the tip lies 88 to 121 px left of its point and 5 to 7 px below
// it. So 39's tip lies 16 px above the hint area and its bar (with the bar
// above the buttons, 40's arrows would lie under the balloon); 42's arrow
// lies off the screen, as the silhouette's box (24, 32)-(74, 73) would need
// it at most 41 px left; 43's tip lies under the row of names, below the
// name before the item's (the item's own needs at most 49 px left and 7 px
// up); 44's text names the item's place in the room, which no fixed point
// can. The arrows of the scenes' own things follow.

// The hint tutorials' balloon leaves their arrows uncovered.
const TPoint HINT_BALLOON_POINT(695, 63);

TEST(SampleHud, TutorialArrowsPointAtTheControlsTheirTextsName)
{
    namespace fs = std::filesystem;
    size_t scenes = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(asset("scenes"))) {
        std::string scene = file.path().stem().string();
        SCOPED_TRACE(scene);
        ++scenes;
        std::string problem;
        std::vector<HudItem> items = read_hud_items(scene, &problem);
        ASSERT_EQ("", problem);
        const HudItem* cursor = find_item(items, "tutorial_cursor");
        ASSERT_NE(nullptr, cursor);
        TPoint tip = arrow_tip(kxtest::read_picture(asset(cursor->file)));
        ASSERT_GE(tip.x, 0) << cursor->file << " is no arrow pointing down";
        const HudItem* balloon = find_item(items, "balloon_top");
        ASSERT_NE(nullptr, balloon);
        kxtest::Picture balloon_top = kxtest::read_picture(asset(balloon->file));
        unsigned frame_row = 0;
        while (frame_row < balloon_top.height && !balloon_top.alpha(balloon_top.width / 2, frame_row))
            ++frame_row;

        for (const ArrowCase& c : ARROW_CASES) {
            TPoint at(c.point.x + cursor->rest.left + tip.x, c.point.y + cursor->rest.top + tip.y);
            const HudItem* control = find_item(items, c.control);
            ASSERT_NE(nullptr, control) << c.control;
            EXPECT_TRUE(inside(at, control->rest)) << "tutorial " << c.type << ": the tip of the arrow at "
                                                   << describe(c.point) << " lands at " << describe(at) << ", off "
                                                   << c.control << " " << describe(control->rest);
            if (c.type == 40) {
                EXPECT_LE(c.point.y + cursor->rest.bottom, HINT_BALLOON_POINT.y + int(frame_row))
                    << "tutorial " << c.type << ": the balloon covers the arrow at " << describe(c.point);
            }
        }
    }
    EXPECT_GT(scenes, 21u);
}

// The arrows at the scenes' own things, at the points the game fixes: the
// first imp tutorial's at the item every imp visit of the scene holds, the
// arrow to the carried valve's mount and to the place the rescue item
// opens.
struct SceneArrowCase {
    const char* scene;
    TPoint point;
    const char* target;  // a scene item, whose picture shows where the tip lands, or a task's rectangle
};

const SceneArrowCase SCENE_ARROW_CASES[] = {
    {"moon_landing", TPoint(365, 508), "moon_landing_im_dice"},
    {"troy", TPoint(405, 150), "troyhorse_im_balloon"},
    {"quillmark", TPoint(383, 519), "quillmark_im_falsedollars"},
    {"moon_landing", TPoint(376, 526), "valve_placement_rectangle"},
    {"quillmark", TPoint(114, 284), "rescue_item_target_rectangle"},
};

TEST(SampleScenes, TutorialArrowsPointAtTheThingsTheyShow)
{
    for (const SceneArrowCase& c : SCENE_ARROW_CASES) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.target);
        std::string problem;
        std::vector<HudItem> hud = read_hud_items(c.scene, &problem);
        std::vector<HudItem> scene = read_listed_items("scene_rectangles", c.scene, &problem);
        ASSERT_EQ("", problem);
        const HudItem* cursor = find_item(hud, "tutorial_cursor");
        const HudItem* target = find_item(scene, c.target);
        ASSERT_NE(nullptr, cursor);
        ASSERT_NE(nullptr, target);
        TPoint tip = arrow_tip(kxtest::read_picture(asset(cursor->file)));
        ASSERT_GE(tip.x, 0) << cursor->file << " is no arrow pointing down";
        TPoint at(c.point.x + cursor->rest.left + tip.x, c.point.y + cursor->rest.top + tip.y);
        if (!inside(at, target->rest)) {
            ADD_FAILURE() << "the tip of the arrow at " << describe(c.point) << " lands at " << describe(at)
                          << ", off " << describe(target->rest);
            continue;
        }
        // On the thing itself, not beside it in its picture.
        if (!target->file.empty()) {
            kxtest::Picture picture = kxtest::read_picture(asset(target->file));
            EXPECT_GT(picture.alpha(unsigned(at.x - target->rest.left), unsigned(at.y - target->rest.top)), 128)
                << "the tip lands at " << describe(at) << " on a clear pixel of " << target->file;
        }
    }
}

} // namespace

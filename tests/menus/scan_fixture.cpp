/*
 * Runs each scene-selection test inside a complete small world and gives it the means to drive and
 * observe the selection. RunScan builds that world within RunGame, calls the test's body, then
 * takes it down again, so the other methods work only from inside the body. There a test stores
 * progress first, opens the selection on it, steps frames by hand and reads the result back as
 * short strings or counts that compare easily. The sound table is shared: it yields the Lua
 * database, the list of names and the file by which plays are counted.
 */
#include "scan_fixture.h"

#include "core/platform/platform.h"
#include "core/render/text_graphic.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"
#include "src/menus/time_scan_locations.h"

#include <sstream>

using namespace torvik_interactive;

namespace scantest {

// Table order matters to the tests: the dot pattern has one digit per entry, two for each scan, so
// "100000" means only velkors' imp visit is complete.
const char* const VISITS = R"({
  { { name = 'velkors', visit = 'imp', position = { x = 150, y = 150 } },
    { name = 'callistrax_home', visit = 'imp', position = { x = 450, y = 150 } } },
  { { name = 'velkors', visit = 'far', position = { x = 150, y = 400 } },
    { name = 'the_barn', visit = 'imp', position = { x = 450, y = 400 } } },
  { { name = 'velkors', visit = 'cafkid', position = { x = 600, y = 300 } },
    { name = 'callistrax_home', visit = 'far', position = { x = 300, y = 300 } } },
})";

namespace {

// Each sound on a tone of its own, so that plays can be told apart.
const std::map<std::string, const char*> SOUND_FILES = {
    {"time_scan_activated", soundworld::TRACK_A},
    {"time_scan_first_visit", soundworld::TRACK_B},
    {"time_scan_mouse_over", soundworld::TRACK_C},
    {"button_click_alt", soundworld::BEEP},
};

// Writes the sound table as Lua source. Names become bare keys and files single-quoted strings, so
// a name must be a valid Lua identifier and a file must hold no quote or backslash.
std::string SoundDefinitions()
{
    std::string lua = "return {";
    for (const auto& [name, file] : SOUND_FILES)
        lua += " " + name + " = { '" + file + "' },";
    // The comma left after the last entry is legal in a Lua table.
    return lua + " }";
}

// Every set the selection needs; the back button sits at the bottom right.
const char* const ITEMS = R"({
  { name = 'scene_select_pr_dot', image = { image = 'dot.png' } },
  { name = 'progress_text', text = { text = 'progress', x = 10, y = 560, width = 300, height = 30 } },
  { name = 'scene_select_pr_buttonbackna', image = { image = 'back.png', x = 720, y = 560 } },
  { name = 'scene_select_pr_buttonbackclick', image = { image = 'back.png', x = 720, y = 560 } },
  { name = 'scene_select_pr_buttonbackmo', image = { image = 'back.png', x = 720, y = 560 } },
  { name = 'scene_select_pr_iconimp', image = { image = 'icon.png' } },
  { name = 'scene_select_pr_iconimpfinished', image = { image = 'icon.png' } },
  { name = 'scene_select_pr_iconfar', image = { image = 'icon.png' } },
  { name = 'scene_select_pr_iconfarfinished', image = { image = 'icon.png' } },
  { name = 'scene_select_pr_iconcaf', image = { image = 'icon.png' } },
  { name = 'scene_select_pr_iconcaffinished', image = { image = 'icon.png' } },
  { name = 'scene_select_pr_iconshadowstandalone', image = { image = 'shadow.png' } },
  { name = 'scene_select_pr_thumbsceneshadowstandalone', image = { image = 'shadow.png' } },
  { name = 'scene_select_pr_thumbscene02', image = { image = 'thumb.png' } },
  { name = 'scene_select_pr_thumbscene03', image = { image = 'thumb.png' } },
  { name = 'scene_select_pr_thumbscene04', image = { image = 'thumb.png' } },
})";

void AddImage(std::vector<std::unique_ptr<TMemoryImage>>& images, const char* name, int w, int h, uint32_t argb)
{
    images.push_back(std::make_unique<TMemoryImage>(std::string("time_scan/images/") + name,
                                                    WriteSolidPng(w, h, argb)));
}

} // namespace

// The names come out in alphabetical order, the map's own, not in the order written above.
std::vector<std::string> ScanSoundNames()
{
    std::vector<std::string> names;
    for (const auto& entry : SOUND_FILES)
        names.push_back(entry.first);
    return names;
}

void ScanTest::RunScan(const std::function<void()>& body)
{
    // Kept in a local because RunGame is handed only a pointer into it.
    const std::string sounds = SoundDefinitions();
    RunGame(
        [&] {
            AddImage(mImages, "dot.png", 6, 6, DOT_COLOUR);
            AddImage(mImages, "icon.png", 24, 24, ICON_COLOUR);
            AddImage(mImages, "thumb.png", 92, 92, THUMBNAIL_COLOUR);
            // Alpha 0 keeps the shadows from tinting the pixels that the drawing tests compare.
            AddImage(mImages, "shadow.png", 8, 8, 0);
            // Placed at (720, 560) by the items, the button reaches to (780, 590), so a click at
            // (740, 570) hits it.
            AddImage(mImages, "back.png", 60, 30, 0xFF808080u);
            mLua = std::make_unique<gametest::LuaTables>();
            Settings::initialize();
            // Deleting slot 0 until none is left makes Ann the only profile, whatever the
            // preferences held.
            while (Settings::get_instance()->user_count())
                Settings::get_instance()->delete_user(0);
            Settings::get_instance()->create_user("Ann");
            GameState::initialize();
            // Left enabled, the tutorial would open over the selection on its first idle frame. A
            // test that resets the game state has to disable it again.
            GameState::get_instance()->disable_requester(TimeScan::TUTORIAL_REQUESTER);
            mWindows = TPlatform::GetInstance()->GetWindowManager();
            // The requester's script measures its text through them.
            bind_main_loop_globals();
            TModalWindow* hub = new TModalWindow();
            hub->SetName("time_machine");
            mWindows->PushModal(hub);
            hub->SetWindowSize(800, 600);

            body();

            // A failed ASSERT returns only from the body, so this teardown still runs. Windows go
            // first, while the Lua tables and game state they were built on still exist; the
            // tables go before the Lua object that made them.
            mWindows->PopModal("time_machine");
            mWindows->ClearDestroyedWindows();
            clear_main_loop_globals();
            mDescriptions.clear();
            mLua.reset();
            GameState::deinitialize();
            Settings::deinitialize();
            mImages.clear();
        },
        sounds.c_str());
}

// Touches only the scenes named, so records from an earlier call stay unless the game state is
// reset. Likewise, `first_visit` merely skips the marking and does not undo an earlier one.
void ScanTest::SetProgress(const Records& records, unsigned scan_index, bool first_visit)
{
    GameState* game = GameState::get_instance();
    for (const auto& [name, record] : records) {
        StandardScreenState state;
        // A scene without a record yet gets a fresh state, which must carry the name because
        // storing it passes no other key.
        if (!game->get_screen_state(state, name.c_str()))
            state.set_screen_name(name.c_str());
        state.set_progress(record.progress);
        state.set_u8(CLEAN_AND_FIX_DONE_OFFSET, record.clean_and_fix_done);
        game->set_screen_state(state, true);
    }
    game->set_time_scan_index(scan_index);
    if (!first_visit)
        game->entering_timescan();
}

TimeScan* ScanTest::Open(const std::string& visits)
{
    TModalWindow* dialog = new TModalWindow();
    dialog->SetName("time_scan");
    dialog->SetWindowSize(800, 600);
    // Pushed before Init, so that when a malformed table panics there is still a "time_scan"
    // dialog for the test to pop.
    mWindows->PushModal(dialog);
    TimeScan* scan = new TimeScan();
    dialog->AdoptChild(scan, true);
    // The visits are pasted in as Lua source, so "nil" yields a description without that key.
    mDescriptions.push_back(mLua->Make(std::string("{ scene_items = ") + ITEMS + ", visits = " + visits + " }"));
    TWindowStyle style(mDescriptions.back().get());
    scan->Init(style);
    return scan;
}

void ScanTest::Step(TimeScan* scan, unsigned ms)
{
    // The clock moves first so that the frame sees the time as passed. However large `ms` is, only
    // one frame runs: a whole fade can be jumped in one step.
    Time().Advance(ms);
    scan->OnTaskAnimate();
}

std::string ScanTest::Top() const
{
    TModalWindow* top = mWindows->GetTopModalWindow();
    return top ? top->GetName().c_str() : "";
}

// Tells sounds apart by file alone, so two names must not share one. An unknown name throws from
// `at`. The count runs on across openings within a test.
int ScanTest::Plays(const std::string& name) const
{
    const char* file = SOUND_FILES.at(name);
    int plays = 0;
    for (const auto& instance : ExtendedSoundManager::get_initialized_instance().get_instances())
        plays += instance->get_sound()->get_file() == file;
    return plays;
}

std::string ScanTest::DotPattern(const TimeScan& scan)
{
    std::string pattern;
    for (const auto& dot : scan.get_dots())
        pattern += dot->is_complete() ? '1' : '0';
    return pattern;
}

std::string ScanTest::IconStates(const TimeScan& scan)
{
    std::ostringstream states;
    // The stream position is 0 only before the first state, so states 2 and 0 give "2 0" with no
    // leading blank.
    for (const auto& location : scan.get_locations())
        states << (states.tellp() ? " " : "") << location->get_icon_state();
    return states.str();
}

std::string ScanTest::ProgressText(TimeScan& scan)
{
    // The set must exist in the items, as it is used unchecked; a missing item or text gives an
    // empty string.
    VisualItem* item = scan.get_items().get_set("progress_text")->get_item(0);
    return item && item->get_text() ? item->get_text()->GetText().c_str() : "";
}

// `i` must be below the number of locations. Coordinates are cut to whole pixels, and as a
// location floats, the point should be taken anew after stepping frames.
TPoint ScanTest::LocationPoint(const TimeScan& scan, unsigned i)
{
    auto location = scan.get_locations().begin();
    std::advance(location, i);
    TVec2 at = (*location)->get_animated_position();
    return TPoint(int(at.x), int(at.y));
}

} // namespace scantest

#pragma once
// The world of the scene-selection tests: the game sound world with the
// selection's sounds on test tones of their own, a profile with its game
// state, the hub's modal window "time_machine" at the bottom of the stack,
// and the selection's art as small images in memory. A test opens the
// selection as the dialog "time_scan" over the hub from a description made
// of the test's "visits", then drives it by hand: frames on the hand-stepped
// clock, mouse calls and Escape.

#include "image_fixtures.h"
#include "items_fixture.h"
#include "sound_world.h"

#include "src/core/window_helpers.h"
#include "src/menus/time_scan.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TModalWindow;
class TWindowManager;

namespace scantest {

// The test scans, over scenes 2 to 4 of "time_scan/scenes.lua":
//   scan 0: velkors imp, callistrax_home imp
//   scan 1: velkors far, the_barn imp
//   scan 2: velkors cafkid, callistrax_home far
extern const char* const VISITS;

// The art's colours (0xAARRGGBB): the dot is white for the screen to tint;
// the shadows are clear.
constexpr uint32_t DOT_COLOUR = 0xFFFFFFFFu;
constexpr uint32_t ICON_COLOUR = 0xFF28C828u;
constexpr uint32_t THUMBNAIL_COLOUR = 0xFFC82828u;

// A scene's record: its progress and the clean-and-fix-done flag.
struct Record {
    unsigned progress = 0;
    bool clean_and_fix_done = false;
};
using Records = std::map<std::string, Record>;

// The sounds the selection plays, by database name: the tests' database.
std::vector<std::string> ScanSoundNames();

class ScanTest : public soundworld::GameSoundTest {
protected:
    // The tutorial requester is off unless a test turns it back on.
    void RunScan(const std::function<void()>& body);

    // Stores the records and the scan index, and marks the selection as
    // visited before unless `first_visit`.
    void SetProgress(const Records& records, unsigned scan_index, bool first_visit = false);
    // The selection, opened over the hub from the visits (a Lua array).
    torvik_interactive::TimeScan* Open(const std::string& visits = VISITS);
    // Advances the clock, then runs one frame of the selection.
    void Step(torvik_interactive::TimeScan* scan, unsigned ms = torvik_interactive::SCREEN_FRAME_PERIOD_MS);

    // The name of the top modal window.
    std::string Top() const;
    // Plays of the selection's sounds so far, by database name.
    int Plays(const std::string& name) const;
    // Dots as "1" (complete) and "0", in table order.
    static std::string DotPattern(const torvik_interactive::TimeScan& scan);
    // The locations' icon states, blank-separated.
    static std::string IconStates(const torvik_interactive::TimeScan& scan);
    static std::string ProgressText(torvik_interactive::TimeScan& scan);
    // The centre of the i-th location as it floats now.
    static TPoint LocationPoint(const torvik_interactive::TimeScan& scan, unsigned i);

    TWindowManager* mWindows = nullptr;

private:
    std::vector<std::unique_ptr<TMemoryImage>> mImages;
    std::unique_ptr<gametest::LuaTables> mLua;
    std::vector<std::unique_ptr<TLuaTable>> mDescriptions;
};

} // namespace scantest

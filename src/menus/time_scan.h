#pragma once
// TimeScan: the scene selection, shown over the time-machine hub as the
// dialog "time_scan" (window type "TimeScan").
//
// Every scene is visited three times, in the order "imp" (improper items),
// "far" (misplaced items) and "cafkid" (clean and fix, then the child). The
// description's "visits" groups these visits into an ordered list of scans.
// The current scan's visits float on the map as thumbnails with a visit
// icon (TargetLocation); every visit of the other scans floats as a small
// dot (LocationDot), blue once finished. A click on an unfinished location
// selects its scene (GameState::select_screen, not saved) and returns to
// the hub, which then travels there. Once every location of the scan is
// finished, the screen plays "time_scan_activated", stores the next scan
// index and fades the old locations back into their dots (1000 ms) and the
// new ones out of theirs (1000 ms). The very first opening grows the
// locations out of their dots and plays "time_scan_first_visit".
//
// When the last scan is finished there is no next scan: the game is
// complete, and "time_scan_activated" plays once per opening, on the first
// idle frame that finds it so.
//
// Description keys: "scene_items" (and "scene_items_animations"),
// "scene_items_overlay" (images under "time_scan/images/"), "sound" (music
// and ambient sounds) and the required "visits" = { scan, ... }, each scan
// an array of { name = scene, visit = "imp" | "far" | "cafkid",
// position = { x =, y = } }. Required sets: "scene_select_pr_dot",
// "progress_text" (its first item's text shows the progress), the back
// button "scene_select_pr_buttonbackna" (+ "click", "mo"), the icons
// "scene_select_pr_icon" + "imp", "impfinished", "far", "farfinished",
// "caf", "caffinished", "shadowstandalone", the thumbnail shadow
// "scene_select_pr_thumbsceneshadowstandalone" and a thumbnail
// "scene_select_pr_thumbsceneNN" per listed scene (NN its index in
// "time_scan/scenes.lua"). Malformed descriptions panic.

#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/sequencer.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

class TClock;
class TLuaTable;
class TRandom;

namespace torvik_interactive {

class VisualItemSet;

class TimeScan;
TWindow* TimeScanDynamicCreate();

class TimeScan : public WindowClass<TimeScan, &TimeScanDynamicCreate, EscapeHandler> {
public:
    class LocationDot;
    class TargetLocation;

    static constexpr unsigned FADE_MS = 1000;
    // The longest frame step the hover growth is given, so that a stalled
    // frame does not count as a long one.
    static constexpr unsigned MAX_FRAME_STEP_MS = 1000;
    // The tutorial requester of the scene selection.
    static constexpr unsigned TUTORIAL_REQUESTER = 45;

    TimeScan();
    ~TimeScan() override;

    static constexpr const char* TYPE_NAME = "TimeScan";

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;
    // Leaves for the hub unless a fade runs; handled either way.
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    const std::vector<std::unique_ptr<LocationDot>>& get_dots() const { return dots; }
    // The index of each scan's first dot, then the dot count.
    const std::vector<unsigned>& get_scan_starts() const { return scan_starts; }
    const std::list<std::unique_ptr<TargetLocation>>& get_locations() const { return locations; }
    bool is_fading() const { return fade_out || fade_in; }
    VisualItemManager& get_items() { return items; }

private:
    void initialize_dots();
    // Brings a saved scan index past the last scan back to the last one.
    void clamp_scan_index();
    void add_scan_dot(TLuaTable& entry, TRandom& random);
    void initialize_locations();
    void add_location(TLuaTable& entry, unsigned first_dot);
    void show_progress();
    unsigned scan_count() const { return unsigned(scan_starts.size()) - 1; }

    // One frame's steps.
    void update_fades();
    void show_tutorial();
    bool is_new_scan_available() const;
    void activate_new_scan();
    void fadeout_completed();
    void animate_locations();

    void mouse_position(TPoint point);
    void handle_location_click(TargetLocation& location);
    void back_to_time_machine();
    void leave();

    void draw_dots() const;
    void draw_locations() const;
    // 1 when no fade runs; else how far the locations stand out of their
    // dots.
    float location_presence() const;
    SequencerPtr start_fade() const;

    std::vector<std::unique_ptr<LocationDot>> dots;
    std::vector<unsigned> scan_starts;
    std::list<std::unique_ptr<TargetLocation>> locations;
    std::unique_ptr<TLuaTable> visits;
    VisualItemManager items;
    ItemButtonList buttons;
    unsigned last_frame_time = 0;
    SequencerPtr fade_out;
    SequencerPtr fade_in;
    AmbientSoundManager ambient_sounds;
    VisualItemSet* dot_set = nullptr;
    std::map<str, unsigned> expected_visits;
    TClock* clock = nullptr;
    // Set once "time_scan_activated" has played for a finished last scan,
    // so that it plays once per opening rather than on every frame.
    bool game_completion_announced = false;
};

} // namespace torvik_interactive

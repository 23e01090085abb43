#pragma once
// TimeMachine: the hub of the game, the inside of the time machine. From
// here the player opens the scene selection, the gadget assembly and the
// album (centred dialogs named "time_scan", "gadget_minigame" and "album",
// which come back with quit_to_window("time_machine")), leaves for the main
// menu, and travels to the scene chosen in the scene selection.
//
// The main-loop script opens it (window type "TimeMachine") inside a modal
// window named "time_machine". The hub never opens a scene itself: it sets
// the main-loop target and returns to "main_loop" — "main_menu" for the exit
// button and Escape, "game_screen" at the end of the travel, and
// "time_scan_old" for the developer key Shift+T.
//
// Its description holds three layers of items, all under
// "time_machine/images/" but the HUD's ("hud/images/"):
//   "scene_items_bellow"   drawn first, with the music and ambient sounds
//                          ("sound") timed by them;
//   "scene_items_vortex"   drawn second, read only when the travel starts;
//                          its animations must time the travel through the
//                          one-shot transparency animation of
//                          "time_machine_pr_redbuttonlight";
//   "scene_items_over" and "hud_items"
//                          drawn last: the four buttons
//                          ("time_machine_pr_timescan", "..._gadgets",
//                          "..._album", "..._exit", each with optional
//                          "down" and "over" sets), the gadget light (the
//                          flip-book of "time_machine_pr_gadgets"), the
//                          tooltip frame ("balloon_top", "balloon_middle",
//                          "balloon_bottom") and the tutorial arrow
//                          ("tutorial_cursor").
// Each item table may have its animations in the table of its name followed
// by "_animations". A missing set or table stops the game in Init, naming
// it, rather than when the screen first needs it.
//
// Life of the hub: a new profile first sees the five hub tutorials
// (requesters 48 to 52), one per frame after the previous one closed, with
// the buttons disabled; then the buttons work, show tooltips and open their
// dialogs. A scene selected meanwhile starts the travel on the next frame:
// the vortex plays, a white flash rises over the last tenth of the red
// light's animation, and once both are through the hub hands over. While
// travelling every mouse, key, button and Escape action is ignored.

#include "core/base/vec.h"
#include "src/core/config_readers.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/sequencer.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"

#include <memory>

class TClock;

namespace torvik_interactive {

class BalloonList;
class VisualItemSet;

class TimeMachine;
TWindow* TimeMachineDynamicCreate();

class TimeMachine : public WindowClass<TimeMachine, &TimeMachineDynamicCreate, EscapeHandler> {
public:
    static constexpr const char* TYPE_NAME = "TimeMachine";

    TimeMachine();
    ~TimeMachine() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // Developer keys, with Shift in developer mode only: "T" leaves for
    // "time_scan_old", "P" completes every gadget.
    bool OnKeyDown(char key, unsigned flags) override;
    // Always handled; leaves for the main menu only once the hub has been
    // open for half a second and while it is not travelling.
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    bool is_travelling() const { return travel_sequencer != nullptr; }
    // A negative x: the arrow is hidden.
    TVec2 get_tutorial_arrow_position() const { return tutorial_arrow_position; }
    const BalloonList& get_tooltips() const { return *tooltip_balloons; }
    ItemButtonList& get_buttons() { return buttons; }
    VisualItemManager& get_over_items() { return over_items; }
    const AmbientSoundManager& get_ambient_sounds() const { return ambient_sounds; }

    static constexpr unsigned STARTUP_GUARD_MS = 500;

private:
    // The four buttons: names, sets, sounds, actions and tooltips.
    struct HubButton;
    static const HubButton HUB_BUTTONS[];
    static const HubButton* find_hub_button(const str& name);

    void initialize_items(TWindowStyle& style);
    void initialize_animations(TWindowStyle& style);
    void initialize_buttons();
    void initialize_tooltips();

    // The button actions; nothing while travelling.
    void activate_time_scan();
    void activate_gadget_assembly();
    void activate_album();
    void activate_exit();
    void activate_time_scan_old();
    // What the scene selection and the gadget assembly share: the ambience
    // paused under the dialog, the arrow and tooltips gone, the voice cut.
    void open_sounding_dialog(const char* sound, const char* name, const char* script);
    void leave_for(const str& target);

    // Opens the first hub tutorial the profile has not seen; false when
    // none is left.
    bool spawn_tutorial_requester();
    void show_tooltip();
    void destroy_balloons();
    // The gadget light runs exactly while some gadget can be assembled.
    void configure_from_game_state();
    void complete_all_gadgets();
    // Starts the travel on the first frame with a selected scene, and hands
    // over once it is through.
    void update_travel();
    void initialize_vortex();
    void draw_flash();
    void draw_tutorial_arrow();

    VisualItemManager below_items;
    VisualItemManager vortex_items;
    VisualItemManager over_items;
    ItemButtonList buttons;
    std::unique_ptr<BalloonList> tooltip_balloons;
    VisualItemSet* tutorial_arrow = nullptr;
    TablePtr vortex_table;
    TablePtr vortex_animation_table;
    SequencerPtr travel_sequencer;
    bool flash_complete = false;
    SequencerPtr gadget_light;
    AmbientSoundManager ambient_sounds;
    TVec2 tutorial_arrow_position{-1, 0};
    ItemButton* hovered_button = nullptr;
    SequencerPtr startup_guard;
    TClock* clock = nullptr;
    unsigned start_time = 0;
};

} // namespace torvik_interactive

/*
 * Runs the hub screen, whose picture buttons open dialogs or lead back to the main loop.
 * HUB_BUTTONS drives it: Init makes a button from each row, and hovering finds the row again by
 * name for its tooltip. Init also stores two vortex tables, which initialize_vortex later turns
 * into items when a travel starts. Mouse, key and button handlers ask is_travelling first, so a
 * travel under way is not disturbed by input.
 */
#include "src/menus/time_machine.h"

#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/window_style.h"
#include "src/core/balloon.h"
#include "src/core/callback.h"
#include "src/core/dialogs.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/game_state.h"

namespace torvik_interactive {

namespace {

const char* const IMAGE_DIRECTORY = "time_machine/images/";
const char* const HUD_IMAGE_DIRECTORY = "hud/images/";
const char* const BELOW_ITEMS = "scene_items_bellow";
const char* const VORTEX_ITEMS = "scene_items_vortex";
const char* const VORTEX_ANIMATIONS = "scene_items_vortex_animations";
const char* const OVER_ITEMS = "scene_items_over";
const char* const HUD_ITEMS = "hud_items";
const char* const GADGETS_SET = "time_machine_pr_gadgets";
const char* const TUTORIAL_ARROW_SET = "tutorial_cursor";
const char* const RED_BUTTON_LIGHT_SET = "time_machine_pr_redbuttonlight";

const unsigned TOOLTIP_FONT_SIZE = 15;
// A tooltip stays until the pointer leaves its button.
const unsigned TOOLTIP_DISPLAY_MS = 2097151;
const unsigned TOOLTIP_WIDTH = 175;

} // namespace

// One row describes a button completely; its name is what leads from an ItemButton back to the
// row.
struct TimeMachine::HubButton {
    const char* name;
    const char* set;
    const char* hover_sound;
    void (TimeMachine::*action)();
    TPoint tooltip_point;
    // A key for localize, not the text shown.
    const char* tooltip;
};

// The gadget row names the same set as GADGETS_SET, whose frame animation Init requires as
// gadget_light, so a renamed set must be changed in both places.
const TimeMachine::HubButton TimeMachine::HUB_BUTTONS[] = {
    {"time_scan", "time_machine_pr_timescan", "time_machine_mouse_over_timescan", &TimeMachine::activate_time_scan,
     TPoint(593, 542), "tooltip_time_scan"},
    {"gadget_assembly", "time_machine_pr_gadgets", "time_machine_mouse_over_gadgets",
     &TimeMachine::activate_gadget_assembly, TPoint(313, 280), "tooltip_gadgets"},
    {"album", "time_machine_pr_album", "time_machine_mouse_over_generic", &TimeMachine::activate_album,
     TPoint(247, 558), "tooltip_album"},
    {"exit", "time_machine_pr_exit", "time_machine_mouse_over_generic", &TimeMachine::activate_exit,
     TPoint(100, 195), "tooltip_exit"},
};

const TimeMachine::HubButton* TimeMachine::find_hub_button(const str& name)
{
    for (const HubButton& button : HUB_BUTTONS)
        if (name == button.name)
            return &button;
    // Callers must expect null for a name outside the table; show_tooltip then shows nothing.
    return nullptr;
}

TWindow* TimeMachineDynamicCreate()
{
    return new TimeMachine();
}

TimeMachine::TimeMachine() = default;

TimeMachine::~TimeMachine() = default;

// --- Init ---

void TimeMachine::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    clock = get_required_clock(this, "The time machine");
    require_game_state("The time machine");
    FindParentModal()->SetDefaultFocus(this);
    // Taken once and shared by the three animation tables, so that they run in step.
    start_time = clock->GetTime();

    // Everything after this looks up sets by name or hands the item managers on, so the items come
    // first.
    initialize_items(style);
    ambient_sounds.set_item_manger(&below_items);
    initialize_standard_sound_environment(style, "sound", ambient_sounds);
    initialize_animations(style);
    initialize_buttons();
    initialize_tooltips();

    tutorial_arrow = over_items.get_set(TUTORIAL_ARROW_SET, true);
    conditional_panic(!tutorial_arrow, "Set '%s' was not found", TUTORIAL_ARROW_SET);
    tutorial_arrow->set_enabled(false);

    // Without its flip-book the light would be read every frame and fail
    // there; the description is at fault, so say so at once.
    gadget_light = over_items.get_set(GADGETS_SET)->get_animation_sequencer();
    conditional_panic(!gadget_light, "Set '%s' has no frame animation", GADGETS_SET);
    // Reads gadget_light, so it has to follow the check above.
    configure_from_game_state();

    // vortex_items is still empty here; initialize_vortex fills it later without setting the
    // particle clock again.
    for (VisualItemManager* items : {&below_items, &vortex_items, &over_items})
        items->set_particle_clock(*clock);
    start_screen_frames(this);
}

void TimeMachine::initialize_items(TWindowStyle& style)
{
    below_items.initialize_items(style, BELOW_ITEMS, IMAGE_DIRECTORY);
    // The travel reads these much later: a description without them must
    // fail while it is being read, not in the middle of the game.
    vortex_table.reset(style.GetTable(VORTEX_ITEMS));
    conditional_panic(!vortex_table, "Required subtable '%s' not found", VORTEX_ITEMS);
    vortex_animation_table.reset(style.GetTable(VORTEX_ANIMATIONS));
    conditional_panic(!vortex_animation_table, "Required subtable '%s' not found", VORTEX_ANIMATIONS);
    // Scene and HUD items share one manager, so the buttons, the balloon frame and the tutorial
    // arrow are found in over_items whichever table holds them.
    over_items.initialize_items(style, OVER_ITEMS, IMAGE_DIRECTORY);
    over_items.initialize_items(style, HUD_ITEMS, HUD_IMAGE_DIRECTORY);
}

void TimeMachine::initialize_vortex()
{
    vortex_items.add_items(*vortex_table, IMAGE_DIRECTORY);
    // Timed from now and not from start_time, so the vortex animations begin with the travel
    // however long the hub has been open.
    vortex_items.initialize_animations(*vortex_animation_table, *clock, clock->GetTime(), &ambient_sounds);
    VisualItemSet* light = vortex_items.get_set(RED_BUTTON_LIGHT_SET, true);
    conditional_panic(!light, "time_machine_pr_redbuttonlight set not found");
    KeyedAnimation* fade = light->get_transparency_animation();
    conditional_panic(!fade, "time_machine_pr_redbuttonlight does not have transparency animation");
    // The fade of the red button's light serves as the clock of the whole travel, which is why a
    // set without a transparency animation is refused.
    travel_sequencer = fade->get_sequencer();
    travel_sequencer->restart();
    // Brings the new items to the restarted time before they are first drawn.
    vortex_items.update_time();
    for (ItemButton& button : buttons.get_buttons())
        button.set_enabled(false);
}

void TimeMachine::initialize_animations(TWindowStyle& style)
{
    below_items.initialize_item_animations(style, BELOW_ITEMS, *clock, start_time, &ambient_sounds);
    over_items.initialize_item_animations(style, OVER_ITEMS, *clock, start_time, &ambient_sounds);
    over_items.initialize_item_animations(style, HUD_ITEMS, *clock, start_time, &ambient_sounds);
}

void TimeMachine::initialize_buttons()
{
    // Each callback holds this window and the row's member function, so one loop serves the
    // differing actions.
    for (const HubButton& button : HUB_BUTTONS)
        buttons.add_button(button.name, true, over_items, button.set, button.hover_sound,
                           create_callback(this, button.action), false);
    for (ItemButton& button : buttons.get_buttons())
        button.set_enabled(false);
}

void TimeMachine::initialize_tooltips()
{
    const Image* frame[3];
    const char* const sets[3] = {"balloon_top", "balloon_middle", "balloon_bottom"};
    // The three balloon sets only supply the frame's images. They are switched off so that the
    // bare parts do not show on the hub.
    for (unsigned i = 0; i < 3; ++i) {
        VisualItemSet* set = over_items.get_set(sets[i]);
        frame[i] = VisualItemSet::get_required_active_image(set);
        set->set_enabled(false);
    }
    // In the game's balloon font and colour, as the scenes' requesters.
    tooltip_balloons = std::make_unique<BalloonList>(frame[0], frame[1], frame[2], BALLOON_FONT_NAME,
                                                     TOOLTIP_FONT_SIZE, TOOLTIP_DISPLAY_MS, 0, *clock,
                                                     BALLON_FONT_COLOR, TOOLTIP_WIDTH);
}

// --- Input ---

bool TimeMachine::OnMouseDown(const TPoint& point)
{
    if (!is_travelling())
        buttons.mouse_down(point);
    return true;
}

bool TimeMachine::OnMouseUp(const TPoint&)
{
    if (!is_travelling())
        buttons.mouse_up();
    return true;
}

bool TimeMachine::OnMouseMove(const TPoint& point)
{
    // The hovered button is left as it was during a travel, so no tooltip or hover sound starts.
    if (is_travelling())
        return true;
    buttons.mouse_moved(point);
    ItemButton* under = nullptr;
    for (ItemButton& button : buttons.get_buttons())
        if (button.is_on(point)) {
            under = &button;
            break;
        }
    // Moves within the same button, or across empty space, end here; the tooltip and its sound
    // thus come once per entry and not with each pointer move.
    if (under == hovered_button)
        return true;
    hovered_button = under;
    // The old balloon has to go first, because show_tooltip does nothing while one exists. Moving
    // straight from the album to the exit replaces the tooltip; moving onto empty space just
    // removes it.
    destroy_balloons();
    show_tooltip();
    return true;
}

bool TimeMachine::OnKeyDown(char key, unsigned flags)
{
    // Both shortcuts below need Shift and developer mode.
    if (is_travelling() || !(flags & TEvent::kFlagShift) || !TPlatform::IsEnabled(TPlatform::kCheatMode))
        return true;
    if (key == 'T')
        activate_time_scan_old();
    else if (key == 'P')
        complete_all_gadgets();
    return true;
}

bool TimeMachine::escape_pressed(TEvent::EKeyFlags)
{
    // Escape is ignored while there is no startup_guard or it is still running.
    if (!is_travelling() && startup_guard && !startup_guard->is_running()) {
        kill_requester_voice();
        leave_for(MAIN_LOOP_TARGET_MAIN_MENU);
    }
    return true;
}

// --- Button actions ---

void TimeMachine::activate_time_scan()
{
    open_sounding_dialog("time_scan_open_sound", "time_scan", "time_scan/show_time_scan.lua");
}

void TimeMachine::activate_gadget_assembly()
{
    open_sounding_dialog("gadgets_open_sound", "gadget_minigame", "minigames/gadgets/show_gadgets_assembly.lua");
}

void TimeMachine::open_sounding_dialog(const char* sound, const char* name, const char* script)
{
    if (is_travelling())
        return;
    ambient_sounds.suspend(true);
    tutorial_arrow_position = TVec2(-1, 0);
    // A tooltip lasts 2097151 ms, about 35 minutes, so it would otherwise remain under the dialog.
    destroy_balloons();
    play_sound(sound);
    kill_requester_voice();
    display_centered_dialog(this, name, script, "", "");
}

void TimeMachine::activate_album()
{
    if (is_travelling())
        return;
    tutorial_arrow_position = TVec2(-1, 0);
    kill_requester_voice();
    destroy_balloons();
    // Unlike open_sounding_dialog, this plays no opening sound and leaves the ambient sounds
    // running.
    display_centered_dialog(this, "album", "album/show_album.lua", "", "");
}

void TimeMachine::activate_exit()
{
    if (is_travelling())
        return;
    play_sound("button_click_alt");
    kill_requester_voice();
    tutorial_arrow_position = TVec2(-1, 0);
    destroy_balloons();
    leave_for(MAIN_LOOP_TARGET_MAIN_MENU);
}

void TimeMachine::activate_time_scan_old()
{
    // No travel test is needed here, since OnKeyDown has already made it.
    destroy_balloons();
    kill_requester_voice();
    leave_for(MAIN_LOOP_TARGET_TIME_SCAN_OLD);
}

void TimeMachine::leave_for(const str& target)
{
    // The target is set before the quit, so it is in place when the main loop's window takes over
    // again.
    set_main_loop_target_mode(target);
    quit_to_window(MAIN_LOOP_WINDOW);
}

// --- Tooltips ---

void TimeMachine::show_tooltip()
{
    // Refuses when a balloon is already up or the pointer is over no button, so at most one
    // tooltip is added per hover.
    if (!tooltip_balloons->get_balloons().empty() || !hovered_button)
        return;
    const HubButton* button = find_hub_button(hovered_button->get_name());
    if (!button)
        return;
    play_sound("tooltip_activated");
    tooltip_balloons->add_ballon(button->tooltip_point, localize(button->tooltip));
}

void TimeMachine::destroy_balloons()
{
    tooltip_balloons->destroy_balloons();
}

// --- Game state ---

void TimeMachine::configure_from_game_state()
{
    bool ready = game().is_any_gadget_prepared_for_completion();
    bool running = !gadget_light->is_paused();
    // An unchanged state returns early; otherwise a repeated call would throw the blinking light
    // back to its first frame.
    if (running == ready)
        return;
    // Restarting comes before pausing, so a light that goes out is rewound and held at its start
    // instead of stopping at a random frame.
    gadget_light->restart();
    if (!ready)
        gadget_light->pause();
    redraw();
}

void TimeMachine::complete_all_gadgets()
{
    for (unsigned g = 0; g < GADGET_COUNT; ++g)
        game().complete_gadget(Gadgets(g));
    // Called once after the loop, so the light is judged on the final state of the gadgets.
    configure_from_game_state();
}

} // namespace torvik_interactive

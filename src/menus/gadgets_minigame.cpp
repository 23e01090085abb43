/*
 * Runs a drag-and-place assembly screen for several gadgets, one shown at a time. What has been
 * found and placed lives in the game state; the window itself holds only the shown gadget, the
 * carried part and a scroll offset for each view. Input handlers change one of these and then call
 * update(), which works out anew which images are enabled and where the side-bar rows stand, so a
 * change without update() leaves the old layout on screen. Placing the last part starts a fade
 * whose sequencer also blocks input until the completion requester has been displayed.
 */
#include "src/menus/gadgets_minigame.h"

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/task/clock.h"
#include "core/window/modal_window.h"
#include "core/window/window_style.h"
#include "src/core/callback.h"
#include "src/core/dialogs.h"
#include "src/core/draw_helpers.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/game_state.h"

#include <algorithm>
#include <cstring>

namespace torvik_interactive {

struct GadgetsMinigame::ViewDescription {
    Gadgets gadget;
    // Its name in the gadget list.
    const char* list_name;
    // Follows COMMON_PREFIX in the set names, so "hb" gathers the small sets that begin with
    // "gadgets_pr_hb".
    const char* part_key;
    const char* background;
    // Also the text key of the completion requester, with "_completed".
    const char* caption;
    const char* shadow_prefix;
};

const TRect GadgetsMinigame::ACTION_AREA(22, 131, 419, 496);
const TRect GadgetsMinigame::BAR_RECTANGLE(550, 74, 563, 469);

namespace {

const char* const IMAGE_DIRECTORY = "minigames/gadgets/images/";
const char* const HUB_WINDOW = "time_machine";
const char* const COMMON_PREFIX = "gadgets_pr_";
const char* const SMALL_SUFFIX = "small";
const char* const BIG_SUFFIX = "big";

// Rows must stand in the order of the Gadgets values: views[g] is filled from row g, and
// shown_view() indexes views by the gadget itself.
const GadgetsMinigame::ViewDescription VIEWS[GADGET_COUNT] = {
    {GADGET_HEART_BEAT, "heart_beat", "hb", "gadgets_pr_bgheartbeat", "gadget_heart_beat", "gadgets_pr_hbshadowcompleted"},
    {GADGET_HEAT_SENSOR, "heat_sensor", "hs", "gadgets_pr_bgheatsensor", "gadget_heat_sensor", "gadgets_pr_hsshadowcompleted"},
    // "tracing" as the art has always been named.
    {GADGET_TRACKING_DEVICE, "tracking_device", "td", "gadgets_pr_bgtracingdevice", "gadget_tracking_device",
     "gadgets_pr_tdshadowcompleted"},
};

// The top of the side bar; its rows follow each other ROW_PITCH apart.
const float TOP_SLOT_Y = 60;
const TColor AVAILABLE_TINT(1, 1, 1, 1);
const TColor UNAVAILABLE_TINT(0, 0, 0, 1);
const TColor SIDEBAR_COLOR(0.5568f, 0.5686f, 0.6745f, 1);
// The carried part stays this far inside the window's edges.
const int CARRIED_PART_MARGIN = 10;

} // namespace

// --- A part ---

GadgetsMinigame::GadgetPart::GadgetPart(VisualItemManager& items, const str& base)
    : base_name(base)
{
    // Fills in the gadget, the part number and the starting quarter turns from the base name; the
    // state queries below depend on the first two.
    game().resolve_gadget_part_for_assembly(gadget, part, start_rotation, base_name);
    small_set = items.get_set(str(COMMON_PREFIX) + base_name + SMALL_SUFFIX);
    big_set = items.get_set(str(COMMON_PREFIX) + base_name + BIG_SUFFIX);
    const float y = VisualItemSet::get_required_active_image(small_set)->get_center_position().y;
    // The slot is the row the art was drawn in, counted from the top of the bar. A centre at y
    // 277.5 gives (277.5 - 60) / 87 = 2.5, cut to slot 2. A centre at or above the top gives 0,
    // which also keeps a negative value out of the unsigned conversion.
    slot = y > TOP_SLOT_Y ? unsigned((y - TOP_SLOT_Y) / ROW_PITCH) : 0;
}

bool GadgetsMinigame::GadgetPart::is_available() const
{
    return game().has_gadget_part(gadget, part);
}

bool GadgetsMinigame::GadgetPart::is_placed() const
{
    return is_available() && game().is_gadget_part_placed(gadget, part);
}

bool GadgetsMinigame::GadgetPart::is_on(TPoint point) const
{
    // The availability check is what keeps the black shapes from being picked up, as their small
    // sets are enabled too.
    return is_available() && small_set->is_on_item(point, 0);
}

Image* GadgetsMinigame::GadgetPart::get_big_image() const
{
    return VisualItemSet::get_required_active_image(big_set);
}

// The result is how far the next part's row moves on. A placed part gives 0, so those after it
// close up; a carried part gives 1, so its row stays empty and the others do not shift under the
// pointer.
unsigned GadgetsMinigame::GadgetPart::update(Gadgets shown, int row, bool carried)
{
    if (gadget != shown) {
        small_set->set_enabled(false);
        big_set->set_enabled(false);
        return 0;
    }
    if (is_placed()) {
        small_set->set_enabled(false);
        big_set->set_enabled(true);
        return 0;
    }
    big_set->set_enabled(false);
    // Rows scrolled away above the bar count as negative.
    if (carried || row < 0 || row >= int(SIDEBAR_ROWS)) {
        small_set->set_enabled(false);
        return 1;
    }
    // The offset is relative to where the art was drawn: a part drawn in slot 3 and due in row 1
    // moves by (1 - 3) * 87 = -174 pixels. The slot is cast to int so that the difference can be
    // negative.
    small_set->set_relative_position(TVec2(0, float((row - int(slot)) * ROW_PITCH)));
    small_set->set_enabled(true);
    small_set->set_tint_color(is_available() ? AVAILABLE_TINT : UNAVAILABLE_TINT);
    return 1;
}

bool GadgetsMinigame::GadgetPart::place(TPoint point, unsigned rotation)
{
    // Rotation 0 is upright; a part in another quarter turn is refused however near it is.
    if (rotation != 0)
        return false;
    // Measured from the pointer to the centre of the big image. The limit itself still counts: 30
    // across and 40 down is exactly 50 and is placed.
    if ((to_vec2(point) - get_big_image()->get_center_position()).Length() > PLACING_DISTANCE)
        return false;
    game().gadget_part_placed(gadget, part);
    return true;
}

void GadgetsMinigame::GadgetPart::forced_place()
{
    // A part counts as placed only if it is also found, so it is obtained first. Both steps are
    // skipped when already done.
    if (!game().has_gadget_part(gadget, part))
        game().gadget_part_obtained(gadget, part);
    if (!game().is_gadget_part_placed(gadget, part))
        game().gadget_part_placed(gadget, part);
}

// --- A gadget's view ---

void GadgetsMinigame::GadgetInfo::initialize(const ViewDescription& view, VisualItemManager& items)
{
    gadget = view.gadget;
    list_name = view.list_name;
    scroll_offset = 0;
    items.gather_sets_with_prefix(completed_shadows, view.shadow_prefix);
    background = items.get_set(view.background);
    caption = items.get_set(view.caption);
    completed_text = localize(str(view.caption) + "_completed");

    std::list<VisualItemSet*> small_sets;
    const str prefix = str(COMMON_PREFIX) + view.part_key;
    items.gather_sets_with_prefix_and_suffix(small_sets, prefix.c_str(), SMALL_SUFFIX);
    parts.reserve(small_sets.size());
    const size_t common = strlen(COMMON_PREFIX);
    for (VisualItemSet* set : small_sets) {
        const str& name = set->get_name();
        // Cuts off the common prefix and the suffix: "gadgets_pr_hb1small" has 19 characters, so
        // 19 - 11 - 5 = 3 remain and the base is "hb1". GadgetPart puts the pieces back to find
        // its two sets.
        str base = name.substr(unsigned(common), int(name.length() - common - strlen(SMALL_SUFFIX)));
        parts.emplace_back(items, base);
    }
}

void GadgetsMinigame::GadgetInfo::check_parts() const
{
    // Without a listed part the gadget would count as complete once the
    // others are placed; without any the opening view divides by nothing.
    const std::vector<GameState::GadgetPartInfo>& listed = game().get_gadget_parts(gadget);
    conditional_panic(listed.empty(), "The gadget list gives no parts for '%s'", list_name);
    for (const GameState::GadgetPartInfo& info : listed) {
        bool present = false;
        // The gadget is compared as well as the number, because part numbers alone do not tell one
        // gadget's parts from another's.
        for (const GadgetPart& part : parts)
            present = present || (part.get_gadget() == gadget && part.get_part() == info.part_index);
        conditional_panic(!present, "Gadget part '%s' has no set '%s%s%s' in the gadget assembly",
                          info.assembly_base_name.c_str(), COMMON_PREFIX, info.assembly_base_name.c_str(),
                          SMALL_SUFFIX);
    }
}

void GadgetsMinigame::GadgetInfo::update(Gadgets shown, const GadgetPart* carried)
{
    const bool is_shown = shown == gadget;
    set_enabled(completed_shadows, is_shown && is_every_part_placed());
    background->set_enabled(is_shown);
    caption->set_enabled(is_shown);
    // Starting below zero scrolls the list: with an offset of 2 the first two unplaced parts get
    // rows -2 and -1 and are hidden, and the third gets row 0.
    int row = -scroll_offset;
    for (GadgetPart& part : parts)
        row += int(part.update(shown, row, &part == carried));
}

GadgetsMinigame::GadgetPart* GadgetsMinigame::GadgetInfo::find_selection(TPoint point)
{
    for (GadgetPart& part : parts)
        if (part.is_on(point))
            return &part;
    return nullptr;
}

unsigned GadgetsMinigame::GadgetInfo::visible_part_count() const
{
    unsigned count = 0;
    // Parts not found yet are counted too, so a gadget cannot be complete while one of its parts
    // is still missing.
    for (const GadgetPart& part : parts)
        count += part.is_placed() ? 0 : 1;
    return count;
}

bool GadgetsMinigame::GadgetInfo::is_every_part_placed() const
{
    return visible_part_count() == 0;
}

float GadgetsMinigame::GadgetInfo::completion_ratio() const
{
    // Placed parts are found parts as well, so placing one does not change the ratio.
    unsigned found = 0;
    for (const GadgetPart& part : parts)
        found += part.is_available() ? 1 : 0;
    return parts.empty() ? 0.0f : float(found) / float(parts.size());
}

void GadgetsMinigame::GadgetInfo::validate_offset()
{
    // The last allowed offset fills the bar's bottom row: with 7 unplaced parts it is 7 - 5 = 2,
    // so 3 becomes 2. With five or fewer, or after scrolling up from 0 to -1, the offset returns
    // to 0.
    const int count = int(visible_part_count());
    if (scroll_offset >= 0 && count > int(SIDEBAR_ROWS))
        scroll_offset = std::min(scroll_offset, count - int(SIDEBAR_ROWS));
    else
        scroll_offset = 0;
}

void GadgetsMinigame::GadgetInfo::fade_in_shadows(SequencerPtr sequencer)
{
    // The shadows share one sequencer, the same one the window waits for, so they fade together
    // and the requester follows the end of the fade.
    for (VisualItemSet* shadow : completed_shadows) {
        shadow->set_enabled(true);
        shadow->set_transparency_animation(create_fadein_animation(sequencer));
        shadow->update_time();
    }
}

// --- The window ---

TWindow* GadgetsMinigameDynamicCreate()
{
    return new GadgetsMinigame();
}

GadgetsMinigame::GadgetsMinigame() = default;

void GadgetsMinigame::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    clock = get_required_clock(this, "The gadget assembly");
    require_game_state("The gadget assembly");
    FindParentModal()->SetDefaultFocus(this);
    start_time = clock->GetTime();

    items.initialize_items(style, "scene_items", IMAGE_DIRECTORY);
    items.initialize_items(style, "overlay_items", IMAGE_DIRECTORY);
    // The music list is saved before this screen sets up its own sounds; leave() pops it, so the
    // two must stay paired.
    if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
        sounds->push_music_list();
    ambient_sounds.set_item_manger(&items);
    initialize_standard_sound_environment(style, "sound", ambient_sounds);
    items.initialize_item_animations(style, "scene_items", *clock, start_time, nullptr);

    // Buttons and views look up their sets in items, so the items are loaded by now. The opening
    // gadget is chosen from the views' parts, and update() then lays out that choice.
    initialize_buttons();
    initialize_views();
    choose_opening_gadget();

    update();
    items.set_particle_clock(*clock);
    start_screen_frames(this);
    clock->Start();
}

void GadgetsMinigame::initialize_buttons()
{
    struct Button {
        const char* name;
        const char* set;
        void (GadgetsMinigame::*action)();
    };
    static const Button BUTTONS[] = {
        {"back", "gadgets_pr_back", &GadgetsMinigame::back_button},
        {"previous_gadget", "gadgets_pr_previous", &GadgetsMinigame::previous_gadget},
        {"next_gadget", "gadgets_pr_next", &GadgetsMinigame::next_gadget},
        {"scroll_up", "gadgets_pr_up", &GadgetsMinigame::scroll_up},
        {"scroll_down", "gadgets_pr_down", &GadgetsMinigame::scroll_down},
    };
    for (const Button& button : BUTTONS)
        buttons.add_button(button.name, true, items, button.set, str(), create_callback(this, button.action), true);
}

void GadgetsMinigame::initialize_views()
{
    for (unsigned g = 0; g < GADGET_COUNT; ++g)
        views[g].initialize(VIEWS[g], items);
    for (const GadgetInfo& view : views)
        view.check_parts();
}

void GadgetsMinigame::choose_opening_gadget()
{
    shown_gadget = GADGET_HEART_BEAT;
    // Starting below zero lets a gadget with no part found still be chosen. Only a higher ratio
    // replaces the best, so on a tie the earlier gadget stays: 0.5, 0.75 and 0.75 open the second.
    // If all are complete, the heart beat is shown.
    float best = -1;
    for (const GadgetInfo& view : views) {
        // Skipped because a finished gadget has a ratio of 1 and would otherwise win over the
        // unfinished ones.
        if (game().is_gadget_complete(view.get_gadget()))
            continue;
        const float ratio = view.completion_ratio();
        if (ratio > best) {
            best = ratio;
            shown_gadget = view.get_gadget();
        }
    }
}

// --- The frame ---

bool GadgetsMinigame::OnTaskAnimate()
{
    kill_requester_voice();
    redraw();
    items.update_time();
    // While the sequencer exists is_completing() holds input back, and the tutorial waits as well.
    // It is reset only after the requester has been displayed, which also keeps the requester from
    // coming up again on the next frame.
    if (completion_sequencer) {
        if (completion_sequencer->is_complete()) {
            display_requester(this, shown_view().get_completed_text(), false, false, "requester_title");
            completion_sequencer.reset();
        }
        return true;
    }
    show_tutorial();
    return true;
}

void GadgetsMinigame::show_tutorial()
{
    // Asked on every frame. Until some part is found the tutorial is left unshown, not used up, so
    // it can still appear on a later visit.
    if (!game().is_requester_enabled(TUTORIAL_REQUESTER) || !game().is_any_gadget_part_found())
        return;
    start_requester_voice("tutorial_assembly_screen");
    display_requester(this, localize("tutorial_assembly_screen"), false, true, "tutorial_requester_title");
    game().requester_shown(TUTORIAL_REQUESTER);
}

void GadgetsMinigame::update()
{
    // Hidden views are updated too, since that is what disables their images after a switch.
    for (GadgetInfo& view : views)
        view.update(shown_gadget, carried_part.get());
    redraw();
}

void GadgetsMinigame::Draw()
{
    items.update_time();
    TRenderer* renderer = TRenderer::GetInstance();
    TBegin2d scope;
    renderer->SetFilteringMode(TRenderer::kFilterLinear);
    renderer->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    items.draw(1);
    draw_slider();
    draw_carried_part();
    items.draw(2);
    scope.Done();
}

void GadgetsMinigame::draw_slider()
{
    GadgetInfo& view = shown_view();
    const unsigned count = view.visible_part_count();
    const float offset = float(view.get_scroll_offset());
    float from = 0, to = 1;
    // The indicator spans the visible rows, measured in steps between rows. With 9 unplaced parts
    // and an offset of 2 it runs from 2/8 to 6/8 of the bar; at the last offset, 4, it ends at
    // 8/8. With one part or none the whole bar is filled and the division by count - 1 is avoided.
    if (count > 1) {
        from = offset / float(count - 1);
        to = float(count) > offset + 4 ? (offset + 4) / float(count - 1) : 1.0f;
    }
    auto y = [](float value) { return remap(value, 0.0f, 1.0f, BAR_RECTANGLE.top, BAR_RECTANGLE.bottom); };
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(nullptr);
    fill_rectangle(renderer, TRect(BAR_RECTANGLE.left, y(from), BAR_RECTANGLE.right, y(to)), SIDEBAR_COLOR);
}

void GadgetsMinigame::draw_carried_part()
{
    if (!carried_part)
        return;
    TRenderer* renderer = TRenderer::GetInstance();
    // Clipping rectangles are in screen coordinates.
    TRect window;
    GetWindowRect(&window);
    TRect inside(window.left + CARRIED_PART_MARGIN, window.top + CARRIED_PART_MARGIN,
                 window.right - CARRIED_PART_MARGIN, window.bottom - CARRIED_PART_MARGIN);
    TRect clip = clip_rectangle(renderer, inside);
    // An empty rectangle has nothing to draw. Returning before the push keeps each push matched by
    // its pop.
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return;
    renderer->PushClippingRectangle(
        TURect(unsigned(clip.left), unsigned(clip.top), unsigned(clip.right), unsigned(clip.bottom)));
    carried_part.draw(carried_part->get_big_image());
    renderer->PopClippingRectangle();
}

// --- Input ---

bool GadgetsMinigame::OnMouseDown(const TPoint& point)
{
    // The position is passed on even while a completion blocks the click, so the held item does
    // not fall behind the pointer.
    carried_part.move_to(point);
    if (is_completing())
        return true;
    // With a part in hand the buttons do not get the press: a press on one counts as a click
    // outside the assembly area.
    if (carried_part) {
        mouse_down_with_selected_part(point);
        return true;
    }
    if (!buttons.mouse_down(point))
        take_part_at(point);
    return true;
}

bool GadgetsMinigame::take_part_at(TPoint point)
{
    GadgetPart* part = shown_view().find_selection(point);
    if (!part)
        return false;
    select_part(part);
    play_sound("gadget_piece_taken");
    return true;
}

void GadgetsMinigame::mouse_down_with_selected_part(TPoint point)
{
    if (!ACTION_AREA.Contains(point)) {
        if (!take_part_at(point))
            drop_part();
        return;
    }
    // A refused part stays in hand, so the player can turn it or try again.
    if (!carried_part->place(point, carried_part.get_rotation()))
        return;
    // The part is already recorded as placed, so dropping it lays it out in the assembly and not
    // back in the bar. The unplaced count has shrunk, so the offset is checked again: going from 7
    // parts to 6 lowers an offset of 2 to 1, and the second update() shows that.
    drop_part();
    shown_view().validate_offset();
    update();
    play_sound("gadget_piece_placed");
    check_completion();
}

bool GadgetsMinigame::OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event)
{
    if (event == TURN_BUTTON && !is_completing()) {
        carried_part.move_to(point);
        rotate_selection();
    }
    return true;
}

bool GadgetsMinigame::OnMouseUp(const TPoint& point)
{
    carried_part.move_to(point);
    buttons.mouse_up();
    return true;
}

bool GadgetsMinigame::OnMouseMove(const TPoint& point)
{
    carried_part.move_to(point);
    buttons.mouse_moved(point);
    return true;
}

bool GadgetsMinigame::OnKeyDown(char key, unsigned flags)
{
    if (is_completing())
        return true;
    if (key == TURN_KEY)
        rotate_selection();
    else if (key == 'P' && (flags & TEvent::kFlagShift) && TPlatform::IsEnabled(TPlatform::kCheatMode))
        complete_shown_gadget();
    return true;
}

bool GadgetsMinigame::escape_pressed(TEvent::EKeyFlags)
{
    if (is_completing())
        return true;
    // With a part in hand the first Escape only puts it back; a second one leaves.
    if (carried_part)
        drop_part();
    else
        leave();
    return true;
}

void GadgetsMinigame::rotate_selection()
{
    if (carried_part.turn())
        play_sound("gadget_piece_rotated");
}

void GadgetsMinigame::select_part(GadgetPart* part)
{
    // The carried part changes only in this method. Null with nothing in hand also returns here,
    // so drop_part() can be called at any time without a new layout.
    if (part == carried_part.get())
        return;
    // Taking another part replaces the one in hand, and update() returns the old one to its row.
    // Each taking begins at the part's starting rotation, so earlier turns are lost.
    if (part)
        carried_part.take(*part, part->get_start_rotation());
    else
        carried_part.drop();
    update();
}

void GadgetsMinigame::select_gadget(Gadgets gadget)
{
    if (gadget == shown_gadget)
        return;
    // The carried part belongs to the gadget being left; kept in hand, it could be placed while
    // another gadget is shown. Each view keeps its own scroll offset, so coming back finds the
    // list where it was.
    drop_part();
    shown_gadget = gadget;
    update();
}

// --- Completion ---

void GadgetsMinigame::check_completion()
{
    if (!shown_view().is_every_part_placed())
        return;
    game().gadget_completed(shown_gadget);
    update();
    // From here is_completing() is true, so clicks, turns, keys and Escape do nothing until
    // OnTaskAnimate() resets the sequencer.
    completion_sequencer = BasicSequencer::create(COMPLETION_FADE_MS, 0, *clock, true);
    shown_view().fade_in_shadows(completion_sequencer);
    play_sound("gadget_complete");
}

void GadgetsMinigame::complete_shown_gadget()
{
    // Put back first, so that no part is still in hand when it is marked as placed. On a gadget
    // already complete nothing is placed again, but the completion fade and requester still run.
    drop_part();
    for (GadgetPart& part : shown_view().get_parts())
        part.forced_place();
    shown_view().validate_offset();
    update();
    check_completion();
}

// --- The buttons ---

void GadgetsMinigame::back_button()
{
    play_sound("button_click_alt");
    drop_part();
    leave();
}

void GadgetsMinigame::leave()
{
    if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
        sounds->pop_music_list();
    quit_to_window(HUB_WINDOW);
}

void GadgetsMinigame::previous_gadget()
{
    play_sound("button_click");
    // Adding GADGET_COUNT - 1 steps back without going below zero: with three gadgets, 0 becomes 2
    // % 3 = 2.
    select_gadget(Gadgets((shown_gadget + GADGET_COUNT - 1) % GADGET_COUNT));
}

void GadgetsMinigame::next_gadget()
{
    play_sound("button_click");
    select_gadget(Gadgets((shown_gadget + 1) % GADGET_COUNT));
}

void GadgetsMinigame::scroll_up()
{
    scroll_by(-1);
}

void GadgetsMinigame::scroll_down()
{
    scroll_by(1);
}

void GadgetsMinigame::scroll_by(int rows)
{
    play_sound("button_click");
    drop_part();
    GadgetInfo& view = shown_view();
    // The offset may be one row out of range for a moment; validate_offset() brings it back before
    // update() uses it. At either end of the list a click therefore still sounds and drops the
    // part, but the rows stay.
    view.set_scroll_offset(view.get_scroll_offset() + rows);
    view.validate_offset();
    update();
}

} // namespace torvik_interactive

// The HUD by visit: which of its sets show (each set names the HUD modes it
// belongs to), the gadget buttons, the hint controls' pictures, the mission
// hint line and the mission dialog, and the menu button that leaves the
// scene.

#include "src/screens/scene_items.h"

#include "src/core/dialogs.h"
#include "src/core/main_loop.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"

#include <cctype>
#include <cstring>

namespace torvik_interactive {

namespace {

// HUD modes: a digit each.
const unsigned HUD_MODE_IMP = 0;
const unsigned HUD_MODE_FAR = 1;
const unsigned HUD_MODE_CLEAN_AND_FIX = 2;
const unsigned HUD_MODE_CHILD_RESCUE = 3;
const unsigned HUD_MODE_SEPARATE_CLEAN_AND_FIX = 9;

// The gadget buttons, by Gadgets.
const char* const GADGET_BUTTONS[GADGET_COUNT] = {"hbgadget", "hsgadget", "tdgadget"};

const char* const MISSION_DIALOG = "mission_info";
const char* const MISSION_SCRIPT = "scripts/mission_info.lua";

const TColor WHITE(1, 1, 1, 1);

bool same_colour(const TColor& a, const TColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// "hud", one or more digits, "_": the digits are the modes the set belongs
// to. Null for a name of another form.
const char* hud_mode_digits(const char* name, size_t& count)
{
    if (strncmp(name, "hud", 3) != 0)
        return nullptr;
    const char* digits = name + 3;
    count = 0;
    while (isdigit(static_cast<unsigned char>(digits[count])))
        ++count;
    return count && digits[count] == '_' ? digits : nullptr;
}

// Shows exactly the HUD sets of the mode among those named for modes;
// other sets are left as they are.
void configure_hud_items(VisualItemManager& items, unsigned mode)
{
    char digit = char('0' + mode);
    for (auto& entry : items.get_sets()) {
        size_t count;
        const char* digits = hud_mode_digits(entry.first.c_str(), count);
        if (digits)
            entry.second->set_enabled(memchr(digits, digit, count) != nullptr);
    }
}

} // namespace

void StandardScreen::configure_hud()
{
    unsigned mode = HUD_MODE_IMP;
    switch (visit_type) {
    case VISIT_IMP:
        mode = HUD_MODE_IMP;
        break;
    case VISIT_FAR:
        mode = HUD_MODE_FAR;
        break;
    case VISIT_CAF_KID:
        // The rescue's HUD waits until the player has been told that clean
        // and fix is done.
        if (!is_caf_completed() || is_requester_pending(CLEAN_AND_FIX_COMPLETED))
            mode = caf_has_separate_screen() ? HUD_MODE_SEPARATE_CLEAN_AND_FIX : HUD_MODE_CLEAN_AND_FIX;
        else
            mode = HUD_MODE_CHILD_RESCUE;
        break;
    }
    configure_hud_items(hud_items, mode);
    GameState* game = GameState::get_instance();
    for (unsigned gadget = 0; gadget < GADGET_COUNT; ++gadget)
        hud_buttons.get_button(GADGET_BUTTONS[gadget])
            .set_visible(mode == HUD_MODE_CHILD_RESCUE && game->is_gadget_available(Gadgets(gadget)));
    // The naming rule may have shown a button's other sets: each button
    // shows its own state again.
    for (ItemButtonList* list : {&hud_buttons, &hint_buttons})
        for (ItemButton& button : list->get_buttons())
            button.update_visualization();
    gadget_thumbnail->set_enabled(attachment_state == ATTACHMENT_GADGET);
    // The hint controls have one picture per visit.
    for (VisualItemSet* set : hint_sets)
        set->select_item(unsigned(visit_type));
    update_screen();
}

void StandardScreen::update_mission_hint_text()
{
    str text;
    TColor colour = WHITE;
    switch (visit_type) {
    case VISIT_IMP:
        text = localize("mission_hint_imp");
        break;
    case VISIT_FAR:
        text = localize("mission_hint_far");
        break;
    case VISIT_CAF_KID:
        if (is_caf_active()) {
            text = caf_hint_text;
            colour = caf_hint_color;
        } else if (child_rescue_posible()) {
            text = child_hint_text;
            colour = child_hint_color;
        }
        break;
    }
    if (mission_hint_shown && text == mission_hint_text && same_colour(colour, mission_hint_color))
        return;
    mission_hint_shown = true;
    mission_hint_text = text;
    mission_hint_color = colour;
    mission_hint->set_text(text);
    mission_hint->set_tint_color(colour);
    update_screen();
}

void StandardScreen::set_caf_hint_text(str text, TColor colour)
{
    caf_hint_text = text;
    caf_hint_color = colour;
    update_mission_hint_text();
}

void StandardScreen::set_child_hint_text(str text, TColor colour)
{
    child_hint_text = text;
    child_hint_color = colour;
    update_mission_hint_text();
}

bool StandardScreen::is_on_mission_hint(const TPoint& point) const
{
    // The line is not selectable, yet a click on it counts.
    return mission_hint->is_on_item(point, HIT_TEST_INCLUDE_UNSELECTABLE);
}

void StandardScreen::mission_button_pressed()
{
    const char* id = "imp_tasks";
    if (visit_type == VISIT_FAR)
        id = "far_tasks";
    else if (visit_type == VISIT_CAF_KID && !is_caf_completed())
        id = "caf_tasks";
    else if (visit_type == VISIT_CAF_KID)
        id = child_rescue_state < CHILD_RESCUE_CHILD_FOUND ? "child_find_tasks" : "child_rescue_tasks";
    str text = localize(id);
    if (!text.length())
        return;
    ExtendedSoundManager::play_from_database("button_click", false, 1.0f, 0, 0);
    display_centered_dialog(this, MISSION_DIALOG, MISSION_SCRIPT, str("#") + text, str());
}

void StandardScreen::exit_to_menu_button_pressed()
{
    pending_requesters = GameState::get_instance()->filter_requesters(pending_requesters);
    if (pending_requesters)
        return;
    // As Escape does: the play since the last change is kept.
    save_state(true);
    ExtendedSoundManager::play_from_database("vortex_return", false, 1.0f, 0, 0);
    kill_requester_voice();
    quit_to_window(MAIN_LOOP_WINDOW);
}

} // namespace torvik_interactive

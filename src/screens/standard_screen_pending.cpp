// The parts of the scene screen that are still to come, at the places the
// frame, the input and Init call them. Each does nothing (or the least the
// callers rely on) until its part is built; each group moves to a source of
// its own then.

#include "src/screens/scene_items.h"

#include "src/core/sound/sound_helpers.h"

namespace torvik_interactive {

// --- Hints and hint energy ---

void StandardScreen::activate_hint() {}
void StandardScreen::update_hints() {}
void StandardScreen::update_hint_count_visualization() {}
void StandardScreen::show_hints() {}
bool StandardScreen::is_hint_item(const VisualItem*) { return false; }
void StandardScreen::hint_consumed() {}

void StandardScreen::set_hint_item(VisualItemSet* set)
{
    hinted_set = set;
    hinted_point.x = -1;
}

// --- HUD and mission information ---

void StandardScreen::configure_hud() {}
void StandardScreen::mission_button_pressed() {}
void StandardScreen::exit_to_menu_button_pressed() {}
void StandardScreen::update_mission_hint_text() {}
bool StandardScreen::is_on_mission_hint(const TPoint&) const { return false; }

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

// --- Requesters, balloons and tutorial arrows ---

void StandardScreen::show_requesters() {}
bool StandardScreen::requester_cleanup(RequesterType) { return true; }
void StandardScreen::draw_arrows() const {}

void StandardScreen::kill_requester_voice()
{
    torvik_interactive::kill_requester_voice();
}


} // namespace torvik_interactive

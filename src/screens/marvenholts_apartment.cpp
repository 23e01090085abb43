/*
 * Plays the scene's task in a dialog and keeps the hideout's locks in the record.
 * start_caf_gameplay opens the dialog and registers this screen with the minigame inside it, which
 * reports back through minigame_screen_completed. The overrides for task clicks, the cursor
 * picture, Escape and taking an item just panic. The lock mask's offset is shared by the reading
 * of the locks and their restoring.
 */
#include "src/screens/marvenholts_apartment.h"

#include "core/window/modal_window.h"
#include "src/core/dialogs.h"
#include "src/core/escape_handler.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/screen_state.h"
#include "src/menus/marvenholts_fifth_minigame.h"

namespace torvik_interactive {

namespace {

const size_t OPENED_LOCKS = 500;  // u32, bit i: lock i open

const char* const MINIGAME_DIALOG = "minigame";
const char* const MINIGAME_SCRIPT = "minigames/marvenholts_fifth/show_minigame.lua";

} // namespace

TWindow* MarvenholtsApartmentDynamicCreate()
{
    return new MarvenholtsApartment();
}

// Being [[noreturn]], it lets the overrides below that return a value end without a return
// statement.
void MarvenholtsApartment::should_not_happen()
{
    panic("Should not happen");
}

// --- The task: the minigame ---

void MarvenholtsApartment::activate_hint()
{
    // No slot to hint: the task is played on the minigame's screen.
    StandardScreen::activate_hint();
}

void MarvenholtsApartment::initialize_caf_items(TLuaTable&)
{
    keep_done_flag(done);
}

void MarvenholtsApartment::start_caf_gameplay()
{
    configure_hud();
    TModalWindow* dialog = display_centered_dialog(this, MINIGAME_DIALOG, MINIGAME_SCRIPT, "", "");
    // A dialog that failed to open and one without the minigame window both leave null here, so
    // the one panic below covers both.
    minigame = dialog ? ChildWindowFinder<MarvenholtsFifthMinigame>::find_window(dialog) : nullptr;
    conditional_panic(!minigame, "Unable to find MarvenholtsFifthMinigame window.");
    minigame->register_parent_screen(this);
}

void MarvenholtsApartment::minigame_screen_completed()
{
    // The minigame closes its own dialog.
    minigame = nullptr;
    // Set ahead of save_state, so that the record written there can already hold the finished
    // task.
    done = true;
    save_state(true);
    ExtendedSoundManager::play_from_database("caf_completed", false, 1.0f, 0, 0);
    configure_hud();
}

bool MarvenholtsApartment::caf_mouse_down(const TPoint&)
{
    should_not_happen();
}

const Image* MarvenholtsApartment::get_caf_attached_image(float&) const
{
    should_not_happen();
}

void MarvenholtsApartment::caf_escape_pressed()
{
    should_not_happen();
}

bool MarvenholtsApartment::take_caf_item(VisualItemSet*)
{
    should_not_happen();
}

// --- The wardrobe's locks ---

void MarvenholtsApartment::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    read_hideout_locks(screen_specific, OPENED_LOCKS, true, "marvenholts_apartment_child_hint_find_item");
}

void MarvenholtsApartment::restore_child_rescue_state(const StandardScreenState& state)
{
    ChildRescueState saved = state.get_u32(scene_record::CHILD_RESCUE_STATE);
    // Both ends count as under way: an open-lock mask of 1 saved with CHILD_RESCUE_CHILD_FOUND is
    // shown as 0, while with a state outside the range it stays 1 and lock 0 shows open.
    bool under_way = saved >= CHILD_RESCUE_CHILD_FOUND && saved <= CHILD_RESCUE_RESCUED;
    show_hideout_locks(under_way ? 0u : state.get_u32(OPENED_LOCKS));
    StandardScreen::restore_child_rescue_state(state);
}

} // namespace torvik_interactive

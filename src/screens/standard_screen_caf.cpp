// Clean and fix: the row of up to 16 slots in the HUD that names the items
// of a scene's clean-and-fix task, with the selected slot and the item it
// lets the cursor carry, and the slots' part of the scene record. What a
// click does during the task is the scene's: these are the operations it
// builds its task from.

#include "src/screens/caf_item.h"
#include "src/screens/scene_items.h"

#include "core/render/text_graphic.h"
#include "src/core/localize.h"
#include "src/core/panic.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

// Slot k's text is centred at (145 + 60k, 34), in a 59 by 18 box.
const int CAF_SLOT_X = 145;
const int CAF_SLOT_STEP = 60;
const int CAF_SLOT_Y = 34;
const int CAF_TEXT_WIDTH = 59;
const int CAF_TEXT_HEIGHT = 18;
// The hit box reaches 29 pixels left and right, 9 up and down.
const int CAF_HIT_HALF_WIDTH = 29;
const int CAF_HIT_HALF_HEIGHT = 9;
const unsigned CAF_TEXT_ALIGNMENT = 5;  // centred both ways
const unsigned CAF_TEXT_SIZE = 11;
// A text that wraps at the normal size gets one try at this size.
const unsigned CAF_SMALL_TEXT_SIZE = 10;

} // namespace

// --- One slot ---

StandardScreen::CAFItem::CAFItem(CAFItemState state, str item_name, str text, VisualItemSet* scene_set,
                                 VisualItemSet* cursor_set, VisualItemSet* silhouette_set, TPoint position,
                                 bool text_localized, bool inactive)
    : position(position),
      state(state),
      item_name(item_name),
      scene_set(scene_set),
      cursor_set(cursor_set),
      silhouette_set(silhouette_set),
      inactive(inactive)
{
    if (!text_localized)
        text = torvik_interactive::localize(text);
    const TColor& colour = state == CAF_ITEM_LOST ? UNSELECTED_LOST_CAF_ITEM_COLOR : UNSELECTED_FOUND_ITEM_COLOR;
    this->text = TTextGraphic::Create(text, CAF_TEXT_WIDTH, CAF_TEXT_HEIGHT, CAF_TEXT_ALIGNMENT, BALLOON_FONT_NAME,
                                      CAF_TEXT_SIZE, colour);
    if (this->text->GetLineCount() > 1) {
        TTextGraphic::Destroy(this->text);
        this->text = TTextGraphic::Create(text, CAF_TEXT_WIDTH, CAF_TEXT_HEIGHT, CAF_TEXT_ALIGNMENT,
                                          BALLOON_FONT_NAME, CAF_SMALL_TEXT_SIZE, colour);
    }
    if (silhouette_set) {
        if (VisualItem* silhouette = silhouette_set->get_selected_item())
            silhouette->fit_into(SILHOUETTE_RECTANGLE, false);
        silhouette_set->set_enabled(false);
    }
    TRect bounds;
    this->text->GetTextBounds(&bounds);
    text_box = TRect(position.x - (bounds.left + bounds.right) / 2, position.y - (bounds.top + bounds.bottom) / 2,
                     position.x + CAF_TEXT_WIDTH, position.y + CAF_TEXT_HEIGHT);
    configure(false);
}

StandardScreen::CAFItem::~CAFItem()
{
    TTextGraphic::Destroy(text);
}

void StandardScreen::CAFItem::configure(bool selected)
{
    if (silhouette_set)
        silhouette_set->set_enabled(false);
    if (selected) {
        text->SetColor(state == CAF_ITEM_FOUND ? SELECTED_FOUND_CAF_ITEM_COLOR : SELECTED_LOST_CAF_ITEM_COLOR);
        if (state == CAF_ITEM_LOST && silhouette_set)
            silhouette_set->set_enabled(!inactive);
    } else {
        text->SetColor(state == CAF_ITEM_FOUND ? UNSELECTED_FOUND_CAF_ITEM_COLOR : UNSELECTED_LOST_CAF_ITEM_COLOR);
    }
    if (scene_set)
        scene_set->set_enabled(state == CAF_ITEM_LOST && !inactive);
}

const Image* StandardScreen::CAFItem::get_attachment_image() const
{
    VisualItem* item = cursor_set ? cursor_set->get_selected_item() : nullptr;
    return item ? item->get_image() : nullptr;
}

bool StandardScreen::CAFItem::is_on_text(const TPoint& point) const
{
    return state != CAF_ITEM_SPENT && point.x >= position.x - CAF_HIT_HALF_WIDTH &&
           point.x < position.x + CAF_HIT_HALF_WIDTH && point.y >= position.y - CAF_HIT_HALF_HEIGHT &&
           point.y < position.y + CAF_HIT_HALF_HEIGHT;
}

void StandardScreen::CAFItem::draw_text() const
{
    if (state != CAF_ITEM_SPENT)
        text->Draw(text_box, 1.0f, 0, 1.0f);
}

// --- The slot table ---

void StandardScreen::check_caf_slot(unsigned slot, const char* operation) const
{
    // The table has 16 places; a scene asking for more is a scene bug that
    // would otherwise write past it.
    conditional_panic(slot >= CAF_SLOT_COUNT, "Clean and fix slot %u does not exist (%s)", slot, operation);
}

void StandardScreen::set_caf_item_slot(unsigned slot, CAFItemState state, str item_name, str text,
                                       VisualItemSet* scene_set, VisualItemSet* cursor_set,
                                       VisualItemSet* silhouette_set, bool text_localized)
{
    check_caf_slot(slot, "set");
    caf_slots[slot].reset();
    TPoint position(CAF_SLOT_X + CAF_SLOT_STEP * int(slot), CAF_SLOT_Y);
    caf_slots[slot] = std::make_unique<CAFItem>(state, item_name, text, scene_set, cursor_set, silhouette_set,
                                                position, text_localized, visit_type != VISIT_CAF_KID);
}

void StandardScreen::delete_caf_item_slot(unsigned slot)
{
    check_caf_slot(slot, "delete");
    caf_slots[slot].reset();
}

void StandardScreen::delete_caf_item_slots()
{
    for (std::unique_ptr<CAFItem>& entry : caf_slots)
        entry.reset();
}

StandardScreen::CAFItem* StandardScreen::get_caf_slot(int slot) const
{
    if (slot < 0)
        return nullptr;
    check_caf_slot(unsigned(slot), "get");
    return caf_slots[slot].get();
}

CAFItemState StandardScreen::get_caf_slot_state(unsigned slot) const
{
    check_caf_slot(slot, "get state");
    return caf_slots[slot] ? caf_slots[slot]->state : CAF_ITEM_EMPTY;
}

int StandardScreen::find_caf_item_slot(const VisualItemSet& scene_set) const
{
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot)
        if (caf_slots[slot] && caf_slots[slot]->scene_set == &scene_set)
            return int(slot);
    return -1;
}

int StandardScreen::find_caf_item_slot_for_position(const TPoint& point) const
{
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot)
        if (caf_slots[slot] && caf_slots[slot]->is_on_text(point))
            return int(slot);
    return -1;
}

int StandardScreen::get_first_used_caf_slot(CAFItemState state) const
{
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot)
        if (caf_slots[slot] && caf_slots[slot]->state == state)
            return int(slot);
    return -1;
}

bool StandardScreen::all_caf_slots_in_state(CAFItemState state) const
{
    for (const std::unique_ptr<CAFItem>& entry : caf_slots)
        if (entry && entry->state != state)
            return false;
    return true;
}

void StandardScreen::select_caf_slot(int slot)
{
    if (slot == selected_caf_slot)
        return;
    detach_caf_slot();
    if (CAFItem* previous = get_caf_slot(selected_caf_slot))
        previous->configure(false);
    selected_caf_slot = slot;
    if (CAFItem* entry = get_caf_slot(slot))
        entry->configure(true);
    update_screen();
}

void StandardScreen::attach_caf_slot()
{
    set_attachment_state(ATTACHMENT_CAF_ITEM);
    update_screen();
}

void StandardScreen::detach_caf_slot()
{
    set_attachment_state(ATTACHMENT_NONE);
    update_screen();
}

void StandardScreen::store_caf_item_slots(StandardScreenState& state) const
{
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot)
        state.set_u32(scene_record::CAF_ITEM_STATES + 4 * slot, caf_slots[slot] ? unsigned(caf_slots[slot]->state) : 0u);
}

void StandardScreen::restore_caf_item_slots(const StandardScreenState& state)
{
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot) {
        uint32_t saved = state.get_u32(scene_record::CAF_ITEM_STATES + 4 * slot);
        if (saved > CAF_ITEM_SPENT) {
            // No state of a slot: a damaged record. Taken as no saved state,
            // the slot keeps the state the scene made it in, where the task
            // can go on; a state the slot's drawing and clicks do not know
            // would hide its item for good.
            log_damaged_record("holds clean-and-fix slot %u in state %u at offset %u, which no slot has: it "
                               "starts afresh",
                               slot, saved, unsigned(scene_record::CAF_ITEM_STATES + 4 * slot));
            saved = CAF_ITEM_EMPTY;
        }
        if (saved == CAF_ITEM_EMPTY || !caf_slots[slot])
            continue;
        caf_slots[slot]->state = CAFItemState(saved);
        caf_slots[slot]->configure(false);
    }
}

void StandardScreen::play_caf_sound(str name)
{
    caf_sounds.play(name, false, 1.0f, 0, 0);
}

void StandardScreen::draw_caf_slot_texts()
{
    for (const std::unique_ptr<CAFItem>& entry : caf_slots)
        if (entry)
            entry->draw_text();
}

} // namespace torvik_interactive

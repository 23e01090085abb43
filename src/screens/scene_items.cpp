/*
 * Builds a scene's hidden items, improper items and gadget parts from Lua tables, applies their
 * saved states and finds them again by set or by name. The readers fill three owning vectors. The
 * tables of removed items are checked against what those vectors already hold, and the sound
 * tables need both kinds read before them. The configure functions then rebuild the "remaining"
 * lists, which borrow pointers from the vectors and serve the lookups by set. Each item's state
 * decides which of its sets are shown, so a change of state has to be followed by configure().
 */
#include "src/screens/scene_items.h"

#include "core/render/text_graphic.h"
#include "src/core/localize.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"

#include <algorithm>
#include <map>

namespace torvik_interactive {

namespace {

// Listed hidden items sit in HUD slots from this x on, this far apart.
const int HIDDEN_ITEM_SLOT_X = 145;
// One pixel more than the text box is wide, so neighbouring boxes do not touch. Slot 0 is centred
// at x 145, slot 1 at 205 and slot 9 at 685.
const int HIDDEN_ITEM_SLOT_STEP = 60;
const int HIDDEN_ITEM_SLOT_Y = 34;
// Only this many entries at the front of the remaining list are shown by name; those behind them
// wait.
const unsigned HIDDEN_ITEM_SLOTS = 10;

// A hidden item's HUD text: its box, font sizes and hit box around its
// centre.
const int HIDDEN_ITEM_TEXT_WIDTH = 59;
const int HIDDEN_ITEM_TEXT_HEIGHT = 18;
const unsigned HIDDEN_ITEM_TEXT_ALIGNMENT = TTextGraphic::kCenter | TTextGraphic::kVCenter;
const unsigned HIDDEN_ITEM_FONT_SIZE = 11;
const unsigned HIDDEN_ITEM_SMALL_FONT_SIZE = 10;
// Half sizes of the hit box, kept apart from the layout box above: a change to one does not carry
// over to the other.
const int HIDDEN_ITEM_TEXT_HALF_WIDTH = 29;
const int HIDDEN_ITEM_TEXT_HALF_HEIGHT = 9;

const char* const ITEM_SET_NAMED_TWICE =
    "Item set '%s' is named twice by the hidden items, improper items and gadget parts";

// The sound of taking or putting an object of that sound type.
void play_manipulation(const str& action, const str& sound_type)
{
    // An item without a sound type is silent. Otherwise the database key is the action and the
    // type joined by an underscore.
    if (sound_type.length())
        ExtendedSoundManager::play_from_database(action + "_" + sound_type, false, 1.0f, 0, 0);
}

// Every item name under every sound type of the table, skipping names the
// filter refuses, in the order of the types' names.
template <class Skip, class Assign>
void for_each_sound_type(TLuaTable& table, Skip skip, Assign assign)
{
    // A name listed under two types reaches assign twice; both callers rely on this to panic on
    // the second assignment.
    std::map<str, std::list<str>> types;
    initialize_string_map(types, table);
    for (const auto& type : types)
        for (const str& name : type.second)
            if (!skip(name))
                assign(name, type.first);
}

bool contains(const std::list<str>& names, const str& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A set of the manager that the key of the entry names; panics with the
// message and the name when there is none (an empty name included).
VisualItemSet* named_set(VisualItemManager& items, TLuaTable& entry, const char* key, const char* message)
{
    // A missing key reads as an empty string and so ends in the same panic as an unknown name. The
    // message needs exactly one %s, and callers may use the result without a null check.
    str name = entry.GetString(key, str());
    VisualItemSet* set = name.length() ? items.get_set(name, true) : nullptr;
    conditional_panic(!set, message, name.c_str());
    return set;
}

template <class T>
void delete_all(std::vector<T*>& items)
{
    // Only for vectors that own their elements. Emptying the vector afterwards leaves no dangling
    // pointers, so a second call does nothing.
    for (T* item : items)
        delete item;
    items.clear();
}

} // namespace

StandardScreen::HiddenItem::~HiddenItem()
{
    // The text is the item's own; the visual sets belong to the managers and are left alone.
    TTextGraphic::Destroy(text);
}

void StandardScreen::HiddenItem::create_text()
{
    // Tries size 11 first and falls back to 10 when the description wraps. The text of size 10 is
    // kept even if it still takes more than one line.
    for (unsigned size : {HIDDEN_ITEM_FONT_SIZE, HIDDEN_ITEM_SMALL_FONT_SIZE}) {
        TTextGraphic::Destroy(text);
        text = TTextGraphic::Create(description, HIDDEN_ITEM_TEXT_WIDTH, HIDDEN_ITEM_TEXT_HEIGHT,
                                    HIDDEN_ITEM_TEXT_ALIGNMENT, BALLOON_FONT_NAME, size,
                                    UNSELECTED_MISPLACED_ITEM_COLOR);
        if (text->GetLineCount() <= 1)
            break;
    }
}

void StandardScreen::HiddenItem::configure(bool selected)
{
    // The state may come straight from a saved record by a cast, so a value outside the enum is
    // possible and has to stop here.
    conditional_panic(state > HIDDEN_ITEM_PUT_BACK, "Unsupported hidden item state %u", state);
    if (state == HIDDEN_ITEM_PICKED_UP)
        text->SetColor(selected ? SELECTED_FOUND_ITEM_COLOR : UNSELECTED_FOUND_ITEM_COLOR);
    else
        text->SetColor(selected ? SELECTED_MISPLACED_ITEM_COLOR : UNSELECTED_MISPLACED_ITEM_COLOR);
    // Selecting an item ends its highlight at once, and draw_text() goes back to the full value of
    // 1.
    if (selected)
        highlight.reset();
    // A waiting item already lies in the scene although its name is not in the HUD yet;
    // find_misplaced_hidden_item_for_set() keeps it from being found early.
    bool misplaced = state == HIDDEN_ITEM_WAITING || state == HIDDEN_ITEM_LISTED;
    misplaced_set->set_enabled(misplaced);
    if (misplaced_target_set)
        misplaced_target_set->set_enabled(misplaced);
    // The two HUD pictures exclude each other: a selected item shows its silhouette while it is
    // still to be found and its thumbnail once picked up. A picked up item shows neither its
    // misplaced nor its correct set in the scene.
    silhouette_set->set_enabled(state == HIDDEN_ITEM_LISTED && selected);
    thumbnail_set->set_enabled(state == HIDDEN_ITEM_PICKED_UP && selected);
    correct_set->set_enabled(state == HIDDEN_ITEM_UNUSED || state == HIDDEN_ITEM_PUT_BACK);
}

bool StandardScreen::HiddenItem::is_on_text(const TPoint& point) const
{
    // The left and top edges count, the right and bottom ones do not: around x 145 the hits run
    // from 116 to 173. The box is the same however short the text is.
    return point.x >= hud_position.x - HIDDEN_ITEM_TEXT_HALF_WIDTH &&
           point.x < hud_position.x + HIDDEN_ITEM_TEXT_HALF_WIDTH &&
           point.y >= hud_position.y - HIDDEN_ITEM_TEXT_HALF_HEIGHT &&
           point.y < hud_position.y + HIDDEN_ITEM_TEXT_HALF_HEIGHT;
}

// Moves the text towards the slot of its present index, so the row closes up when an earlier item
// leaves it. Returns whether anything changed in this step.
bool StandardScreen::HiddenItem::animate(unsigned index, unsigned step)
{
    bool changed = false;
    int slot_x = HIDDEN_ITEM_SLOT_X + HIDDEN_ITEM_SLOT_STEP * int(index);
    if (hud_position.x > slot_x) {
        // The clamp stops the text exactly on its slot: from x 150 with step 8 it would reach 142,
        // but stays at 145. Movement is to the left only.
        hud_position.x = std::max(slot_x, hud_position.x - int(step));
        changed = true;
    }
    if (highlight) {
        highlight->update_time();
        if (highlight->is_complete(false))
            highlight.reset();
        // Set in the step that ends the highlight too, so that the text is drawn once more at its
        // full value.
        changed = true;
    }
    return changed;
}

void StandardScreen::HiddenItem::draw_text() const
{
    if (state == HIDDEN_ITEM_WAITING)
        return;
    // The laid-out text, not its box, is centred on the HUD position.
    TRect bounds;
    text->GetTextBounds(&bounds);
    // Example: text bounds of 10 to 50 by 2 to 16 have their centre at (30, 9), so at HUD position
    // (145, 34) the rectangle starts at (115, 25).
    TPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    TRect rect(hud_position.x - centre.x, hud_position.y - centre.y, hud_position.x + HIDDEN_ITEM_TEXT_WIDTH,
               hud_position.y + HIDDEN_ITEM_TEXT_HEIGHT);
    text->Draw(rect, 1.0f, 0, highlight ? highlight->get_float_value() : 1.0f);
}

void StandardScreen::HiddenItem::play_manipulation_sound(str action) const
{
    play_manipulation(action, sound_type);
}

void StandardScreen::ImproperItem::configure()
{
    // As with hidden items, a state read from a record may be out of range. Only a placed item is
    // visible.
    conditional_panic(state > IMPROPER_ITEM_REMOVED, "Unsupported improper item state %u", state);
    item_set->set_enabled(state == IMPROPER_ITEM_PLACED);
}

void StandardScreen::ImproperItem::play_manipulation_sound(str action) const
{
    play_manipulation(action, sound_type);
}

void StandardScreen::GadgetPart::play_manipulation_sound(str action) const
{
    play_manipulation(action, sound_type);
}

// --- Reading the description ---

void StandardScreen::initialize_hidden_items(TLuaTable& table)
{
    detail::for_each_entry(table, "Malformed hidden item table entry", str(),
                           [this](TLuaTable& entry) { initialize_hidden_item(entry); });
}

void StandardScreen::initialize_hidden_item(TLuaTable& entry)
{
    // Held here until the whole entry has been read; then hidden_items takes ownership and
    // delete_items() frees it.
    auto item = std::make_unique<HiddenItem>();
    str label = get_required_string(entry, "description", "Description of hidden item was not specified");
    // The description in the table is a string key. The key itself is kept for the panic messages
    // below.
    item->description = torvik_interactive::localize(label);
    conditional_panic(!initialize_click_rectangle(item->correct_rectangle, entry, "correct_rectangle",
                                                  str::getFormatted("hidden item '%s'", label.c_str())),
                      "Correct rectangle of hidden item was not specified");
    item->misplaced_set = named_set(scene_items, entry, "misplaced_set", "Unable to find misplaced set '%s'");
    // Optional: a second scene set that configure() switches together with the misplaced one.
    str target = entry.GetString("misplaced_set_target", str());
    if (target.length())
        item->misplaced_target_set = scene_items.get_set(target);
    item->silhouette_set = named_set(hud_items, entry, "siluete_set", "Unable to find siluete set '%s'");
    item->thumbnail_set = named_set(hud_items, entry, "thumbnail_set", "Unable to find thumbnail set '%s'");
    item->correct_set = named_set(scene_items, entry, "correct_set", "Unable to find correct set '%s'");
    // Has to come before the item joins hidden_items, or it would collide with itself. For the
    // same reason claim_item_set() cannot see that both sets of this one entry are the same, which
    // the check after it does.
    claim_item_set(item->misplaced_set);
    claim_item_set(item->correct_set);
    conditional_panic(item->correct_set == item->misplaced_set, ITEM_SET_NAMED_TWICE,
                      item->correct_set->get_name().c_str());
    if (VisualItem* silhouette = item->silhouette_set->get_selected_item())
        silhouette->fit_into(SILHOUETTE_RECTANGLE, false);
    // The thumbnail is mirrored left to right. A set without a selected item is left as it is.
    if (VisualItem* thumbnail = item->thumbnail_set->get_selected_item())
        thumbnail->set_scale(TVec2(-1, 1), false);
    // The text must exist before configure(), which sets its colour.
    item->create_text();
    item->configure(false);
    hidden_items.push_back(item.release());
}

void StandardScreen::initialize_removed_hidden_items(TLuaTable& table)
{
    detail::for_each_entry(table, "Malformed removed hidden item table entry", str(), [this](TLuaTable& entry) {
        VisualItemSet* misplaced = scene_items.get_set(entry, "misplaced_set");
        VisualItemSet* silhouette = hud_items.get_set(entry, "siluete_set");
        VisualItemSet* thumbnail = hud_items.get_set(entry, "thumbnail_set");
        VisualItemSet* correct = scene_items.get_set(entry, "correct_set");
        // Compares with the items read so far, so the table of normal items has to be read first.
        for (HiddenItem* item : hidden_items)
            conditional_panic(item->misplaced_set == misplaced,
                              "Hidden item '%s' specified as both normal and removed one",
                              misplaced->get_name().c_str());
        // A removed item looks as if already put back: only its correct set shows. No HiddenItem
        // is made for it, so nothing switches these sets later through configure().
        misplaced->set_enabled(false);
        silhouette->set_enabled(false);
        thumbnail->set_enabled(false);
        correct->set_enabled(true);
        // Remembered so that the sound table may still mention this item without a panic.
        removed_hidden_item_names.push_back(correct->get_name());
    });
}

void StandardScreen::initialize_improper_items(TLuaTable& table)
{
    detail::for_each_entry(table, "Malformed improper item table entry", str(),
                           [this](TLuaTable& entry) { initialize_improper_item(entry); });
}

void StandardScreen::initialize_improper_item(TLuaTable& entry)
{
    auto item = std::make_unique<ImproperItem>();
    item->item_set = named_set(scene_items, entry, "item_set", "Unable to find improper item set '%s'");
    claim_item_set(item->item_set);
    // The string key is derived from the set: a set named "vase" is described by "str_vase".
    item->description = torvik_interactive::localize(str("str_") + item->item_set->get_name());
    item->configure();
    improper_items.push_back(item.release());
}

void StandardScreen::initialize_removed_improper_items(TLuaTable& table)
{
    detail::for_each_entry(table, "Malformed removed improper item table entry", str(), [this](TLuaTable& entry) {
        VisualItemSet* set =
            named_set(scene_items, entry, "item_set", "Unable to find removed improper item set '%s'");
        for (ImproperItem* item : improper_items)
            conditional_panic(item->item_set == set, "Improper item '%s' specified as both normal and removed one",
                              set->get_name().c_str());
        // Unlike a removed hidden item there is no correct place to show, so the set simply
        // disappears.
        set->set_enabled(false);
        removed_improper_item_names.push_back(set->get_name());
    });
}

void StandardScreen::initialize_gadget_parts(TLuaTable& table)
{
    detail::for_each_entry(table, "Malformed gadget item table entry", str(),
                           [this](TLuaTable& entry) { initialize_gadget_part(entry); });
}

void StandardScreen::initialize_gadget_part(TLuaTable& entry)
{
    auto part = std::make_unique<GadgetPart>();
    part->item_set = named_set(scene_items, entry, "item_set", "Unable to find gadget part set '%s'");
    claim_item_set(part->item_set);
    str name = get_required_string(entry, "name", "Unable to retrieve id of gadget part");
    // Turns the name into the gadget and part that configure_gadget_parts() later asks the game
    // state about.
    GameState::get_instance()->resolve_gadget_part_for_scene(part->gadget, part->part, name);
    part->description = torvik_interactive::localize(str("gadget_part_") + name);
    part->sound_type = entry.GetString("sound_type", "gadget_part");
    gadget_parts.push_back(part.release());
}

void StandardScreen::claim_item_set(const VisualItemSet* set) const
{
    // The lookups by set return the first match, so a set shared by two items would make the
    // second unreachable, and both would switch its visibility. Silhouettes, thumbnails and target
    // sets are not compared.
    bool named = false;
    for (const HiddenItem* item : hidden_items)
        named |= item->misplaced_set == set || item->correct_set == set;
    for (const ImproperItem* item : improper_items)
        named |= item->item_set == set;
    for (const GadgetPart* part : gadget_parts)
        named |= part->item_set == set;
    conditional_panic(named, ITEM_SET_NAMED_TWICE, set->get_name().c_str());
}

// Sound types name hidden items by their correct set without "_correct".
void StandardScreen::initialize_hidden_item_sounds(TLuaTable& table)
{
    // For the name "cup" the set is "cup_correct"; if that belongs to a removed item, the name is
    // skipped, as the lookup below would panic on it.
    for_each_sound_type(
        table, [this](const str& name) { return contains(removed_hidden_item_names, name + "_correct"); },
        [this](const str& name, const str& type) {
            HiddenItem* item = find_hidden_item_for_name(name);
            // A sound type already set means the name was listed before.
            conditional_panic(item->sound_type.length() > 0,
                              "Hidden item '%s' is assigned to more than one sound type.", name.c_str());
            item->sound_type = type;
        });
}

void StandardScreen::initialize_improper_item_sounds(TLuaTable& table)
{
    for_each_sound_type(
        table, [this](const str& name) { return contains(removed_improper_item_names, name); },
        [this](const str& name, const str& type) {
            ImproperItem* item = find_improper_item_for_name(name);
            conditional_panic(item->sound_type.length() > 0,
                              "Improper item '%s' is assigned to more than one sound type.", name.c_str());
            item->sound_type = type;
        });
}

StandardScreen::HiddenItem* StandardScreen::find_hidden_item_for_name(str name)
{
    // Never returns null: both a missing set and a set that no hidden item uses as its correct one
    // end in a panic.
    str set_name = name + "_correct";
    VisualItemSet* set = scene_items.get_set(set_name, true);
    conditional_panic(!set, "Item set '%s' corresponding to hidden item name '%s' was not found",
                      set_name.c_str(), name.c_str());
    for (HiddenItem* item : hidden_items)
        if (item->correct_set == set)
            return item;
    panic("No hidden item corresponding to name '%s' found.", name.c_str());
}

StandardScreen::ImproperItem* StandardScreen::find_improper_item_for_name(str name)
{
    VisualItemSet* set = scene_items.get_set(name, true);
    conditional_panic(!set, "Item set '%s' used by improper item was not found", name.c_str());
    for (ImproperItem* item : improper_items)
        if (item->item_set == set)
            return item;
    panic("No improper item corresponding to name '%s' found.", name.c_str());
}

// --- Applying the stored states ---

unsigned StandardScreen::stored_item_count(const StandardScreenState& record, size_t count_offset,
                                           size_t item_count) const
{
    // The count is a byte of the preferences file: it must reach neither
    // past the record's arrays nor past the description's items.
    return std::min({unsigned(record.get_u8(count_offset)), unsigned(item_count), scene_record::MAX_ITEMS});
}

void StandardScreen::configure_hidden_items(const StandardScreenState& record)
{
    // Items past the stored count keep the state they were created with.
    unsigned count = stored_item_count(record, scene_record::HIDDEN_ITEM_COUNT, hidden_items.size());
    for (unsigned i = 0; i < count; ++i) {
        // States are 32-bit values one after another, so item 3 is read 12 bytes past the start.
        size_t offset = scene_record::HIDDEN_ITEM_STATES + 4 * i;
        hidden_items[i]->state = HiddenItemState(record.get_u32(offset));
        // Reported before configure(), which panics on the same value without knowing its offset.
        if (hidden_items[i]->state > HIDDEN_ITEM_PUT_BACK)
            log_damaged_record("holds hidden item %u in state %u at offset %u, which no hidden item has", i,
                               unsigned(hidden_items[i]->state), unsigned(offset));
        hidden_items[i]->configure(false);
    }
    // Listed and picked up items go first and waiting ones behind them, each group in the order of
    // the description. This keeps items already named in the HUD within the first slots. Unused
    // and put back items are left out.
    remaining_hidden_items.clear();
    for (HiddenItem* item : hidden_items)
        if (item->state == HIDDEN_ITEM_LISTED || item->state == HIDDEN_ITEM_PICKED_UP)
            remaining_hidden_items.push_back(item);
    for (HiddenItem* item : hidden_items)
        if (item->state == HIDDEN_ITEM_WAITING)
            remaining_hidden_items.push_back(item);
    int slot = 0;
    // Uses the same formula as animate(), so after loading each text stands in its slot and
    // nothing slides: the third is at x 265.
    for (HiddenItem* item : remaining_hidden_items)
        item->hud_position = TPoint(HIDDEN_ITEM_SLOT_X + HIDDEN_ITEM_SLOT_STEP * slot++, HIDDEN_ITEM_SLOT_Y);
    list_waiting_hidden_items();
}

void StandardScreen::list_waiting_hidden_items()
{
    // Picked up items count towards the ten slots as well. With 8 items listed and 5 waiting, the
    // first two waiting ones become listed and three go on waiting.
    unsigned slot = 0;
    for (HiddenItem* item : remaining_hidden_items) {
        if (slot++ == HIDDEN_ITEM_SLOTS)
            break;
        if (item->state == HIDDEN_ITEM_WAITING) {
            item->state = HIDDEN_ITEM_LISTED;
            item->configure(item == selected_hidden_item);
        }
    }
}

void StandardScreen::configure_improper_items(const StandardScreenState& record)
{
    unsigned count = stored_item_count(record, scene_record::IMPROPER_ITEM_COUNT, improper_items.size());
    for (unsigned i = 0; i < count; ++i) {
        size_t offset = scene_record::IMPROPER_ITEM_STATES + 4 * i;
        improper_items[i]->state = ImproperItemState(record.get_u32(offset));
        if (improper_items[i]->state > IMPROPER_ITEM_REMOVED)
            log_damaged_record("holds improper item %u in state %u at offset %u, which no improper item has", i,
                               unsigned(improper_items[i]->state), unsigned(offset));
        improper_items[i]->configure();
    }
    // Rebuilt from scratch, so applying another record leaves no entries of the previous one.
    remaining_improper_items.clear();
    for (ImproperItem* item : improper_items)
        if (item->state == IMPROPER_ITEM_PLACED)
            remaining_improper_items.push_back(item);
    update_improper_item_count_visualization();
    update_screen();
}

void StandardScreen::configure_gadget_parts()
{
    remaining_gadget_parts.clear();
    for (GadgetPart* part : gadget_parts) {
        // Whether a part has been taken is known to the game state and not read from the scene's
        // record. A part already owned is hidden and can no longer be looked up by its set.
        if (GameState::get_instance()->has_gadget_part(part->gadget, part->part))
            part->item_set->set_enabled(false);
        else
            remaining_gadget_parts.push_back(part);
    }
    update_improper_item_count_visualization();
    update_screen();
}

// --- Lookups ---

StandardScreen::HiddenItem* StandardScreen::find_misplaced_hidden_item_for_set(const VisualItemSet& set) const
{
    // Waiting and picked up items are in this list too, so the state has to be tested besides the
    // set.
    for (HiddenItem* item : remaining_hidden_items)
        if (item->state == HIDDEN_ITEM_LISTED && item->misplaced_set == &set)
            return item;
    return nullptr;
}

StandardScreen::ImproperItem* StandardScreen::find_placed_improper_item_for_set(const VisualItemSet& set) const
{
    // No test of the state here: the result is right only as long as removed items are taken out
    // of the remaining list.
    for (ImproperItem* item : remaining_improper_items)
        if (item->item_set == &set)
            return item;
    return nullptr;
}

StandardScreen::GadgetPart* StandardScreen::find_gadget_part_for_set(const VisualItemSet& set) const
{
    for (GadgetPart* part : remaining_gadget_parts)
        if (part->item_set == &set)
            return part;
    return nullptr;
}

void StandardScreen::delete_items()
{
    // The borrowed pointers and the selection go first, so none of them outlives the items deleted
    // below.
    remaining_hidden_items.clear();
    remaining_improper_items.clear();
    remaining_gadget_parts.clear();
    selected_hidden_item = nullptr;
    delete_all(hidden_items);
    delete_all(improper_items);
    delete_all(gadget_parts);
}

} // namespace torvik_interactive

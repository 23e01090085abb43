#include "src/screens/scene_items.h"

#include "src/core/localize.h"
#include "src/core/panic.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

// Listed hidden items sit in HUD slots from this x on, this far apart.
const int HIDDEN_ITEM_SLOT_X = 145;
const int HIDDEN_ITEM_SLOT_STEP = 60;
const int HIDDEN_ITEM_SLOT_Y = 34;
const unsigned HIDDEN_ITEM_SLOTS = 10;

// A set of the manager that the key of the entry names; panics with the
// message and the name when there is none (an empty name included).
VisualItemSet* named_set(VisualItemManager& items, TLuaTable& entry, const char* key, const char* message)
{
    str name = entry.GetString(key, str());
    VisualItemSet* set = name.length() ? items.get_set(name, true) : nullptr;
    conditional_panic(!set, message, name.c_str());
    return set;
}

template <class T>
void delete_all(std::vector<T*>& items)
{
    for (T* item : items)
        delete item;
    items.clear();
}

} // namespace

void StandardScreen::HiddenItem::configure(bool selected)
{
    conditional_panic(state > HIDDEN_ITEM_PUT_BACK, "Unsupported hidden item state %u", state);
    bool misplaced = state == HIDDEN_ITEM_WAITING || state == HIDDEN_ITEM_LISTED;
    misplaced_set->set_enabled(misplaced);
    if (misplaced_target_set)
        misplaced_target_set->set_enabled(misplaced);
    silhouette_set->set_enabled(state == HIDDEN_ITEM_LISTED && selected);
    thumbnail_set->set_enabled(state == HIDDEN_ITEM_PICKED_UP && selected);
    correct_set->set_enabled(state == HIDDEN_ITEM_UNUSED || state == HIDDEN_ITEM_PUT_BACK);
}

void StandardScreen::ImproperItem::configure()
{
    conditional_panic(state > IMPROPER_ITEM_REMOVED, "Unsupported improper item state %u", state);
    item_set->set_enabled(state == IMPROPER_ITEM_PLACED);
}

// --- Reading the description ---

void StandardScreen::initialize_hidden_items(TLuaTable& table)
{
    detail::for_each_entry(table, "Malformed hidden item table entry", str(),
                           [this](TLuaTable& entry) { initialize_hidden_item(entry); });
}

void StandardScreen::initialize_hidden_item(TLuaTable& entry)
{
    auto item = std::make_unique<HiddenItem>();
    item->description = torvik_interactive::localize(
        get_required_string(entry, "description", "Description of hidden item was not specified"));
    conditional_panic(!initialize(item->correct_rectangle, entry, "correct_rectangle", TRect()),
                      "Correct rectangle of hidden item was not specified");
    item->misplaced_set = named_set(scene_items, entry, "misplaced_set", "Unable to find misplaced set '%s'");
    str target = entry.GetString("misplaced_set_target", str());
    if (target.length())
        item->misplaced_target_set = scene_items.get_set(target);
    item->silhouette_set = named_set(hud_items, entry, "siluete_set", "Unable to find siluete set '%s'");
    item->thumbnail_set = named_set(hud_items, entry, "thumbnail_set", "Unable to find thumbnail set '%s'");
    item->correct_set = named_set(scene_items, entry, "correct_set", "Unable to find correct set '%s'");
    if (VisualItem* silhouette = item->silhouette_set->get_selected_item())
        silhouette->fit_into(SILHOUETTE_RECTANGLE, false);
    if (VisualItem* thumbnail = item->thumbnail_set->get_selected_item())
        thumbnail->set_scale(TVec2(-1, 1), false);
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
        for (HiddenItem* item : hidden_items)
            conditional_panic(item->misplaced_set == misplaced,
                              "Hidden item '%s' specified as both normal and removed one",
                              misplaced->get_name().c_str());
        misplaced->set_enabled(false);
        silhouette->set_enabled(false);
        thumbnail->set_enabled(false);
        correct->set_enabled(true);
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
    str name = get_required_string(entry, "name", "Unable to retrieve id of gadget part");
    GameState::get_instance()->resolve_gadget_part_for_scene(part->gadget, part->part, name);
    part->description = torvik_interactive::localize(str("gadget_part_") + name);
    part->sound_type = entry.GetString("sound_type", "gadget_part");
    gadget_parts.push_back(part.release());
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
    unsigned count = stored_item_count(record, scene_record::HIDDEN_ITEM_COUNT, hidden_items.size());
    for (unsigned i = 0; i < count; ++i) {
        hidden_items[i]->state = HiddenItemState(record.get_u32(scene_record::HIDDEN_ITEM_STATES + 4 * i));
        hidden_items[i]->configure(false);
    }
    remaining_hidden_items.clear();
    for (HiddenItem* item : hidden_items)
        if (item->state == HIDDEN_ITEM_LISTED || item->state == HIDDEN_ITEM_PICKED_UP)
            remaining_hidden_items.push_back(item);
    for (HiddenItem* item : hidden_items)
        if (item->state == HIDDEN_ITEM_WAITING)
            remaining_hidden_items.push_back(item);
    unsigned slot = 0;
    for (HiddenItem* item : remaining_hidden_items) {
        item->hud_position = TPoint(HIDDEN_ITEM_SLOT_X + HIDDEN_ITEM_SLOT_STEP * int(slot), HIDDEN_ITEM_SLOT_Y);
        if (slot < HIDDEN_ITEM_SLOTS && item->state == HIDDEN_ITEM_WAITING) {
            item->state = HIDDEN_ITEM_LISTED;
            item->configure(false);
        }
        ++slot;
    }
}

void StandardScreen::configure_improper_items(const StandardScreenState& record)
{
    unsigned count = stored_item_count(record, scene_record::IMPROPER_ITEM_COUNT, improper_items.size());
    for (unsigned i = 0; i < count; ++i) {
        improper_items[i]->state = ImproperItemState(record.get_u32(scene_record::IMPROPER_ITEM_STATES + 4 * i));
        improper_items[i]->configure();
    }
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
    for (HiddenItem* item : remaining_hidden_items)
        if (item->state == HIDDEN_ITEM_LISTED && item->misplaced_set == &set)
            return item;
    return nullptr;
}

StandardScreen::ImproperItem* StandardScreen::find_placed_improper_item_for_set(const VisualItemSet& set) const
{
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
    remaining_hidden_items.clear();
    remaining_improper_items.clear();
    remaining_gadget_parts.clear();
    selected_hidden_item = nullptr;
    delete_all(hidden_items);
    delete_all(improper_items);
    delete_all(gadget_parts);
}

} // namespace torvik_interactive

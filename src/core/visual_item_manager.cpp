/*
 * Owns a screen's items and the sets that group them by name, attaches animations to the sets, and
 * finds items and sets by point or name. Items have to be added before initialize_animations(),
 * because an entry whose set isn't known yet is skipped. update_time() advances the sets and then
 * the particle effects, and its result tells whether anything changed. Drawing follows the order
 * in which items were added, and hit tests follow it backwards. The pointers handed out stay valid
 * until delete_items().
 */
#include "src/core/visual_item_manager.h"

#include "core/script/lua_object_wrapper.h"
#include "core/task/clock.h"
#include "src/core/dependent_sequencer.h"
#include "src/core/keyed_animation.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound_sequencer.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace torvik_interactive {

namespace {

// Where the keyed animation of each entry type goes, in the order of
// VisualItemSet::get_animations.
struct AnimationSlot {
    const char* type;
    // Called with an animation whose ownership passes to the set. add_animation also compares it
    // to recognise the position slot.
    VisualItemSet::AnimationSetter setter;
};

// The place of a row is used as an index into get_animations(): "tint" is row 3 and must be
// element 3 there. Reordering only one of the two would make add_animation relink the children of
// the wrong animation.
const AnimationSlot ANIMATION_SLOTS[] = {
    {"position", &VisualItemSet::set_position_animation},
    {"transparency", &VisualItemSet::set_transparency_animation},
    {"texture", &VisualItemSet::set_texture_rectangle_animation},
    {"tint", &VisualItemSet::set_tint_color_animation},
    {"scale", &VisualItemSet::set_scale_animation},
    {"helper", &VisualItemSet::set_helper_animation},
};

const AnimationSlot* find_slot(const str& type)
{
    for (const AnimationSlot& slot : ANIMATION_SLOTS)
        if (strcmp(type.c_str(), slot.type) == 0)
            return &slot;
    return nullptr;
}

// The sounds of a screen without ambient sounds: none, so that an
// "ambient_sound" entry panics as naming a sound that does not exist.
class NoSounds : public PlaybackTimeSources {
public:
    PlaybackTimeSource* find_playback_time_source(str) override { return nullptr; }
};

// "real_time" sequencers run on the game sound manager's master clock, which
// keeps running while the screen's clock is paused; without the sound layer
// (tools, tests) they fall back to the screen's clock.
TClock& real_time_clock(TClock& screen_clock)
{
    return ExtendedSoundManager::is_initialized() ? ExtendedSoundManager::get_master_clock() : screen_clock;
}

// The sequencer of the parent set that "parent_sequencer_source" names.
SequencerPtr parent_sequencer(VisualItemSet& parent, const str& source)
{
    // Each branch hands out the parent's own sequencer, so the parent set must already have the
    // animation that is asked for.
    const char* name = parent.get_name().c_str();
    if (source == "position") {
        KeyedAnimation* animation = parent.get_position_animation();
        conditional_panic(!animation, "parent set '%s' does not have position animation", name);
        return animation->get_sequencer();
    }
    if (source == "transparency") {
        KeyedAnimation* animation = parent.get_transparency_animation();
        conditional_panic(!animation, "parent set '%s' does not have transparency animation", name);
        return animation->get_sequencer();
    }
    if (source == "animation") {
        SequencerPtr sequencer = parent.get_animation_sequencer();
        conditional_panic(!sequencer, "parent set '%s' does not have animation sequencer", name);
        return sequencer;
    }
    panic("Currently only 'position' or 'animation' parent sequencer source is supported");
}

bool starts_with(const str& name, const char* prefix, size_t length)
{
    return name.length() >= length && strncmp(name.c_str(), prefix, length) == 0;
}

} // namespace

VisualItemManager::~VisualItemManager()
{
    delete_items();
}

void VisualItemManager::add_items(TLuaTable& items, str base_directory)
{
    int count = items.GetSize();
    // Lua arrays start at 1, so the last entry is count itself.
    for (int i = 1; i <= count; ++i) {
        TablePtr entry(items.GetTable(double(i)));
        conditional_panic(!entry, "Malformed entry within item table");
        add_item(*entry, base_directory);
    }
}

VisualItem* VisualItemManager::add_item(TLuaTable& description, str base_directory)
{
    std::unique_ptr<VisualItem> owned = std::make_unique<VisualItem>(description, base_directory);
    VisualItem* item = owned.get();
    // The unique_ptr holds the item until the list has it, so a failing push_back doesn't leak it.
    // After release() the list is the owner and delete_items() frees the item.
    items_.push_back(item);
    owned.release();
    const str& name = item->get_name();
    // An item without a name is still drawn and hit-tested, but it joins no set, so it can't be
    // animated or looked up by name.
    if (!name.length())
        return item;
    // The reference points into the map: a new name gets a null entry, and the set created below
    // is stored straight into it.
    VisualItemSet*& set = sets_[name];
    if (!set)
        set = new VisualItemSet(name);
    set->add_item(item);
    return item;
}

void VisualItemManager::initialize_animations(TLuaTable& entries, TClock& clock, unsigned start_time,
                                              PlaybackTimeSources* ambient)
{
    int count = entries.GetSize();
    // Entries take effect in table order, so one that borrows a parent's sequencer must come after
    // the entry that gives the parent that sequencer.
    for (int i = 1; i <= count; ++i) {
        TablePtr entry(entries.GetTable(double(i)));
        conditional_panic(!entry, "Malformed animation table entry");
        add_animation(*entry, clock, start_time, ambient);
    }
}

void VisualItemManager::add_animation(TLuaTable& entry, TClock& clock, unsigned start_time,
                                      PlaybackTimeSources* ambient)
{
    // An entry for an unknown or empty set name is skipped before its other keys are checked.
    VisualItemSet* set = find_set(entry.GetString("name", str()));
    if (!set)
        return;

    SequencerPtr sequencer;
    str parent_name = entry.GetString("parent_sequencer", str());
    // The source of time is chosen by precedence: "ambient_sound" wins over "parent_sequencer",
    // and an entry with neither gets a sequencer of its own on a clock.
    if (entry.GetString("ambient_sound", str()).length()) {
        NoSounds none;
        sequencer = SoundSequencer::create(entry, ambient ? *ambient : none);
    } else if (!parent_name.length()) {
        TClock& source = entry.GetBoolean("real_time", false) ? real_time_clock(clock) : clock;
        sequencer = BasicSequencer::create(entry, source, start_time);
        if (entry.GetBoolean("paused", false)) {
            sequencer->restart();
            sequencer->pause();
        }
    } else {
        VisualItemSet* parent = find_set(parent_name);
        conditional_panic(!parent, "Invalid name of set containing parent sequencer '%s'", parent_name.c_str());
        str source = entry.GetString("parent_sequencer_source", str());
        conditional_panic(!source.length(), "Source of parent sequencer was not specified");
        sequencer = parent_sequencer(*parent, source);
        // Without this flag the set shares the parent's sequencer itself; with it, the entry gets
        // a separate sequencer built on top of the parent's.
        if (entry.GetBoolean("parent_sequencer_extended", false))
            sequencer = DependentSequencer::create(entry, sequencer);
    }

    str type = entry.GetString("type", str());
    // This type needs only a sequencer, so it returns before a KeyedAnimation is built and has no
    // row in ANIMATION_SLOTS.
    if (type == "animation") {
        set->set_animation_sequencer(sequencer);
        return;
    }
    auto animation = std::make_unique<KeyedAnimation>(entry, sequencer);
    const AnimationSlot* slot = find_slot(type);
    conditional_panic(!slot, "Invalid type of animation entry '%s'", type.c_str());
    // Only position animations look at "parent". A parent set that has no position animation
    // passes null here, which leaves this one without a parent.
    if (slot->setter == &VisualItemSet::set_position_animation) {
        str parent_set_name = entry.GetString("parent", str());
        if (parent_set_name.length()) {
            VisualItemSet* parent = find_set(parent_set_name);
            conditional_panic(!parent, "Invalid name of parent set '%s'", parent_set_name.c_str());
            animation->set_parent(parent->get_position_animation());
        }
    }
    // The animation this one replaces is deleted by the setter; the new one
    // may have taken it as its parent too.
    KeyedAnimation* replaced = set->get_animations()[size_t(slot - ANIMATION_SLOTS)];
    // Relinking has to happen before the setter deletes the old animation. If B follows A and A
    // follows P, replacing A makes B follow P. The new animation is in no set yet, so
    // forget_parent() can't reach it and its own link is checked separately; this matters when an
    // entry names its own set as parent.
    if (replaced) {
        forget_parent(replaced);
        if (animation->get_parent() == replaced)
            animation->set_parent(replaced->get_parent());
    }
    (set->*slot->setter)(animation.release());
}

// Hands the children of the given animation to that animation's own parent, so that none keeps a
// pointer to it once it is deleted. When it has no parent, its children end up without one too.
void VisualItemManager::forget_parent(const KeyedAnimation* parent)
{
    for (auto& named : sets_)
        for (KeyedAnimation* animation : named.second->get_animations())
            if (animation && animation->get_parent() == parent)
                animation->set_parent(parent->get_parent());
}

VisualItemSet* VisualItemManager::find_set(const str& name) const
{
    if (!name.length())
        return nullptr;
    auto found = sets_.find(name);
    return found == sets_.end() ? nullptr : found->second;
}

void VisualItemManager::set_particle_clock(TClock& clock)
{
    // Reading the time now makes the first particle step count from this call, not from an earlier
    // clock's time.
    particle_clock_ = &clock;
    last_particle_time_ = clock.GetTime();
}

bool VisualItemManager::update_time()
{
    bool changed = false;
    // The |= operator doesn't short-circuit, so every set and item is still advanced after one has
    // reported a change.
    for (auto& named : sets_)
        changed |= named.second->update_time();
    unsigned elapsed = 0;
    if (particle_clock_) {
        unsigned now = particle_clock_->GetTime();
        // The unsigned subtraction stays right when the clock wraps: from 4294967290 to 4 it gives
        // 10. A gap longer than the limit counts as one limited step, and the rest is dropped
        // because the last time moves to now anyway. Without a particle clock the step is 0.
        elapsed = std::min(now - last_particle_time_, PARTICLE_STEP_LIMIT);
        last_particle_time_ = now;
    }
    for (VisualItem* item : items_)
        changed |= item->update_particle_time(elapsed);
    return changed;
}

void VisualItemManager::draw(unsigned layers)
{
    for (VisualItem* item : items_)
        item->draw(layers, true);
}

const VisualItem* VisualItemManager::get_item(TPoint point) const
{
    // Going backwards finds the item drawn last, and so on top, first. Flags of 0 make disabled
    // and unselectable items let the point through to those below.
    for (auto item = items_.rbegin(); item != items_.rend(); ++item)
        if ((*item)->is_on_item(point, 0))
            return *item;
    return nullptr;
}

VisualItem* VisualItemManager::get_item(TPoint point)
{
    // Both overloads share one search. The cast is sound because items_ holds pointers to
    // non-const items.
    return const_cast<VisualItem*>(static_cast<const VisualItemManager*>(this)->get_item(point));
}

const VisualItemSet* VisualItemManager::get_set(const VisualItem* item) const
{
    if (!item)
        return nullptr;
    // Searches by membership, set after set; an unnamed item is in none of them and gives null.
    for (const auto& named : sets_)
        if (named.second->contains(item))
            return named.second;
    return nullptr;
}

VisualItemSet* VisualItemManager::get_set(const VisualItem* item)
{
    return const_cast<VisualItemSet*>(static_cast<const VisualItemManager*>(this)->get_set(item));
}

const VisualItemSet* VisualItemManager::get_set(TPoint point) const
{
    // Only the topmost hit counts: if it is an unnamed item the result is null, even with a named
    // one beneath it. No hit at all also gives null.
    return get_set(get_item(point));
}

VisualItemSet* VisualItemManager::get_set(TPoint point)
{
    return get_set(get_item(point));
}

VisualItemSet* VisualItemManager::get_set(str name, bool allow_missing)
{
    VisualItemSet* set = find_set(name);
    conditional_panic(!set && !allow_missing, "Set with name '%s' not found", name.c_str());
    return set;
}

VisualItemSet* VisualItemManager::get_set(TLuaTable& table, str key, bool allow_missing)
{
    return get_set(table, key, str(), allow_missing);
}

// allow_missing excuses only an absent or empty key. A name that is given but matches no set
// panics either way. The suffix is added after the empty check, so "door" with "_open" looks up
// "door_open".
VisualItemSet* VisualItemManager::get_set(TLuaTable& table, str key, str suffix, bool allow_missing)
{
    str name = table.GetString(key.c_str(), str());
    if (!name.length()) {
        conditional_panic(!allow_missing, "Name of input set '%s' can not be retrieved", key.c_str());
        return nullptr;
    }
    name = name + suffix;
    VisualItemSet* set = find_set(name);
    conditional_panic(!set, "Unable to retrieve item set '%s' used by '%s'", name.c_str(), key.c_str());
    return set;
}

void VisualItemManager::get_sets(std::list<VisualItemSet*>& out, TLuaTable& table, str key, bool allow_missing)
{
    get_sets(out, table, key, str(), allow_missing);
}

// Appends to the list without clearing it, in table order, and a name listed twice is added twice.
// allow_missing covers only the absence of the whole table; an empty entry or an unknown name
// still panics.
void VisualItemManager::get_sets(std::list<VisualItemSet*>& out, TLuaTable& table, str key, str suffix,
                                 bool allow_missing)
{
    TablePtr names(table.GetTable(key.c_str()));
    if (!names) {
        conditional_panic(!allow_missing, "Table '%s' was not found", key.c_str());
        return;
    }
    int count = names->GetSize();
    for (int i = 1; i <= count; ++i) {
        str name = names->GetString(double(i), str());
        // The message counts from 0, so the first Lua entry is reported as entry 0.
        conditional_panic(!name.length(), "Malformed entry %u within table '%s'", unsigned(i - 1), key.c_str());
        name = name + suffix;
        VisualItemSet* set = find_set(name);
        conditional_panic(!set, "Nonexstent item set name '%s' specified within table '%s'", name.c_str(),
                          key.c_str());
        out.push_back(set);
    }
}

void VisualItemManager::gather_sets_with_prefix(std::list<VisualItemSet*>& out, const char* prefix)
{
    // An empty suffix matches the end of every name, which leaves the prefix as the only
    // condition.
    gather_sets_with_prefix_and_suffix(out, prefix, "");
}

void VisualItemManager::gather_sets_with_prefix_and_suffix(std::list<VisualItemSet*>& out, const char* prefix,
                                                           const char* suffix)
{
    size_t prefix_length = strlen(prefix), suffix_length = strlen(suffix);
    // Names with the prefix follow each other in name order.
    for (auto named = sets_.lower_bound(str(prefix)); named != sets_.end(); ++named) {
        const str& name = named->first;
        if (!starts_with(name, prefix, prefix_length))
            break;
        // The length test keeps prefix and suffix from overlapping: with "ab" and "bc", the name
        // "abc" is too short at 3 and "abbc" matches. It also keeps the pointer arithmetic inside
        // the name.
        if (name.length() >= prefix_length + suffix_length
            && strcmp(name.c_str() + name.length() - suffix_length, suffix) == 0)
            out.push_back(named->second);
    }
}

// Both containers are emptied after their objects are deleted, so a second call, such as the
// destructor's after an explicit one, finds nothing to free. Every item or set pointer obtained
// earlier is invalid from here on.
void VisualItemManager::delete_items()
{
    for (VisualItem* item : items_)
        delete item;
    items_.clear();
    for (auto& named : sets_)
        delete named.second;
    sets_.clear();
}

} // namespace torvik_interactive

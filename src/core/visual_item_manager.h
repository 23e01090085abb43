#pragma once
// VisualItemManager: a screen's owner of its visual items and item sets.
// It reads the items and their animations from the screen's Lua
// description, keeps the items in the order of the description (which is
// the drawing order, front last) and the sets by name, advances every
// animation and particle effect once per frame, draws, and answers which
// item or set lies under a point. Screens hold one by value and look their
// sets up by name.
//
// An item table is an array of item descriptions (see VisualItem); its
// animations are the array named after it with "_animations" appended.
// Each animation entry animates the set named by "name" with a sequencer
// and, unless it is a flip-book ("type" "animation"), a keyed animation of
// one of the types "position", "transparency", "texture", "scale", "tint"
// or "helper". The sequencer is a new basic one on the screen's clock, one
// shared with another set ("parent_sequencer", "parent_sequencer_source",
// optionally stretched by "parent_sequencer_extended"), or one following an
// ambient sound ("ambient_sound"). Entries run in order, so a parent must
// come before the entries that use it. Malformed descriptions panic.

#include "core/base/rect.h"
#include "core/base/str.h"
#include "src/core/config_readers.h"

#include <list>
#include <map>

class TClock;
class TLuaTable;

namespace torvik_interactive {

class KeyedAnimation;
class PlaybackTimeSources;
class VisualItem;
class VisualItemSet;

class VisualItemManager {
public:
    VisualItemManager() = default;
    ~VisualItemManager();
    VisualItemManager(const VisualItemManager&) = delete;
    VisualItemManager& operator=(const VisualItemManager&) = delete;

    // Every entry must be a table.
    void add_items(TLuaTable& items, str base_directory);
    // Appends the item and adds it to the set of its name, made on first
    // use; an item without a name belongs to no set.
    VisualItem* add_item(TLuaTable& description, str base_directory);
    // The item table of that name in the description, when there is one.
    // The description is a TLuaTable or anything else whose GetTable hands
    // out a new TLuaTable for a key, as the window style will.
    template <class Style>
    void initialize_items(Style& style, str table_name, str base_directory);
    // The animation table of the item table of that name, when there is
    // one. New basic sequencers count from the start time; `ambient` finds
    // the sounds of "ambient_sound" entries: the screen's ambient sound
    // manager, once the game's sound layer provides one (null: the screen
    // has none, and such an entry panics as naming a missing sound).
    template <class Style>
    void initialize_item_animations(Style& style, str table_name, TClock& clock, unsigned start_time,
                                    PlaybackTimeSources* ambient);
    void initialize_animations(TLuaTable& entries, TClock& clock, unsigned start_time,
                               PlaybackTimeSources* ambient);

    // The clock particle effects follow; they stand still until one is set.
    void set_particle_clock(TClock& clock);
    // Advances every set and particle effect; true when a redraw is needed.
    // Effects advance at most PARTICLE_STEP_LIMIT ms, so that a stalled
    // frame does not make them jump.
    bool update_time();
    // Every item in drawing order, extra images included.
    void draw(unsigned layers);

    // The topmost enabled, selectable item under the point, or null.
    VisualItem* get_item(TPoint point);
    const VisualItem* get_item(TPoint point) const;
    // The set holding the item (searched in name order), or null.
    VisualItemSet* get_set(const VisualItem* item);
    const VisualItemSet* get_set(const VisualItem* item) const;
    // The set of the topmost item under the point, or null.
    VisualItemSet* get_set(TPoint point);
    const VisualItemSet* get_set(TPoint point) const;
    // A missing set panics unless allowed (then null).
    VisualItemSet* get_set(str name, bool allow_missing = false);
    // The set named by the key's string (with the suffix appended). An empty
    // name gives null when allowed, else panics; a name without a set
    // always panics.
    VisualItemSet* get_set(TLuaTable& table, str key, bool allow_missing = false);
    VisualItemSet* get_set(TLuaTable& table, str key, str suffix, bool allow_missing);
    // Appends the sets the key's array names (each with the suffix), in
    // array order. A missing array panics unless allowed; an empty entry or
    // a name without a set panics.
    void get_sets(std::list<VisualItemSet*>& out, TLuaTable& table, str key, bool allow_missing = false);
    void get_sets(std::list<VisualItemSet*>& out, TLuaTable& table, str key, str suffix, bool allow_missing);
    // Appends, in name order, the sets whose names begin with the prefix
    // (and end with the suffix, not overlapping it).
    void gather_sets_with_prefix(std::list<VisualItemSet*>& out, const char* prefix);
    void gather_sets_with_prefix_and_suffix(std::list<VisualItemSet*>& out, const char* prefix,
                                            const char* suffix);
    std::map<str, VisualItemSet*>& get_sets() { return sets_; }
    const std::list<VisualItem*>& get_items() const { return items_; }

    // Deletes every item (front first), then every set.
    void delete_items();

    static constexpr unsigned PARTICLE_STEP_LIMIT = 16;

private:
    VisualItemSet* find_set(const str& name) const;
    void add_animation(TLuaTable& entry, TClock& clock, unsigned start_time, PlaybackTimeSources* ambient);
    // Animations whose parent is about to be deleted take its parent
    // instead, so that no parent pointer outlives its animation.
    void forget_parent(const KeyedAnimation* parent);

    std::list<VisualItem*> items_;
    std::map<str, VisualItemSet*> sets_;
    TClock* particle_clock_ = nullptr;
    unsigned last_particle_time_ = 0;
};

template <class Style>
void VisualItemManager::initialize_items(Style& style, str table_name, str base_directory)
{
    TablePtr items(style.GetTable(table_name.c_str()));
    if (items)
        add_items(*items, base_directory);
}

template <class Style>
void VisualItemManager::initialize_item_animations(Style& style, str table_name, TClock& clock,
                                                   unsigned start_time, PlaybackTimeSources* ambient)
{
    TablePtr entries(style.GetTable((table_name + "_animations").c_str()));
    if (entries)
        initialize_animations(*entries, clock, start_time, ambient);
}

} // namespace torvik_interactive

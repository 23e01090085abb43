#pragma once
// VisualItemSet: the items of one name, of which one is shown at a time (the
// selected one): a door open or closed, a hidden object in its misplaced and
// its correct place, a HUD button. The set is what screen code enables,
// moves, animates and hit-tests.
//
// Item i of the set sits in slot i; slots without an item are empty and
// are never drawn or hit. Only the selected item carries the set's enabled
// state; the others are disabled. A flip-book sequencer may pick the
// selected slot from its progress, and up to six keyed animations drive the
// selected item's position, transparency, texture scroll, tint and scale
// (the sixth, the helper, is only kept for screen code to move into one of
// the others).
//
// The set does not own its items (the manager does); it owns its
// animations and shares its flip-book sequencer.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/core/keyed_animation.h"
#include "src/core/sequencer.h"

#include <array>
#include <list>
#include <memory>
#include <vector>

namespace torvik_interactive {

class Image;
class VisualItem;

class VisualItemSet {
public:
    using AnimationSetter = void (VisualItemSet::*)(KeyedAnimation*);

    explicit VisualItemSet(str name);
    ~VisualItemSet();
    VisualItemSet(const VisualItemSet&) = delete;
    VisualItemSet& operator=(const VisualItemSet&) = delete;

    const str& get_name() const { return name_; }
    // Into the item's slot; the item is enabled exactly when that slot is
    // the selected one (and the set is enabled).
    void add_item(VisualItem* item);

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Selects the slot and applies the animated parameters to its item;
    // nothing when it is selected already.
    void select_item(unsigned index);
    unsigned get_selected_index() const { return selected_; }
    VisualItem* get_selected_item() const { return get_item(selected_); }
    // Null for an empty slot or one past the end.
    VisualItem* get_item(unsigned index) const;
    // Empty slots included.
    unsigned get_item_count() const { return unsigned(slots_.size()); }
    bool contains(const VisualItem* item) const;
    // The selected item's test; false for an empty slot.
    bool is_on_item(TPoint point, unsigned flags) const;

    // Advances the flip-book and the animations and applies them; true when
    // something changed that shows.
    bool update_time();

    void set_animation_sequencer(SequencerPtr sequencer) { animation_sequencer_ = sequencer; }
    SequencerPtr get_animation_sequencer() const { return animation_sequencer_; }

    // Each takes the animation, deleting the one held before.
    void set_position_animation(KeyedAnimation* animation);
    void set_transparency_animation(KeyedAnimation* animation);
    void set_texture_rectangle_animation(KeyedAnimation* animation);
    void set_tint_color_animation(KeyedAnimation* animation);
    void set_scale_animation(KeyedAnimation* animation);
    void set_helper_animation(KeyedAnimation* animation);
    // Still owned by the set.
    KeyedAnimation* get_position_animation() const { return position_.get(); }
    KeyedAnimation* get_transparency_animation() const { return transparency_.get(); }
    KeyedAnimation* get_texture_rectangle_animation() const { return texture_.get(); }
    KeyedAnimation* get_tint_color_animation() const { return tint_.get(); }
    KeyedAnimation* get_scale_animation() const { return scale_.get(); }
    // With `release` the set forgets the animation and the caller owns it.
    KeyedAnimation* get_helper_animation(bool release);
    // Moves the helper animation into the slot of the setter, then updates.
    void transfer_helper_animation(AnimationSetter setter);
    static void transfer_helper_animation(VisualItemSet* set, AnimationSetter setter);
    // Every animation slot, in the order they are updated.
    std::array<KeyedAnimation*, 6> get_animations() const;

    // Applied to every item of every slot.
    void set_tint_color(TColor colour);
    void set_relative_position(TVec2 offset);
    void set_scale(TVec2 scale);
    void set_alpha_treshold(unsigned treshold);
    void set_visiblity_layers(unsigned layers);
    void set_selectable(bool selectable);

    // The main image of the set's selected item; null when the set, the
    // item or the image is missing.
    static Image* get_active_image(const VisualItemSet* set);
    // The same, panicking when there is none.
    static Image* get_required_active_image(const VisualItemSet* set);

private:
    void select_item_internal(unsigned index);
    bool apply_animated_parameters();
    template <class Fn>
    void for_each_item(Fn&& fn);

    str name_;
    bool enabled_ = true;
    unsigned selected_ = 0;
    std::vector<VisualItem*> slots_;
    SequencerPtr animation_sequencer_;
    std::unique_ptr<KeyedAnimation> position_;
    std::unique_ptr<KeyedAnimation> transparency_;
    std::unique_ptr<KeyedAnimation> texture_;
    std::unique_ptr<KeyedAnimation> tint_;
    std::unique_ptr<KeyedAnimation> scale_;
    std::unique_ptr<KeyedAnimation> helper_;
};

// Helpers over lists of sets, in list order.
void set_enabled(const std::list<VisualItemSet*>& sets, bool enabled);
void set_visiblity_layers(const std::list<VisualItemSet*>& sets, unsigned layers);
void set_selectable(const std::list<VisualItemSet*>& sets, bool selectable);
unsigned get_enabled_count(const std::list<VisualItemSet*>& sets);
// Bit i tells whether the i-th set is enabled (the first 32 sets).
unsigned get_enabled_mask(const std::list<VisualItemSet*>& sets);
// Enables the i-th set exactly when bit i is set; sets past the 32nd are
// disabled.
void apply_enabled_mask(const std::list<VisualItemSet*>& sets, unsigned mask);

} // namespace torvik_interactive

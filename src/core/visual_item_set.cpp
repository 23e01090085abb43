/*
 * Keeps the items of one name in numbered slots and shows one slot at a time. Each frame
 * update_time advances the sequencer and the keyed animations, then apply_animated_parameters
 * picks a slot from the sequencer's progress and writes the animated values into the item selected
 * there. The selection changes in select_item_internal alone, which disables the old item before
 * the new one takes on the set's enabled state. The free functions at the end work on lists of
 * sets and pack their enabled states into a bit mask.
 */
#include "src/core/visual_item_set.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/panic.h"
#include "src/core/visual_item.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

// The width of the mask. Shifting by 32 or more is undefined, so the mask functions test the
// position against this first.
const unsigned MASK_BITS = 32;

// The slot takes ownership: reset deletes the animation held before, and a null animation empties
// the slot.
void replace(std::unique_ptr<KeyedAnimation>& slot, KeyedAnimation* animation)
{
    // Setting the animation a slot already holds must not delete it.
    if (slot.get() != animation)
        slot.reset(animation);
}

} // namespace

VisualItemSet::VisualItemSet(str name) : name_(name)
{
}

VisualItemSet::~VisualItemSet() = default;

void VisualItemSet::add_item(VisualItem* item)
{
    unsigned slot = item->get_slot();
    // An item with slot 3 in an empty set makes four slots; 0 to 2 stay null until their own items
    // arrive.
    if (slot >= slots_.size())
        slots_.resize(size_t(slot) + 1, nullptr);
    slots_[slot] = item;
    item->set_enabled(slot == selected_ && enabled_);
}

void VisualItemSet::set_enabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // The other items are disabled already; they take up the set's state when select_item_internal
    // reaches them.
    if (VisualItem* item = get_selected_item())
        item->set_enabled(enabled);
}

VisualItem* VisualItemSet::get_item(unsigned index) const
{
    return index < slots_.size() ? slots_[index] : nullptr;
}

bool VisualItemSet::contains(const VisualItem* item) const
{
    // Null is turned away first, because an empty slot is stored as null and would match it.
    return item && std::find(slots_.begin(), slots_.end(), item) != slots_.end();
}

bool VisualItemSet::is_on_item(TPoint point, unsigned flags) const
{
    VisualItem* item = get_selected_item();
    return item && item->is_on_item(point, flags);
}

void VisualItemSet::select_item(unsigned index)
{
    if (index == selected_)
        return;
    select_item_internal(index);
    // Animated values go to the selected item alone, so the new one may hold old values until this
    // call. With a sequencer and two or more slots, the call can move the selection straight on to
    // the slot of the sequencer's progress.
    apply_animated_parameters();
}

void VisualItemSet::select_item_internal(unsigned index)
{
    // Either index may name an empty slot or one past the end; then there is no item to switch,
    // and the set shows nothing.
    if (VisualItem* previous = get_selected_item())
        previous->set_enabled(false);
    selected_ = index;
    if (VisualItem* item = get_selected_item())
        item->set_enabled(enabled_);
}

std::array<KeyedAnimation*, 6> VisualItemSet::get_animations() const
{
    return {position_.get(), transparency_.get(), texture_.get(), tint_.get(), scale_.get(), helper_.get()};
}

bool VisualItemSet::update_time()
{
    if (animation_sequencer_)
        animation_sequencer_->update_time();
    // The helper is advanced with the others, though apply_animated_parameters never reads its
    // value.
    for (KeyedAnimation* animation : get_animations())
        if (animation)
            animation->update_time();
    return apply_animated_parameters();
}

bool VisualItemSet::apply_animated_parameters()
{
    bool changed = false;
    unsigned count = get_item_count();
    if (animation_sequencer_ && count >= 2) {
        // With 4 slots, progress 0.5 gives slot 2. Progress 1.0 gives 4, which is limited to slot
        // 3, and a negative result becomes slot 0.
        int index = truncate_to_int(double(count) * animation_sequencer_->get_progress());
        unsigned slot = index < 0 ? 0u : std::min(unsigned(index), count - 1);
        if (slot != selected_) {
            select_item_internal(slot);
            changed = true;
        }
    }
    VisualItem* item = get_selected_item();
    if (!item)
        return changed;
    // Read after the slot choice, so it speaks of the item now selected. A hidden item still
    // receives its values below but asks for no redraw; a shown one asks on every call while it
    // has an animation.
    bool shown = item->is_enabled() && item->is_visible();
    float v[3];
    if (position_) {
        position_->get_values(v);
        item->set_relative_position(TVec2(v[0], v[1]));
        changed |= shown;
    }
    if (transparency_) {
        item->set_transparency(transparency_->get_float_value());
        changed |= shown;
    }
    if (texture_) {
        texture_->get_values(v);
        item->set_texture_rectangle_offsets(TVec2(v[0], v[1]));
        changed |= shown;
    }
    if (tint_) {
        tint_->get_values(v);
        item->set_tint_color(TColor(v[0], v[1], v[2], 1.0f));
        changed |= shown;
    }
    if (scale_) {
        scale_->get_values(v);
        item->set_scale(TVec2(v[0], v[1]), true);
        changed |= shown;
    }
    return changed;
}

void VisualItemSet::set_position_animation(KeyedAnimation* animation)
{
    replace(position_, animation);
}

void VisualItemSet::set_transparency_animation(KeyedAnimation* animation)
{
    replace(transparency_, animation);
}

void VisualItemSet::set_texture_rectangle_animation(KeyedAnimation* animation)
{
    replace(texture_, animation);
}

void VisualItemSet::set_tint_color_animation(KeyedAnimation* animation)
{
    replace(tint_, animation);
}

void VisualItemSet::set_scale_animation(KeyedAnimation* animation)
{
    replace(scale_, animation);
}

void VisualItemSet::set_helper_animation(KeyedAnimation* animation)
{
    replace(helper_, animation);
}

KeyedAnimation* VisualItemSet::get_helper_animation(bool release)
{
    return release ? helper_.release() : helper_.get();
}

void VisualItemSet::transfer_helper_animation(AnimationSetter setter)
{
    // Released before the setter runs, so that two slots never own the same animation. Without a
    // helper the setter gets null and empties its slot.
    KeyedAnimation* helper = helper_.release();
    (this->*setter)(helper);
    update_time();
}

void VisualItemSet::transfer_helper_animation(VisualItemSet* set, AnimationSetter setter)
{
    if (set)
        set->transfer_helper_animation(setter);
}

// Reaches the unselected items too, so that a value set now still holds when another slot is
// selected.
template <class Fn>
void VisualItemSet::for_each_item(Fn&& fn)
{
    for (VisualItem* item : slots_)
        if (item)
            fn(*item);
}

void VisualItemSet::set_tint_color(TColor colour)
{
    for_each_item([&](VisualItem& item) { item.set_tint_color(colour); });
}

// While the set has a position animation, the next update overwrites this offset on the selected
// item; tint and scale behave the same way.
void VisualItemSet::set_relative_position(TVec2 offset)
{
    for_each_item([&](VisualItem& item) { item.set_relative_position(offset); });
}

void VisualItemSet::set_scale(TVec2 scale)
{
    for_each_item([&](VisualItem& item) { item.set_scale(scale, true); });
}

void VisualItemSet::set_alpha_treshold(unsigned treshold)
{
    for_each_item([&](VisualItem& item) { item.set_alpha_treshold(treshold); });
}

void VisualItemSet::set_visiblity_layers(unsigned layers)
{
    for_each_item([&](VisualItem& item) { item.set_visiblity_layers(layers); });
}

void VisualItemSet::set_selectable(bool selectable)
{
    for_each_item([&](VisualItem& item) { item.set_selectable(selectable); });
}

Image* VisualItemSet::get_active_image(const VisualItemSet* set)
{
    VisualItem* item = set ? set->get_selected_item() : nullptr;
    return item ? item->get_image() : nullptr;
}

Image* VisualItemSet::get_required_active_image(const VisualItemSet* set)
{
    Image* image = get_active_image(set);
    conditional_panic(!image, "Unable to find image for item set");
    return image;
}

void set_enabled(const std::list<VisualItemSet*>& sets, bool enabled)
{
    for (VisualItemSet* set : sets)
        set->set_enabled(enabled);
}

void set_visiblity_layers(const std::list<VisualItemSet*>& sets, unsigned layers)
{
    for (VisualItemSet* set : sets)
        set->set_visiblity_layers(layers);
}

void set_selectable(const std::list<VisualItemSet*>& sets, bool selectable)
{
    for (VisualItemSet* set : sets)
        set->set_selectable(selectable);
}

unsigned get_enabled_count(const std::list<VisualItemSet*>& sets)
{
    return unsigned(std::count_if(sets.begin(), sets.end(), [](VisualItemSet* s) { return s->is_enabled(); }));
}

unsigned get_enabled_mask(const std::list<VisualItemSet*>& sets)
{
    unsigned mask = 0, bit = 0;
    for (VisualItemSet* set : sets) {
        if (bit < MASK_BITS && set->is_enabled())
            mask |= 1u << bit;
        // Disabled sets are counted as well, so bit positions follow the list: enabled, disabled,
        // enabled gives 1 + 4 = 5.
        ++bit;
    }
    return mask;
}

// Undoes get_enabled_mask as long as the list holds the same sets in the same order: mask 5 over
// three sets enables the first and third.
void apply_enabled_mask(const std::list<VisualItemSet*>& sets, unsigned mask)
{
    unsigned bit = 0;
    for (VisualItemSet* set : sets) {
        set->set_enabled(bit < MASK_BITS && (mask >> bit & 1u));
        ++bit;
    }
}

} // namespace torvik_interactive

#pragma once
// What ambient sounds need of a screen's items: an ambient sound may start
// each time an item set's animation begins a new loop. It sees the set only
// through TimingItem, and finds it by name through TimingItems; the screen's
// item sets and item manager implement them.

#include "core/base/str.h"
#include "src/core/sequencer.h"

namespace torvik_interactive {

class TimingItem {
public:
    virtual ~TimingItem() = default;
    // The sequencer of the set's flip-book animation; empty while it has
    // none. Asked every frame: animations are read after the sounds.
    virtual SequencerPtr get_animation_sequencer() = 0;
};

class TimingItems {
public:
    virtual ~TimingItems() = default;
    // Null when no set has that name.
    virtual TimingItem* find_timing_item(str name) = 0;
};

} // namespace torvik_interactive

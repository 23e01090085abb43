#pragma once
// AmbientSound: one background sound of a screen, read from a Lua table. It
// either loops all the time, or plays a randomly chosen variant at random
// intervals, or plays each time an item set's animation starts a new loop.
// Each start gets a random volume within a range; a sound placed at a point
// of the picture can grow louder the nearer the player carries a gadget to
// it.
//
// Keys: "variants" (array of {"probability" (0..100000, default 1),
// "sound_file" (empty: a silent variant)}; none: the sound never plays),
// "name", "minimal_volume" (0.2), "maximal_volume" (0.7), "enabled" (true),
// "looped" (false); when not looped "timing_item" (an item set name) or else
// "minimal_period" (1000 ms) and "maximal_period" (2000 ms);
// "reacts_to_gadget" (false) and with it "gadget_minimal_volume" and
// "gadget_maximal_volume" (twice the normal ones, at most 1),
// "gadget_boost_minimum_range" (400 px: no boost from there on),
// "gadget_boost_maximum_range" (60 px: full boost within) and the required
// "position" {x, y}. Values out of range stop the game.
//
// Timing runs on the game sound manager's master clock, and every draw comes
// from its random generator.

#include "core/base/rect.h"
#include "core/base/str.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound_sequencer.h"

#include <list>
#include <memory>
#include <vector>

class TLuaTable;

namespace torvik_interactive {

class ExtendedSoundInstance;
class VisualItemManager;
class VisualItemSet;

class AmbientSound : public PlaybackTimeSource {
public:
    struct Variant {
        float probability;
        ExtendedSoundPtr sound;  // empty for a silent variant
    };
    struct Instance {
        std::shared_ptr<ExtendedSoundInstance> instance;
        float t;                 // where in the volume range it plays, 0..1
    };

    // Timing items are looked up in `items`, which must be given when the
    // table names one.
    AmbientSound(TLuaTable& table, VisualItemManager* items);
    ~AmbientSound() override;
    AmbientSound(const AmbientSound&) = delete;
    AmbientSound& operator=(const AmbientSound&) = delete;

    void add_variant(TLuaTable& variant);

    // The per-frame step: drops ended instances, follows the gadget, and
    // starts an instance when one is due. While suspended nothing starts,
    // though the waits go on.
    void update(bool gadget_active, TPoint gadget_position, bool suspended);
    void start_instance(bool gadget_active, TPoint gadget_position, unsigned start_ms);
    float get_volume(float t, bool gadget_active, TPoint gadget_position) const;
    // The first variant whose running sum of probabilities reaches r; null
    // for a silent one or none.
    const Variant* select_variant(float r) const;

    // Disabling a looped sound stops it; other instances play out.
    void set_enabled(bool enabled);
    void kill_instances();
    // Master-clock time since the last start (or attempt).
    unsigned get_time_since_last_play() override;

    const str& get_name() const { return name; }
    bool is_enabled() const { return enabled; }
    const std::vector<Variant>& get_variants() const { return variants; }
    const std::list<Instance>& get_instances() const { return instances; }
    // The current wait between two starts.
    unsigned get_period() const { return period; }

private:
    void read_timing(TLuaTable& table, VisualItemManager* items);
    void read_gadget_reaction(TLuaTable& table);
    void normalize_probabilities();
    // The start offset when the sound is due now.
    bool is_due(unsigned now, unsigned& start_ms);

    str name;
    bool enabled = true;
    std::vector<Variant> variants;
    float minimal_volume = 0.2f;
    float maximal_volume = 0.7f;
    bool looped = false;
    unsigned minimal_period = 1000;
    unsigned maximal_period = 2000;
    VisualItemSet* timing_item = nullptr;
    bool reacts_to_gadget = false;
    float gadget_minimal_volume = 0;
    float gadget_maximal_volume = 0;
    TPoint position;
    float boost_minimum_range = 400;
    float boost_maximum_range = 60;
    unsigned last_play = 0;
    long long last_loop_index = -1;
    std::list<Instance> instances;
    unsigned period = 0;
};

} // namespace torvik_interactive

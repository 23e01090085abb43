#pragma once
// VanderlisksAtelier: the painter's studio, whose clean-and-fix task wipes
// the dirt off his paintings. A rag lies somewhere in the atelier; taken,
// it rides on the cursor, dry. Dipped into a bucket it becomes wet, and the
// wet rag wipes one dirty painting clean, after which it is dry again and
// still in hand. Each bucket gives water twice: the second dip empties it
// (its water disappears), and an empty bucket refuses the rag. The task is
// done once every painting is clean. One click does one thing: the first
// dirty painting under the point (wiped with the wet rag, refused with the
// dry one), else a dip in the first bucket under it that still has water.
//
// The child hides in a cupboard shut by two locks (the layer's
// HideoutLocks): once it is found, a click within 15 pixels of a closed
// lock's centre opens it, and the second lock open frees the child. Every
// scene click of the rescue steps belongs to the locks. Nothing is carried,
// so the rescue-item hooks are never reached.
//
// "clean_and_fix" keys: "dry_rag_description", "wet_rag_description" and
// "paintings_description" (string-table keys of the rag slot's two texts and
// of the count slot, whose first argument is the number of dirty paintings
// left); "rag_hidden" (the scene set where the rag lies, with a HUD
// silhouette named after it + "_silhouette"); "rag_dry" and "rag_wet" (the
// rag at the cursor); "paintings" (the dirty paintings, at least one, at
// most 32), "buckets" (at least one, at most 32) and "water_in_buckets"
// (the water of each bucket, as many as there are buckets). Keys of
// "child_rescue" "screen_specific": "lock_0_closed", "lock_1_closed",
// "lock_0_opened", "lock_1_opened". Sounds of "caf_sounds": "rag_take",
// "wet_rag", "wet_rag_apply"; of "kid_sounds": "lock_opened".
//
// Record: u32 at 512 the open locks (bit i for lock i); byte 569 every
// painting clean; u32 at 660 the rag's stage (0 in the atelier, 1 dry in
// hand, 2 wet in hand); u32 at 676 the clean paintings, 680 the empty
// buckets and 684 the buckets dipped once (bit i for the i-th of its list,
// kept as they are in every visit).

#include "src/screens/painting_scene.h"

namespace torvik_interactive {

TWindow* VanderlisksAtelierDynamicCreate();

class VanderlisksAtelier : public SceneClass<VanderlisksAtelier, &VanderlisksAtelierDynamicCreate, PaintingScene> {
public:
    static constexpr const char* TYPE_NAME = "VanderlisksAtelier";

    void initialize_caf_items(TLuaTable& table) override;

    // --- The child's cupboard and its two locks ---

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    // A rescue saved on its way (child state 2 to 14) starts again with
    // both locks shut; a rescued child's locks stay open.
    void restore_child_rescue_state(const StandardScreenState& state) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void apply_attachment_click(const TPoint& point) override;
    bool hint_caf_slot(int slot) override;
    // Taken, the rag rides on the cursor; the count slot is never found.
    CAFItemState furthest_saved_state(int slot) const override;
    // Every painting clean: done, as the last wipe leaves it. Buckets that
    // cannot wet the rag for the paintings left are full again.
    void go_on_from_done_steps() override;

    Rag rag_state() const override;
    void set_rag_wet(bool wet) override;
    bool dip_rag(const TPoint& point) override;

private:
    enum RagStage : uint32_t { RAG_IN_ATELIER = 0, RAG_DRY = 1, RAG_WET = 2 };

    void show_buckets();
    // The dips the buckets' water still gives, and those the paintings left
    // need.
    unsigned dips_left() const;
    unsigned dips_needed() const;

    std::list<VisualItemSet*> buckets;
    // Parallel to the buckets.
    std::list<VisualItemSet*> water_in_buckets;
    // Bit i: bucket i has given its water twice.
    uint32_t buckets_emptied = 0;
    // Bit i: bucket i has given water once.
    uint32_t buckets_dipped = 0;
    uint32_t rag_stage = RAG_IN_ATELIER;
};

} // namespace torvik_interactive

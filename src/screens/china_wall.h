#pragma once
// ChinaWall: the scene at the great wall, which someone has covered with
// paintings. Its clean-and-fix task washes them off: find the soap and put
// it into the bucket; find the rag (it goes onto the cursor, dry), wet it
// in the bucket and wipe one painting off with it. The rag is then dry
// again, still at the cursor, and has to be wetted before the next
// painting; the task is done when every painting is gone. The child rescue
// is the generic one.
//
// The task's stage: 0 find the soap, 1 the soap carried (to the bucket),
// 2 find the rag, 3 the dry rag carried (to the bucket), 4 the wet rag
// carried (to a painting); a wiped painting brings it back to 3. Slot 0 is
// the soap or the rag by stage, slot 1 counts the paintings left (item
// "paitings"; it is never spent). A painting touched with anything but the
// wet rag is refused and stays; a painting is hit before the bucket, so a
// wet rag over a painting that covers the bucket wipes the painting.
//
// "clean_and_fix" keys: "dry_rag_description", "soap_description",
// "wet_rag_description" and "paintings_description" (string-table keys of
// the slot texts; the count's first argument is the number of paintings
// left); the scene sets "rag_hidden" and "soap_hidden" (where the two lie,
// each with a HUD silhouette named after it + "_silhouette"), "soap_foam"
// (the soap in the bucket) and "bucket"; the cursor pictures "rag_dry",
// "rag_wet" and "soap_hud"; and "paintings", the scene sets of the
// paintings (no silhouettes; at least one and at most 32). Sounds of
// "caf_sounds": "soap_take", "rag_take", "soap_apply", "wet_rag",
// "wet_rag_apply".
//
// Record: u32 at 508 the paintings gone (bit i for painting i), kept as it
// is in every visit; byte 569 every painting is gone; u32 at 664 the stage.

#include "src/screens/painting_scene.h"

namespace torvik_interactive {

TWindow* ChinaWallDynamicCreate();

class ChinaWall : public SceneClass<ChinaWall, &ChinaWallDynamicCreate, PaintingScene> {
public:
    ChinaWall();

    static constexpr const char* TYPE_NAME = "ChinaWall";

    void initialize_caf_items(TLuaTable& table) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void apply_attachment_click(const TPoint& point) override;

    // The soap and the rag move the stage on as they are taken; the count
    // slot is never found.
    CAFItemState furthest_saved_state(int slot) const override;
    // Every painting gone: done, as the last wipe leaves it.
    void go_on_from_done_steps() override;

    Rag rag_state() const override;
    void set_rag_wet(bool wet) override;
    bool dip_rag(const TPoint& point) override;

private:
    enum Stage : uint32_t {
        FIND_SOAP = 0,
        SOAP_CARRIED = 1,
        FIND_RAG = 2,
        DRY_RAG_CARRIED = 3,
        WET_RAG_CARRIED = 4,
    };

    void take_soap();
    void take_rag();
    void put_soap_into_bucket();

    str soap_key;
    VisualItemSet* soap_hidden = nullptr;
    VisualItemSet* soap_foam = nullptr;
    VisualItemSet* bucket = nullptr;
    VisualItemSet* soap_silhouette = nullptr;
    VisualItemSet* soap_hud = nullptr;
    uint32_t stage = FIND_SOAP;
};

} // namespace torvik_interactive

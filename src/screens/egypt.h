#pragma once
// Egypt: a temple whose walls carry hieroglyphs that do not belong there.
// The clean-and-fix task chisels them off: a chisel and a hammer lie about
// the temple, each found into a slot of its own and neither carried alone (a
// click on a found one's slot only says so). Both found make the cleaning
// kit, which goes onto the cursor at once and stays there: every wrong
// hieroglyph clicked with it is chiselled away, a slot counts those left,
// and the last one ends the task. A hint button pressed with the kit in
// hand points at the next wrong hieroglyph and leaves the kit where it is.
//
// The child rescue is the screen's, but its rescue item is put together
// first: ladder parts lie in the temple from the start of the cafkid visit,
// and once the child is found each click takes one; the last makes the
// whole ladder, which rides on the cursor and is put up inside the rescue
// rectangle. There is no rescue item or target set in the scene.
//
// "clean_and_fix" keys: "chisel_description", "hammer_description",
// "cleaning_kit_description" and "hieroglyphs_description" (string-table
// keys of the slot texts; the count's first argument is the number of wrong
// hieroglyphs left), "chisel_scene" and "hammer_scene" (scene sets, each
// with a HUD silhouette named after it + "_silhouette"), "hieroglyphs" (the
// wrong hieroglyphs, 1 to 32 scene sets, each with its silhouette) and
// "cleaning_kit_hud" (the kit at the cursor). Keys of "child_rescue"
// "screen_specific": "ladder_parts" (1 to 32 scene sets), "complete_ladder"
// (the ladder at the cursor, a HUD set) and "rescue_rectangle"
// ({x, y, width, height}). Sounds of "caf_sounds": "chisel_take",
// "hammer_take", "chisel_and_hammer_apply"; of "kid_sounds":
// "ladder_part_take", "rescue_item_apply".
//
// Record: u32 at 524 the ladder parts taken (bit i for part i); byte 569 the
// task done; u32 at 724 the stage (0 chisel and hammer to find, 1 the kit
// made, 2 done); u32 at 728 the hieroglyphs chiselled away (bit i for
// hieroglyph i). Both masks are the complement of the sets still shown in a
// cafkid visit, so the bits past the list read as taken too, and 0 in the
// other visits.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* EgyptDynamicCreate();

class Egypt : public SceneClass<Egypt, &EgyptDynamicCreate> {
public:
    Egypt();

    static constexpr const char* TYPE_NAME = "Egypt";

    void initialize_caf_items(TLuaTable& table) override;

    // --- The ladder put together from its parts ---

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void apply_attachment_click(const TPoint& point) override;
    bool hint_caf_slot(int slot) override;
    // The count slot is never found.
    CAFItemState furthest_saved_state(int slot) const override;
    // Every hieroglyph gone: done, as the last one's chiselling leaves it.
    void go_on_from_done_steps() override;

private:
    void update_hieroglyphs_slot();
    // The first wrong hieroglyph still on the wall whose picture's box holds
    // the point; null when none does.
    VisualItemSet* hieroglyph_at(const TPoint& point) const;
    void chisel_away(VisualItemSet* hieroglyph);

    str chisel_key;
    str hammer_key;
    str cleaning_kit_key;
    str hieroglyphs_key;
    VisualItemSet* chisel = nullptr;
    VisualItemSet* hammer = nullptr;
    VisualItemSet* chisel_silhouette = nullptr;
    VisualItemSet* hammer_silhouette = nullptr;
    VisualItemSet* cleaning_kit = nullptr;
    std::list<VisualItemSet*> hieroglyphs;
    // Parallel to the hieroglyphs.
    std::list<VisualItemSet*> hieroglyph_silhouettes;
    std::list<VisualItemSet*> ladder_parts;
    uint32_t stage = 0;
};

} // namespace torvik_interactive

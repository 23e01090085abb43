#pragma once
// FirstTV: the studio of the first television show, whose name has fallen
// off the floor. The clean-and-fix task lays it again: nine letters lie
// about the studio, each found into a slot of its own (slot s always holds
// letter 8 - s, so the row reads the word backwards) and carried from
// there onto one of the nine places marked on the studio floor. A letter
// goes onto the first free place under the point, and an occupied place
// leaves it on the cursor; a laid letter stays in its slot as "laid" over
// its place, so a click on it picks it up again. Once places 0 to 8 spell
// the word in the order of letters 0 to 8 the task is done; the two "h"s
// (letters 3 and 6) may stand in either of their places.
//
// The child rescue is the scene's own: once the child is found, the
// blueprints lie about the studio; the last one collected shows the
// keyhole and where the key is, the key goes onto the cursor and is turned
// inside the hideout rectangle. A key taken waits in the mission hint while
// it is not carried.
//
// "clean_and_fix" keys: the letters' slot texts (string-table keys)
// "n_description", "i_description", "g_description", "h_description",
// "t_description", "s_description", "o_description", "w_description" for
// letters 0 to 8 ("h_description" serves letters 3 and 6);
// "n%i_ground_%i" with the place first and the letter second (81 scene
// sets: the letter lying in the place; each place's box is that of letter
// 0's set); "letter_studio_%i" (9 scene sets: the letter where it is found,
// with a HUD silhouette named after it + "_silhouette") and
// "letter_hud_%i" (9 HUD sets: the letter at the cursor). Keys of
// "child_rescue" "screen_specific": "rescue_key" (scene set),
// "rescue_key_hud" (the key at the cursor, a HUD set), "blueprint_scene" (1
// to 32 scene sets), "keyhole" (scene set) and "hideout_target_rectangle"
// ({x, y, width, height}). Sounds of "caf_sounds": "letter_take",
// "letter_apply"; of "kid_sounds": "blueprint_take", "key_take",
// "key_apply".
//
// Record: u32 at 504 the blueprints taken (bit i for blueprint i; the
// complement of those still shown in a cafkid visit, 0 in the others);
// nine u32 from 532 the floor places (0 empty, else the slot + 1 of the
// letter lying there); byte 569 the word laid; u32 at 656 the stage (0
// laying, 1 done).

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* FirstTVDynamicCreate();

class FirstTV : public SceneClass<FirstTV, &FirstTVDynamicCreate> {
public:
    static constexpr unsigned LETTERS = 9;

    static constexpr const char* TYPE_NAME = "FirstTV";

    void initialize_caf_items(TLuaTable& table) override;

    // --- Blueprints, the key and the keyhole ---

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    // Outside the cafkid visit neither the key nor a blueprint shows.
    void update_child_rescue_visualization() override;
    bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set) override;
    void mouse_pressed_with_rescue_item_active(const TPoint& point) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void apply_attachment_click(const TPoint& point) override;
    // A letter is found into its slot and carried from there.
    bool carried_on_take(int) const override { return false; }
    // The word laid already: done.
    void go_on_from_done_steps() override;

private:
    // The place holding the slot's letter; -1 while it is not laid.
    int place_of_slot(int slot) const;
    // The first empty place whose box holds the point; -1 when none does.
    int free_place_at(const TPoint& point) const;
    void lay_letter(int slot, int place);
    bool word_laid() const;
    bool is_studio_set(const VisualItemSet* set) const;
    bool studio_empty() const;
    void blueprint_taken();

    str letter_keys[LETTERS];
    // [letter][place]: the letter lying in the place.
    VisualItemSet* ground[LETTERS][LETTERS] = {};
    VisualItemSet* studio[LETTERS] = {};
    VisualItemSet* silhouettes[LETTERS] = {};
    VisualItemSet* letter_huds[LETTERS] = {};
    // Per place: 0 empty, else the slot + 1 of the letter lying there.
    uint32_t places[LETTERS] = {};
    uint32_t stage = 0;

    VisualItemSet* rescue_key = nullptr;
    VisualItemSet* rescue_key_hud = nullptr;
    VisualItemSet* keyhole = nullptr;
    std::list<VisualItemSet*> blueprints;
    TRect hideout;
};

} // namespace torvik_interactive

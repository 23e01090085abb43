#pragma once
// Quillmark: the printer's workshop, whose clean-and-fix task mends the
// printing press and prints the right poster. The press has lost its pole:
// its bar, its handle and its plug lie about the shop, each found into a
// slot of its own and none carried alone (a click on a found one's slot
// only says so); the third found makes the press pole, which rides on the
// cursor at once and goes into the press. Then four blank papers are to be
// found, again into slots that do not carry them until all four are;
// carried from its slot, one paper put into the press starts a print, and
// out comes a wrong poster: the frame in the press is the wrong one. The
// correct frame is found (carried at once) and put into the press, which
// prints again, and the good poster shows. While a print runs the press
// takes no click at all, the HUD's included. The child rescue is the
// generic one, with a tutorial arrow at the hideout while the rescue item
// is carried.
//
// Stages (slots in brackets): 0 collect the pole's parts (0 the bar, 1 the
// handle, 2 the plug); 1 put in the pole (0, found and carried); 2 collect
// the papers (0 to 3); 3 put in a paper (the same four, found); 4 the first
// print runs; 5 find the frame (0); 6 put in the frame (0, found and
// carried); 7 the second print runs, and once it is out the task is done.
//
// "clean_and_fix" keys, all required: "polebar_description",
// "handle_description", "plug_description", "frame_description",
// "paper1_description" to "paper4_description" and
// "presspolecomp_description" (string-table keys of the slot texts);
// "polebar_incorrect", "handle_incorrect", "plug_incorrect",
// "frame_incorrect" and "paper_one_incorrect" to "paper_four_incorrect"
// (scene sets where the parts, the frame and the papers lie, each with a
// HUD silhouette named after it + "_silhouette"); "press" (the scene set
// of the press without its pole, the target of every application, hit by
// its box), "press_fixed" (the press with its pole), "pr_print" (the press
// printing: a flip-book whose animation must be one-shot, since a print
// ends when it has run out), "press_ob" and "press_filled" (scene sets
// kept hidden); "polebar_hud", "handle_hud", "plug_hud", "frame_hud",
// "presspolecomp" and "blank_paper" (HUD sets: the pictures at the cursor,
// the papers sharing one), "blank_papers" (a HUD set kept hidden),
// "wrong_poster" and "good_poster" (HUD sets shown as each print comes
// out, held a second and faded over another). Sounds of "caf_sounds":
// "bar_take", "handle_take", "plug_take", "paper_take", "frame_take",
// "pressbar_apply", "paper_apply", "frame_apply", "press".
//
// The press shows its pole from stage 2 on, except while a print runs,
// when the print stands in its place; the other visits show the press
// mended and nothing of the task lying about.
//
// Record: byte 569 the frame is in the press (stage 7), already while its
// print runs; u32 at 652 the stage. A record saved during the first print
// runs it again from its start; one saved during the second opens with the
// task done.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* QuillmarkDynamicCreate();

class Quillmark : public SceneClass<Quillmark, &QuillmarkDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "Quillmark";

    void on_animate() override;
    void initialize_caf_items(TLuaTable& table) override;
    void restore_caf_state(const StandardScreenState& state) override;
    // Nothing is taken or used while a print runs.
    bool caf_mouse_down(const TPoint& point) override;
    bool is_caf_completed() const override;
    void get_kid_arrows(std::list<TPoint>& out) const override;

    enum Stage : uint32_t {
        STAGE_COLLECT_PARTS = 0,
        STAGE_APPLY_POLE = 1,
        STAGE_COLLECT_PAPERS = 2,
        STAGE_APPLY_PAPER = 3,
        STAGE_FIRST_PRINT = 4,
        STAGE_FIND_FRAME = 5,
        STAGE_APPLY_FRAME = 6,
        STAGE_SECOND_PRINT = 7,
    };

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    // By stage: the pole, a paper and the frame go into the press; no other
    // stage has anything to carry.
    void apply_attachment_click(const TPoint& point) override;
    bool collecting_parts() const override;
    void parts_assembled() override;
    // Taking the frame moves on to its putting in.
    CAFItemState furthest_saved_state(int) const override
    {
        return stage == STAGE_FIND_FRAME ? CAF_ITEM_LOST : CAF_ITEM_FOUND;
    }

private:
    // A thing the task finds in the scene: where it lies, its silhouette,
    // its picture at the cursor (a paper's is the papers' one).
    struct Item {
        str description;
        VisualItemSet* scene = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* hud = nullptr;
    };
    static constexpr unsigned PART_COUNT = 3;
    static constexpr unsigned PAPER_COUNT = 4;

    // The parts of each collection: the pole's make it, carried at once;
    // the papers make no one thing.
    static PartsAssembly pole_parts();
    static PartsAssembly paper_parts();
    void read_item(Item& item, TLuaTable& table, const char* scene_key);
    VisualItemSet* read_hidden_scene_set(TLuaTable& table, const char* key);
    void read_print(TLuaTable& table);
    void set_item_slot(unsigned slot, const char* item_name, const Item& item, CAFItemState state,
                       bool with_silhouette);
    void set_mission_line();
    bool is_on_press(const TPoint& point) const;
    void put_in_pole();
    void put_in_paper();
    void put_in_frame();
    // The print set takes the press's place and runs from its start.
    void start_print();
    bool is_printing() const;
    void first_print_out();
    void second_print_out();
    void show_poster(VisualItemSet* poster);

    // The bar, the handle and the plug, in the order of their slots.
    Item parts[PART_COUNT];
    Item frame;
    Item papers[PAPER_COUNT];
    str pole_description;
    VisualItemSet* pole_hud = nullptr;
    VisualItemSet* wrong_poster = nullptr;
    VisualItemSet* good_poster = nullptr;
    VisualItemSet* press = nullptr;
    VisualItemSet* press_fixed = nullptr;
    VisualItemSet* print = nullptr;
    uint32_t stage = STAGE_COLLECT_PARTS;
};

} // namespace torvik_interactive

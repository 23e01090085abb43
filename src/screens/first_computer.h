#pragma once
// FirstComputer: the hall of an early computer. Three computers stand along
// the wall with their lights blinking in alarm, and the main computer's
// screen shows an error. The clean-and-fix task: a punch card lies hidden
// in the hall; taken, it rides on the cursor, and each blinking computer
// clicked with it stops its lights and punches the card one step further
// (the card at the cursor shows the holes). Punched by all three, the card
// goes into the main computer's card slot, whose screen then shows it
// working. A click on the card's slot selects it without a sound.
//
// The child rescue frees a grandfather from the ventilation shaft: once a
// gadget has found him, the box key opens the fuse box, fuse 1 pulled puts
// the hall into darkness and stops the ventilator, three ladder parts (any
// of the list, in any order) make the ladder, which goes up at the vent
// entry, and the screwdriver opens the vent: the ventilator turns again,
// the lights come back, and he is out. The key, the ladder and the
// screwdriver ride on the cursor as the rescue item; dropped, each is
// carried again from the mission hint.
//
// "clean_and_fix" keys: "punchcard_hidden" (the card in the hall, a scene
// set with a HUD silhouette named after it + "_silhouette"), "punchard_hud"
// and "punchard_hud_p1" .. "punchard_hud_p3" (the card at the cursor, blank
// and punched by one, two and three computers), "first_comp",
// "second_comp", "third_comp" (the computers, hit with their pictures),
// "first_comp_anim", "second_comp_anim", "third_comp_anim" (their blinking
// lights: scene sets with an animation, whose page 0 is the lights at rest),
// "main_comp_anim_good" and "main_comp_anim_bad" (the main computer's
// screen), "punchcard_description" (string-table key of the slot text) and
// "main_comp_target_rectangle" ({x, y, width, height}, the card slot).
// Keys of "child_rescue" "screen_specific": the scene sets "ventilator"
// (with an animation), "fuse1", "fuse2" (the fuse pulled), "boxkey",
// "fusebox_c", "fusebox_o", "screwdriver", "vent_entry", "darkness",
// "volum" (the hall's lights), optional "placed_ladder", and "ladder" (3 to
// 32 scene sets); the HUD sets "boxkey_hud", "screwdriver_hud",
// "ladder_part_hud", "ladder_comp_hud". Sounds of "caf_sounds":
// "card_take", "card_barcode", "card_apply"; of "kid_sounds": "key_take",
// "key_apply", "fuse_removed", "ladder_part_take", "ladder_apply",
// "screwdriver_take", "screwdriver_apply".
//
// Record: byte 569 the card is in; u32 at 668 the stage (0 find the card,
// 1 stop the computers, 2 insert the card, 3 done); u32 at 672 the stopped
// computers (bit i for computer i; 0 outside a cafkid visit, and every
// computer stopped when such a record is read outside one); u32 at 692 the
// ladder parts taken (the complement of the parts still lying about in a
// cafkid visit, 0 in the others).

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* FirstComputerDynamicCreate();

class FirstComputer : public SceneClass<FirstComputer, &FirstComputerDynamicCreate> {
public:
    static constexpr unsigned COMPUTER_COUNT = 3;

    static constexpr const char* TYPE_NAME = "FirstComputer";

    void initialize_caf_items(TLuaTable& table) override;

    // --- The grandfather's rescue ---

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    void update_child_rescue_visualization() override;
    bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set) override;
    void mouse_pressed_with_rescue_item_active(const TPoint& point) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    const char* slot_click_sound() const override { return nullptr; }
    bool take_caf_item(VisualItemSet* set) override;
    bool is_on_caf_target(const TPoint& point) const override;
    void caf_item_applied(const TPoint& point) override;
    // Taken, the card moves the stage on.
    CAFItemState furthest_saved_state(int slot) const override;
    // The stage, the done flag and the stopped computers made to agree: all
    // three stopped move on to inserting the card, the done flag or the
    // done stage to the task done.
    void go_on_from_done_steps() override;

private:
    // A computer is stopped while its lights' sequencer is paused, at the
    // start of its animation.
    void stop_computer_lights(unsigned computer);
    // Bit i stops computer i; a clear bit sets it blinking.
    void set_stopped_computers(uint32_t stopped);
    bool is_computer_blinking(unsigned computer) const;
    unsigned stopped_computer_count() const;
    uint32_t stopped_computers() const;
    // The computer whose picture holds the point, the first of the three;
    // -1 for none.
    int computer_at(const TPoint& point) const;
    void punch_card(unsigned computer);
    void insert_card();

    // The rescue's steps.
    void take_box_key();
    void pull_fuse();
    void take_screwdriver();
    void open_fuse_box();
    void put_up_ladder();
    void open_vent();
    // The click counted valid, the child state moved on and shown.
    void rescue_step(ChildRescueState state);

    // The task.
    VisualItemSet* punchcard = nullptr;
    VisualItemSet* punchcard_silhouette = nullptr;
    VisualItemSet* card_blank = nullptr;
    // After one, two, three computers.
    VisualItemSet* card_punched[COMPUTER_COUNT] = {};
    VisualItemSet* computers[COMPUTER_COUNT] = {};
    SequencerPtr computer_lights[COMPUTER_COUNT];
    VisualItemSet* main_good = nullptr;
    VisualItemSet* main_bad = nullptr;
    str card_key;
    TRect card_slot;
    uint32_t stage = 0;
    bool done = false;

    // The rescue.
    VisualItemSet* ventilator = nullptr;
    SequencerPtr ventilator_turn;
    VisualItemSet* fuse_in = nullptr;
    VisualItemSet* fuse_out = nullptr;
    VisualItemSet* box_key = nullptr;
    VisualItemSet* box_key_hud = nullptr;
    VisualItemSet* fuse_box_closed = nullptr;
    VisualItemSet* fuse_box_open = nullptr;
    VisualItemSet* screwdriver = nullptr;
    VisualItemSet* screwdriver_hud = nullptr;
    VisualItemSet* vent_entry = nullptr;
    VisualItemSet* placed_ladder = nullptr;  // optional
    VisualItemSet* darkness = nullptr;
    VisualItemSet* lights = nullptr;
    std::list<VisualItemSet*> ladder_parts;
    VisualItemSet* ladder_hud = nullptr;
};

} // namespace torvik_interactive

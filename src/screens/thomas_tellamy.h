#pragma once
// ThomasTellamy: the inventor's workshop. Its clean-and-fix task mends the
// wire box: a red wire and a blue wire lie somewhere in the workshop, each
// carried as soon as it is taken, and each is connected inside the wire
// box (the wire rectangle), in either order. The second connected turns the
// slots into the tape's: the insulating tape, which lies in the workshop
// from then on only, is carried as soon as it is taken and goes onto the
// wires in the box as well, and both wires show insulated. The connected wires show bare while the tape is looked for and
// carried.
//
// Slots by stage: 0 the wires (0 red, 1 blue; each lost until taken, found
// while carried or dropped, spent once connected); 1 the tape (0, lost,
// then found); 2 done (0 the tape, spent).
//
// The child rescue is the generic one but for its rescue item, which is put
// together first (the layer's rescue parts): once the child is found, the
// parts of the safe's code lie in the workshop (shown from the start of the
// cafkid visit, taken only then); each click takes one, and the last makes
// the whole code, which rides on the cursor and opens the safe when it is
// applied inside the rescue rectangle. There is no rescue item set and no
// target set.
//
// "clean_and_fix" keys: "red_wire_description", "blue_wire_description",
// "tape_description" (string-table keys of the slot texts);
// "incorrect_red_wire", "incorrect_blue_wire", "scene_tape" (scene sets of
// the lost items, each with a HUD silhouette named after it +
// "_silhouette"); "placed_red_wire", "placed_blue_wire" (the wires
// connected, bare), "isolated_red_wire", "isolated_blue_wire" (taped; scene
// sets); "hud_red_wire", "hud_blue_wire", "hud_tape" (the items at the
// cursor) and "wire_rectangle" ({x, y, width, height}, required). Keys of
// "child_rescue" "screen_specific": "code_parts" (scene sets, at least one,
// at most 32), "complete_code" (the whole code at the cursor) and
// "rescue_rectangle" (required). Sounds of "caf_sounds": "wire_take",
// "tape_take", "wire_apply", "tape_apply"; of "kid_sounds":
// "code_part_take", "rescue_item_apply".
//
// Record: u32 at 520 the taken code parts (bit i for part i; 0 outside a
// cafkid visit); byte 569 the task is done (stage 2); u32 at 720 the stage.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* ThomasTellamyDynamicCreate();

class ThomasTellamy : public SceneClass<ThomasTellamy, &ThomasTellamyDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "ThomasTellamy";

    void initialize_caf_items(TLuaTable& table) override;

    // --- The safe's code, put together from its parts ---

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void caf_item_applied(const TPoint& point) override;
    // A wire is connected within its stage; the tape ends the task.
    CAFItemState furthest_saved_state(int) const override
    {
        return stage == STAGE_WIRES ? CAF_ITEM_SPENT : CAF_ITEM_FOUND;
    }
    // Both wires connected: the tape.
    void go_on_from_done_steps() override;

private:
    enum Stage : uint32_t { STAGE_WIRES = 0, STAGE_TAPE = 1, STAGE_DONE = 2 };

    // A wire: lost in the workshop, at the cursor, connected bare and
    // insulated.
    struct Wire {
        str description;
        VisualItemSet* lost = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* hud = nullptr;
        VisualItemSet* placed = nullptr;
        VisualItemSet* isolated = nullptr;
    };
    static constexpr unsigned WIRE_COUNT = 2;

    void read_wire(TLuaTable& table, Wire& wire, const char* colour);
    bool both_wires_connected() const;
    void wire_connected();
    void tape_applied();

    // In the order of their slots: red, blue.
    Wire wires[WIRE_COUNT];
    str tape_description;
    VisualItemSet* scene_tape = nullptr;
    VisualItemSet* tape_silhouette = nullptr;
    VisualItemSet* tape_hud = nullptr;
    uint32_t stage = STAGE_WIRES;
    std::list<VisualItemSet*> code_parts;
};

} // namespace torvik_interactive

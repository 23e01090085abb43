#pragma once
// SceneScreen: what the game's scene classes share, written once. A scene
// is a class of its own derived from this layer, which adds operations and
// hook defaults but no class identity: it has no ClassId, type name or
// IsKindOf step of its own, so a scene answers IsKindOf for its own id and
// then as StandardScreen.
//
// A scene brings its clean-and-fix task (and, in some scenes, steps of the
// child rescue); the layer brings the rest of the shape every task has:
// - reading the scene's keys from "clean_and_fix" and "screen_specific":
//   sets, silhouettes, carried pictures, lists and rectangles, with the
//   checks every scene makes;
// - the click flow of the task (caf_mouse_down): slot texts, the HUD, task
//   items in the scene and the carried item's target, each a step a scene
//   fills in or replaces;
// - count slots, whose text tells how many items of a list are left;
// - the mask convention of lists in the record;
// - the task's hint;
// - the order of storing and restoring the task, and what a damaged record
//   gets: a stage the task does not have starts it afresh, a slot saved
//   further than its stage lets it plays that step again, and a stage whose
//   work the record shows done goes on to the next;
// - the conventions of scenes with child-rescue steps of their own.
// scene_window_types.h registers the scene classes' window types.

#include "src/screens/standard_screen.h"

#include <initializer_list>
#include <vector>

namespace torvik_interactive {

namespace scene_record {

// u8, 1 once the clean-and-fix task is done: every scene writes it, and the
// scene selection reads it.
constexpr size_t CAF_DONE = 569;
// Lists whose progress a record keeps as a 32-bit mask.
constexpr unsigned MAX_MASKED_LIST = 32;

} // namespace scene_record

// The text of a count slot: the count key's text with the number of items
// left as its first argument.
str count_slot_text(const str& count_key, unsigned left);

class SceneScreen : public StandardScreen {
public:
    // The task's hint: the selected slot, else the first lost one, decides
    // (hint_caf_slot); without either, or outside the task, the screen's
    // own hint runs.
    void activate_hint() override;
    // Stores byte 569, the scene's fields, then the slots.
    void store_caf_state(StandardScreenState& state) const override;
    // The scene's fields (read again from a task's start when the stage
    // was damaged: read_stage), the slots for them, the slots' saved states
    // as far as the stage lets them go (furthest_saved_state); in a cafkid
    // visit a step whose parts are all found or done already goes on
    // (go_on_from_done_steps); then what shows.
    void restore_caf_state(const StandardScreenState& state) override;
    void start_caf_gameplay() override;
    // With an item carried: apply_attachment_click. Else a slot text, a
    // HUD item, empty ground (swallowed: no blind-click mark, not counted)
    // or a scene set (caf_scene_click), which take_caf_item takes when it
    // is the task's; any other set is left to the screen, which counts the
    // click once.
    bool caf_mouse_down(const TPoint& point) override;
    // The selected slot's cursor picture, at its own size.
    const Image* get_caf_attached_image(float& scale) const override;
    void caf_escape_pressed() override;

protected:
    // --- Steps a scene fills in ---

    // The scene's own record fields (byte 569 is written before them, from
    // is_caf_completed).
    virtual void store_scene_fields(StandardScreenState& state) const = 0;
    // Reads them back and applies list masks, before the slots are made.
    // It reads a record's whole task: read again from a record of the
    // task's start, it leaves nothing of the first reading behind.
    virtual void restore_scene_fields(const StandardScreenState& state) = 0;
    // Rebuilds the slots for the task's progress.
    virtual void populate_caf_slots() = 0;
    // The mission hint's task line, and which of the scene's sets show.
    virtual void update_sets() = 0;
    // The step of a click on the HUD while nothing rides on the cursor: a
    // slot's text is selected with "item_click" (caf_slot_clicked), a hint
    // button hints, any other HUD item unselects the slot. False when the
    // point is on no HUD item; else `used` tells whether the click ends
    // here (false leaves it to the screen's own handling).
    bool handle_caf_hud_click(const TPoint& point, bool& used);
    // The sound of a click on a slot's text: "item_click" of the common
    // sounds; null plays none.
    virtual const char* slot_click_sound() const { return "item_click"; }
    // A click on a slot's text, after it was selected with its sound:
    // a found part (parts_assembly) queues its requester and selects
    // nothing, whatever picture its slot has for the cursor; any other found
    // item with a cursor picture goes onto the cursor.
    virtual void caf_slot_clicked(int slot);
    // A click on a scene set: false, with nothing counted, when it is none
    // of the task's items; else the scene takes it (count_task_click
    // first) and returns true.
    virtual bool take_caf_item(VisualItemSet* set) = 0;
    // The step of a click on a scene set while nothing rides on the cursor,
    // with the same answer: take_caf_item by default. A scene whose sets
    // also act by where they are clicked (a door that opens within its
    // frame) overrides it, and counts what it uses.
    virtual bool caf_scene_click(VisualItemSet* set, const TPoint& point);
    // A click while an item rides on the cursor: the HUD drops it, a click
    // on its target applies it (is_on_caf_target, caf_item_applied), any
    // other leaves it where it is.
    virtual void apply_attachment_click(const TPoint& point);
    // The first step of a click while an item rides on the cursor: on the
    // HUD, the item goes back to its slot, unselected; true then.
    bool drop_caf_item_on_hud(const TPoint& point);
    // The same step in scenes whose carried item stays through a hint: a
    // hint button runs the hint with the item still on the cursor, any
    // other HUD item sends it back to its slot, unselected; true when the
    // point is on the HUD.
    bool hint_or_drop_caf_item_on_hud(const TPoint& point);
    virtual bool is_on_caf_target(const TPoint& point) const;
    // Counted as valid already.
    virtual void caf_item_applied(const TPoint& point);
    // True when the slot decided the hint; false leaves it to the screen's
    // own. By default a lost slot points at its scene set and is paid for,
    // any other hints nothing, free.
    virtual bool hint_caf_slot(int slot);
    // The hint of scenes that leave the hint alone for a chosen slot that
    // is not lost: a lost slot points at its scene set and is paid for, any
    // other neither points nor clears.
    bool hint_lost_caf_slot(int slot);

    // --- A damaged record ---

    // The task's stage, a u32 at `offset` of the record, which runs from 0
    // to `last` (but for `skipped`, a stage the task does not use). Any
    // other value is a damaged record, logged with the scene and the
    // offset; the task then starts afresh: 0 is returned, and the scene's
    // fields are read again from a record of the task's start, with no
    // slot state (restarts_damaged_stage tells otherwise).
    unsigned read_stage(const StandardScreenState& state, size_t offset, unsigned last, unsigned skipped = NO_STAGE);
    static constexpr unsigned NO_STAGE = ~0u;
    // False for a scene whose own step stops the game on a stage it does
    // not have: the stage read is returned as it is, after the log line.
    virtual bool restarts_damaged_stage() const { return true; }
    // The furthest state the task's own steps leave the slot in while the
    // task stays in its restored stage. A saved state past it (an item
    // taken whose take moves the stage on, an item applied whose
    // application does) or below the state the stage makes the slot in is
    // logged, and the slot is restored as the stage makes it: that step is
    // played again.
    virtual CAFItemState furthest_saved_state(int) const { return CAF_ITEM_FOUND; }
    // A cafkid visit's task restored in a stage whose parts are all done
    // (a mask or counter the stage's steps would have moved on from) goes
    // on to the stage they lead to, as those steps would have, logging
    // what it found (log_damaged_record). Called with the slots restored,
    // after a step whose parts are all found has made its item.
    virtual void go_on_from_done_steps() {}
    // Its step: the stage goes on to `next`, logged with what was found
    // done at which offset, and the slots are made for it.
    void go_on_to_stage(uint32_t& stage, uint32_t next, const char* found, size_t offset);

    // --- Reading the description ---

    // The HUD silhouette of the scene set the key names (its name +
    // "_silhouette").
    VisualItemSet* read_silhouette(TLuaTable& table, const char* key);
    // A HUD set shown only at the cursor: read disabled.
    VisualItemSet* read_carried_picture(TLuaTable& table, const char* key);
    // The scene sets the key's array names, which the task needs: a missing
    // or empty list panics with the message (or one naming the list), and a
    // list the record keeps as a mask panics beyond 32 sets.
    void read_scene_list(std::list<VisualItemSet*>& out, TLuaTable& table, const char* key, bool masked,
                         const char* empty_message = nullptr);
    // The HUD silhouettes of such a list, in its order.
    void read_silhouette_list(std::list<VisualItemSet*>& out, TLuaTable& table, const char* key);
    // A rectangle {x, y, width, height} that clicks are tested against; a
    // missing one panics with the message, a negative size as
    // initialize_click_rectangle says.
    static TRect read_rectangle(TLuaTable& table, const char* key, const char* missing_message);

    // --- Slots and clicks ---

    // The task's line of the mission hint, in white.
    void set_caf_hint(const char* id);
    // A slot whose text counts the items of a list still to be taken (text
    // already localized, no scene set, no cursor picture); selected, it is
    // shown selected again.
    void set_count_slot(unsigned slot, str item_name, const str& count_key, unsigned left,
                        VisualItemSet* silhouette, CAFItemState state = CAF_ITEM_LOST);
    // A click that takes a task item from the scene: counted in the scene
    // and as valid.
    void count_task_click();
    // Select the slot and put its item onto the cursor; a slot chosen
    // already is shown chosen again (its entry may be new, or found since).
    void carry_caf_slot(int slot);
    // The slot's item found (taken from the scene) or spent (applied), and
    // shown so.
    void mark_caf_slot(int slot, CAFItemState state);

    // --- Taking the task's items: single items and parts of one ---

    // A stage of a task collects single items, each carried as soon as it
    // is taken, or parts of one item, collected in slots of their own that
    // cannot be carried: the take of the last part turns the slots into the
    // assembled item, which goes onto the cursor at once. A scene with such
    // parts fills this in when it reads its description.
    struct PartsAssembly {
        // The parts' slots while they are collected.
        std::vector<int> part_slots;
        // Queued by a take before the last (0: none).
        RequesterType part_taken = 0;
        // Queued by a click on a found part's slot, which selects nothing
        // (0: none).
        RequesterType part_not_carried = 0;
        // The assembled item's slot, and the requester its carrying queues.
        // -1: the parts make no one item: the last one's take ends the
        // collecting and queues the requester, and each part then waits in
        // its slot, found, to be carried from there.
        int item_slot = 0;
        RequesterType assembled = 0;
    };
    PartsAssembly parts_assembly;
    // A part, while the parts are collected.
    bool is_part_slot(int slot) const;
    // True while the parts are being collected (the scene's stage says).
    virtual bool collecting_parts() const { return false; }
    // The scene's own step once the last part is taken, before the slots
    // are rebuilt: its stage moves on to the assembled item.
    virtual void parts_assembled() {}
    // Whether a single item goes onto the cursor as it is taken; one that
    // has nothing to be used on yet stays found in its slot.
    virtual bool carried_on_take(int) const { return true; }
    // Whether the assembled item goes onto the cursor as the last part is
    // taken; one that cannot be used yet stays found in its slot, which
    // carries it later.
    virtual bool assembled_item_carried() const { return true; }

    // What a take did.
    enum class Take {
        PART,       // a part, others still to find
        ASSEMBLED,  // the last part: the assembled item is made (and carried
                    // unless assembled_item_carried says it waits)
        CARRIED,    // a single item, carried
        KEPT,       // a single item, kept in its slot
    };
    // Takes the item of the slot (the click counted already): found. A part
    // goes on as above (the assembled item carried unless item_slot is -1
    // or assembled_item_carried says it waits); a single item onto the
    // cursor when carried_on_take.
    Take take_caf_slot(int slot);
    // Takes a part that lies in the scene as one of a list, which a single
    // count slot counts rather than a slot each (the click counted
    // already): the part is hidden, and while others are left
    // parts_assembly.part_taken is queued (the scene counts its slot
    // again); the last makes the assembled item as the last part of slots
    // does.
    Take take_listed_part(VisualItemSet* part, const std::list<VisualItemSet*>& parts);

    // --- Lists of sets ---

    // Null when every set is disabled.
    static VisualItemSet* first_enabled(const std::list<VisualItemSet*>& sets);
    // Disables every silhouette; returns the one of the first enabled set.
    static VisualItemSet* first_enabled_silhouette(const std::list<VisualItemSet*>& sets,
                                                   const std::list<VisualItemSet*>& silhouettes);
    static bool contains(const std::list<VisualItemSet*>& sets, const VisualItemSet* set);
    // The record's mask of a list: bit i set once set i has been taken
    // (disabled). Progress is a cafkid visit's: the other visits store 0.
    uint32_t taken_mask(const std::list<VisualItemSet*>& sets) const;
    // Shows exactly the sets whose bit is clear: a stored 0 shows them all.
    static void restore_taken_mask(const std::list<VisualItemSet*>& sets, uint32_t stored);

    // --- Child-rescue steps of a scene's own ---

    // A rescue saved under way (child state 2 to 15) starts again from the
    // child found with every part back; otherwise the stored mask applies,
    // unless it leaves fewer than the rescue `needed` in a cafkid visit,
    // where no part is taken before the child is found: every part is back
    // then too (a damaged record, logged). Parts that lie in the scene only
    // for the cafkid visit's rescue are hidden in the other visits
    // (`cafkid_only`).
    void restore_rescue_parts(const std::list<VisualItemSet*>& parts, const StandardScreenState& state,
                              size_t mask_offset, bool cafkid_only = true, unsigned needed = 1);
    // The child line of the mission hint, in the default colour.
    void set_child_hint(const char* id);
    // The child line of scenes whose rescue is a step of their own once the
    // child is found: `found_id` then, nothing once rescued, the tracks'
    // line before.
    void set_child_hint_by_state(const char* found_id);

    // --- A hideout shut by two locks ---

    // The child's hideout has two locks, each a closed and an opened scene
    // set; a click near a closed lock opens it, and the second frees the
    // child. Nothing is carried.
    struct HideoutLocks {
        static constexpr unsigned COUNT = 2;
        // How near the centre of a closed lock's picture a click opens it.
        static constexpr float REACH = 15.0f;
        VisualItemSet* closed[COUNT] = {};
        VisualItemSet* opened[COUNT] = {};
    };
    // "lock_0_closed", "lock_1_closed", "lock_0_opened", "lock_1_opened" of
    // "screen_specific"; a closed lock without a picture panics.
    void read_hideout_locks(HideoutLocks& locks, TLuaTable& screen_specific);
    // A click in the child states 2 to 14, all of which the locks take:
    // every closed lock within REACH of the point (inclusive) opens, counted
    // valid, with "lock_opened". With both open the child is rescued (the
    // opened locks hidden first when `hide_when_rescued`); else a lock
    // opened queues the rescue's first information, and the record is
    // saved.
    void click_hideout_locks(HideoutLocks& locks, const TPoint& point, bool hide_when_rescued);
    // Bit i set while lock i is open.
    static uint32_t opened_hideout_locks(const HideoutLocks& locks);
    // Lock i shows open exactly when bit i is set.
    static void show_hideout_locks(HideoutLocks& locks, uint32_t opened);
    // The first lock still closed, for the child hint; null when none.
    static VisualItemSet* first_closed_lock(const HideoutLocks& locks);
    // --- A rescue item put together from parts ---

    // Once the child is found, the parts of the rescue item lie in the
    // scene (they show from the start of the cafkid visit); each click takes
    // one, and the last puts the whole item onto the cursor, which the
    // screen's own step applies inside the rescue rectangle. Reads the
    // parts' list (`parts_key`; missing or empty panics with
    // `empty_message`, beyond 32 sets with a message naming it), the whole
    // item's cursor picture (`complete_key`) as the screen's rescue item
    // picture, and "rescue_rectangle" as its target: there is no rescue
    // item set and no target set.
    void read_rescue_parts(std::list<VisualItemSet*>& parts, TLuaTable& screen_specific, const char* parts_key,
                           const char* empty_message, const char* complete_key);
    // How a scene's rescue counts the takes of its parts, where it differs
    // from the defaults (flags).
    enum RescuePartSteps : unsigned {
        // Each take is a child state of its own: it moves the state one on,
        // and the take that reaches `carried` makes the item even with parts
        // still lying about (by default the state waits and the last part
        // makes it; the last one does so here too).
        RESCUE_PART_STATE_PER_TAKE = 1,
        // The take that makes the item first drops the rescue's pending
        // information, which the other takes leave queued.
        RESCUE_PART_DROPS_PENDING = 2,
    };
    // A scene click on the parts: false unless it is on a part still lying
    // there. A part is hidden, counted valid, with the sound; the last puts
    // the whole item onto the cursor (`carried` child state, requester
    // `assembled`), any other queues `part_taken`; saved. The defaults are
    // the rescue item's own step: found once the child is, carried in
    // state 14. `steps` (RescuePartSteps) change how the takes count.
    bool take_rescue_part(std::list<VisualItemSet*>& parts, VisualItemSet* set, const char* sound,
                          ChildRescueState carried = CHILD_RESCUE_ITEM_TAKEN, RequesterType part_taken = 20,
                          RequesterType assembled = 26, unsigned steps = 0);
    // The first step of that take, for a scene whose last part leads to a
    // step of its own rather than to the whole item: false unless the set
    // is a part still lying there; else the part is hidden and the click
    // counted valid, and the scene goes on (first_enabled tells whether it
    // was the last).
    bool collect_rescue_part(const std::list<VisualItemSet*>& parts, VisualItemSet* set);

    // --- A rescue tool the scene carries itself ---

    // A scene whose rescue steps use tools of its own puts them onto the
    // cursor as the rescue item (AttachmentState 3); which tool it is
    // follows from the child state.
    struct RescueTool {
        ChildRescueState state;
        VisualItemSet* picture;  // HUD set, its selected item at the cursor
    };
    // The tool goes onto the cursor; the rescue's sets and hint line follow.
    void carry_rescue_tool();
    bool carries_rescue_tool() const { return get_attachment_state() == ATTACHMENT_RESCUE_ITEM; }
    // The step of a HUD click: on the mission hint in a state that carries
    // a tool, while the cursor does not, the tool goes back onto it; true
    // then, false for any other click.
    bool carry_rescue_tool_again(const TPoint& point, std::initializer_list<ChildRescueState> carrying_states);
    // The picture of the state's tool (scale 1.0; null when its set has no
    // selected item); a state with no tool panics with `unsupported`.
    static const Image* rescue_tool_picture(std::initializer_list<RescueTool> tools, ChildRescueState state,
                                            const char* unsupported, float& scale);
    // The child line while a tool is in use: `use_id` while it rides on the
    // cursor, `activate_id` while it waits in the mission hint, each in the
    // rescue's own colour.
    void set_rescue_tool_hint(const char* use_id, const char* activate_id);

    // --- The screen's ambient sound named by the task ---

    // The ambient sound of the screen that the key names (optional; empty
    // or missing: none). A name the screen has no sound for panics with
    // `unknown_format`, whose "%s" is the name.
    AmbientSound* read_ambient_sound(TLuaTable& table, const char* key, const char* unknown_format);
    // Switched on once the task is done, and in the visits that show the
    // scene repaired; nothing without a sound.
    static void switch_on_ambient_sound(AmbientSound* sound);

    // For the hooks a scene's own rescue steps never reach.
    [[noreturn]] static void unsupported_function();

private:
    // The last part is in: the scene's stage moves on, the slots and sets
    // follow, and the assembled item goes onto the cursor or waits.
    Take assemble_parts();
    // The slots' saved states, each as far as furthest_saved_state lets it.
    void restore_slot_states(const StandardScreenState& state);
    // A restored step whose parts are all found makes its item, waiting in
    // its slot.
    void assemble_found_parts();

    // Set by read_stage while a damaged record is read.
    bool task_restarted = false;
};

} // namespace torvik_interactive

#pragma once
// SceneScreen: what the game's scene classes share, written once. A scene
// is a class of its own derived from this layer, which adds operations and
// hook defaults but no class identity: it has no ClassId, type name or
// IsKindOf step of its own, so a scene (through SceneClass, below) answers
// IsKindOf for its own id and then as StandardScreen.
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

#include "src/core/window_class.h"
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
    // The kept done flag (keep_done_flag), else the kept stage at its last
    // (keep_stage).
    bool is_caf_completed() const override;
    // The selected slot's cursor picture, at its own size.
    const Image* get_caf_attached_image(float& scale) const override;
    void caf_escape_pressed() override;

    // The child rescue of scenes with steps of their own, answered from
    // what the scene registered ("Child-rescue steps of a scene's own"
    // below); where it registered nothing for a hook, the screen's generic
    // rescue.
    void restore_child_rescue_state(const StandardScreenState& state) override;
    void store_child_rescue_state(StandardScreenState& state) override;
    void update_child_rescue_hint() override;
    VisualItemSet* get_child_hint_item() const override;
    const Image* get_child_rescue_attached_image(float& scale) const override;
    bool handle_child_rescue_hud_click(const TPoint& point, VisualItem* item) override;
    bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set) override;
    void mouse_pressed_with_rescue_item_active(const TPoint& point) override;

protected:
    // --- Steps a scene fills in ---

    // The scene's own record fields (byte 569 is written before them, from
    // is_caf_completed): by default the kept stage (keep_stage).
    virtual void store_scene_fields(StandardScreenState& state) const;
    // Reads them back and applies list masks, before the slots are made.
    // It reads a record's whole task: read again from a record of the
    // task's start, it leaves nothing of the first reading behind. By
    // default the kept done flag (keep_done_flag) and stage.
    virtual void restore_scene_fields(const StandardScreenState& state);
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
    // By default inside the rectangle of read_caf_target (none: nowhere).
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
    // The task's stage, read by read_stage: the default fields store and
    // restore it (a scene with more fields calls them first). Registered as
    // the scene reads its description.
    void keep_stage(uint32_t& stage, size_t offset, unsigned last, unsigned skipped = NO_STAGE);
    // A task that keeps whether it is done in byte 569 (the default
    // restore reads it, and is_caf_completed answers it); without one, a
    // kept stage is done at its last.
    void keep_done_flag(bool& done) { kept_done = &done; }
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
    // The rectangle where a carried task item is applied, for the tasks
    // whose target is one (read_rectangle): the default is_on_caf_target.
    void read_caf_target(TLuaTable& table, const char* key, const char* missing_message)
    {
        caf_target = read_rectangle(table, key, missing_message);
    }

    // --- Slots and clicks ---

    // The task's line of the mission hint, in white.
    void set_caf_hint(const char* id);
    // A slot whose text counts the items of a list still to be taken (text
    // already localized, no scene set, no cursor picture); selected, it is
    // shown selected again.
    void set_count_slot(unsigned slot, str item_name, const str& count_key, unsigned left,
                        VisualItemSet* silhouette, CAFItemState state = CAF_ITEM_LOST);
    // The task is done: CLEAN_AND_FIX_COMPLETED is queued, and the HUD
    // turns to what follows.
    void task_completed();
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
        // The scene's stage, its value while the parts are collected, and
        // the one the last part moves it on to (follow_stage): the defaults
        // of collecting_parts and parts_assembled. Null: the scene's own
        // overrides tell.
        uint32_t* stage = nullptr;
        uint32_t collecting_stage = 0;
        uint32_t assembled_stage = 0;
        void follow_stage(uint32_t& scene_stage, uint32_t collecting, uint32_t assembled_to)
        {
            stage = &scene_stage;
            collecting_stage = collecting;
            assembled_stage = assembled_to;
        }
    };
    PartsAssembly parts_assembly;
    // A part, while the parts are collected.
    bool is_part_slot(int slot) const;
    // True while the parts are being collected (the scene's stage says; by
    // default the stage parts_assembly follows).
    virtual bool collecting_parts() const
    {
        return parts_assembly.stage && *parts_assembly.stage == parts_assembly.collecting_stage;
    }
    // The scene's own step once the last part is taken, before the slots
    // are rebuilt: its stage moves on to the assembled item (by default the
    // stage parts_assembly follows).
    virtual void parts_assembled()
    {
        if (parts_assembly.stage)
            *parts_assembly.stage = parts_assembly.assembled_stage;
    }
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

    // A scene whose rescue has steps of its own registers their shape as it
    // reads "screen_specific": the parts the record keeps, the tools it
    // carries, the hint lines by state, a rescue that carries nothing, the
    // hideout's locks. The layer's rescue hooks (above) answer from what is
    // registered, so that a scene overrides only the steps that are its own.

    // A list of rescue parts whose takes the record keeps as a mask at
    // `offset`: stored, and restored before the screen's own restore. A
    // rescue saved under way (child state 2 to 15) starts again from the
    // child found with every part back; otherwise the stored mask applies,
    // unless it leaves fewer than the rescue `needed` in a cafkid visit,
    // where no part is taken before the child is found: every part is back
    // then too (a damaged record, logged). By default the parts lie in the
    // scene only for the cafkid visit's rescue, and the other visits hide
    // them and store 0; `every_visit` parts belong to the scene in every
    // visit, and every record keeps them.
    void keep_rescue_parts(const std::list<VisualItemSet*>& parts, size_t offset, unsigned needed = 1,
                           bool every_visit = false);
    // The child line by state: none once rescued, a tool's lines while its
    // state lasts (add_rescue_tool), the `found` ids in their states, else
    // `tracks_id`. The same entries tell where the hint points
    // (get_child_hint_item): the first of `parts` still lying there, else
    // `target`; nowhere in a state without an entry.
    struct ChildHintLine {
        ChildRescueState state;
        const char* id;  // null: the line of the state's tool
        VisualItemSet* target = nullptr;
        const std::list<VisualItemSet*>* parts = nullptr;
    };
    void set_child_hint_lines(std::initializer_list<ChildHintLine> found,
                              const char* tracks_id = "child_hint_find_tracks");
    // The rescue's steps take clicks in the scene only: nothing waits in the
    // mission hint, and nothing rides on the cursor (asking for its picture,
    // or a click with it, is unsupported_function).
    void rescue_carries_nothing() { carries_nothing = true; }
    // The child line of the mission hint, in the default colour.
    void set_child_hint(const char* id);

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
        // Where the record keeps the opened locks (bit i: lock i).
        size_t offset = 0;
        // The opened locks are hidden as the child is rescued.
        bool hide_when_rescued = false;
    };
    // "lock_0_closed", "lock_1_closed", "lock_0_opened", "lock_1_opened" of
    // "screen_specific"; a closed lock without a picture panics. The layer
    // then takes the rescue's clicks (any click in the child states 2 to 14:
    // every closed lock within REACH of the point, inclusive, opens, counted
    // valid, with "lock_opened"; with both open the child is rescued, else a
    // lock opened queues the rescue's first information, and the record is
    // saved), stores the opened locks at `offset` after the screen's fields,
    // and hints at the first lock still closed; the child line says
    // `found_hint_id` once the child is found. The scene restores the locks
    // (show_hideout_locks).
    void read_hideout_locks(TLuaTable& screen_specific, size_t offset, bool hide_when_rescued,
                            const char* found_hint_id);
    // Bit i set while lock i is open.
    uint32_t opened_hideout_locks() const;
    // Lock i shows open exactly when bit i is set.
    void show_hideout_locks(uint32_t opened);

    // --- A rescue item put together from parts ---

    // Once the child is found, the parts of the rescue item lie in the
    // scene (they show from the start of the cafkid visit); each click takes
    // one (`take_sound`), and the last puts the whole item onto the cursor,
    // which the screen's own step applies inside the rescue rectangle; the
    // hint points at the first part left. Reads the parts' list
    // (`parts_key`; missing or empty panics with `empty_message`, beyond 32
    // sets with a message naming it), kept at `offset` (keep_rescue_parts),
    // the whole item's cursor picture (`complete_key`) as the screen's
    // rescue item picture, and "rescue_rectangle" as its target: there is
    // no rescue item set and no target set.
    void read_rescue_parts(std::list<VisualItemSet*>& parts, TLuaTable& screen_specific, const char* parts_key,
                           const char* empty_message, const char* complete_key, size_t offset,
                           const char* take_sound);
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
    bool take_rescue_part(const std::list<VisualItemSet*>& parts, VisualItemSet* set, const char* sound,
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
    // follows from the child state. A registered tool's picture is the
    // rescue item's at the cursor, its lines the child line in its state
    // (`use_id` while it rides on the cursor, `activate_id` while it waits
    // in the mission hint, each in the rescue's own colour), and a click on
    // the mission hint in its state, while the cursor carries nothing,
    // carries it again. Asked for its picture in a state with no tool, the
    // layer panics with `unsupported_tool_state`.
    struct RescueTool {
        ChildRescueState state;
        VisualItemSet* picture;  // HUD set, its selected item at the cursor
        const char* use_id;
        const char* activate_id;
    };
    void add_rescue_tool(const RescueTool& tool) { rescue_tools.push_back(tool); }
    const char* unsupported_tool_state = "Unsupported function called.";
    // The tool goes onto the cursor; the rescue's sets and hint line follow.
    void carry_rescue_tool();
    bool carries_rescue_tool() const { return get_attachment_state() == ATTACHMENT_RESCUE_ITEM; }
    // A tool taken from the scene (the scene's own checks passed): the click
    // counted valid, the child state `taken` saved, the tool's scene set
    // (`scene_set`, may be null) hidden, and the tool onto the cursor, with
    // the requester `info` and the sound.
    void take_rescue_tool(ChildRescueState taken, VisualItemSet* scene_set, RequesterType info, const char* sound);
    // The first step of a click with a tool on the cursor: on the HUD the
    // click does nothing and the tool stays (false); any other is counted
    // in the scene (true).
    bool rescue_tool_scene_click(const TPoint& point);
    // A click with the tool that is used inside `target`: false, the tool
    // still on the cursor, on the HUD or off the target; inside it the
    // click is counted valid and the tool leaves the cursor (true), and the
    // scene's step follows.
    bool use_rescue_tool_in(const TRect& target, const TPoint& point);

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
    // The stage the record keeps (keep_stage).
    struct KeptStage {
        uint32_t* stage = nullptr;
        size_t offset = 0;
        unsigned last = 0;
        unsigned skipped = NO_STAGE;
    };
    // A list of rescue parts the record keeps (keep_rescue_parts).
    struct KeptRescueParts {
        const std::list<VisualItemSet*>* parts = nullptr;
        size_t offset = 0;
        unsigned needed = 1;
        bool every_visit = false;
    };

    // The last part is in: the scene's stage moves on, the slots and sets
    // follow, and the assembled item goes onto the cursor or waits.
    Take assemble_parts();
    // The slots' saved states, each as far as furthest_saved_state lets it.
    void restore_slot_states(const StandardScreenState& state);
    // A restored step whose parts are all found makes its item, waiting in
    // its slot.
    void assemble_found_parts();

    // The rescue's shape (scene_screen_rescue.cpp).
    void restore_rescue_parts(const KeptRescueParts& kept, const StandardScreenState& state);
    void set_rescue_tool_hint(const RescueTool& tool);
    bool has_hideout_locks() const { return hideout_locks.closed[0] != nullptr; }
    void click_hideout_locks(const TPoint& point);
    VisualItemSet* first_closed_lock() const;

    // Set by read_stage while a damaged record is read.
    bool task_restarted = false;
    KeptStage kept_stage;
    TRect caf_target;
    bool* kept_done = nullptr;

    // What the scene registered of its rescue's shape.
    KeptRescueParts kept_rescue_parts;
    const std::list<VisualItemSet*>* assembled_rescue_parts = nullptr;
    const char* rescue_part_take_sound = nullptr;
    std::vector<RescueTool> rescue_tools;
    std::vector<ChildHintLine> child_hint_lines;
    const char* tracks_hint_id = nullptr;
    bool carries_nothing = false;
    HideoutLocks hideout_locks;
};

// A scene class's identity: a scene derives from SceneClass<itself, its
// factory, its base> and answers IsKindOf for its own id, then as
// StandardScreen (the layers between have none of their own).
template <class Scene, TWindow* (*Factory)(), class Base = SceneScreen>
using SceneClass = WindowClass<Scene, Factory, Base>;

} // namespace torvik_interactive

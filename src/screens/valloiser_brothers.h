#pragma once
// ValloiserBrothers: the balloon scene. The brothers' hot-air balloon waits
// over its furnace, and the fire will not light. Its clean-and-fix task:
// the logs scattered about are taken one by one (a slot counts those left
// and shows the next one's silhouette), and the last makes the log heap;
// the furnace door opens and closes with a click inside its frame; through
// the open door go the log heap and then the fire lock. The fire lock may be
// found at any time, but it rides on the cursor as it is taken only once the
// heap lies in the open furnace. With both in, the fire fades in, its sound
// starts and the balloon moves; the door shuts itself once the news of the
// finished task has gone. The child rescue is the generic one.
//
// Slots: 0 the fire lock (lost, found, spent; its entry is kept from stage
// to stage); 1 the logs' count while logs are left, then the log heap,
// found (and carried at once when the door is open) until it is spent.
//
// Furnace pictures ("doors", exactly five, in this order): 0 closed, 1 open
// and empty, 2 the log heap inside (over 1), 3 burning inside, 4 closed
// over a fire. Which show follows the stage, the door and the slots spent;
// the other visits show 4, with the fire burning and the balloon moving.
//
// "clean_and_fix" keys: "log_count_description", "log_heap_description",
// "firelock_description" (string-table keys of the slot texts; the count's
// first argument is the number of logs left); "fire_sound" (optional: the
// name of an ambient sound of the screen, started with the fire);
// "fire_particles" (optional scene set, hidden until the fire burns);
// "ballon" (optional scene set with a position animation, paused until the
// fire burns); "firelock_scene" (scene set, with a HUD silhouette named
// after it + "_silhouette"); "log_heap_hud", "firelock_hud" (the pictures at
// the cursor); "logs" (scene sets, each with a HUD silhouette named after it
// + "_silhouette", at most 32); "door_rectangle" ({x, y, width, height}, the
// door's frame); "doors" (the five furnace pictures). Sounds of
// "caf_sounds": "log_take", "firelock_take", "door_open", "door_close",
// "logs_apply", "firelock_apply".
//
// Record: byte 569 the fire burns (stage 2); u32 at 704 the stage (0 logs
// to collect, 1 the log heap made, 2 the fire burning); u8 at 708 the door
// is open (a task done restores it shut); u32 at 712 the logs taken (bit i
// for log i; 0 outside a cafkid visit), stored as the complement of the
// logs still lying about.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

class AmbientSound;

TWindow* ValloiserBrothersDynamicCreate();

class ValloiserBrothers : public SceneClass<ValloiserBrothers, &ValloiserBrothersDynamicCreate> {
public:
    static constexpr unsigned DOOR_SET_COUNT = 5;

    static constexpr const char* TYPE_NAME = "ValloiserBrothers";

    void initialize_caf_items(TLuaTable& table) override;
    // 9 (the door was shut) drops the item at the cursor; 15 (the fire
    // burns) shuts the door.
    bool caf_requester_cleanup(RequesterType type) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    bool caf_scene_click(VisualItemSet* set, const TPoint& point) override;
    void apply_attachment_click(const TPoint& point) override;
    bool hint_caf_slot(int slot) override;
    bool carried_on_take(int slot) const override;
    bool assembled_item_carried() const override { return door_open; }
    void parts_assembled() override;
    // A stage the task does not have stops the game when the furnace is
    // shown for it.
    bool restarts_damaged_stage() const override { return false; }
    // The fire lock and the log heap go into the furnace once the logs are
    // collected; the logs' count is never found.
    CAFItemState furthest_saved_state(int slot) const override;
    // Every log taken: the log heap; the log heap and the fire lock both
    // in the furnace: the fire burns.
    void go_on_from_done_steps() override;

private:
    enum Stage : uint32_t { STAGE_COLLECT_LOGS = 0, STAGE_LOGS_COLLECTED = 1, STAGE_FIRE_BURNING = 2 };

    void update_logs_slot();
    // Bit i set for each furnace picture that shows now.
    unsigned shown_doors() const;
    void toggle_door();
    void put_into_furnace(int slot);
    void light_fire();
    // Both in: the fire lock goes in only after the heap.
    bool log_heap_in() const;
    bool is_slot_spent(unsigned slot) const;

    AmbientSound* fire_sound = nullptr;
    VisualItemSet* fire_particles = nullptr;
    VisualItemSet* balloon = nullptr;
    std::list<VisualItemSet*> logs;
    std::list<VisualItemSet*> log_silhouettes;
    TRect door_rectangle;
    VisualItemSet* doors[DOOR_SET_COUNT] = {};
    str log_count_description;
    str log_heap_description;
    str firelock_description;
    VisualItemSet* log_heap_hud = nullptr;
    VisualItemSet* firelock_scene = nullptr;
    VisualItemSet* firelock_silhouette = nullptr;
    VisualItemSet* firelock_hud = nullptr;
    uint32_t stage = STAGE_COLLECT_LOGS;
    bool door_open = false;
};

} // namespace torvik_interactive

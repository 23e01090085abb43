// The child-rescue steps of scenes with a rescue of their own: the shapes
// they share (parts the record keeps, tools carried on the cursor, a rescue
// item put together from parts, a hideout shut by two locks, the child line
// by state), registered by a scene as it reads its description and
// answered here through the screen's rescue hooks.

#include "src/screens/scene_screen.h"

#include "src/core/image.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

// The rescue's first information: a lock of the hideout is open.
const RequesterType LOCK_OPENED = 20;

} // namespace

// --- The rescue hooks ---

void SceneScreen::restore_child_rescue_state(const StandardScreenState& state)
{
    if (kept_rescue_parts.parts)
        restore_rescue_parts(kept_rescue_parts, state);
    StandardScreen::restore_child_rescue_state(state);
}

// A scene with no kept parts leaves its offset alone. For parts kept on every visit the enabled
// mask is simply inverted, which also sets the bits that have no part behind them: an enabled mask
// of 5 is stored as 0xFFFFFFFA.
void SceneScreen::store_child_rescue_state(StandardScreenState& state)
{
    const KeptRescueParts& kept = kept_rescue_parts;
    if (kept.parts)
        state.set_u32(kept.offset, kept.every_visit ? ~get_enabled_mask(*kept.parts) : taken_mask(*kept.parts));
    StandardScreen::store_child_rescue_state(state);
    // Written after the base class has stored its fields, so the lock bits are what stays at this
    // offset. Bit i stands for lock i, the layout show_hideout_locks takes.
    if (has_hideout_locks())
        state.set_u32(hideout_locks.offset, opened_hideout_locks());
}

// Picks the hint by priority: empty once rescued, then the tool that belongs to the state, then
// the scene's line for it, and last the tracks line. Without a tracks id the scene's own tools and
// lines are not consulted at all.
void SceneScreen::update_child_rescue_hint()
{
    if (!tracks_hint_id) {
        StandardScreen::update_child_rescue_hint();
        return;
    }
    ChildRescueState state = get_child_rescue_state();
    if (state == CHILD_RESCUE_RESCUED) {
        set_child_hint_text(str(), CHILD_RESCUE_HINT_DEFAULT_COLOR);
        return;
    }
    for (const RescueTool& tool : rescue_tools) {
        if (tool.state == state) {
            set_rescue_tool_hint(tool);
            return;
        }
    }
    for (const ChildHintLine& line : child_hint_lines) {
        // A line without an id may still name a target for get_child_hint_item; its state then
        // shows the tracks line.
        if (line.state == state && line.id) {
            set_child_hint(line.id);
            return;
        }
    }
    set_child_hint(tracks_hint_id);
}

// Locks come before assembled parts, and both before the lines by state. Once every lock is open,
// or every part taken, the result is null and nothing further down is tried.
VisualItemSet* SceneScreen::get_child_hint_item() const
{
    if (has_hideout_locks())
        return first_closed_lock();
    if (assembled_rescue_parts)
        return first_enabled(*assembled_rescue_parts);
    if (!tracks_hint_id)
        return StandardScreen::get_child_hint_item();
    ChildRescueState state = get_child_rescue_state();
    for (const ChildHintLine& line : child_hint_lines) {
        if (line.state != state)
            continue;
        // Parts still to be taken are pointed at first, in list order; the line's target takes
        // over when none is enabled. Only the first line for the state counts, so a second one for
        // the same state would never be reached.
        VisualItemSet* part = line.parts ? first_enabled(*line.parts) : nullptr;
        return part ? part : line.target;
    }
    return nullptr;
}

const Image* SceneScreen::get_child_rescue_attached_image(float& scale) const
{
    if (carries_nothing)
        unsupported_function();
    if (rescue_tools.empty())
        return StandardScreen::get_child_rescue_attached_image(scale);
    scale = 1.0f;
    ChildRescueState state = get_child_rescue_state();
    for (const RescueTool& tool : rescue_tools)
        if (tool.state == state)
            return get_image_for_set(tool.picture);
    // A scene with tools must have one registered for each state in which this is asked for; there
    // is no picture to fall back on.
    panic("%s", unsupported_tool_state);
}

// Puts a tool that the player already owns back on the cursor. The state says whether one is owned
// and the attachment whether it is in hand, so this answers only when the first holds, the second
// does not, and the click is on the mission hint.
bool SceneScreen::handle_child_rescue_hud_click(const TPoint& point, VisualItem* item)
{
    if (carries_nothing)
        return false;
    if (rescue_tools.empty())
        return StandardScreen::handle_child_rescue_hud_click(point, item);
    ChildRescueState state = get_child_rescue_state();
    bool carrying = std::any_of(rescue_tools.begin(), rescue_tools.end(),
                                [state](const RescueTool& tool) { return tool.state == state; });
    if (!carrying || carries_rescue_tool() || !is_on_mission_hint(point))
        return false;
    carry_rescue_tool();
    return true;
}

bool SceneScreen::handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set)
{
    // With locks, each scene click counts as handled, a miss included, and never reaches the base
    // class.
    if (has_hideout_locks()) {
        click_hideout_locks(point);
        return true;
    }
    if (assembled_rescue_parts)
        return take_rescue_part(*assembled_rescue_parts, set, rescue_part_take_sound);
    return StandardScreen::handle_child_rescue_scene_click(point, set);
}

void SceneScreen::mouse_pressed_with_rescue_item_active(const TPoint& point)
{
    if (carries_nothing)
        unsupported_function();
    StandardScreen::mouse_pressed_with_rescue_item_active(point);
}

// --- What a scene registers ---

void SceneScreen::keep_rescue_parts(const std::list<VisualItemSet*>& parts, size_t offset, unsigned needed,
                                    bool every_visit)
{
    // Only the address of the list is kept, so the list must outlive this registration and later
    // changes to it are seen here.
    kept_rescue_parts = KeptRescueParts{&parts, offset, needed, every_visit};
}

void SceneScreen::restore_rescue_parts(const KeptRescueParts& kept, const StandardScreenState& state)
{
    const std::list<VisualItemSet*>& parts = *kept.parts;
    ChildRescueState saved = state.get_u32(scene_record::CHILD_RESCUE_STATE);
    if (saved >= CHILD_RESCUE_CHILD_FOUND && saved <= CHILD_RESCUE_RESCUED) {
        set_enabled(parts, true);
    } else {
        restore_taken_mask(parts, state.get_u32(kept.offset));
        // Parts are taken once the child is found: a cafkid visit's record
        // before that which leaves too few for the rescue is damaged.
        if (get_visit_type() == VISIT_CAF_KID && get_enabled_count(parts) < kept.needed) {
            log_damaged_record("holds rescue parts taken (offset %u), too many for the rescue, with the child not "
                               "found (offset %u): every part is back",
                               unsigned(kept.offset), unsigned(scene_record::CHILD_RESCUE_STATE));
            set_enabled(parts, true);
        }
    }
    // Comes last so that it overrides whatever was restored above: parts not meant for every visit
    // are hidden outside the child-rescue visit.
    if (!kept.every_visit && get_visit_type() != VISIT_CAF_KID)
        set_enabled(parts, false);
}

void SceneScreen::set_child_hint_lines(std::initializer_list<ChildHintLine> found, const char* tracks_id)
{
    child_hint_lines.assign(found.begin(), found.end());
    tracks_hint_id = tracks_id;
}

void SceneScreen::set_child_hint(const char* id)
{
    set_child_hint_text(localize(id), CHILD_RESCUE_HINT_DEFAULT_COLOR);
}

// --- A rescue item put together from parts ---

void SceneScreen::read_rescue_parts(std::list<VisualItemSet*>& parts, TLuaTable& screen_specific,
                                    const char* parts_key, const char* empty_message, const char* complete_key,
                                    size_t offset, const char* take_sound)
{
    read_scene_list(parts, screen_specific, parts_key, true, empty_message);
    VisualItemSet* complete = read_carried_picture(screen_specific, complete_key);
    set_assembled_rescue_item(complete,
                              read_rectangle(screen_specific, "rescue_rectangle", "Rescue rectangle was not specified"));
    keep_rescue_parts(parts, offset);
    assembled_rescue_parts = &parts;
    rescue_part_take_sound = take_sound;
}

// Takes one part and, with the last, turns the parts into the carried item. Returns false with
// nothing changed when the set is not a part that can be taken.
bool SceneScreen::take_rescue_part(const std::list<VisualItemSet*>& parts, VisualItemSet* set, const char* sound,
                                   ChildRescueState carried, RequesterType part_taken, RequesterType assembled,
                                   unsigned steps)
{
    if (!collect_rescue_part(parts, set))
        return false;
    play_kid_sound(sound);
    bool per_take = steps & RESCUE_PART_STATE_PER_TAKE;
    ChildRescueState next = get_child_rescue_state() + 1;
    // The part just taken is already disabled, so the last one leaves no enabled part. With a
    // state per take, reaching the carried state also completes the item: if carried is 14, a take
    // in state 12 moves to 13, and the next completes it even if parts remain.
    bool whole = !first_enabled(parts) || (per_take && next >= carried);
    if (!whole) {
        if (per_take) {
            set_child_rescue_state(next);
            update_child_rescue_visualization();
        }
        queue_requester(part_taken);
    } else {
        // Must come before the assembled requester is queued, so that only what was waiting
        // earlier is dropped.
        if (steps & RESCUE_PART_DROPS_PENDING)
            unqueue_kid_info_requesters();
        // Set before the item goes on the cursor, because the attached picture is looked up by
        // this state. It also skips any steps left when the parts run out early.
        set_child_rescue_state(carried);
        carry_rescue_tool();
        queue_requester(assembled);
    }
    save_state(true);
    return true;
}

// Clicks are credited only after the checks, so a null set, one that is not a part, or one already
// taken costs nothing and counts for nothing.
bool SceneScreen::collect_rescue_part(const std::list<VisualItemSet*>& parts, VisualItemSet* set)
{
    if (!set || !set->is_enabled() || !contains(parts, set))
        return false;
    set->set_enabled(false);
    valid_click(true);
    valid_scene_click();
    return true;
}

// --- A rescue tool the scene carries itself ---

void SceneScreen::carry_rescue_tool()
{
    // The attachment changes first so that the refresh already finds the tool in hand.
    set_attachment_state(ATTACHMENT_RESCUE_ITEM);
    update_child_rescue_visualization();
}

void SceneScreen::take_rescue_tool(ChildRescueState taken, VisualItemSet* scene_set, RequesterType info,
                                   const char* sound)
{
    valid_click(true);
    valid_scene_click();
    set_child_rescue_state(taken);
    save_state(true);
    // Null is allowed, for a tool that has no set in the scene to hide.
    if (scene_set)
        scene_set->set_enabled(false);
    carry_rescue_tool();
    queue_requester(info);
    play_kid_sound(sound);
}

bool SceneScreen::rescue_tool_scene_click(const TPoint& point)
{
    // The HUD does not take the tool: it stays on the cursor.
    if (hud_items.get_item(point))
        return false;
    // Counted for each click outside the HUD, whether or not it then hits the target.
    scene_click();
    return true;
}

// True only for a hit, which takes the tool off the cursor. The rescue state is left to the
// caller: while it still names the tool, a click on the mission hint picks the tool up again.
bool SceneScreen::use_rescue_tool_in(const TRect& target, const TPoint& point)
{
    // A miss keeps the tool too.
    if (!rescue_tool_scene_click(point) || !target.Contains(point))
        return false;
    valid_click(false);
    valid_scene_click();
    set_attachment_state(ATTACHMENT_NONE);
    return true;
}

void SceneScreen::set_rescue_tool_hint(const RescueTool& tool)
{
    if (carries_rescue_tool())
        set_child_hint_text(localize(tool.use_id), CHILD_RESCUE_HINT_ITEM_ACTIVE);
    else
        set_child_hint_text(localize(tool.activate_id), CHILD_RESCUE_HINT_PICKUP_ITEM);
}

// --- A hideout shut by two locks ---

void SceneScreen::read_hideout_locks(TLuaTable& screen_specific, size_t offset, bool hide_when_rescued,
                                     const char* found_hint_id)
{
    static const char* const CLOSED_KEYS[HideoutLocks::COUNT] = {"lock_0_closed", "lock_1_closed"};
    static const char* const OPENED_KEYS[HideoutLocks::COUNT] = {"lock_0_opened", "lock_1_opened"};
    HideoutLocks& locks = hideout_locks;
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i)
        locks.closed[i] = scene_items.get_set(screen_specific, CLOSED_KEYS[i]);
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i) {
        locks.opened[i] = scene_items.get_set(screen_specific, OPENED_KEYS[i]);
        // A click is measured from the closed lock's picture.
        conditional_panic(!VisualItemSet::get_active_image(locks.closed[i]), "Lock '%s' needs an image",
                          locks.closed[i]->get_name().c_str());
    }
    locks.offset = offset;
    locks.hide_when_rescued = hide_when_rescued;
    rescue_carries_nothing();
    set_child_hint_lines({{CHILD_RESCUE_CHILD_FOUND, found_hint_id}});
}

// Opens each closed lock whose picture centre lies within reach of the click. Both are tested, so
// one click can open two locks, yet at most one requester is queued for it.
void SceneScreen::click_hideout_locks(const TPoint& point)
{
    HideoutLocks& locks = hideout_locks;
    bool opened_now = false;
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i) {
        if (!locks.closed[i]->is_enabled())
            continue;
        TVec2 centre = VisualItemSet::get_active_image(locks.closed[i])->get_center_position();
        if ((to_vec2(point) - centre).Length() > HideoutLocks::REACH)
            continue;
        locks.closed[i]->set_enabled(false);
        locks.opened[i]->set_enabled(true);
        valid_click(true);
        valid_scene_click();
        play_kid_sound("lock_opened");
        opened_now = true;
    }
    // One bit per lock: with two locks the full mask is 3, while 1 or 2 means that one is still
    // shut.
    if (opened_hideout_locks() == (1u << HideoutLocks::COUNT) - 1) {
        // Has to follow the test above, since hiding the opened sets brings the mask it reads down
        // to 0.
        if (locks.hide_when_rescued)
            for (VisualItemSet* lock : locks.opened)
                lock->set_enabled(false);
        child_rescued();
        return;
    }
    if (opened_now)
        queue_requester(LOCK_OPENED);
    save_state(true);
}

uint32_t SceneScreen::opened_hideout_locks() const
{
    uint32_t opened = 0;
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i)
        if (hideout_locks.opened[i]->is_enabled())
            opened |= 1u << i;
    return opened;
}

// Shows exactly one picture of each pair. A mask of 2 leaves lock 0 closed and lock 1 open; bits
// beyond the last lock are ignored.
void SceneScreen::show_hideout_locks(uint32_t opened)
{
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i) {
        bool open = (opened >> i) & 1u;
        hideout_locks.closed[i]->set_enabled(!open);
        hideout_locks.opened[i]->set_enabled(open);
    }
}

VisualItemSet* SceneScreen::first_closed_lock() const
{
    for (VisualItemSet* lock : hideout_locks.closed)
        if (lock->is_enabled())
            return lock;
    return nullptr;
}

} // namespace torvik_interactive

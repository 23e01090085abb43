/*
 * Keeps one profile's progress in a single fixed-size byte record and answers questions about
 * scenes, gadgets, hints and requesters from it. The constructor loads the record or starts a
 * fresh one, then reads the scene list, which adds records for new scenes, and the gadget list.
 * Readers decode the bytes at fixed offsets; setters change them and pass the whole record to
 * Settings, except select_screen and a set_screen_state told not to save. The record belongs to
 * the profile that was current at loading, and save_state refuses to write it under another.
 */
#include "src/game/game_state.h"

#include "core/base/debug.h"
#include "src/core/config_readers.h"
#include "src/core/panic.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/game/record_bytes.h"

#include <algorithm>
#include <cstring>

namespace torvik_interactive {

// The key the record is stored under; with another name, progress saved earlier is no longer
// found.
const char* const GLOBAL_GAME_STATE_SETTING_NAME = "game_state";

namespace {

// The layout of the saved bytes: 50 scene records of 740 bytes fill 0 to 36999, three gadgets of
// 12 bytes fill 37000 to 37035, and the scene count and the single fields follow. Moving an offset
// makes existing saves read wrongly.
constexpr size_t GADGET_STATES_OFFSET = MAX_SAVED_SCREENS * StandardScreenState::SIZE;
constexpr size_t GADGET_STATE_SIZE = 12;
// Within a gadget's 12 bytes the completed flag is the first byte, and the two part masks are
// 32-bit values at 4 and 8.
constexpr size_t GADGET_COMPLETED = 0;
constexpr size_t GADGET_OBTAINED_PARTS = 4;
constexpr size_t GADGET_PLACED_PARTS = 8;
constexpr size_t SCREEN_COUNT_OFFSET = GADGET_STATES_OFFSET + GADGET_COUNT * GADGET_STATE_SIZE;
constexpr size_t REQUESTER_MASK_OFFSET = 37040;
constexpr size_t SELECTED_SCREEN_OFFSET = 37048;
constexpr size_t SELECTED_SCREEN_SIZE = 50;
// One of the 50 bytes is kept for the terminating zero, which leaves 49 characters.
constexpr size_t MAX_SELECTED_SCREEN_LENGTH = SELECTED_SCREEN_SIZE - 1;
constexpr size_t HINT_UNITS_OFFSET = 37100;
constexpr size_t TIME_SCAN_INDEX_OFFSET = 37104;
constexpr size_t TIME_SCAN_ENTERED_OFFSET = 37108;
constexpr size_t INTRO_ENTERED_OFFSET = 37109;

static_assert(StandardScreenState::SIZE == 740, "the scene record is 740 bytes");
static_assert(GADGET_STATES_OFFSET == 37000, "gadgets follow the 50 scene records");
static_assert(SCREEN_COUNT_OFFSET == 37036, "the screen count follows the gadgets");
// 37048 + 50 = 37098, and two more bytes reach the hint units at 37100.
static_assert(SELECTED_SCREEN_OFFSET + SELECTED_SCREEN_SIZE + 2 == HINT_UNITS_OFFSET,
              "two bytes of padding after the selected name");
static_assert(INTRO_ENTERED_OFFSET + 1 + 2 == GAME_STATE_RECORD_SIZE, "the record is 37112 bytes");

// Shown types of these requesters are remembered; the others may appear
// again and again.
constexpr unsigned FIRST_REMEMBERED_REQUESTER = 32;
constexpr unsigned LAST_REMEMBERED_REQUESTER = 52;
// One bit for each type in a 64-bit mask. Types from 64 on have no bit and always count as
// enabled.
constexpr unsigned REQUESTER_TYPES = 64;

constexpr uint32_t PROGRESS_KID_FOUND = 5;  // above this: the child was rescued
constexpr uint32_t PROGRESS_ALL_DONE = 6;
const char* const GAME_COMPLETING_SCENE = "first_computer";

const char* const SCENE_LIST = "time_scan/scenes.lua";
const char* const GADGET_LIST = "minigames/gadgets/gadget_info.lua";
// The order is the numbering of Gadgets and so the place of each gadget's state in the saved
// record; swapping two names would hand one gadget's saved parts to the other. The names are also
// the keys looked up in the gadget list.
const char* const GADGET_NAMES[GADGET_COUNT] = {"heart_beat", "heat_sensor", "tracking_device"};

// Has to name every global the constructor binds to the instance, because the destructor clears
// just these; one left out would stay bound to a deleted object.
const char* const INSTANCE_GLOBALS[] = {"SelectScreen", "SelectedScreen", "IsGameComplete", "IsScreenPrepared"};

uint32_t part_bit(unsigned part)
{
    // Part 3 gives 8. From 32 on the shift would be undefined, so the result is 0: tests then
    // answer false and setting the bit changes nothing.
    return part < 32 ? uint32_t(1) << part : 0;
}

size_t screen_offset(unsigned index)
{
    return index * StandardScreenState::SIZE;
}

} // namespace

void GameState::initialize()
{
    // An instance already there is dropped without a save; save_and_drop is the way that saves.
    // The pointer stays null until the new constructor, with the scripts it runs, has finished.
    deinitialize();
    instance = new GameState();
}

void GameState::deinitialize()
{
    delete instance;
    instance = nullptr;
}

// These two are static and need no instance, so they are not among INSTANCE_GLOBALS and stay bound
// when an instance goes.
void GameState::register_scripting_support()
{
    bind_global("InitializeGameState", &GameState::initialize);
    bind_global("DeinitializeGameState", &GameState::deinitialize);
}

void GameState::save_and_drop()
{
    if (!instance)
        return;
    instance->save_state();
    deinitialize();
}

GameState::GameState()
{
    bind_global("SelectScreen", this, &GameState::select_screen);
    bind_global("SelectedScreen", this, &GameState::selected_screen);
    bind_global("IsGameComplete", this, &GameState::is_game_complete);
    // The main loop asks before a scene's first visit whether its puzzle
    // comes first.
    bind_global("IsScreenPrepared", this, &GameState::is_screen_prepared);
    // The hook has to run while the old profile is still the current one, or save_state will
    // refuse the record.
    Settings::set_profile_change_hook(&GameState::save_and_drop);

    // The record must be in place before the scene list is read, because read_scene looks there to
    // tell known scenes from new ones.
    load_record();
    run_configuration_script(SCENE_LIST, this, &GameState::read_scene_list);
    run_configuration_script(GADGET_LIST, this, &GameState::read_gadget_list);
}

// Takes back what the constructor bound to this object. Nothing is saved here.
GameState::~GameState()
{
    Settings::set_profile_change_hook(nullptr);
    clear_globals(INSTANCE_GLOBALS);
}

void GameState::load_record()
{
    Settings* settings = Settings::get_instance();
    user = settings ? settings->get_current_user() : 0;
    // Without Settings, or with a user index past the last profile, play goes on with a record
    // that lives in memory alone.
    user_exists = settings && user < settings->user_count();
    if (!user_exists) {
        // Saving would make a nameless profile appear.
        WriteDbg("There is no profile to keep the game's progress in: it is not saved");
    }
    bool loaded = user_exists && settings->get_game_state(GLOBAL_GAME_STATE_SETTING_NAME, record.data(),
                                                          unsigned(record.size()), user);
    // Checked before anything else uses the count, since the loops over scene records trust it: a
    // 51st record would begin at 37000, inside the gadget states.
    if (loaded && get_u32(SCREEN_COUNT_OFFSET) > MAX_SAVED_SCREENS) {
        // The player is told nothing, but the progress lost must leave a
        // trace for whoever reads the log of a report.
        WriteDbg("ERROR: the saved game state of profile %u counts %u scene records, more than the %u it "
                 "holds: every scene's progress starts afresh",
                 user, get_u32(SCREEN_COUNT_OFFSET), unsigned(MAX_SAVED_SCREENS));
        loaded = false;
    }
    if (!loaded)
        start_fresh_record();
    sanitise_record();
}

void GameState::start_fresh_record()
{
    // Zero stands for no scene records, no parts, no requester switched off and no first visit
    // made, so the hint units are the one field to fill in.
    record.fill(0);
    set_u32(HINT_UNITS_OFFSET, FRESH_HINT_UNITS);
}

void GameState::sanitise_record()
{
    // The preferences file is the user's to edit: nothing in it may make a
    // name read run past its field.
    record[SELECTED_SCREEN_OFFSET + MAX_SELECTED_SCREEN_LENGTH] = 0;
    // load_record has already turned away a count above the maximum, so this loop stays inside the
    // scene records.
    unsigned count = get_u32(SCREEN_COUNT_OFFSET);
    for (unsigned i = 0; i < count; ++i)
        record[screen_offset(i) + StandardScreenState::SCREEN_NAME_OFFSET +
               StandardScreenState::MAX_SCREEN_NAME_LENGTH] = 0;
    set_u32(HINT_UNITS_OFFSET, std::min(get_u32(HINT_UNITS_OFFSET), MAX_HINT_UNITS));
}

// New records are collected first and added after the whole list is read. make_room_for needs
// their number, and it needs scenes to be complete, because it drops the saved records whose names
// are not in it. One save at the end covers them all.
void GameState::read_scene_list(TLuaTable& list)
{
    // Records for the scenes the profile has not met yet, in list order.
    std::vector<StandardScreenState> new_records;
    detail::for_each_entry(list, "Empty entry within table found", str(),
                           [&](TLuaTable& entry) { read_scene(entry, new_records); });
    make_room_for(unsigned(new_records.size()));
    for (const StandardScreenState& state : new_records)
        set_screen_state(state, false);
    save_state();
}

void GameState::make_room_for(unsigned new_records)
{
    const unsigned count = get_u32(SCREEN_COUNT_OFFSET);
    // 45 saved and 5 new records just fit; a sixth new one makes 51 and starts the clean-up below.
    if (count + new_records <= MAX_SAVED_SCREENS)
        return;
    // Only a damaged record gets here: the game's scenes never fill it. Its
    // records of the game's scenes stay (the first of a name: find_screen
    // never reaches a second one); those of other names go.
    set_u32(SCREEN_COUNT_OFFSET, 0);
    // With the count at 0, find_screen sees only the records kept so far, so the count must grow
    // with each one for repeated names to be noticed. kept never runs ahead of i, so a copy
    // overwrites only a record already looked at.
    unsigned kept = 0;
    for (unsigned i = 0; i < count; ++i) {
        str name = screen_name_at(i);
        if (!scenes.count(name) || find_screen(name) >= 0)
            continue;
        if (i != kept)
            memcpy(&record[screen_offset(kept)], &record[screen_offset(i)], StandardScreenState::SIZE);
        set_u32(SCREEN_COUNT_OFFSET, ++kept);
    }
    // Clears the records freed at the end: with 50 before and 44 kept, those at 44 to 49. Kept and
    // new records now add up to the number of scenes in the list, so set_screen_state finds room
    // unless the list itself has more than 50.
    std::fill(record.begin() + long(screen_offset(kept)), record.begin() + long(screen_offset(count)), 0);
    WriteDbg("ERROR: the saved game state holds %u scene records, too many to add the game's %u new "
             "scenes: the %u records that are none of the game's scenes are dropped",
             count, new_records, count - kept);
}

void GameState::read_scene(TLuaTable& entry, std::vector<StandardScreenState>& new_records)
{
    SceneInfo info;
    info.name = get_required_string(entry, "name", "Name of scene within scenes.lua was not specified");
    conditional_panic(info.name.length() > StandardScreenState::MAX_SCREEN_NAME_LENGTH,
                      "Name of scene '%s' is longer than %u characters", info.name.c_str(),
                      unsigned(StandardScreenState::MAX_SCREEN_NAME_LENGTH));
    info.index = get_uint(entry, "index", REQUIRED_UINT);
    // The default doubles as the mark for a missing entry, so that one value cannot be used as an
    // index.
    conditional_panic(info.index == REQUIRED_UINT, "Index of scene '%s' was not specified",
                      info.name.c_str());
    info.display_name = entry.GetString("display_name", str());
    conditional_panic(!info.display_name.length(), "Display name of scene '%s' was not specified",
                      info.name.c_str());
    bool must_be_prepared = entry.GetBoolean("must_be_prepared", false);
    // Stops before the record is collected, so new_records never holds one name twice.
    conditional_panic(scenes.count(info.name) != 0, "Scene name '%s' defined more than once",
                      info.name.c_str());
    scenes[info.name] = info;

    // A scene the profile already has keeps its record as it is; a changed must_be_prepared in the
    // list affects only profiles without one.
    if (find_screen(info.name) < 0) {
        StandardScreenState state;
        state.set_screen_name(info.name);
        // A mask of 0 makes is_screen_prepared answer false until a later state for the scene
        // carries the full mask.
        state.set_prepared_mask(must_be_prepared ? 0 : StandardScreenState::PREPARED);
        new_records.push_back(state);
    }
}

void GameState::read_gadget_list(TLuaTable& gadgets)
{
    for (unsigned g = 0; g < GADGET_COUNT; ++g)
        for_each_subtable(gadgets, GADGET_NAMES[g], this, &GameState::read_gadget_part, Gadgets(g));
}

void GameState::read_gadget_part(TLuaTable& entry, Gadgets g)
{
    std::vector<GadgetPartInfo>& parts = gadget_parts[g];
    // Each part is one bit of a 32-bit mask.
    conditional_panic(parts.size() >= MAX_GADGET_PARTS, "Gadget '%s' lists more than %u parts",
                      GADGET_NAMES[g], MAX_GADGET_PARTS);
    GadgetPartInfo info;
    // The position in the list is also the part's bit in the saved masks. Reordering the entries,
    // or inserting one before others, gives bits already saved to different parts.
    info.part_index = unsigned(parts.size());
    info.assembly_base_name = get_required_string(entry, "assembly_base_name",
                                                  "assembly_base_name was not specified");
    info.scene_name = get_required_string(entry, "scene_name", "scene_name was not specified");
    info.assembly_rotation = get_uint(entry, "assembly_rotation", REQUIRED_UINT);
    conditional_panic(info.assembly_rotation == REQUIRED_UINT,
                      "assembly_rotation was not specified for gadget part");
    parts.push_back(info);
}

// Writes the whole record each time. Without a profile it returns silently, as load_record has
// already logged that nothing is kept.
void GameState::save_state()
{
    Settings* settings = Settings::get_instance();
    if (!user_exists || !settings)
        return;
    // Writing now would put one player's progress under another profile.
    if (settings->get_current_user() != user) {
        WriteDbg("ERROR: the game's progress belongs to profile %u, not to the current one: not saved",
                 user);
        return;
    }
    settings->set_game_state(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()),
                             user);
}

unsigned GameState::get_u32(size_t offset) const
{
    return record_bytes::read_u32(&record[offset]);
}

void GameState::set_u32(size_t offset, unsigned value)
{
    record_bytes::write_u32(&record[offset], value);
}

// --- Scene records ---

str GameState::screen_name_at(unsigned index) const
{
    const uint8_t* field = &record[screen_offset(index) + StandardScreenState::SCREEN_NAME_OFFSET];
    return record_bytes::read_name(field, StandardScreenState::SCREEN_NAME_SIZE);
}

// Returns the byte offset of the record, not its index: the third record is at 1480. Offset 0 is
// the first record, so -1 means not found. Of two records with the same name the first is used.
long GameState::find_screen(const str& name) const
{
    unsigned count = get_u32(SCREEN_COUNT_OFFSET);
    for (unsigned i = 0; i < count; ++i)
        if (screen_name_at(i) == name)
            return long(screen_offset(i));
    return -1;
}

bool GameState::get_screen_state(StandardScreenState& out, str name) const
{
    long at = find_screen(name);
    // The caller's state is left untouched when there is no such record.
    if (at < 0)
        return false;
    memcpy(out.data(), &record[size_t(at)], StandardScreenState::SIZE);
    return true;
}

// The name inside the state decides where it goes: a known scene's record is overwritten, an
// unknown one is appended and raises the count. With 3 records stored, the new one lands at 2220.
void GameState::set_screen_state(const StandardScreenState& state, bool save)
{
    str name = state.get_screen_name();
    long at = find_screen(name);
    if (at < 0) {
        unsigned count = get_u32(SCREEN_COUNT_OFFSET);
        conditional_panic(count >= MAX_SAVED_SCREENS,
                          "Saved game state contains too many screens. Unable to store screen '%s'",
                          name.c_str());
        at = long(screen_offset(count));
        set_u32(SCREEN_COUNT_OFFSET, count + 1);
    }
    memcpy(&record[size_t(at)], state.data(), StandardScreenState::SIZE);
    if (save)
        save_state();
}

unsigned GameState::get_screen_progress(str name) const
{
    StandardScreenState state;
    // A scene without a record also gives 0 and cannot be told from one that has not advanced.
    return get_screen_state(state, name) ? state.get_progress() : 0;
}

bool GameState::is_screen_prepared(str name) const
{
    StandardScreenState state;
    // A scene without a record counts as prepared. For the others the mask must equal PREPARED
    // exactly; some of its bits are not enough.
    return !get_screen_state(state, name) || state.get_prepared_mask() == StandardScreenState::PREPARED;
}

bool GameState::is_game_complete()
{
    return get_screen_progress(GAME_COMPLETING_SCENE) > PROGRESS_KID_FOUND;
}

unsigned GameState::get_rescued_kid_count() const
{
    unsigned count = 0;
    // Counts progress of exactly 6, over the scenes of the list; records of other names play no
    // part.
    for (const auto& scene : scenes)
        if (get_screen_progress(scene.first) == PROGRESS_ALL_DONE)
            ++count;
    return count;
}

bool GameState::is_any_kid_found() const
{
    for (const auto& scene : scenes)
        if (get_screen_progress(scene.first) > PROGRESS_KID_FOUND)
            return true;
    return false;
}

// --- The scene list ---

const GameState::SceneInfo& GameState::get_scene_info(str name) const
{
    auto found = scenes.find(name);
    conditional_panic(found == scenes.end(), "Unable to find info for scene '%s'", name.c_str());
    // The reference points into scenes and ends with the instance, so it must not be held across a
    // profile change.
    return found->second;
}

const GameState::SceneInfo& GameState::get_scene_info(unsigned index) const
{
    // The scenes are keyed by name, so an index is found by going through them.
    for (const auto& scene : scenes)
        if (scene.second.index == index)
            return scene.second;
    panic("Unable to find info for scene with index %u", index);
}

unsigned GameState::get_scene_index(str name) const
{
    return get_scene_info(name).index;
}

// --- The selected scene ---

void GameState::select_screen(str name)
{
    conditional_panic(name.length() > MAX_SELECTED_SCREEN_LENGTH, "Invalid name of selected screen '%s'",
                      name.c_str());
    // Changes the record in memory only; the name reaches Settings with the next save_state, at
    // the latest the one in save_and_drop.
    record_bytes::write_name(&record[SELECTED_SCREEN_OFFSET], SELECTED_SCREEN_SIZE, name);
}

str GameState::selected_screen()
{
    return record_bytes::read_name(&record[SELECTED_SCREEN_OFFSET], SELECTED_SCREEN_SIZE);
}

// --- Gadgets ---

uint8_t* GameState::gadget_field(Gadgets g, size_t offset)
{
    // The placed mask of gadget 2 is at 37000 + 2 * 12 + 8 = 37032.
    return &record.at(GADGET_STATES_OFFSET + size_t(g) * GADGET_STATE_SIZE + offset);
}

const uint8_t* GameState::gadget_field(Gadgets g, size_t offset) const
{
    return &record.at(GADGET_STATES_OFFSET + size_t(g) * GADGET_STATE_SIZE + offset);
}

void GameState::set_gadget_bit(Gadgets g, size_t offset, unsigned part)
{
    uint8_t* field = gadget_field(g, offset);
    // The bit is added to those already set; nothing here takes a part away again.
    record_bytes::write_u32(field, record_bytes::read_u32(field) | part_bit(part));
    save_state();
}

bool GameState::has_gadget_part(Gadgets g, unsigned part) const
{
    return (record_bytes::read_u32(gadget_field(g, GADGET_OBTAINED_PARTS)) & part_bit(part)) != 0;
}

bool GameState::is_gadget_part_placed(Gadgets g, unsigned part) const
{
    return (record_bytes::read_u32(gadget_field(g, GADGET_PLACED_PARTS)) & part_bit(part)) != 0;
}

void GameState::gadget_part_obtained(Gadgets g, unsigned part)
{
    set_gadget_bit(g, GADGET_OBTAINED_PARTS, part);
}

void GameState::gadget_part_placed(Gadgets g, unsigned part)
{
    set_gadget_bit(g, GADGET_PLACED_PARTS, part);
}

// Sets the flag without looking at the parts; complete_gadget is the one that fills them in first.
void GameState::gadget_completed(Gadgets g)
{
    *gadget_field(g, GADGET_COMPLETED) = 1;
    save_state();
}

void GameState::complete_gadget(Gadgets g)
{
    if (is_gadget_complete(g))
        return;
    // Each call saves by itself, and the completed flag comes last, so no save made on the way
    // shows a completed gadget with parts missing.
    for (unsigned part = 0; part < gadget_part_count(g); ++part) {
        if (!has_gadget_part(g, part))
            gadget_part_obtained(g, part);
        if (!is_gadget_part_placed(g, part))
            gadget_part_placed(g, part);
    }
    gadget_completed(g);
}

// When no gadget has the name, g keeps the value it came with.
bool GameState::find_gadget(str name, Gadgets& g)
{
    for (unsigned i = 0; i < GADGET_COUNT; ++i)
        if (name == GADGET_NAMES[i]) {
            g = Gadgets(i);
            return true;
        }
    return false;
}

bool GameState::is_gadget_complete(Gadgets g) const
{
    return *gadget_field(g, GADGET_COMPLETED) != 0;
}

bool GameState::is_gadget_available(Gadgets g) const
{
    return is_gadget_complete(g);
}

bool GameState::is_any_gadget_part_found() const
{
    for (unsigned g = 0; g < GADGET_COUNT; ++g)
        if (record_bytes::read_u32(gadget_field(Gadgets(g), GADGET_OBTAINED_PARTS)) != 0)
            return true;
    return false;
}

unsigned GameState::gadget_part_count(Gadgets g) const
{
    return unsigned(gadget_parts[g].size());
}

// Asks whether all listed parts are obtained while the gadget is still not completed; parts
// already placed make no difference. A gadget with no parts listed passes the loop and gives true.
bool GameState::is_gadget_prepared_for_completion(Gadgets g) const
{
    if (is_gadget_complete(g))
        return false;
    for (unsigned part = 0; part < gadget_part_count(g); ++part)
        if (!has_gadget_part(g, part))
            return false;
    return true;
}

bool GameState::is_any_gadget_prepared_for_completion() const
{
    for (unsigned g = 0; g < GADGET_COUNT; ++g)
        if (is_gadget_prepared_for_completion(Gadgets(g)))
            return true;
    return false;
}

// The member pointer chooses which name is compared, so one search serves both scene and assembly
// names. The first match in gadget order, then list order, wins and sets g; a name that matches
// nothing panics.
const GameState::GadgetPartInfo& GameState::find_gadget_part(Gadgets& g, str name,
                                                             str GadgetPartInfo::*field) const
{
    for (unsigned i = 0; i < GADGET_COUNT; ++i)
        for (const GadgetPartInfo& info : gadget_parts[i])
            if (info.*field == name) {
                g = Gadgets(i);
                return info;
            }
    panic("'%s' is not valid id of gadget part", name.c_str());
}

void GameState::resolve_gadget_part_for_scene(Gadgets& g, unsigned& part, str scene_name) const
{
    part = find_gadget_part(g, scene_name, &GadgetPartInfo::scene_name).part_index;
}

void GameState::resolve_gadget_part_for_assembly(Gadgets& g, unsigned& part, unsigned& rotation,
                                                 str assembly_base_name) const
{
    const GadgetPartInfo& info = find_gadget_part(g, assembly_base_name, &GadgetPartInfo::assembly_base_name);
    part = info.part_index;
    rotation = info.assembly_rotation;
}

// --- Hints ---

unsigned GameState::get_hint_unit_count() const
{
    return get_u32(HINT_UNITS_OFFSET);
}

// Returns the units really added, which can be fewer than asked: with room for 5, adding 8 returns
// 5.
int GameState::add_hint_units(unsigned units)
{
    unsigned old = get_hint_unit_count();
    // Summed in 64 bits, since a 32-bit sum could wrap to a small number and slip under the limit.
    unsigned now = unsigned(std::min<uint64_t>(uint64_t(old) + units, MAX_HINT_UNITS));
    if (now == old)
        return 0;
    set_u32(HINT_UNITS_OFFSET, now);
    save_state();
    return int(now) - int(old);
}

// Stores the count as given; the maximum is applied by add_hint_units and when a record is loaded.
void GameState::set_hint_units(unsigned units)
{
    set_u32(HINT_UNITS_OFFSET, units);
    save_state();
}

void GameState::hint_consumed(unsigned units)
{
    // Callers check the cost first; should one not, the count stops at 0
    // rather than wrapping round to endless hints.
    unsigned count = get_hint_unit_count();
    // With 3 units left and a cost of 5, the smaller number, 3, is taken away and 0 remains.
    set_u32(HINT_UNITS_OFFSET, count - std::min(count, units));
    save_state();
}

// --- Requesters ---

bool GameState::is_requester_enabled(unsigned type) const
{
    // A set bit means switched off, so a fresh record leaves every type enabled. The range test
    // comes first because shifting by 64 or more is undefined.
    return type >= REQUESTER_TYPES || !(record_bytes::read_u64(&record[REQUESTER_MASK_OFFSET]) >> type & 1);
}

uint64_t GameState::filter_requesters(uint64_t mask) const
{
    // Removes the types switched off: mask 14 with bit 2 recorded leaves 10.
    return mask & ~record_bytes::read_u64(&record[REQUESTER_MASK_OFFSET]);
}

void GameState::disable_requester(unsigned type)
{
    if (type < REQUESTER_TYPES) {
        uint8_t* field = &record[REQUESTER_MASK_OFFSET];
        // The 1 has to be 64 bits wide: the types requester_shown remembers start at 32, beyond
        // what a 32-bit shift can reach.
        record_bytes::write_u64(field, record_bytes::read_u64(field) | uint64_t(1) << type);
    }
    save_state();
}

void GameState::requester_shown(unsigned type)
{
    if (type >= FIRST_REMEMBERED_REQUESTER && type <= LAST_REMEMBERED_REQUESTER)
        disable_requester(type);
}

// --- First visits and the time scan ---

bool GameState::entering_intro()
{
    // True once for each record; the flag is saved before returning, and only a fresh record makes
    // the next call true again.
    if (record[INTRO_ENTERED_OFFSET])
        return false;
    record[INTRO_ENTERED_OFFSET] = 1;
    save_state();
    return true;
}

bool GameState::entering_timescan()
{
    // Read before the flag is set below, or every visit would look like a later one.
    bool first = record[TIME_SCAN_ENTERED_OFFSET] == 0;
    record[TIME_SCAN_ENTERED_OFFSET] = 1;
    save_state();
    return first;
}

unsigned GameState::get_time_scan_index() const
{
    return get_u32(TIME_SCAN_INDEX_OFFSET);
}

void GameState::set_time_scan_index(unsigned index)
{
    set_u32(TIME_SCAN_INDEX_OFFSET, index);
    save_state();
}

void GameState::reset()
{
    // Scene records go as well. They return one by one as set_screen_state stores them, or
    // together when the next instance reads the scene list.
    start_fresh_record();
    save_state();
}

void require_game_state(const char* screen)
{
    conditional_panic(!GameState::is_initialized(), "%s needs the game state of a profile", screen);
}

} // namespace torvik_interactive

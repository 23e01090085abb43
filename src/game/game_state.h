#pragma once
// GameState: the singleton holding the progress of the profile it was loaded
// for, as one fixed-size binary record: the state of every scene, the three
// gadgets, the shown and disabled requesters, the hint units, the selected
// scene and a few first-visit flags. Every change (but selecting a scene, and
// storing a scene record unsaved) writes the whole record back at once, so
// the preferences file always holds the latest progress.
//
// Beside the record it keeps two tables from the game data: the scene list
// "time_scan/scenes.lua" and the gadget part list
// "minigames/gadgets/gadget_info.lua".
//
// The record is 37112 bytes, little-endian, stored as the binary preference
// "game_state" of its profile:
//   0      50 scene records of 740 bytes (the first `screen_count` used)
//   37000  3 gadgets of 12 bytes: u8 completed, 3 pad, u32 obtained parts,
//          u32 placed parts
//   37036  u32 screen_count      37040  u64 requester mask
//   37048  50-byte selected scene name, 2 pad
//   37100  u32 hint units        37104  u32 time-scan index
//   37108  u8 time scan entered  37109  u8 intro entered, 2 pad
// A stored record is sanitised as it is loaded: names end within their
// fields and the hint units are at most 120; should its scene records leave
// no room for the game's own scenes, those of other names are dropped.

#include "core/base/str.h"
#include "core/script/lua_binding.h"
#include "src/game/screen_state.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TLuaTable;

namespace torvik_interactive {

enum Gadgets {
    GADGET_HEART_BEAT = 0,
    GADGET_HEAT_SENSOR = 1,
    GADGET_TRACKING_DEVICE = 2,
};

constexpr unsigned GADGET_COUNT = 3;
constexpr unsigned MAX_GADGET_PARTS = 31;
constexpr unsigned MAX_SAVED_SCREENS = 50;
constexpr unsigned MAX_HINT_UNITS = 120;
constexpr unsigned FRESH_HINT_UNITS = 60;
constexpr size_t GAME_STATE_RECORD_SIZE = 37112;
extern const char* const GLOBAL_GAME_STATE_SETTING_NAME;  // "game_state"

class GameState : public TLuaBindTarget {
public:
    struct SceneInfo {
        unsigned index = 0;
        str name;
        str display_name;
    };

    struct GadgetPartInfo {
        unsigned part_index = 0;
        str assembly_base_name;
        str scene_name;
        unsigned assembly_rotation = 0;
    };

    using Record = std::array<uint8_t, GAME_STATE_RECORD_SIZE>;

    // Loads the current profile's record (or starts a fresh one) and the
    // two data tables. Panics on malformed data.
    static void initialize();
    static void deinitialize();
    static bool is_initialized() { return instance != nullptr; }
    static GameState* get_instance() { return instance; }
    // Binds "InitializeGameState" and "DeinitializeGameState".
    static void register_scripting_support();

    // Writes the record to the profile it was loaded for; never to another.
    void save_state();
    const Record& get_record() const { return record; }

    // Scene records.
    bool get_screen_state(StandardScreenState& out, str name) const;
    void set_screen_state(const StandardScreenState& state, bool save);
    unsigned get_screen_progress(str name) const;
    // Whether the scene's puzzle is done (or it never had one): its prepared
    // mask is all ones. A name without a record has nothing to prepare.
    bool is_screen_prepared(str name) const;
    bool is_game_complete();
    unsigned get_rescued_kid_count() const;
    bool is_any_kid_found() const;

    // The scene list.
    const SceneInfo& get_scene_info(str name) const;
    const SceneInfo& get_scene_info(unsigned index) const;
    unsigned get_scene_index(str name) const;

    // The selected scene; not saved.
    void select_screen(str name);
    str selected_screen();

    // Gadgets; parts are numbered from 0 in their gadget's list.
    bool has_gadget_part(Gadgets g, unsigned part) const;
    bool is_gadget_part_placed(Gadgets g, unsigned part) const;
    void gadget_part_obtained(Gadgets g, unsigned part);
    void gadget_part_placed(Gadgets g, unsigned part);
    void gadget_completed(Gadgets g);
    // The gadget as its assembly leaves it: every listed part obtained and
    // placed, then completed. One complete already is left as it is.
    void complete_gadget(Gadgets g);
    // The gadget of that name in the gadget list ("heart_beat",
    // "heat_sensor", "tracking_device"); false for any other name.
    static bool find_gadget(str name, Gadgets& g);
    bool is_gadget_complete(Gadgets g) const;
    bool is_gadget_available(Gadgets g) const;
    bool is_any_gadget_part_found() const;
    unsigned gadget_part_count(Gadgets g) const;
    // The gadget's parts as the gadget list gives them, in list order.
    const std::vector<GadgetPartInfo>& get_gadget_parts(Gadgets g) const { return gadget_parts[g]; }
    bool is_gadget_prepared_for_completion(Gadgets g) const;
    bool is_any_gadget_prepared_for_completion() const;
    void resolve_gadget_part_for_scene(Gadgets& g, unsigned& part, str scene_name) const;
    void resolve_gadget_part_for_assembly(Gadgets& g, unsigned& part, unsigned& rotation,
                                          str assembly_base_name) const;

    // Hints.
    unsigned get_hint_unit_count() const;
    // Up to 120; returns the change, and saves only when there is one.
    int add_hint_units(unsigned units);
    void set_hint_units(unsigned units);
    void hint_consumed(unsigned units);

    // Requesters by type (bit numbers of the requester mask).
    bool is_requester_enabled(unsigned type) const;
    uint64_t filter_requesters(uint64_t mask) const;
    void disable_requester(unsigned type);
    // Types 32 to 52 only; the others may be shown again.
    void requester_shown(unsigned type);

    // First visits and the time scan.
    bool entering_intro();
    bool entering_timescan();
    unsigned get_time_scan_index() const;
    void set_time_scan_index(unsigned index);
    // A fresh record (no scene records, 60 hint units), saved.
    void reset();

private:
    GameState();
    ~GameState() override;

    void load_record();
    void start_fresh_record();
    void sanitise_record();
    void read_scene(TLuaTable& entry, std::vector<StandardScreenState>& new_records);
    void read_scene_list(TLuaTable& scenes);
    // Drops the records of names that are none of the game's scenes when
    // the new records would not fit beside them; logged.
    void make_room_for(unsigned new_records);
    void read_gadget_part(TLuaTable& entry, Gadgets g);
    void read_gadget_list(TLuaTable& gadgets);
    // Offset of a used scene record of that name, or -1.
    long find_screen(const str& name) const;
    str screen_name_at(unsigned index) const;
    // The gadget's field at the given offset within its 12 bytes.
    uint8_t* gadget_field(Gadgets g, size_t offset);
    const uint8_t* gadget_field(Gadgets g, size_t offset) const;
    void set_gadget_bit(Gadgets g, size_t offset, unsigned part);
    unsigned get_u32(size_t offset) const;
    void set_u32(size_t offset, unsigned value);
    const GadgetPartInfo& find_gadget_part(Gadgets& g, str name, str GadgetPartInfo::*field) const;

    static void save_and_drop();
    static inline GameState* instance = nullptr;

    std::vector<GadgetPartInfo> gadget_parts[GADGET_COUNT];
    Record record;
    std::map<str, SceneInfo> scenes;
    unsigned user;             // the profile the record belongs to
    bool user_exists = false;  // false: nothing is ever saved
};

// The current profile's game state, for the screens that only open once it
// is loaded (the intro menu loads it before it starts the game).
inline GameState& game()
{
    return *GameState::get_instance();
}
// A screen opened without a profile's game state panics "<screen> needs
// the game state of a profile".
void require_game_state(const char* screen);

} // namespace torvik_interactive

// Fuzzes the game-state record as the game reads it back: the input is the
// record stored for the profile (any size; the game's is 37112 bytes). It is
// restored as a profile's progress is at start-up, every scene record it
// keeps and every gadget part and requester is asked about, each scene
// record is stored back unchanged, and the whole is saved. Storing what was
// read changes nothing, and restoring what was saved gives the same record
// again. No input may panic: the game replaces a damaged record instead.
#include "game_engine.h"

#include "src/game/record_bytes.h"
#include "src/game/screen_state.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace torvik_interactive;

namespace {

constexpr size_t SCREEN_COUNT_OFFSET = 37036;
constexpr unsigned GADGET_PARTS = 32;
constexpr unsigned REQUESTER_TYPES = 64;

// Asks the game state everything a screen asks it, and stores each scene
// record back as it was read.
void AskAndStoreBack(GameState& game)
{
    const GameState::Record record = game.get_record();
    unsigned count = record_bytes::read_u32(&record[SCREEN_COUNT_OFFSET]);
    fuzzgame::Check(count <= MAX_SAVED_SCREENS);
    for (unsigned i = 0; i < count; ++i) {
        StandardScreenState state;
        std::copy(&record[i * StandardScreenState::SIZE], &record[(i + 1) * StandardScreenState::SIZE],
                  state.data());
        str name = state.get_screen_name();
        StandardScreenState stored;
        fuzzgame::Check(game.get_screen_state(stored, name));
        game.get_screen_progress(name);
        game.is_screen_prepared(name);
        game.set_screen_state(stored, false);
    }
    for (unsigned g = 0; g < GADGET_COUNT; ++g) {
        Gadgets gadget = Gadgets(g);
        for (unsigned part = 0; part < GADGET_PARTS; ++part) {
            game.has_gadget_part(gadget, part);
            game.is_gadget_part_placed(gadget, part);
        }
        game.gadget_part_count(gadget);
        game.is_gadget_complete(gadget);
        game.is_gadget_prepared_for_completion(gadget);
    }
    for (unsigned type = 0; type < REQUESTER_TYPES; ++type)
        game.is_requester_enabled(type);
    game.filter_requesters(~uint64_t(0));
    game.is_game_complete();
    game.get_rescued_kid_count();
    game.is_any_kid_found();
    game.is_any_gadget_part_found();
    game.is_any_gadget_prepared_for_completion();
    game.selected_screen();
    fuzzgame::Check(game.get_hint_unit_count() <= MAX_HINT_UNITS);
    game.get_time_scan_index();
    fuzzgame::Check(game.get_record() == record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 2 * GAME_STATE_RECORD_SIZE)
        return 0;
    fuzzgame::DataFolder folder;
    Settings::get_instance()->set_game_state(GLOBAL_GAME_STATE_SETTING_NAME, data, unsigned(size), 0);
    GameState::initialize();
    AskAndStoreBack(*GameState::get_instance());
    GameState::get_instance()->save_state();
    const GameState::Record saved = GameState::get_instance()->get_record();
    GameState::initialize();
    fuzzgame::Check(GameState::get_instance()->get_record() == saved);
    GameState::deinitialize();
    return 0;
}

// The game state: a fresh profile's record, the record's bytes after a
// scripted sequence of changes (a golden file), damaged and hostile stored
// records, malformed data files, the save rules, and profile switching that
// must never write one profile's progress into another.

#include "game_fixture.h"
#include "game_platform.h"

#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/game/game_state.h"
#include "src/game/record_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

using Bytes = std::vector<uint8_t>;

// The record stored for the user, or an empty vector.
Bytes StoredRecord(unsigned user)
{
    // The buffer has exactly the size of a valid record. When the read fails it is cleared, so
    // callers can tell a missing record from one full of zeros.
    Bytes bytes(GAME_STATE_RECORD_SIZE);
    if (!Settings::get_instance()->get_game_state(GLOBAL_GAME_STATE_SETTING_NAME, bytes.data(),
                                                  unsigned(bytes.size()), user))
        bytes.clear();
    return bytes;
}

// Bytes of any length are passed on unchecked, which lets the damaged-record test store records
// that are too short or too long.
void Store(const Bytes& bytes, unsigned user)
{
    Settings::get_instance()->set_game_state(GLOBAL_GAME_STATE_SETTING_NAME, bytes.data(),
                                             unsigned(bytes.size()), user);
}

uint32_t U32(const Bytes& bytes, size_t offset)
{
    // at() throws on an empty record, which GamePlatform reports as a test failure instead of
    // reading past the end. It checks the first of the four bytes.
    return record_bytes::read_u32(&bytes.at(offset));
}

GameState& Game()
{
    // There is no null check, so a test must have initialised the game state before it calls this.
    return *GameState::get_instance();
}

// Rows of 16 bytes that are not all zero, as "offset: hex bytes".
std::string Dump(const Bytes& bytes)
{
    std::ostringstream out;
    // Each row is labelled with its decimal offset: the screen count at 37036 shows up as bytes 12
    // to 15 of row 37024. The last row is shorter if the size is not a multiple of 16.
    for (size_t row = 0; row < bytes.size(); row += 16) {
        size_t end = std::min(bytes.size(), row + 16);
        bool zero = true;
        for (size_t i = row; i < end; ++i)
            zero = zero && bytes[i] == 0;
        if (zero)
            continue;
        out << str::getFormatted("%05zu:", row).c_str();
        for (size_t i = row; i < end; ++i)
            out << str::getFormatted(" %02x", bytes[i]).c_str();
        out << "\n";
    }
    return out.str();
}

// Starts each test from a known list of profiles. Initialising the game state is left to the body,
// since several tests are about what happens before, during or after that step.
class GameStateTest : public gametest::GamePlatform {
protected:
    // Runs the body with Settings made and the given profiles created
    // (the last one current); everything is removed afterwards.
    void RunGame(std::vector<const char*> users, std::function<void()> body)
    {
        Run([&](TPlatform*) {
            Settings::initialize();
            GameState::register_scripting_support();
            // Deleting a profile moves the later ones down, so removing index 0 until the count is
            // 0 clears them all.
            while (Settings::get_instance()->user_count())
                Settings::get_instance()->delete_user(0);
            for (const char* name : users)
                Settings::get_instance()->create_user(name);
            body();
            // The game state goes first because its records are stored through Settings. A body
            // may have dropped the state already, so this call must also work when there is none.
            GameState::deinitialize();
            Settings::deinitialize();
        });
    }
};

TEST_F(GameStateTest, FreshProfileGetsOneRecordPerSceneStoredAtOnce)
{
    RunGame({"Ann"}, [] {
        GameState::initialize();
        // Nothing between initialize and this read asks for a save, so finding a full record here
        // shows that initialize stored it.
        Bytes stored = StoredRecord(0);
        ASSERT_EQ(GAME_STATE_RECORD_SIZE, stored.size());
        EXPECT_EQ(22u, U32(stored, 37036)) << "screen count: the 21 scenes and the fixture scene";
        EXPECT_EQ(60u, U32(stored, 37100)) << "hint units";
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), Game().get_record().begin()));

        StandardScreenState egypt;
        // The out parameter is filled when the name has a record and the call returns true. The
        // unknown "atlantis" below returns false without a panic, unlike get_scene_info.
        ASSERT_TRUE(Game().get_screen_state(egypt, "egypt"));
        EXPECT_EQ(0u, egypt.get_prepared_mask()) << "egypt must be prepared";
        StandardScreenState barn;
        ASSERT_TRUE(Game().get_screen_state(barn, "the_barn"));
        EXPECT_EQ(StandardScreenState::PREPARED, barn.get_prepared_mask());
        EXPECT_EQ(0u, Game().get_screen_progress("the_barn"));
        EXPECT_FALSE(Game().get_screen_state(barn, "atlantis"));

        EXPECT_EQ(10u, Game().get_scene_index("egypt"));
        EXPECT_STREQ("egypt", Game().get_scene_info(10u).name.c_str());
        EXPECT_STREQ("The First Computer", Game().get_scene_info("first_computer").display_name.c_str());
        // The two overloads panic with different texts, one quoting the name and one giving the
        // index.
        EXPECT_EQ("Unable to find info for scene 'atlantis'",
                  PanicText([] { Game().get_scene_info("atlantis"); }));
        EXPECT_EQ("Unable to find info for scene with index 99", PanicText([] { Game().get_scene_info(99u); }));
        EXPECT_EQ(7u, Game().gadget_part_count(GADGET_HEAT_SENSOR)) << "seven, as every gadget";
    });
}

// Every field written at least once, in the order the game would.
void ScriptedChanges()
{
    GameState& g = Game();
    StandardScreenState egypt;
    g.get_screen_state(egypt, "egypt");
    // The edits are made on the local state, then handed back with set_screen_state.
    egypt.set_progress(3);
    // Four different byte values make a change of byte order visible in the dump.
    egypt.set_u32(100, 0xDEADBEEF);
    egypt.set_u8(569, 1);
    g.set_screen_state(egypt, true);
    g.gadget_part_obtained(GADGET_HEAT_SENSOR, 2);
    g.gadget_part_obtained(GADGET_HEAT_SENSOR, 6);
    g.gadget_part_placed(GADGET_HEART_BEAT, 1);
    g.gadget_completed(GADGET_TRACKING_DEVICE);
    g.hint_consumed(15);
    // Requesters 40 and 33 lie above the low 32 bits of the 64-bit mask, 5 and 2 within them, so
    // both halves are exercised.
    g.disable_requester(40);
    g.requester_shown(33);
    g.requester_shown(5);
    g.disable_requester(2);
    // Selecting a screen does not save by itself. The name reaches the stored record with a later
    // call that does, such as entering_timescan.
    g.select_screen("egypt");
    g.entering_intro();
    g.entering_timescan();
    g.set_time_scan_index(2);
}

TEST_F(GameStateTest, RecordBytesMatchTheGoldenFile)
{
    // Declared outside the body because the record can be read only while Settings exists, whereas
    // the comparison runs after the engine has finished.
    std::string actual;
    RunGame({"Ann"}, [&] {
        GameState::initialize();
        ScriptedChanges();
        actual = Dump(StoredRecord(0));
    });
    std::string path = std::string(KX_SOURCE_DIR) + "/tests/gamecore/golden/game_state_record.txt";
    // The temporary stream is closed at the end of its statement, so the read below sees the new
    // contents and an updating run compares the file with itself. Without the variable, a missing
    // golden file reads as empty text and the comparison fails.
    if (getenv("KX_UPDATE_GOLDEN"))
        std::ofstream(path) << actual;
    std::ifstream file(path);
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "set KX_UPDATE_GOLDEN=1 to rewrite " << path;
}

TEST_F(GameStateTest, DamagedAndHostileRecordsAreReplacedOrSanitised)
{
    // "size" is the length that gets stored, "damage" edits a buffer of that length, and "fresh"
    // tells whether the record must be replaced outright or kept with its bad values corrected.
    struct Case {
        const char* what;
        size_t size;
        void (*damage)(Bytes&);
        bool fresh;
        // A line the debug log must show (the player is shown nothing).
        const char* logged = "";
    };
    const Case cases[] = {
        {"one byte short", GAME_STATE_RECORD_SIZE - 1, [](Bytes&) {}, true},
        {"one byte long", GAME_STATE_RECORD_SIZE + 1, [](Bytes&) {}, true},
        {"51 screens", GAME_STATE_RECORD_SIZE, [](Bytes& b) { record_bytes::write_u32(&b[37036], 51); }, true,
         "ERROR: the saved game state of profile 0 counts 51 scene records, more than the 50 it holds: every "
         "scene's progress starts afresh"},
        {"a huge screen count", GAME_STATE_RECORD_SIZE,
         [](Bytes& b) { record_bytes::write_u32(&b[37036], 0xFFFFFFFF); }, true,
         "counts 4294967295 scene records"},
        {"names without terminators and too many hints", GAME_STATE_RECORD_SIZE,
         [](Bytes& b) {
             // With a count of 1 the first scene record is in use, so its unterminated name is
             // really read.
             record_bytes::write_u32(&b[37036], 1);
             // Both names are filled over their whole 52 bytes, leaving no zero to end them. A
             // reader that trusted them would run on into the next field.
             std::fill(&b[4], &b[56], 'x');
             std::fill(&b[37048], &b[37100], 'y');
             record_bytes::write_u32(&b[37100], 500);
         },
         false},
    };
    RunGame({"Ann"}, [&] {
        for (const Case& c : cases) {
            Bytes hostile(c.size, 0);
            // The 7 marks the stored record: if a damaged one were wrongly kept, the check for 60
            // hint units would see 7. It is written before the damage so that a case can replace
            // it, as the last one does with 500.
            record_bytes::write_u32(&hostile[37100], 7);
            c.damage(hostile);
            Store(hostile, 0);
            testing::internal::CaptureStderr();
            // The state of the previous round is still there, so initialize must load the newly
            // stored record and not keep what it had.
            GameState::initialize();
            std::string log = testing::internal::GetCapturedStderr();
            // An empty "logged" demands that no line about scene records appears, so a record of
            // the wrong length is replaced without that message.
            if (*c.logged)
                EXPECT_NE(std::string::npos, log.find(c.logged)) << c.what << "\n" << log;
            else
                EXPECT_EQ(std::string::npos, log.find("scene records")) << c.what << "\n" << log;
            if (c.fresh) {
                EXPECT_EQ(60u, Game().get_hint_unit_count()) << c.what;
                EXPECT_EQ(22u, U32(StoredRecord(0), 37036)) << c.what;
                continue;
            }
            // The kept record is corrected field by field: 500 hint units are cut to 120, the
            // selected name to 49 characters and the scene name to 51. The two name limits differ
            // although both fields were filled with 52 bytes.
            EXPECT_EQ(120u, Game().get_hint_unit_count()) << c.what;
            EXPECT_EQ(49u, Game().selected_screen().length()) << c.what;
            StandardScreenState first;
            EXPECT_TRUE(Game().get_screen_state(first, std::string(51, 'x').c_str())) << c.what;
            // The kept record matches none of the 22 known scenes, so each of them gets a record
            // of its own: 1 + 22 = 23.
            EXPECT_EQ(23u, U32(StoredRecord(0), 37036)) << "the kept record and one per scene";
        }
    });
}

TEST_F(GameStateTest, MalformedDataFilesPanicNamingTheFault)
{
    // Static, so that the buffers whose addresses are given to AddMemoryFile outlive the engine
    // run.
    static std::string scenes, gadgets;
    struct Case {
        std::string scenes, gadgets, expected;
    };
    const std::string good_scenes = "return { {name = 'first_computer', index = 0, display_name = 'C'} }";
    std::string parts;
    // Builds p0 to p31, 32 entries, one more than a gadget may list. The end of the test cuts the
    // last one off to reach the limit exactly.
    for (int i = 0; i < 32; ++i)
        parts += "{assembly_base_name = 'p" + std::to_string(i) + "', scene_name = 's', assembly_rotation = 0},";
    const std::string good_gadgets = "return { heart_beat = {}, heat_sensor = {}, tracking_device = {} }";
    // One character over the limit of 51.
    const std::string long_name(52, 'n');
    const Case cases[] = {
        {"return { {name = '" + long_name + "', index = 1, display_name = 'L'} }", good_gadgets,
         "Name of scene '" + long_name + "' is longer than 51 characters"},
        {"return { {name = 'a', index = 1, display_name = 'A'}, {name = 'a', index = 2, display_name = 'B'} }",
         good_gadgets, "Scene name 'a' defined more than once"},
        {"return { {name = 'a', display_name = 'A'} }", good_gadgets, "Index of scene 'a' was not specified"},
        {"return { {name = 'a', index = 3} }", good_gadgets, "Display name of scene 'a' was not specified"},
        {"return { {index = 3} }", good_gadgets, "Name of scene within scenes.lua was not specified"},
        {"return { 'a' }", good_gadgets, "Empty entry within table found"},
        {"return 5", good_gadgets, "Configuration script 'time_scan/scenes.lua' did not yield a table"},
        {good_scenes, "return { heart_beat = {" + parts + "}, heat_sensor = {}, tracking_device = {} }",
         "Gadget 'heart_beat' lists more than 31 parts"},
        {good_scenes, "return { heart_beat = {}, tracking_device = {} }", "Required subtable 'heat_sensor' not found"},
        {good_scenes, "return { heart_beat = {}, heat_sensor = {5}, tracking_device = {} }",
         "Empty entry within subtable 'heat_sensor' found"},
        {good_scenes, "return { heart_beat = {{scene_name = 's', assembly_rotation = 1}}, heat_sensor = {}, tracking_device = {} }",
         "assembly_base_name was not specified"},
        {good_scenes, "return { heart_beat = {{assembly_base_name = 'b', scene_name = 's'}}, heat_sensor = {}, tracking_device = {} }",
         "assembly_rotation was not specified for gadget part"},
    };
    RunGame({"Ann"}, [&] {
        for (const Case& c : cases) {
            scenes = c.scenes;
            gadgets = c.gadgets;
            // The memory files use the paths the game loads from, so each case supplies its own
            // scenes and gadgets. Both are set every round, which keeps a faulty file from leaking
            // into the next case.
            TFile::AddMemoryFile("time_scan/scenes.lua", &scenes[0], unsigned(scenes.size()));
            TFile::AddMemoryFile("minigames/gadgets/gadget_info.lua", &gadgets[0], unsigned(gadgets.size()));
            EXPECT_EQ(c.expected, PanicText([] { GameState::initialize(); }));
            // A panic in the middle of loading must not leave a half-built instance behind, or the
            // next round would start from it.
            EXPECT_FALSE(GameState::is_initialized());
        }
        // 31 parts are fine.
        parts.erase(parts.rfind("{assembly"));
        // With the last entry cut off, p0 to p30 remain. The scenes file is still the good one
        // from the last case, and the other two gadgets show that an empty part list is accepted.
        gadgets = "return { heart_beat = {" + parts + "}, heat_sensor = {}, tracking_device = {} }";
        TFile::AddMemoryFile("minigames/gadgets/gadget_info.lua", &gadgets[0], unsigned(gadgets.size()));
        GameState::initialize();
        EXPECT_EQ(31u, Game().gadget_part_count(GADGET_HEART_BEAT));
        Gadgets g;
        // Rotation starts at 9 so that the 0 expected below can only come from the call.
        unsigned part = 0, rotation = 9;
        Game().resolve_gadget_part_for_assembly(g, part, rotation, "p30");
        EXPECT_EQ(GADGET_HEART_BEAT, g);
        EXPECT_EQ(30u, part);
        EXPECT_EQ(0u, rotation);
    });
}

TEST_F(GameStateTest, AccessorsAndWhenTheySave)
{
    RunGame({"Ann"}, [] {
        GameState::initialize();
        GameState& g = Game();
        // select_screen is not saved by itself: the stored name shows
        // whether a later call saved.
        g.select_screen("velkors");
        // The result is the number of units really added: 60 + 100 is capped at 120, so 60. This
        // call saves and takes the name "velkors" along.
        EXPECT_EQ(60, g.add_hint_units(100));
        EXPECT_EQ(120u, U32(StoredRecord(0), 37100));
        g.select_screen("egypt");
        // Already at the cap, so nothing is added and nothing saved. The stored name still begins
        // with 'v' although "egypt" is now selected.
        EXPECT_EQ(0, g.add_hint_units(100));
        EXPECT_EQ('v', StoredRecord(0)[37048]) << "no change, no save";
        // 120 - 500 must stop at 0 instead of wrapping round to a huge unsigned number. The change
        // is saved, which brings the 'e' of "egypt" into the record.
        g.hint_consumed(500);
        EXPECT_EQ(0u, g.get_hint_unit_count()) << "stops at 0";
        EXPECT_EQ('e', StoredRecord(0)[37048]);

        // 50 characters are refused and 49 is the longest name accepted, the same limit that a
        // damaged record is cut to. The empty name is valid too.
        EXPECT_EQ("Invalid name of selected screen '" + std::string(50, 's') + "'",
                  PanicText([&] { g.select_screen(std::string(50, 's').c_str()); }));
        g.select_screen(std::string(49, 's').c_str());
        EXPECT_EQ(49u, g.selected_screen().length());
        g.select_screen("");
        EXPECT_STREQ("", g.selected_screen().c_str());

        // Being shown does not switch every requester off: 31 and 53 stay enabled, while 52 is
        // disabled by its first showing.
        g.requester_shown(31);
        g.requester_shown(53);
        EXPECT_TRUE(g.is_requester_enabled(31));
        EXPECT_TRUE(g.is_requester_enabled(53));
        g.requester_shown(52);
        g.disable_requester(3);
        // 200 lies beyond the 64 bits of the mask, and the call must get through without a panic.
        g.disable_requester(200);
        EXPECT_FALSE(g.is_requester_enabled(52));
        EXPECT_FALSE(g.is_requester_enabled(3));
        // The result keeps the asked-for bits whose requesters are still enabled: of 3, 4 and 40,
        // only 3 was disabled above, so 4 and 40 remain.
        EXPECT_EQ(uint64_t(1) << 4 | uint64_t(1) << 40, g.filter_requesters(uint64_t(1) << 3 | uint64_t(1) << 4 | uint64_t(1) << 40));

        // The call returns true the first time and false afterwards, but it saves each time. The
        // new selection made between the two calls is what reveals the second save.
        EXPECT_TRUE(g.entering_timescan());
        g.select_screen("velkors");
        EXPECT_FALSE(g.entering_timescan());
        EXPECT_EQ('v', StoredRecord(0)[37048]) << "entering_timescan saves every time";
        EXPECT_TRUE(g.entering_intro());
        EXPECT_FALSE(g.entering_intro());

        // Parts 0 to 6 are all seven of the gadget, and obtaining them makes it ready. Completing
        // it ends that state, yet the gadget still counts as available.
        for (unsigned part = 0; part < 7; ++part)
            g.gadget_part_obtained(GADGET_HEART_BEAT, part);
        EXPECT_TRUE(g.is_gadget_prepared_for_completion(GADGET_HEART_BEAT));
        EXPECT_FALSE(g.is_gadget_prepared_for_completion(GADGET_HEAT_SENSOR));
        EXPECT_TRUE(g.is_any_gadget_prepared_for_completion());
        g.gadget_completed(GADGET_HEART_BEAT);
        EXPECT_FALSE(g.is_gadget_prepared_for_completion(GADGET_HEART_BEAT)) << "completed already";
        EXPECT_TRUE(g.is_gadget_available(GADGET_HEART_BEAT));
        EXPECT_FALSE(g.has_gadget_part(GADGET_HEART_BEAT, 40)) << "no bit beyond 31";
        Gadgets which;
        unsigned part = 0;
        g.resolve_gadget_part_for_scene(which, part, "egypt");
        EXPECT_EQ(GADGET_HEAT_SENSOR, which);
        EXPECT_EQ(1u, part);
        EXPECT_EQ("'atlantis' is not valid id of gadget part",
                  PanicText([&] { g.resolve_gadget_part_for_scene(which, part, "atlantis"); }));

        // This name already has a record, so it is updated in place and the count stays at 22. The
        // room calculation below depends on that.
        StandardScreenState computer;
        g.get_screen_state(computer, "first_computer");
        computer.set_progress(6);
        g.set_screen_state(computer, false);
        EXPECT_TRUE(g.is_game_complete());
        EXPECT_EQ(1u, g.get_rescued_kid_count());
        EXPECT_TRUE(g.is_any_kid_found());

        // Room for 50: the 22 scenes and 28 more.
        StandardScreenState extra;
        for (int i = 0; i < 28; ++i) {
            // Each new name takes another record: 22 + 28 = 50 fills the table, and the next
            // unknown name panics instead of writing past the end.
            extra.set_screen_name(("extra" + std::to_string(i)).c_str());
            g.set_screen_state(extra, false);
        }
        extra.set_screen_name("one_too_many");
        EXPECT_EQ("Saved game state contains too many screens. Unable to store screen 'one_too_many'",
                  PanicText([&] { g.set_screen_state(extra, false); }));

        g.reset();
        EXPECT_EQ(60u, g.get_hint_unit_count());
        // reset stores its result at once, with the count at 0. The scene records are added by the
        // next initialize, so looking up a scene straight after a reset is a different situation
        // from a fresh profile.
        EXPECT_EQ(0u, U32(StoredRecord(0), 37036)) << "no scene records until the next load";
        EXPECT_TRUE(g.entering_intro());
    });
}

TEST_F(GameStateTest, ProfileChangesNeverWriteIntoAnotherProfile)
{
    RunGame({"Ann", "Bo"}, [] {
        Settings& s = *Settings::get_instance();
        // Creating "Bo" last made that profile current, so Ann at index 0 has to be chosen before
        // loading.
        s.set_current_user(0);
        GameState::initialize();
        Game().set_hint_units(11);
        // This selection is not saved yet. Finding its 'e' in Ann's record later proves that the
        // switch saved first.
        Game().select_screen("egypt");

        // A script switches profiles: Ann's progress is saved, then dropped.
        EXPECT_EQ("nil", gametest::LuaResult("set_current_user(1)"));
        EXPECT_FALSE(GameState::is_initialized());
        Bytes ann = StoredRecord(0);
        EXPECT_EQ(11u, U32(ann, 37100));
        EXPECT_EQ('e', ann[37048]) << "saved before it was dropped";

        EXPECT_EQ("nil", gametest::LuaResult("InitializeGameState()"));
        Game().set_hint_units(22);
        // The new profile gets index 2 and becomes current. Bo's 22 units must be in record 1
        // before that happens, and the new profile must not inherit them.
        EXPECT_EQ("nil", gametest::LuaResult("create_user('Cy')"));
        EXPECT_FALSE(GameState::is_initialized());
        EXPECT_EQ(22u, U32(StoredRecord(1), 37100));
        EXPECT_TRUE(StoredRecord(2).empty()) << "the new profile has no progress yet";

        GameState::initialize();
        Game().set_hint_units(33);
        // Deleting Ann moves Bo from 1 to 0 and Cy from 2 to 1. The live state belongs to Cy, so
        // its 33 units must follow Cy to index 1 and not land in Bo's record.
        EXPECT_EQ("nil", gametest::LuaResult("delete_user(0)"));
        EXPECT_FALSE(GameState::is_initialized());
        EXPECT_EQ(22u, U32(StoredRecord(0), 37100)) << "Bo moved down, untouched";
        EXPECT_EQ(33u, U32(StoredRecord(1), 37100)) << "Cy";

        // Native code changing the current profile behind the game state's
        // back: it refuses to save into the other profile.
        s.set_current_user(0);
        GameState::initialize();
        // Writing the preference directly changes the current profile without dropping the state,
        // which was loaded for Bo. The 44 units set next must reach neither Cy's record nor Bo's.
        s.set_preference_int("current_user", 1, -1, true);
        Game().set_hint_units(44);
        EXPECT_EQ(33u, U32(StoredRecord(1), 37100));
        EXPECT_EQ(22u, U32(StoredRecord(0), 37100));
    });
}

TEST_F(GameStateTest, WithoutAProfileNothingIsSaved)
{
    RunGame({}, [] {
        EXPECT_EQ("nil", gametest::LuaResult("InitializeGameState()"));
        ASSERT_TRUE(GameState::is_initialized());
        // Changing the units would normally save. With no profile the value lives in memory only,
        // and the attempt must not create a profile.
        Game().set_hint_units(5);
        EXPECT_EQ(0u, Settings::get_instance()->user_count()) << "no nameless profile appears";
        EXPECT_EQ(5u, Game().get_hint_unit_count());
    });
    RunGame({}, [] { EXPECT_EQ(0u, Settings::get_instance()->user_count()); });
}

TEST_F(GameStateTest, ScriptsSelectScenesAndStartTheStateFromACoroutine)
{
    RunGame({"Ann"}, [] {
        // The screen-flow script runs as a coroutine when it starts the state.
        EXPECT_EQ("true", gametest::LuaResult("coroutine.resume(coroutine.create(function() InitializeGameState() end))"));
        ASSERT_TRUE(GameState::is_initialized());
        // LuaResult puts "return" in front of the code, so statements have to be wrapped in a
        // function that is called on the spot.
        EXPECT_EQ("egypt", gametest::LuaResult("(function() SelectScreen('egypt'); return SelectedScreen() end)()"));
        EXPECT_EQ("false", gametest::LuaResult("IsGameComplete()"));
        // Whether the main loop opens a scene's puzzle first: only a scene
        // whose every piece is fixed counts as prepared.
        EXPECT_EQ("false", gametest::LuaResult("IsScreenPrepared('egypt')"));
        EXPECT_EQ("true", gametest::LuaResult("IsScreenPrepared('the_barn')"));
        // A scene without a record counts as prepared, so no puzzle is opened for it.
        EXPECT_EQ("true", gametest::LuaResult("IsScreenPrepared('no_such_scene')"));
        StandardScreenState egypt;
        ASSERT_TRUE(Game().get_screen_state(egypt, "egypt"));
        // Even with the low 31 bits set the scene is not prepared. IsScreenPrepared therefore
        // cannot settle for a nonzero mask; the full PREPARED value passes below.
        egypt.set_prepared_mask(0x7FFFFFFF);
        Game().set_screen_state(egypt, true);
        EXPECT_EQ("false", gametest::LuaResult("IsScreenPrepared('egypt')"));
        egypt.set_prepared_mask(StandardScreenState::PREPARED);
        Game().set_screen_state(egypt, true);
        EXPECT_EQ("true", gametest::LuaResult("IsScreenPrepared('egypt')"));
        EXPECT_EQ("nil", gametest::LuaResult("DeinitializeGameState()"));
        EXPECT_FALSE(GameState::is_initialized());
        // The bare names are read, not called: dropping the state also removes its script
        // functions, so the globals are nil again.
        EXPECT_EQ("nil", gametest::LuaResult("SelectScreen"));
        EXPECT_EQ("nil", gametest::LuaResult("IsScreenPrepared"));
    });
}

} // namespace

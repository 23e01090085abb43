// Profiles driven badly and saves that are damaged: script calls naming no
// profile, progress records whose scene names leave no room for the game's
// scenes, and preferences files cut short. Each is logged, never locks the
// player out, and leaves the other profile byte for byte as it was.

#include "game_fixture.h"
#include "game_platform.h"

#include "core/platform/platform.h"
#include "core/prefs/prefs.h"
#include "src/core/settings.h"
#include "src/game/game_state.h"
#include "src/game/record_bytes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace torvik_interactive;

namespace {

using Bytes = std::vector<uint8_t>;
// A profile's values by key, as stored.
using Values = std::map<std::string, Bytes>;

// The ten values compared for a profile, in key order. A value stored under another key would go
// unnoticed by these tests, and the chunk positions in the last test count on this number and
// order.
const char* const PROFILE_KEYS[] = {"game_state", "sound_enabled", "user_name", "volume_0", "volume_1",
                                    "volume_2",   "volume_3",      "volume_4",  "volume_5", "volume_6"};
// Byte offsets into the game state record, not counts: the number of scene records is the 32-bit
// value stored at 37036, and the hint units are the one at 37100.
constexpr size_t SCREEN_COUNT = 37036;
constexpr size_t HINT_UNITS = 37100;
// How many scenes the game adds to a record that has none of them; with room for 50 records, this
// decides which stored counts still fit.
constexpr unsigned GAME_SCENES = 22;

// Valid between Settings::initialize() and Settings::deinitialize(), since the instance is
// dereferenced unchecked.
Settings& settings()
{
    return *Settings::get_instance();
}

// The profile's values in the preferences file on disk.
Values StoredProfile(unsigned user)
{
    // Opens the file with a TPrefs of its own instead of asking Settings, so comparisons see what
    // was really stored.
    TPrefs prefs(TPlatform::GetConfig(TPlatform::kEncryptionKey, ""),
                 TPlatform::GetConfig(TPlatform::kInstallKey, ""), false);
    Values values;
    for (const char* key : PROFILE_KEYS) {
        // Called without a buffer, GetBinary gives the size. A negative one means the key is not
        // stored, and it is then left out of the map, so a missing value differs from an empty
        // one.
        int size = prefs.GetBinary(key, nullptr, 0, int(user));
        if (size < 0)
            continue;
        // The spare byte keeps the buffer from being empty for a value of size 0, where data()
        // might be null and the call would again ask for the size. It is dropped after the read.
        Bytes bytes(size_t(size) + 1);
        prefs.GetBinary(key, bytes.data(), unsigned(size), int(user));
        bytes.pop_back();
        values[key] = bytes;
    }
    return values;
}

// The names in profile order, so a comparison also notices profiles that were added, lost or
// moved.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (unsigned user = 0; user < settings().user_count(); ++user)
        names.push_back(settings().get_user_name(user).c_str());
    return names;
}

// Walks the scene records, which lie one after another from the start of the game state record,
// and joins their names with single spaces so that a test can compare the leading ones as one
// string.
std::string SceneNames(const GameState& game)
{
    const GameState::Record& record = game.get_record();
    std::string names;
    for (unsigned i = 0; i < record_bytes::read_u32(&record[SCREEN_COUNT]); ++i)
        names += std::string(names.empty() ? "" : " ") +
                 record_bytes::read_name(&record[i * StandardScreenState::SIZE + StandardScreenState::SCREEN_NAME_OFFSET],
                                         StandardScreenState::SCREEN_NAME_SIZE)
                     .c_str();
    return names;
}

// A file that cannot be opened gives no bytes rather than an error.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before a following run opens the file.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

class DamagedProfilesTest : public gametest::GamePlatform {
protected:
    // Ann (profile 0) and Bo (profile 1), each with progress of their own:
    // Ann 11 hint units, Bo 22; `current` is current, without a game state.
    static void MakeAnnAndBo(unsigned current)
    {
        // Settings has to exist before the game state, which is kept in the current profile.
        Settings::initialize();
        GameState::register_scripting_support();
        // Always deletes index 0 until none is left, so profiles from an earlier case do not shift
        // Ann and Bo away from 0 and 1.
        while (settings().user_count())
            settings().delete_user(0);
        // A newly created profile becomes the current one, so the game state initialized next,
        // with its hint units, belongs to it. The different numbers, 11 and 22, tell later which
        // profile's record was loaded.
        settings().create_user("Ann");
        GameState::initialize();
        GameState::get_instance()->set_hint_units(11);
        settings().create_user("Bo");
        GameState::initialize();
        GameState::get_instance()->set_hint_units(22);
        settings().set_current_user(current);
    }
};

// --- Script calls naming no profile ---

TEST_F(DamagedProfilesTest, ScriptCallsNamingNoProfileChangeNothing)
{
    struct Case {
        const char* script;
        const char* logged;
    };
    // Bo is current; Ann is the profile a stray number used to reach.
    const Case cases[] = {
        {"set_current_user(5); set_mute(true)", "set_current_user(5): there is no such profile (2 exist)"},
        {"set_current_user(2); set_mute(true)", "set_current_user(2): there is no such profile"},
        {"set_current_user(-1); set_mute(true)", "set_current_user(-1): there is no such profile"},
        {"set_current_user(0.5); set_mute(true)", "set_current_user(0.5): there is no such profile"},
        {"delete_user(-5)", "delete_user(-5): there is no such profile"},
        {"delete_user(2)", "delete_user(2): there is no such profile"},
        {"delete_user(4294967296)", "delete_user(4.29497e+09): there is no such profile"},
    };
    Run([&](TPlatform*) {
        for (const Case& c : cases) {
            MakeAnnAndBo(1);
            // Ann's values are taken before the script runs and compared after Settings has shut
            // down, so a write held back until then would be caught too.
            Values ann = StoredProfile(0);
            testing::internal::CaptureStderr();
            // Wrapped in a function that is called at once, which turns the statements of a case
            // into a single expression.
            gametest::LuaResult(std::string("(function() ") + c.script + " end)()");
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(std::string::npos, log.find(c.logged)) << c.script << "\n" << log;
            EXPECT_EQ((std::vector<std::string>{"Ann", "Bo"}), Names()) << c.script;
            // A refused call leaves the selection where it was; it neither falls back to the first
            // profile nor leaves none selected.
            EXPECT_EQ(1u, settings().get_current_user()) << c.script;
            if (std::string(c.script).find("set_mute") != std::string::npos) {
                EXPECT_TRUE(settings().get_mute()) << c.script << ": the next call works on Bo";
            }
            Settings::deinitialize();
            EXPECT_EQ(ann, StoredProfile(0)) << c.script;
        }
    });
}

TEST_F(DamagedProfilesTest, AStoredCurrentProfileThatDoesNotExistBecomesTheFirst)
{
    struct Case {
        int stored;
        unsigned current;
        bool logged;
    };
    // With two profiles, 2 is just past the end and 7 well past it; 1 is valid and must be kept
    // without a logged line.
    for (const Case& c : {Case{2, 0, true}, Case{7, 0, true}, Case{1, 1, false}}) {
        Run([&](TPlatform*) {
            MakeAnnAndBo(0);
            // Stores the number directly as a preference, because set_current_user would refuse
            // it.
            settings().set_preference_int("current_user", c.stored, -1, true);
            Settings::deinitialize();
        });
        // A second platform run reads the file the first one left behind, as the next start of the
        // game would.
        Run([&](TPlatform*) {
            testing::internal::CaptureStderr();
            Settings::initialize();
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(c.logged, log.find("the current profile " + std::to_string(c.stored) + " does not exist") !=
                                    std::string::npos)
                << c.stored << "\n" << log;
            EXPECT_EQ(c.current, settings().get_current_user()) << c.stored;
            // Settings of the current profile land in an existing one.
            settings().set_mute(true);
            // Still two names: the setting written above did not bring a third profile into being.
            EXPECT_EQ((std::vector<std::string>{"Ann", "Bo"}), Names()) << c.stored;
            Settings::deinitialize();
        });
    }
}

// --- Records without room for the game's scenes ---

TEST_F(DamagedProfilesTest, ARecordWithoutRoomForTheGamesScenesKeepsThemAndDropsTheRest)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;  // Ann's stored scene records, in order
        const char* logged;              // empty: nothing may be logged
        unsigned count;                  // scene records after loading
        const char* first_names;         // the first records after loading
        const char* scene;               // one of them, and its progress
        unsigned progress;
    };
    // Makes n names that match no scene of the game: gone0, gone1 and so on.
    auto others = [](int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back("gone" + std::to_string(i));
        return names;
    };
    // Stored progress is 1 + the record's index modulo 6.
    std::vector<std::string> mixed = others(40);
    // egypt lands at index 5 and velkors at 6 of 42 records, so their stored progress is 5 % 6 + 1
    // = 6 and 6 % 6 + 1 = 1.
    mixed.insert(mixed.begin() + 5, {"egypt", "velkors"});
    const std::vector<std::string> repeated(30, "velkors");
    // The limit is 50 records, stored ones plus the game's scenes not yet among them. 28 + 22 = 50
    // still fits and nothing is dropped, while 29 + 22 = 51 does not. The mixed case needs 42 + 20
    // = 62, so its 40 foreign records go and 22 remain. The repeated one needs 30 + 21 = 51; one
    // velkors stays and 29 go. Scenes the game adds itself start with progress 0.
    const Case cases[] = {
        {"50 names, none of the game's", others(50),
         "holds 50 scene records, too many to add the game's 22 new scenes: the 50 records", GAME_SCENES,
         "velkors callistrax_home", "velkors", 0},
        {"one record too many", others(29), "the 29 records that are none of the game's scenes are dropped",
         GAME_SCENES, "velkors callistrax_home", "velkors", 0},
        {"the game's scenes just fit", others(28), "", 50, "gone0 gone1", "gone1", 2},
        {"the game's scenes among others keep their order and progress", mixed,
         "holds 42 scene records, too many to add the game's 20 new scenes: the 40 records", GAME_SCENES,
         "egypt velkors callistrax_home", "egypt", 6},
        {"a scene recorded again and again: the first is read", repeated,
         "holds 30 scene records, too many to add the game's 21 new scenes: the 29 records", GAME_SCENES,
         "velkors callistrax_home", "velkors", 1},
    };
    Run([&](TPlatform*) {
        for (const Case& c : cases) {
            MakeAnnAndBo(0);
            // Starts as zeros, so the unused places behind the last scene record are empty, as the
            // check after loading expects.
            Bytes record(GAME_STATE_RECORD_SIZE, 0);
            for (size_t i = 0; i < c.names.size(); ++i) {
                StandardScreenState state;
                state.set_screen_name(c.names[i].c_str());
                state.set_progress(unsigned(i % 6) + 1);
                std::copy(state.data(), state.data() + StandardScreenState::SIZE,
                          &record[i * StandardScreenState::SIZE]);
            }
            // The count has to match the records written above, because it tells the loader how
            // many of them are in use.
            record_bytes::write_u32(&record[SCREEN_COUNT], unsigned(c.names.size()));
            record_bytes::write_u32(&record[HINT_UNITS], 7);
            // Puts the built record straight into Ann's profile, which is current but has no game
            // state yet, so the initialize below is what reads it.
            settings().set_game_state(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()), 0);
            Values bo = StoredProfile(1);

            testing::internal::CaptureStderr();
            // Too many records must not end in a panic, which would keep the player from ever
            // starting with this profile.
            EXPECT_EQ("(no panic)", gametest::PanicText([] { GameState::initialize(); })) << c.what;
            std::string log = testing::internal::GetCapturedStderr();
            if (*c.logged) {
                EXPECT_NE(std::string::npos, log.find(c.logged)) << c.what << "\n" << log;
            } else {
                // When everything fits, the log must stay silent about scene records, so a
                // needless drop would show here.
                EXPECT_EQ(std::string::npos, log.find("scene records")) << c.what << "\n" << log;
            }
            ASSERT_TRUE(GameState::is_initialized()) << c.what;
            GameState& game = *GameState::get_instance();
            // A copy of the record after loading, so the checks below look at its raw bytes and
            // not just at what the accessors report.
            const Bytes stored(game.get_record().begin(), game.get_record().end());
            EXPECT_EQ(c.count, record_bytes::read_u32(&stored[SCREEN_COUNT])) << c.what;
            // rfind with position 0 finds the text at the very start or not at all, so this tests
            // the leading names and their order.
            EXPECT_EQ(0u, SceneNames(game).rfind(c.first_names, 0)) << c.what << ": " << SceneNames(game);
            EXPECT_EQ(c.progress, game.get_screen_progress(c.scene)) << c.what;
            EXPECT_EQ(7u, game.get_hint_unit_count()) << c.what << ": the rest of the record is kept";
            // Dropped records leave zeros behind, past the last one used.
            EXPECT_TRUE(std::all_of(&stored[c.count * StandardScreenState::SIZE], &stored[37000],
                                    [](uint8_t b) { return b == 0; }))
                << c.what;
            // The game state goes first and Settings after it, as the state is stored through
            // Settings. Bo is compared once both are gone.
            GameState::deinitialize();
            Settings::deinitialize();
            EXPECT_EQ(bo, StoredProfile(1)) << c.what;
        }
    });
}

// --- Preferences files cut short ---

struct Chunk {
    // The offset is that of the first tag byte, and end is one past the payload, which is also
    // where the next chunk starts.
    size_t offset, end;
    std::string tag;
    unsigned slot;  // of a USER chunk
};

// Splits a preferences file into chunks: four bytes of tag, a 32-bit payload length, then the
// payload. It expects a whole file, since a length is followed without comparing it with the bytes
// present.
std::vector<Chunk> ChunksOf(const Bytes& file)
{
    std::vector<Chunk> chunks;
    for (size_t at = 0; at + 8 <= file.size();) {
        Chunk chunk;
        chunk.offset = at;
        chunk.tag.assign(reinterpret_cast<const char*>(&file[at]), 4);
        // The stored length leaves out the 8 bytes of tag and length: a chunk at 100 with a
        // payload of 10 ends at 118.
        chunk.end = at + 8 + record_bytes::read_u32(&file[at + 4]);
        // The first two payload bytes hold the slot, low byte first, so 2, 0 is slot 2. Other
        // chunks get 0.
        chunk.slot = chunk.tag == "USER" ? unsigned(file[at + 8] | file[at + 9] << 8) : 0;
        chunks.push_back(chunk);
        at = chunk.end;
    }
    return chunks;
}

// The index of the USER chunk that starts the slot.
size_t UserChunk(const std::vector<Chunk>& chunks, unsigned slot)
{
    // Returns the number of chunks when the slot is not found, a value the check on Bo's position
    // in the test below cannot accept.
    for (size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].tag == "USER" && chunks[i].slot == slot)
            return i;
    return chunks.size();
}

TEST_F(DamagedProfilesTest, APreferencesFileCutShortDropsTheProfileWhoseNameNeverArrived)
{
    // Declared outside the runs, because the values of the whole file are compared again in each
    // later run.
    Values ann, bo;
    Run([&](TPlatform*) {
        MakeAnnAndBo(1);
        Settings::deinitialize();
        ann = StoredProfile(0);
        bo = StoredProfile(1);
    });
    // Read after the run has ended, so the file is complete. Each case is cut from these bytes and
    // not from what the previous case left.
    const Bytes whole = ReadFile(PrefsPath());
    const std::vector<Chunk> chunks = ChunksOf(whole);
    // A profile's values follow its USER chunk in key order: its record,
    // its sound switch, its name, then its seven volumes.
    const size_t ann_at = UserChunk(chunks, 1), bo_at = UserChunk(chunks, 2);
    // Bo's USER chunk and his ten values make 11 chunks, so the file has to end with them. This
    // backs the positions used in the cases: bo_at + 1 is his record, + 2 the sound switch, + 3
    // the name, and + 4 to + 10 the volumes.
    ASSERT_EQ(chunks.size(), bo_at + 11) << "Bo's slot is the last, with ten values";
    // These two checks hold the fixed cut of 18000 inside Ann's record; if the layout moves, they
    // fail here rather than letting the case test something else.
    ASSERT_LT(chunks[ann_at + 1].offset, 18000u);
    ASSERT_GT(chunks[ann_at + 1].end, 18000u) << "18,000 bytes in lies in Ann's record";

    // A cut at a chunk's end reads as a whole file: only a missing name
    // tells, and the file is kept aside before the profile goes.
    const char* const DAMAGED = "could not be read whole; keeping it as user:prefs.dat.bad";
    const char* const NAMELESS = "holds a profile without a name; keeping it as user:prefs.dat.bad";
    struct Case {
        const char* what;
        size_t cut;
        const char* kept;  // how the file is kept aside; empty: it is not
        std::vector<std::string> names;
        const char* current;
        const char* dropped;  // empty: no profile is dropped
        unsigned hint_units;  // of the current profile's record
    };
    // The name decides whether a profile survives. A cut one byte before its end loses Bo and
    // makes Ann current, while a cut right behind it keeps him with default or missing volumes.
    // That second cut falls between chunks and leaves every name in place, so the file looks whole
    // and nothing is kept aside. The last cut leaves just the tag of his third volume, which does
    // count as damage.
    const Case cases[] = {
        {"in Ann's record", 18000, DAMAGED, {}, "", "profile 0 has no name", 0},
        {"after Bo's USER chunk", chunks[bo_at].end, NAMELESS, {"Ann"}, "Ann", "profile 1 has no name", 11},
        {"in Bo's record", chunks[bo_at + 1].offset + 1000, DAMAGED, {"Ann"}, "Ann", "profile 1 has no name", 11},
        {"after Bo's sound switch, before his name", chunks[bo_at + 3].offset, NAMELESS, {"Ann"}, "Ann",
         "profile 1 has no name", 11},
        {"in Bo's name", chunks[bo_at + 3].end - 1, DAMAGED, {"Ann"}, "Ann", "profile 1 has no name", 11},
        {"after Bo's name, before his volumes", chunks[bo_at + 4].offset, "", {"Ann", "Bo"}, "Bo", "", 22},
        {"after Bo's name, in his volumes", chunks[bo_at + 6].offset + 4, DAMAGED, {"Ann", "Bo"}, "Bo", "", 22},
    };
    for (const Case& c : cases) {
        const Bytes cut(whole.begin(), whole.begin() + long(c.cut));
        WriteFile(PrefsPath(), cut);
        // Removes the copy kept by the previous case, so that one found later was made by this
        // case and takes the first name.
        std::remove((PrefsPath() + ".bad").c_str());
        Run([&](TPlatform*) {
            testing::internal::CaptureStderr();
            // Reading the file, keeping it aside and dropping nameless profiles all happen in this
            // call, so its log holds everything checked next.
            Settings::initialize();
            std::string log = testing::internal::GetCapturedStderr();
            if (*c.kept) {
                EXPECT_NE(std::string::npos, log.find(c.kept)) << c.what << "\n" << log;
            } else {
                EXPECT_EQ(std::string::npos, log.find("keeping it as")) << c.what << "\n" << log;
            }
            if (*c.dropped) {
                EXPECT_NE(std::string::npos, log.find(c.dropped)) << c.what << "\n" << log;
            } else {
                EXPECT_EQ(std::string::npos, log.find("has no name")) << c.what << "\n" << log;
            }
            EXPECT_EQ(c.names, Names()) << c.what;
            // Without a profile there is no current name and no record to load, so these checks
            // are left out when Ann is lost as well.
            if (!c.names.empty()) {
                EXPECT_STREQ(c.current, settings().get_curent_user_name().c_str()) << c.what;
                GameState::initialize();
                // 11 or 22 shows that the surviving profile's own record was loaded, not a fresh
                // one or the other profile's.
                EXPECT_EQ(c.hint_units, GameState::get_instance()->get_hint_unit_count()) << c.what;
                GameState::deinitialize();
            }
            Settings::deinitialize();
            if (!c.names.empty()) {
                EXPECT_EQ(ann, StoredProfile(0)) << c.what << ": Ann, byte for byte";
            }
            // Bo's volumes are not compared, because the cut may have taken them; the three values
            // before the cut must be unchanged.
            if (c.names.size() == 2) {
                Values kept = StoredProfile(1);
                for (const char* key : {"game_state", "sound_enabled", "user_name"})
                    EXPECT_EQ(bo[key], kept[key]) << c.what << ": Bo's " << key;
            }
        });
        if (*c.kept) {
            // The copy holds the cut file itself, made before dropping a profile could alter it.
            EXPECT_EQ(cut, ReadFile(PrefsPath() + ".bad")) << c.what << ": the file as it was is kept aside";
        }
        // A file cut in a record is both unreadable to its end and left with a nameless profile;
        // the two reasons together must still give one copy.
        EXPECT_FALSE(std::ifstream(PrefsPath() + ".bad.2").good()) << c.what << ": kept aside once";
    }
}

} // namespace

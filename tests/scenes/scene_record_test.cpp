// The scene record through the driver: the visit rules on opening a scene,
// the panics of impossible records, the play time, and the random choice of
// a new visit's items.

#include "scene_driver.h"

#include "core/base/random.h"
#include "src/core/math_helpers.h"

#include <gtest/gtest.h>

#include <set>

using namespace scenetest;

namespace {

// Goes at the head of each driver script here, before any pokes. Developer mode is left out, so a
// test that presses a developer key has to turn it on itself.
const std::string PRELUDE = "seed 7\ntutorials off\n";

// Builds one driver line that writes a value at a byte offset of the stored record. poke(0, 5)
// gives "poke fixture_scene 0 u32 5". The item counts are single bytes and need "u8"; a u32 there
// would also overwrite the three bytes after them.
std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke fixture_scene " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

// A record of the visit given, with every counter at 9 and both kinds of
// item listed with the states given.
std::string stored(unsigned progress, unsigned hidden0, unsigned hidden1, unsigned improper0, unsigned improper1)
{
    std::string pokes = poke(PROGRESS, progress);
    // The bound is inclusive because the last of the five u32 counters starts at offset 80.
    for (size_t counter = PLAY_TIME; counter <= 80; counter += 4)
        pokes += poke(counter, 9);
    // Both counts are 2, matching the fixture's two hidden and two improper items. The states are
    // u32 values, so the second item's state lies four bytes after the first.
    pokes += poke(HIDDEN_COUNT, 2, "u8") + poke(HIDDEN_STATES, hidden0) + poke(HIDDEN_STATES + 4, hidden1);
    pokes += poke(IMPROPER_COUNT, 2, "u8") + poke(IMPROPER_STATES, improper0) + poke(IMPROPER_STATES + 4, improper1);
    return pokes;
}

// The pokes run before the scene opens; the fields after them are what the record must hold once
// it is open. The value 9 in counters means the stored visit was resumed, 0 that a new one began.
struct VisitCase {
    const char* name;
    std::string pokes;
    unsigned progress;
    unsigned hidden[2];
    unsigned improper[2];
    unsigned counters;  // each of the five, after the opening save
};

// Odd progress is a running visit and is kept; even progress is a finished one and moves on: 2
// becomes 3, 4 becomes 5 and 6 wraps to 1. Moving on clears the counters from 9 to 0. Item states
// change only where the new visit needs it: 2 to 3 sets the hidden items from 0 to 2, 4 to 5
// leaves both lists alone, and 6 to 1 resets hidden items to 0 and improper ones to 1.
TEST(SceneRecord, OpeningAppliesTheVisitRules)
{
    const VisitCase cases[] = {
        {"fresh: an imp visit with every improper item", "", 1, {0, 0}, {1, 1}, 0},
        {"imp running: resumed as stored", stored(1, 0, 0, 2, 1), 1, {0, 0}, {2, 1}, 9},
        {"imp done: a far visit lists its hidden items", stored(2, 0, 0, 2, 2), 3, {2, 2}, {2, 2}, 0},
        {"far running: resumed as stored", stored(3, 4, 2, 2, 2), 3, {4, 2}, {2, 2}, 9},
        {"far done: the cafkid visit", stored(4, 4, 4, 2, 2), 5, {4, 4}, {2, 2}, 0},
        {"all done: a new imp visit from nothing", stored(6, 4, 4, 2, 2), 1, {0, 0}, {1, 1}, 0},
        {"a stored count beyond the items reads only the items", stored(3, 2, 4, 2, 2) + poke(HIDDEN_COUNT, 255, "u8"),
         3, {2, 4}, {2, 2}, 9},
    };
    for (const VisitCase& c : cases) {
        Played run = play(PRELUDE + c.pokes + "open fixture_scene\nrecord fixture_scene\n");
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        // Checked with ASSERT because the reads below index the record at fixed offsets, which a
        // short or empty record would not have.
        ASSERT_EQ(740u, record.size()) << c.name;
        EXPECT_EQ(c.progress, u32(record, PROGRESS)) << c.name;
        // The counts are written anew on opening: the last case stores 255 hidden items and must
        // still read 2 here.
        EXPECT_EQ(2u, record[HIDDEN_COUNT]) << c.name;
        EXPECT_EQ(2u, record[IMPROPER_COUNT]) << c.name;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(c.hidden[i], u32(record, HIDDEN_STATES + 4 * i)) << c.name << ", hidden item " << i;
            EXPECT_EQ(c.improper[i], u32(record, IMPROPER_STATES + 4 * i)) << c.name << ", improper item " << i;
        }
        for (size_t counter = PLAY_TIME; counter <= 80; counter += 4)
            EXPECT_EQ(c.counters, u32(record, counter)) << c.name << ", counter at " << counter;
        // The name follows the u32 mask at offset 0 and is read up to its terminating zero.
        EXPECT_EQ("fixture_scene", std::string(reinterpret_cast<const char*>(&record[4]))) << c.name;
    }
}

// Progress 6 starts a new imp visit, which resets the items and counters. The byte at 600 and the
// mask at 0 are poked to values that must come through that reset unchanged.
TEST(SceneRecord, ANewVisitKeepsTheStoredFieldsNoHookWrites)
{
    Played run = play(PRELUDE + stored(6, 4, 4, 2, 2) + poke(600, 171, "u8") + poke(0, 5) +
                   "open fixture_scene\nrecord fixture_scene\n");
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(1u, u32(record, PROGRESS));
    EXPECT_EQ(171u, record[600]) << "a scene's own field";
    EXPECT_EQ(5u, u32(record, 0)) << "the prepared mask";
}

// An empty change leaves the description as the fixture has it. The panic text is compared with
// the whole last output line, not searched for within it.
struct PanicCase {
    const char* name;
    std::string change;  // of the description
    std::string pokes;
    std::string panic;
};

// The pokes go to fixture_scene although the scene opened is a variant: the variants keep the
// fixture's screen_name, and the record is found by that name. The last case changes the name
// itself, so no record matches. Progress 7 is one past 6, the highest value that opens normally.
TEST(SceneRecord, ImpossibleRecordsPanicOnOpening)
{
    DataCopy data;
    const PanicCase cases[] = {
        {"progress out of range", "", poke(PROGRESS, 7), "panic Unsupported screen progress 7"},
        {"cafkid without child-rescue data", "d.child_rescue = nil", poke(PROGRESS, 4),
         "panic Screen 'fixture_scene' does not contain child rescue data yet was visited for that gameplay"},
        {"cafkid running without clean-and-fix data", "d.clean_and_fix = nil", poke(PROGRESS, 5),
         "panic Screen 'fixture_scene' does not contain clean and fix data yet was visited for that gameplay"},
        {"a screen the game state does not know", "d.screen_name = 'not_listed'", "",
         "panic Screen 'not_listed' has no record in the game state"},
    };
    int n = 0;
    for (const PanicCase& c : cases) {
        // The cases share one data copy, so each gets a scene name of its own, variant0 to
        // variant3, and no change leaks into the next case.
        std::string scene = "variant" + std::to_string(n++);
        data.add_scene(scene, c.change);
        Played run = play(PRELUDE + c.pokes + "open " + scene + "\nrecord fixture_scene\n", data.path());
        EXPECT_EQ(3, run.status) << c.name << "\n" << run.text();
        ASSERT_FALSE(run.lines.empty()) << c.name;
        // The panic must be the last line, which also shows that the record command after the
        // opening printed nothing.
        EXPECT_EQ(c.panic, run.lines.back()) << c.name;
    }
}

// With the full description progress 4 opens as 5. Without clean-and-fix data there is no such
// visit to go on to, so the record restarts at 1 with its item states reset. Progress 5 without
// that data panics instead, as the test above checks.
TEST(SceneRecord, WithoutCleanAndFixAFinishedFarVisitStartsAnew)
{
    DataCopy data;
    data.add_scene("no_caf", "d.clean_and_fix = nil");
    Played run = play(PRELUDE + stored(4, 4, 4, 2, 2) + "open no_caf\nrecord fixture_scene\n", data.path());
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(1u, u32(record, PROGRESS));
    EXPECT_EQ(0u, u32(record, HIDDEN_STATES));
    EXPECT_EQ(1u, u32(record, IMPROPER_STATES));
}

// Every save adds the play since the last one; less than a second is kept
// for the next save rather than dropped.
TEST(SceneRecord, PlayTimeKeepsItsSubSecondRemainder)
{
    // Every requester disabled, so that Escape leaves the scene, saving.
    Played run = play(PRELUDE + "developer on\nstate 37040 u64 18446744073709551615\nopen fixture_scene\n"
                             "wait 1500\nkey ! 1\nwait 600\nescape\nrecord fixture_scene\n");
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    // The developer key saves after 1.5 s: 1 is stored and 0.5 s kept. Leaving adds 0.6 s to make
    // 1.1 s, so another 1 is stored, 2 in total. Dropping the remainder would leave 1.
    EXPECT_EQ(2u, u32(record, PLAY_TIME)) << "1.5 s and then 0.6 s of play";
    EXPECT_EQ(2u, u32(record, PROGRESS)) << "the developer key finished the imp visit";
    EXPECT_EQ(1u, run.count("quit main_loop")) << run.text();
    EXPECT_EQ(1u, run.count("sound common vortex_return"));
}

// The input is the 40 multiples of 3 from 0 to 117. A count above 40 picks just 40 and a count of
// 0 picks nothing.
TEST(SceneRecord, RandomSelectionPicksDistinctValuesOfTheInput)
{
    using torvik_interactive::randomly_select_from_container;
    std::list<unsigned> in;
    for (unsigned i = 0; i < 40; ++i)
        in.push_back(i * 3);
    struct Case {
        unsigned count;
        size_t picked;
    };
    for (Case c : {Case{15, 15}, Case{40, 40}, Case{100, 40}, Case{0, 0}}) {
        TRandom random;
        random.Seed(11);
        // The 999 stands for earlier content that must survive. It is popped before the values are
        // checked, as it is no part of the input.
        std::list<unsigned> out{999};
        randomly_select_from_container(out, in, c.count, &random);
        ASSERT_EQ(c.picked + 1, out.size()) << "appended to what was there";
        out.pop_front();
        // A set drops repeats, so its size equals the number picked only if no value was picked
        // twice.
        std::set<unsigned> distinct(out.begin(), out.end());
        EXPECT_EQ(c.picked, distinct.size());
        for (unsigned v : out)
            EXPECT_EQ(0u, v % 3) << v << " is not a value of the input";

        TRandom again;
        again.Seed(11);
        std::list<unsigned> repeat;
        randomly_select_from_container(repeat, in, c.count, &again);
        // Lists compare element by element, so the order of the picks has to repeat as well.
        EXPECT_EQ(out, repeat) << "the same generator state picks the same values";
    }
}

} // namespace

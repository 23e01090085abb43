// The statistics window of a finished visit through the driver: its text
// from the visit's counters, for times on both sides of an hour and for
// accuracies with and without scene clicks. The string table lays the six
// values out one after the other, so the body shows each as passed.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

std::string poke(const char* scene, size_t offset, unsigned value, const char* width = "u32")
{
    return std::string("poke ") + scene + " " + std::to_string(offset) + " " + width + " " + std::to_string(value) +
           "\n";
}

// Every tutorial off and the first requester of each visit: the statistics
// come first.
const std::string REQUESTERS_OFF = "state 37040 u64 9007194959773702\n";

// An imp visit with both improper items removed and the scene's gadget
// part (the heat sensor's seventh, the observatory's, which the fixture
// borrows) taken: finished as it opens.
const std::string FINISHED_IMP_VISIT = poke("fixture_scene", PROGRESS, 1) +
                                       poke("fixture_scene", IMPROPER_COUNT, 2, "u8") +
                                       poke("fixture_scene", IMPROPER_STATES, 2) +
                                       poke("fixture_scene", IMPROPER_STATES + 4, 2) + "state 37016 u32 64\n";
// A far visit with both hidden items back in their places.
const std::string FINISHED_FAR_VISIT =
    poke("fixture_scene", PROGRESS, 3) + poke("fixture_scene", HIDDEN_COUNT, 2, "u8") +
    poke("fixture_scene", HIDDEN_STATES, 4) + poke("fixture_scene", HIDDEN_STATES + 4, 4);

struct StatisticsCase {
    const char* name;
    std::string visit;
    unsigned play_time, reserved, valid, total, hints;
    std::string extra;  // more set-up
    std::string body;   // time; found; reserved; accuracy; hints; children rescued
};

void PrintTo(const StatisticsCase& c, std::ostream* out)
{
    *out << c.name;
}

class Statistics : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(Statistics, ShowTheVisitsCounters)
{
    const StatisticsCase& c = GetParam();
    DataCopy data;
    data.add_strings({{"time_as_minutes", "%2%:%3%"},
                      {"time_as_hours", "%1%:%2%:%3%"},
                      {"imp_far_statistics", "%1%;%2%;%3%;%4%;%5%;%6%"}});
    std::string counters = poke("fixture_scene", PLAY_TIME, c.play_time) + poke("fixture_scene", 68, c.reserved) +
                           poke("fixture_scene", VALID_CLICKS, c.valid) +
                           poke("fixture_scene", TOTAL_CLICKS, c.total) + poke("fixture_scene", 80, c.hints);
    // The statistics come half a second after opening: no whole second of
    // play is added by then.
    Played run = play("seed 7\n" + REQUESTERS_OFF + c.visit + counters + c.extra + "open fixture_scene\nwait 600\n",
                      data.path());
    EXPECT_EQ(0, run.status) << run.text();
    EXPECT_EQ(std::vector<std::string>{"dialog statistics_info|scripts/statistics.lua|#" + c.body + "|"},
              run.matching({"dialog "}))
        << run.text();
    // An imp or far visit of a scene with a child to rescue has no reward.
    EXPECT_EQ(1u, run.count("quit time_machine")) << run.text();
}

const StatisticsCase STATISTICS_CASES[] = {
    {"just_under_an_hour_in_minutes", FINISHED_IMP_VISIT, 3599, 7, 3, 4, 2, "", "59:59;3;7; 75%;2;0"},
    {"an_hour_in_hours", FINISHED_IMP_VISIT, 3600, 0, 2, 3, 0, "", "1:00:00;3;0; 67%;0;0"},
    {"seconds_under_ten_keep_two_digits", FINISHED_IMP_VISIT, 36065, 0, 1, 1, 0, "", "10:01:05;3;0;100%;0;0"},
    {"no_scene_click_has_no_percentage", FINISHED_IMP_VISIT, 65, 0, 0, 0, 0, "", "1:05;3;0;0;0;0"},
    {"far_visit_counts_the_items_put_back", FINISHED_FAR_VISIT, 0, 0, 1, 3, 1, "", "0:00;2;0; 33%;1;0"},
    {"children_rescued_in_other_scenes", FINISHED_IMP_VISIT, 0, 0, 0, 0, 0, poke("velkors", PROGRESS, 6),
     "0:00;3;0;0;0;1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Statistics, ::testing::ValuesIn(STATISTICS_CASES),
                         [](const ::testing::TestParamInfo<StatisticsCase>& info) { return info.param.name; });

} // namespace

// Every scene's playthrough, tests/scenes/playthroughs/<scene>.txt, run
// through the driver: its three visits end the imp visit (progress 2), the
// far visit (4) and the cafkid visit with the task done and the child
// rescued (6, byte 569 set, child state 15), each visit's record printed,
// with no text or sound looked up that the data lacks.
// And the scenes' texts share the string table without clashing.

#include "scene_driver.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace scenetest;

namespace {

constexpr size_t CHILD_STATE = 492;
constexpr size_t CAF_DONE = 569;

const std::string PLAYTHROUGHS = KX_SOURCE_DIR "/tests/scenes/playthroughs";

std::vector<std::string> scene_names()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PLAYTHROUGHS))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Playthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(Playthrough, ThreeVisitsToTheEnd)
{
    const std::string script = KxReadFile(PLAYTHROUGHS + "/" + GetParam() + ".txt");
    ASSERT_FALSE(script.empty());
    Played run = play(script);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_FALSE(records.empty()) << run.text();

    // The first record of each progress, in the visits' order.
    size_t next = 0;
    for (unsigned progress : {2u, 4u}) {
        while (next < records.size() && u32(records[next], PROGRESS) != progress)
            ++next;
        ASSERT_LT(next, records.size()) << "no record shows progress " << progress << "\n" << run.text();
    }
    const std::vector<uint8_t>& done = records.back();
    EXPECT_EQ(6u, u32(done, PROGRESS));
    EXPECT_EQ(1u, done[CAF_DONE]);
    EXPECT_EQ(15u, u32(done, CHILD_STATE));
    EXPECT_EQ(3u, run.count("quit time_machine")) << "each visit ends in the hub";
    // Every text shown and every sound played along the way is defined.
    for (const std::string& gap : run.data_gaps())
        ADD_FAILURE() << gap;
}

// Every scene adds its texts to the one string table: a label given twice
// keeps one text and hides the other.
TEST(SceneTexts, EveryLabelOnce)
{
    const std::string table = KxReadFile(KX_DATA_DIR "/assets/strings.xml");
    ASSERT_FALSE(table.empty());
    const std::string start = "<Row><Cell><Data>", end = "</Data>";
    std::set<std::string> labels;
    for (size_t at = table.find(start); at != std::string::npos; at = table.find(start, at + 1)) {
        size_t from = at + start.size();
        std::string label = table.substr(from, table.find(end, from) - from);
        EXPECT_TRUE(labels.insert(label).second) << label << " is given twice";
    }
    EXPECT_GT(labels.size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Playthrough, ::testing::ValuesIn(scene_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

// The game's data, checked whole: every scene opens in each of its three
// visits (progress 0, 2 and 4) without a panic, and neither the opening nor
// any playthrough (playthrough_test.cpp) looks up a text the string table
// lacks or plays a sound its database lacks. Both gaps are silent in the
// game, so the driver's log is what tells.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace scenetest;

namespace {

// The scenes the main loop opens, without the tests' own.
std::vector<std::string> game_scenes()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(KX_DATA_DIR "/assets/scenes")) {
        std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".lua" && name.rfind("fixture", 0) != 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

class SceneVisits : public ::testing::TestWithParam<std::string> {};

// Each visit is opened on its own record, poked to the progress that
// starts it; a visit that panics as it opens never shows its texts.
TEST_P(SceneVisits, EachVisitOpens)
{
    const std::string& scene = GetParam();
    for (unsigned progress : {0u, 2u, 4u}) {
        SCOPED_TRACE("progress " + std::to_string(progress));
        Played run = play("seed 7\ntutorials off\ngadget all\npoke " + scene + " " + std::to_string(PROGRESS) +
                          " u32 " + std::to_string(progress) + "\nopen " + scene + "\nwait 20\n");
        EXPECT_EQ(0, run.status) << run.text();
        EXPECT_EQ("", joined(run.data_gaps()));
    }
}

INSTANTIATE_TEST_SUITE_P(Game, SceneVisits, ::testing::ValuesIn(game_scenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GameData, TwentyOneScenes)
{
    EXPECT_EQ(21u, game_scenes().size());
}

} // namespace

// The game's data, checked whole: every scene opens in each of its three
// visits (progress 0, 2 and 4) without a panic, and neither the opening nor
// any playthrough (playthrough_test.cpp) looks up a text the string table
// lacks or plays a sound its database lacks. Both gaps are silent in the
// game, so the driver's log is what tells. And each scene of the list has
// what the game looks up for it elsewhere.

#include "scene_driver.h"
#include "support/file_text.h"

#include "e2e/descriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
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

// Long enough for a visit's opening requesters, which hold Escape back.
constexpr unsigned OPENING_MS = 1000;

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

class SceneVisits : public ::testing::TestWithParam<std::string> {};

// Each visit is opened on the record poked to the progress that starts it,
// one after the other in one run, and left with Escape once its opening
// requesters have come; a visit that panics as it opens never shows its
// texts.
TEST_P(SceneVisits, EachVisitOpens)
{
    const std::string& scene = GetParam();
    std::string script = "seed 7\ntutorials off\ngadget all\n";
    for (unsigned progress : {0u, 2u, 4u})
        script += "poke " + scene + " " + std::to_string(PROGRESS) + " u32 " + std::to_string(progress) +
                  "\nopen " + scene + "\nwait " + std::to_string(OPENING_MS) + "\nescape\n";
    Played run = play(script);
    EXPECT_EQ(0, run.status) << run.text();
    EXPECT_EQ(3u, run.count("quit main_loop")) << run.text();
    EXPECT_EQ("", joined(run.data_gaps()));
}

INSTANTIATE_TEST_SUITE_P(Game, SceneVisits, ::testing::ValuesIn(game_scenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GameData, TwentyOneScenes)
{
    EXPECT_EQ(21u, game_scenes().size());
}

// What the game looks up for each scene of its list besides the scene's
// own description: the scene selection's thumbnail, the title the selection
// shows ("play_game_" and the name), the one gadget part the gadget list
// gives the scene and the imp visit that gives it, and the puzzle of a
// scene to prepare. The scene selection and the album make their items
// from the list itself.
TEST(GameData, EveryListedSceneHasWhatTheGameLooksUpForIt)
{
    e2e::Descriptions descriptions(KX_DATA_DIR);
    std::vector<e2e::ListedScene> scenes = descriptions.scene_list();
    ASSERT_TRUE(descriptions.ok()) << descriptions.error();
    EXPECT_EQ(game_scenes().size(), scenes.size());
    const std::string strings = KxReadFile(KX_DATA_DIR "/assets/strings.xml");
    std::set<std::string> parts;
    for (const e2e::ListedScene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        char thumbnail[64];
        snprintf(thumbnail, sizeof thumbnail, "/assets/time_scan/images/thumb_scene%02u.png", scene.index);
        EXPECT_TRUE(std::filesystem::exists(KX_DATA_DIR + std::string(thumbnail))) << thumbnail;
        EXPECT_NE(std::string::npos, strings.find("<Data>play_game_" + scene.name + "</Data>"));
        e2e::GadgetPart part = descriptions.gadget_part(scene.name);
        EXPECT_TRUE(descriptions.ok()) << descriptions.error();
        EXPECT_TRUE(parts.insert(part.base_name).second) << part.base_name << " is another scene's";
        EXPECT_FALSE(descriptions.gadget_part_item(scene.name).image.empty()) << "the imp visit gives no part";
        EXPECT_EQ(scene.must_be_prepared, std::filesystem::exists(KX_DATA_DIR "/assets/minigames/scene_puzzle/" +
                                                                  scene.name + ".lua"));
    }
    EXPECT_EQ(21u, parts.size()) << "each gadget completed from the game's scenes alone";
}

} // namespace

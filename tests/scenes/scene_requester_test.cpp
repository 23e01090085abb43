// Requesters through the driver: which appear, in what order and when, as
// dialogs or balloons, with which frame, title and voice, and where the
// visit goes after its closing requesters. Texts come from a string table
// whose texts name their labels, so each printed text tells its requester.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace scenetest;

namespace {

const std::vector<std::string> TEXT_LABELS = {
    "imp_tasks", "far_tasks", "fixture_scene_far_tasks", "hidden_items_fixed", "gadget_part_found",
    "gadget_part_found_second", "improper_items_removed", "child_find_tasks", "gadget_not_available",
    "scene_cleaned", "imp_far_statistics", "tutorial_imp_pick_up", "fixture_scene_tutorial_imp_pick_up",
    "tutorial_imp_hints", "tutorial_imp_recharge", "tutorial_imp_scans", "tutorial_far_silhouette",
    "tutorial_far_found",
};

const std::string SCENE_TITLE = "fixture_scene_requester_title";
const std::string TUTORIAL_TITLE = "tutorial_requester_title";

std::string requester(const std::string& label, const std::string& title)
{
    return "dialog requester|scripts/requester.lua|#[" + label + "]|" + title;
}
std::string plain(const std::string& label)
{
    return requester(label, SCENE_TITLE);
}
std::string better(const std::string& label)
{
    return requester(label, "better\\|" + SCENE_TITLE);
}
std::string grandpa(const std::string& label, const std::string& title = TUTORIAL_TITLE)
{
    return requester(label, "grandpa\\|" + title);
}
std::string voice(const std::string& name)
{
    return "voice sounds/vo/" + name + ".ogg";
}

// The requester mask with the types given disabled (and every tutorial,
// unless asked otherwise), as a driver line.
std::string disabled(std::initializer_list<unsigned> types, bool tutorials_too = true)
{
    uint64_t mask = 0;
    for (unsigned type : types)
        mask |= uint64_t(1) << type;
    for (unsigned type = 32; tutorials_too && type <= 52; ++type)
        mask |= uint64_t(1) << type;
    return "state 37040 u64 " + std::to_string(mask) + "\n";
}

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke fixture_scene " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

// What the requesters show and play, with each printed scene record as
// "record": a mark of when in the script the lines came.
std::vector<std::string> shown(const Played& run)
{
    std::vector<std::string> found;
    for (const std::string& line : run.lines) {
        if (line.size() == 740 * 2 && line.find(' ') == std::string::npos)
            found.push_back("record");
        else if (!Played{0, {line}}.matching({"dialog ", "balloon ", "arrows ", "voice ", "quit ", "sound "}).empty())
            found.push_back(line);
    }
    return found;
}

struct RequesterCase {
    const char* name;
    std::string scene_change;  // Lua on the fixture description `d`
    std::string window_type;
    std::string script;        // after the seed, the scene being "variant"
    std::vector<std::string> expected;
};

void PrintTo(const RequesterCase& c, std::ostream* out)
{
    *out << c.name;
}

class Requesters : public ::testing::TestWithParam<RequesterCase> {};

TEST_P(Requesters, AppearInTheirOrderWithTheirVoices)
{
    const RequesterCase& c = GetParam();
    DataCopy data;
    data.add_strings(bracketed(TEXT_LABELS));
    data.add_scene("variant", c.scene_change, c.window_type);
    Played run = play("seed 7\n" + c.script, data.path());
    EXPECT_EQ(0, run.status) << run.text();
    EXPECT_EQ(c.expected, shown(run)) << run.text();
}

const RequesterCase REQUESTER_CASES[] = {
    // The fixture has no forced improper item: its first tutorial has no
    // arrow to show (none at the screen's corner).
    {"imp_visit_tasks_then_tutorial_once_per_profile", "", "StandardScreen",
     "tutorials on\nopen variant\nwait 490\nrecord fixture_scene\nwait 20\nrecord fixture_scene\nwait 600\n"
     "open variant\nwait 600\n",
     {"record", better("imp_tasks"), voice("imp_far_description"), "record",
      "arrows 35", grandpa("fixture_scene_tutorial_imp_pick_up"), voice("fixture_scene_tutorial_imp_pick_up"),
      better("imp_tasks"), voice("imp_far_description")}},
    {"far_visit_fixed_order_not_queueing_order", "d.queued_requesters = { 3, 43, 5 }", "RequesterTestScreen",
     "tutorials on\n" + poke(56, 2) + poke(284, 2, "u8") + "open variant\nwait 2600\n",
     {"sound common improper_completed", plain("improper_items_removed"), better("fixture_scene_far_tasks"),
      voice("imp_far_description"), grandpa("tutorial_far_silhouette"), "arrows 43 0,0",
      grandpa("tutorial_far_found"), "sound common far_completed", plain("hidden_items_fixed")}},
    {"gadget_part_balloon_with_its_voice", "d.queued_requesters = { 4 }", "RequesterTestScreen",
     disabled({1}) + "open variant\nwait 600\n",
     {"balloon gadget_part_found", voice("gadget_part_found")}},
    {"second_gadget_part_balloon", "d.queued_requesters = { 4 }", "RequesterTestScreen",
     disabled({1}) + poke(56, 1) + poke(488, 2, "u8") + poke(288, 1) + poke(292, 1) +
         poke(60, 1, "u8") + "open variant\nwait 600\n",
     {"balloon gadget_part_found_second"}},
    {"hint_tutorials_lead_on_to_balloons", "d.queued_requesters = { 38 }", "RequesterTestScreen",
     disabled({1, 35}, false) + "open variant\nwait 7600\n",
     {"arrows 38 761,44", grandpa("tutorial_imp_hints"), "balloon tutorial_imp_recharge", "arrows 39 750,27",
      "balloon tutorial_imp_scans", "arrows 40 725,55 750,50 775,50 800,55"}},
    {"far_visit_without_child_ends_with_reward", "d.child_rescue = nil", "StandardScreen",
     disabled({2}) + poke(56, 3) + poke(284, 2, "u8") + poke(84, 4) + poke(88, 4) + "open variant\nwait 1700\n",
     {plain("scene_cleaned"), "dialog statistics_info|scripts/statistics.lua|#[imp_far_statistics]|",
      "sound common reward_open", "dialog reward|rewards/fixture_scene_reward.lua|fixture_scene|",
      "sound common vortex_return", "quit time_machine"}},
    {"cafkid_visit_without_usable_gadget_leaves", "", "StandardScreen",
     "tutorials off\n" + poke(56, 4) + "open variant\nwait 1100\n",
     {better("child_find_tasks"), grandpa("gadget_not_available", SCENE_TITLE), "sound common vortex_return",
      "quit time_machine"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Requesters, ::testing::ValuesIn(REQUESTER_CASES),
                         [](const ::testing::TestParamInfo<RequesterCase>& info) { return info.param.name; });

// The tasks' voice of an imp visit is followed by the visit's general
// advice, played through the screen. A screen left while that voice still
// plays takes the follow-up with it (here the voice is a short click, so
// that it ends before the next screen's first requester).
TEST(RequesterVoices, AFollowUpDoesNotOutliveItsScreen)
{
    DataCopy data;
    std::filesystem::copy_file(data.path() + "/assets/sounds/click.ogg",
                               data.path() + "/assets/sounds/vo/imp_far_description.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    Played run = play("seed 7\ntutorials off\nopen fixture_scene\nwait 500\nopen fixture_scene\nwait 300\n",
                      data.path());
    EXPECT_EQ(0, run.status) << run.text();
    EXPECT_EQ(1u, run.count("voice sounds/vo/imp_far_description.ogg")) << run.text();
    EXPECT_EQ(0u, run.count("voice sounds/vo/common_imp_tasks.ogg")) << run.text();
}

} // namespace

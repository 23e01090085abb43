// The scene classes' pieces that need no scene: Velkors' penguin speed over
// the cursor's distance, and the text of a count slot.

#include "game_platform.h"

#include "core/xml/string_table.h"
#include "src/screens/scene_screen.h"
#include "src/screens/velkors.h"

#include <gtest/gtest.h>

using namespace torvik_interactive;

namespace {

struct SpeedCase {
    float distance, full, normal, multiplier;
    float speed;
};

TEST(PenguinSpeed, FollowsTheCursorsDistance)
{
    const SpeedCase cases[] = {
        // The sample scene's curve: double speed within 60, linear to 220.
        {0, 60, 220, 2, 2},
        {60, 60, 220, 2, 2},
        {140, 60, 220, 2, 1.5f},
        {180, 60, 220, 2, 1.25f},
        {220, 60, 220, 2, 1},
        {5000, 60, 220, 2, 1},
        // A multiplier of 1 never changes the speed.
        {10, 60, 220, 1, 1},
        {100, 60, 220, 1, 1},
        // Equal distances make a step at that distance, not a division by 0.
        {99, 100, 100, 3, 3},
        {100, 100, 100, 3, 3},
        {101, 100, 100, 3, 1},
        // A normal distance of 0: only the cursor right on the centre counts.
        {0, 0, 0, 4, 4},
        {0.5f, 0, 0, 4, 1},
        // The defaults after construction: no full-speed zone at all.
        {0, 0, 100, 1, 1},
    };
    for (const SpeedCase& c : cases)
        EXPECT_FLOAT_EQ(c.speed, Velkors::penguin_speed(c.distance, c.full, c.normal, c.multiplier))
            << "distance " << c.distance << ", full " << c.full << ", normal " << c.normal << ", multiplier "
            << c.multiplier;
}

const char kCountSlotStrings[] =
    "<Workbook><Worksheet><Table>\n"
    "<Row><Cell><Data>parts_left</Data></Cell><Cell><Data>Parts: %1%</Data></Cell></Row>\n"
    "<Row><Cell><Data>parts_with_others</Data></Cell><Cell><Data>[%2%]%1%[%3%]</Data></Cell></Row>\n"
    "</Table></Worksheet></Workbook>\n";

class CountSlot : public gametest::GamePlatform {};

TEST_F(CountSlot, TextCountsWhatIsLeftWithTheOtherArgumentsEmpty)
{
    Run([](TPlatform* platform) {
        platform->GetStringTable()->MergeBuffer(kCountSlotStrings, sizeof kCountSlotStrings - 1);
        EXPECT_STREQ("Parts: 4", count_slot_text("parts_left", 4).c_str());
        EXPECT_STREQ("Parts: 0", count_slot_text("parts_left", 0).c_str());
        EXPECT_STREQ("Parts: 4294967295", count_slot_text("parts_left", 4294967295u).c_str()) << "formatted unsigned";
        EXPECT_STREQ("[]12[]", count_slot_text("parts_with_others", 12).c_str());
    });
}

} // namespace

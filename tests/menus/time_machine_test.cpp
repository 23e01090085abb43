// The time-machine hub on its sample description.

#include "hub_fixture.h"

#include "core/base/debug.h"
#include "core/window/dialog.h"
#include "src/core/balloon.h"
#include "src/core/localize.h"
#include "src/game/game_state.h"
#include "src/menus/navigation_seam.h"
#include "src/menus/time_machine.h"

using namespace torvik_interactive;

namespace hubtest {
namespace {

GameState& state()
{
    return *GameState::get_instance();
}

class TimeMachineTest : public HubTest {
protected:
    // What the open dialog says and how it looks.
    static std::string DialogTexts()
    {
        TDialog* dialog = TWindow::GetCast<TDialog>(Top());
        return dialog ? std::string(dialog->GetBody().c_str()) + " | " + dialog->GetTitle().c_str() : "(no dialog)";
    }
};

// A new profile sees the five tutorials in order, one per frame after the
// one before has closed, each recorded as it opens and with its arrow; the
// buttons stay off meanwhile. Afterwards the arrow rests on the red button.
TEST_F(TimeMachineTest, TutorialsComeInOrderWithTheirArrows)
{
    RunHub([&] {
        struct Step {
            unsigned type;
            const char* key;
            TVec2 arrow;
        };
        const Step steps[] = {
            {48, "tutorial_machine_features", TVec2(-1, 0)},
            {49, "tutorial_machine_time_trawel", TVec2(606, 500)},
            {50, "tutorial_machine_gadgets", TVec2(327, 230)},
            {51, "tutorial_machine_album", TVec2(273, 525)},
            {52, "tutorial_machine_exit", TVec2(108, 192)},
        };
        TimeMachine* hub = OpenHub();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.key);
            Frame();
            ASSERT_EQ("requester", TopModal());
            EXPECT_EQ("#" + std::string(localize(step.key).c_str()) + " | grandpa|tutorial_requester_title",
                      DialogTexts());
            for (unsigned type = FIRST_HUB_TUTORIAL; type <= LAST_HUB_TUTORIAL; ++type)
                EXPECT_EQ(type > step.type, state().is_requester_enabled(type)) << "requester " << type;
            EXPECT_EQ(step.arrow.x, hub->get_tutorial_arrow_position().x);
            EXPECT_EQ(step.arrow.y, hub->get_tutorial_arrow_position().y);
            for (ItemButton& button : hub->get_buttons().get_buttons())
                EXPECT_FALSE(button.is_enabled()) << button.get_name().c_str();
            // The requester is on top: the hub stands still under it.
            Frame(5);
            EXPECT_EQ("requester", TopModal());
            quit_to_window("time_machine");
        }
        Frame();
        EXPECT_EQ("time_machine", TopModal());
        EXPECT_EQ(606, hub->get_tutorial_arrow_position().x);
        EXPECT_EQ(500, hub->get_tutorial_arrow_position().y);
        for (ItemButton& button : hub->get_buttons().get_buttons())
            EXPECT_TRUE(button.is_enabled()) << button.get_name().c_str();
    });
}

} // namespace
} // namespace hubtest

// Item buttons: the state machine of one button as a table of input steps
// (which set shows, how often the action ran and the hover sound played),
// screens with fewer sets, the order of overlapping buttons and the panics.

#include "ui_fixture.h"

#include "src/core/item_button.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_manager.h"
#include "src/core/visual_item_set.h"

#include <functional>
#include <string>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// The tests describe items in a Lua table, load them into a VisualItemManager, tie buttons to the
// item sets by name and send mouse input through an ItemButtonList. Results are read from outside
// the button: which of its sets are enabled, how often a counter's callback ran, how many beeps
// the sound manager lists and which button the list returns. The surfaces, item files and Lua
// tables last only as long as the RunUi call, so each test does its work inside that body.
// Counters and the item manager are declared before the list and so outlive its buttons.
class Buttons : public uitest::UiTest {};

// "ok" has all three sets, "solo" only its base set, "sh" the short
// suffixes; "twin" lies exactly over "ok". Each image is 16 x 8.
const char* const ITEMS = R"({
  { name = 'ok', image = { image = 'sq.png', x = 10, y = 10 } },
  { name = 'okdown', image = { image = 'sq.png', x = 10, y = 10 } },
  { name = 'okover', image = { image = 'sq.png', x = 10, y = 10 } },
  { name = 'twin', image = { image = 'sq.png', x = 10, y = 10 } },
  { name = 'solo', image = { image = 'sq.png', x = 50, y = 10 } },
  { name = 'shna', image = { image = 'sq.png', x = 90, y = 10 } },
  { name = 'shclick', image = { image = 'sq.png', x = 90, y = 10 } },
  { name = 'shmo', image = { image = 'sq.png', x = 90, y = 10 } },
})";

// An image placed at (10, 10) covers x 10 to 26 and y 10 to 18, so this point is inside "ok" and
// "twin" alike.
const TPoint ON_OK(15, 12);
const TPoint ON_SOLO(55, 12);
const TPoint ON_SH(95, 12);
const TPoint NOWHERE(300, 300);

// The names of the button's sets that are enabled.
std::string Shown(const ItemButton& button)
{
    std::string out;
    // A button that fell back to its base set returns the same set from all three getters; the
    // search in out keeps its name from being listed three times. The base set has to come first,
    // because "ok" would also be found inside "okdown". Two different sets enabled at once give
    // two names, which fails the comparison.
    for (VisualItemSet* set : {button.get_base_set(), button.get_pressed_set(), button.get_hover_set()})
        if (set->is_enabled() && out.find(set->get_name().c_str()) == std::string::npos)
            out += (out.empty() ? "" : " ") + std::string(set->get_name().c_str());
    return out;
}

// How many times the beep was played since the test began.
int Beeps()
{
    int beeps = 0;
    // Each match adds 1. Only instances the manager still lists are seen, so a beep that had left
    // the list would no longer count.
    for (const auto& instance : ExtendedSoundManager::get_initialized_instance().get_instances())
        beeps += instance->get_sound()->get_file() == soundworld::BEEP;
    return beeps;
}

struct Counter {
    int runs = 0;
    void run() { ++runs; }
};

TEST_F(Buttons, StateMachineFollowsTheInput)
{
    RunUi([](gametest::LuaTables& lua) {
        VisualItemManager items;
        items.add_items(*lua.Make(ITEMS), "items/");
        Counter pressed;
        ItemButtonList list;
        ItemButton& ok = list.add_button("ok", false, items, "ok", "beep", create_callback(&pressed, &Counter::run), false);

        using Act = std::function<void()>;
        // One input and the state expected after it; actions and beeps are running totals, not
        // what the step adds.
        struct Step {
            const char* what;
            Act act;
            const char* shown;
            int actions;
            int beeps;
        };
        // Each row starts from the state the rows before it left, so moving or inserting one
        // changes what later rows must expect. A pointer move ends the pressed look, while a press
        // elsewhere leaves the hover as it was. Hover is followed even while the button is
        // disabled: entering then shows "ok" without a beep, and enabling shows "okover" at once
        // with the total still at 1.
        const Step steps[] = {
            {"made", [] {}, "ok", 0, 0},
            {"pointer enters", [&] { list.mouse_moved(ON_OK); }, "okover", 0, 1},
            {"pointer moves within", [&] { list.mouse_moved(TPoint(20, 14)); }, "okover", 0, 1},
            {"mouse down on it", [&] { list.mouse_down(ON_OK); }, "okdown", 1, 1},
            {"pointer moves while pressed", [&] { list.mouse_moved(ON_OK); }, "okover", 1, 1},
            {"mouse down elsewhere", [&] { list.mouse_down(NOWHERE); }, "okover", 1, 1},
            {"pointer leaves", [&] { list.mouse_moved(NOWHERE); }, "ok", 1, 1},
            {"mouse down without hover", [&] { list.mouse_down(ON_OK); }, "okdown", 2, 1},
            {"mouse up", [&] { list.mouse_up(); }, "ok", 2, 1},
            {"pressed again", [&] { list.mouse_down(ON_OK); }, "okdown", 3, 1},
            {"disabled while pressed", [&] { ok.set_enabled(false); }, "ok", 3, 1},
            {"disabled: mouse down", [&] { list.mouse_down(ON_OK); }, "ok", 3, 1},
            {"disabled: pointer leaves", [&] { list.mouse_moved(NOWHERE); }, "ok", 3, 1},
            {"disabled: pointer enters", [&] { list.mouse_moved(ON_OK); }, "ok", 3, 1},
            {"enabled under the pointer", [&] { ok.set_enabled(true); }, "okover", 3, 1},
            {"hidden", [&] { ok.set_visible(false); }, "", 3, 1},
            {"hidden: mouse down", [&] { list.mouse_down(ON_OK); }, "", 3, 1},
            {"shown again", [&] { ok.set_visible(true); }, "okover", 3, 1},
            {"pressed through its item", [&] { list.mouse_down(items.get_set("okover")->get_selected_item()); }, "okdown", 4, 1},
            {"pressed through its set", [&] { list.mouse_down(items.get_set("okover")); }, "okdown", 5, 1},
            {"another set", [&] { list.mouse_down(items.get_set("solo")); }, "okover", 5, 1},
        };
        for (const Step& step : steps) {
            step.act();
            EXPECT_EQ(step.shown, Shown(ok)) << step.what;
            EXPECT_EQ(step.actions, pressed.runs) << step.what;
            EXPECT_EQ(step.beeps, Beeps()) << step.what;
        }
    });
}

TEST_F(Buttons, MissingSetsFallBackToTheBaseSet)
{
    RunUi([](gametest::LuaTables& lua) {
        VisualItemManager items;
        items.add_items(*lua.Make(ITEMS), "items/");
        Counter pressed;
        ItemButtonList list;
        // This reference is used again after the next add_button, so the list must not move its
        // buttons when it grows.
        ItemButton& solo = list.add_button("solo", false, items, "solo", "", create_callback(&pressed, &Counter::run), false);
        // The last argument chooses the short suffixes: true makes "sh" look for shna, shclick and
        // shmo, where false looks for the bare name, then down and over.
        ItemButton& sh = list.add_button("sh", true, items, "sh", "", nullptr, true);

        EXPECT_EQ(solo.get_base_set(), solo.get_pressed_set());
        EXPECT_EQ(solo.get_base_set(), solo.get_hover_set());
        list.mouse_moved(ON_SOLO);
        EXPECT_EQ("solo", Shown(solo));
        // The look cannot change with a single set, so the returned button and the counter have to
        // prove that the press arrived.
        EXPECT_EQ(&solo, list.mouse_down(ON_SOLO));
        EXPECT_EQ("solo", Shown(solo));
        EXPECT_EQ(1, pressed.runs);
        solo.set_visible(false);
        EXPECT_EQ("", Shown(solo));

        EXPECT_EQ("shna", Shown(sh));
        list.mouse_moved(ON_SH);
        EXPECT_EQ("shmo", Shown(sh));
        EXPECT_EQ(&sh, list.mouse_down(ON_SH));   // no action to run
        EXPECT_EQ("shclick", Shown(sh));
        EXPECT_EQ(0, Beeps());
    });
}

TEST_F(Buttons, FirstAddedWinsAndLookupsPanicOnStrangers)
{
    RunUi([](gametest::LuaTables& lua) {
        VisualItemManager items;
        items.add_items(*lua.Make(ITEMS), "items/");
        Counter first, second;
        ItemButtonList list;
        list.add_button("a", false, items, "ok", "", create_callback(&first, &Counter::run), false);
        list.add_button("b", false, items, "twin", "", create_callback(&second, &Counter::run), false);

        // Both buttons lie under the point. Separate counters show that the press stops at the
        // first and is not passed on to "b".
        ItemButton* pressed = list.mouse_down(ON_OK);
        ASSERT_NE(nullptr, pressed);
        EXPECT_EQ("a", std::string(pressed->get_name().c_str()));
        EXPECT_EQ(1, first.runs);
        EXPECT_EQ(0, second.runs);
        EXPECT_EQ(nullptr, list.mouse_down(NOWHERE));
        // Indexes count from zero in the order of adding.
        EXPECT_EQ(1u, list.get_button_index(list.get_button("b")));

        EXPECT_EQ("Unable to find button with name 'c'", PanicText([&] { list.get_button("c"); }));
        // Built directly instead of through add_button, so the list does not hold it although its
        // set exists.
        ItemButton stranger("s", false, items, "solo", "", nullptr, false);
        // The message goes on with an address that can differ between runs, so only its start is
        // compared: find gives 0 when the text begins with it.
        EXPECT_EQ(0u, PanicText([&] { list.get_button_index(stranger); }).find("Unable to find button 0x"));
        // The base set is required, unlike the pressed and hover sets, which fall back to it.
        EXPECT_EQ("Base set 'ghostna' used by button was not found",
                  PanicText([&] { ItemButton("g", false, items, "ghost", "", nullptr, true); }));
    });
}

} // namespace

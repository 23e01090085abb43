// The visual item manager: descriptions into items and sets, lookups and
// their panics, animation entries of every kind and their panics, the
// per-frame update, and the fixture room's description as a whole.

#include "items_fixture.h"

#include "core/render/particles/lua_particle_system.h"
#include "core/render/text_graphic.h"
#include "src/core/keyed_animation.h"
#include "src/core/sound_sequencer.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_manager.h"
#include "src/core/visual_item_set.h"

#include <iterator>
#include <list>
#include <string>
#include <vector>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// Each test hands its whole body to RunItems, so the surfaces, item files and Lua tables exist
// just for that body, and a manager must be created and destroyed inside it. Tests that step time
// capture this to reach mTime, which is null outside the body. Most bodies follow one path: a Lua
// description becomes items and sets, animation entries are attached to those sets, time is moved
// by hand, and update_time() carries the new values into the images that are then measured.
class Manager : public itemtest::ItemTest {};

// Items over one another: the unnamed backdrop (0..200 x 0..100), a door
// of two slots, a lamp and sets whose names test the prefix searches.
const char* const ITEMS = R"({
  items = {
    { image = { image = 'big.png' } },
    { name = 'door', index = 0, image = { image = 'sq.png', x = 10, y = 10 } },
    { name = 'door', index = 1, image = { image = 'sq.png', x = 10, y = 10 } },
    { name = 'lamp', image = { image = 'sq.png', x = 50, y = 50 } },
    { name = 'lamp2', image = { image = 'sq.png', x = 50, y = 70 } },
    { name = 'hud0123_menu', image = { image = 'sq.png', x = 100, y = 10 } },
    { name = 'hud0123_menuover', image = { image = 'sq.png', x = 100, y = 10 } },
    { name = 'hud', image = { image = 'sq.png', x = 300, y = 10 } },
    { name = 'hud_men', image = { image = 'sq.png', x = 300, y = 10 } },
    { name = 'hud_menu', image = { image = 'sq.png', x = 300, y = 10 } },
    { name = 'hudx_menu', image = { image = 'sq.png', x = 300, y = 10 } },
  },
  target = 'door', empty = '', base = 'hud0123_menu',
  list = { 'lamp', 'door' }, bad = { 'door', '' }, ghost_list = { 'door', 'ghost' },
  buttons = { 'hud0123_menu' },
})";

// Puts a space after each name, the last one included, so expected strings end in a space and an
// empty list gives an empty string. The list's order is kept, which lets callers check order as
// well as content.
std::string Names(const std::list<VisualItemSet*>& sets)
{
    std::string out;
    for (VisualItemSet* set : sets)
        out += std::string(set->get_name().c_str()) + " ";
    return out;
}

// The slots of the set that hold an animation: "flip" for the flip-book,
// then position, transparency, texture, tint, scale and helper.
std::string Kinds(const VisualItemSet& set)
{
    // The order must match the order in which get_animations() returns its slots, and there must
    // be a name for each slot, because the loop below is bounded by the animations and not by this
    // array.
    static const char* const names[] = {"position", "transparency", "texture", "tint", "scale", "helper"};
    std::string out = set.get_animation_sequencer() ? "flip" : "";
    auto animations = set.get_animations();
    // An empty slot adds nothing. A set with a position and a transparency animation reads
    // "position transparency", one with only a flip-book reads "flip", and one with neither gives
    // an empty string.
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i])
            out += (out.empty() ? "" : " ") + std::string(names[i]);
    return out;
}

// Plays both roles at once: the lookup that finds a sound by name and the sound it finds. One
// object on the stack is therefore enough to drive an ambient_sound entry.
class FakeSounds : public PlaybackTimeSources, public PlaybackTimeSource {
public:
    // Only "rain" exists. Null for other names is how the lookup reports an unknown sound.
    PlaybackTimeSource* find_playback_time_source(str name) override { return name == "rain" ? this : nullptr; }
    unsigned get_time_since_last_play() override { return since; }
    // Milliseconds since the sound was last started, set directly by the test. It doesn't follow
    // mTime, so the progress of a sequencer tied to the sound depends on this number alone.
    unsigned since = 0;
};

// Covers building and point lookups. The same description is used throughout, so the counts follow
// from ITEMS: eleven entries, ten of them named, with the two door entries sharing one set.
TEST_F(Manager, ItemsKeepFileOrderAndSetsTheirNames)
{
    RunItems([](gametest::LuaTables& lua) {
        auto description = lua.Make(ITEMS);
        VisualItemManager manager;
        manager.initialize_items(*description, "items", "items/");
        // A key that the description lacks adds nothing and doesn't panic; the counts below would
        // show it otherwise.
        manager.initialize_items(*description, "absent", "items/");
        ASSERT_EQ(11u, manager.get_items().size());
        EXPECT_EQ(9u, manager.get_sets().size());
        VisualItem* backdrop = manager.get_items().front();
        EXPECT_EQ(nullptr, manager.get_set(backdrop)) << "an unnamed item belongs to no set";
        VisualItemSet* door = manager.get_set("door");
        EXPECT_EQ(2u, door->get_item_count());

        // The later item is on top; disabled and unselectable ones are passed over.
        EXPECT_EQ(door->get_item(0), manager.get_item(TPoint(12, 12)));
        // Both door items cover 10..26 by 10..18, and the one in slot 0 is the one hit although
        // slot 1 comes later in the file. The set lookup goes from the item under the point to the
        // set that owns it.
        EXPECT_EQ(door, manager.get_set(TPoint(12, 12)));
        EXPECT_EQ(backdrop, manager.get_item(TPoint(150, 80)));
        // The point is over the backdrop, which has an item but no set, so null here doesn't mean
        // that nothing was hit.
        EXPECT_EQ(nullptr, manager.get_set(TPoint(150, 80)));
        EXPECT_EQ(nullptr, manager.get_item(TPoint(500, 500)));
        // A disabled door lets the point through to the backdrop beneath it rather than giving
        // null.
        door->set_enabled(false);
        EXPECT_EQ(backdrop, manager.get_item(TPoint(12, 12)));
        // Enabled again first, so that the next lookup can miss the door only because it is
        // unselectable.
        door->set_enabled(true);
        door->set_selectable(false);
        EXPECT_EQ(backdrop, manager.get_item(TPoint(12, 12)));
        // The same question asked through a const manager, while the door is still unselectable,
        // must give the same answer.
        const VisualItemManager& constant = manager;
        EXPECT_EQ(backdrop, constant.get_item(TPoint(12, 12)));

        // The first entry is a valid unnamed item and the second is a string. Entries are handled
        // one at a time, so the panic at the second leaves the first in place: 11 + 1 = 12 items.
        auto malformed = lua.Make("{ { image = { image = 'sq.png' } }, 'door' }");
        EXPECT_EQ("Malformed entry within item table", PanicText([&] { manager.add_items(*malformed, "items/"); }));
        EXPECT_EQ(12u, manager.get_items().size()) << "entries before the malformed one are added";

        // Items and sets go together; a set left behind would still refer to items that no longer
        // exist.
        manager.delete_items();
        EXPECT_TRUE(manager.get_items().empty() && manager.get_sets().empty());
    });
}

// Checks both sides of the limit. 65535 is the highest index allowed and gives 65536 slots, since
// slots count from 0; anything from 65536 up panics, infinity included.
TEST_F(Manager, ItemIndicesBeyondWhatADescriptionCanMeanPanic)
{
    RunItems([](gametest::LuaTables& lua) {
        // Damaged descriptions: each panics naming the item before its set
        // makes room for the slots (1e8 was 800 MB, 2^31 an exception out
        // of the main loop). Else the door's slot count.
        const struct {
            // Lua source text pasted into the entry, so Lua itself evaluates expressions such as
            // 1/0 and 0/0 to infinity and not-a-number.
            const char* index;
            // Either the whole panic message or the slot count. A fraction is cut off, so 65535.9
            // means index 65535, while a negative number or not-a-number ends up as index 0 and
            // gives one slot.
            const char* expected;
        } cases[] = {
            {"1e8", "Item 'door' has index 100000000; an index can not be bigger than 65535."},
            {"2147483648", "Item 'door' has index 2147483648; an index can not be bigger than 65535."},
            {"1e300", "Item 'door' has index 1e+300; an index can not be bigger than 65535."},
            {"65536", "Item 'door' has index 65536; an index can not be bigger than 65535."},
            {"1/0", "Item 'door' has index inf; an index can not be bigger than 65535."},
            {"65535.9", "65536 slots"},
            {"-1e10", "1 slots"},
            {"0/0", "1 slots"},
        };
        for (const auto& c : cases) {
            VisualItemManager manager;
            auto items = lua.Make(std::string("{ { name = 'door', index = ") + c.index + " } }");
            EXPECT_EQ(c.expected, PanicText([&] {
                          manager.add_items(*items, "items/");
                          // Reached only when add_items accepted the index. Throwing the slot
                          // count as a panic sends success through the same text comparison as
                          // failure, so one table serves both outcomes.
                          throw gametest::Panic(std::to_string(manager.get_set("door")->get_item_count()) + " slots");
                      }))
                << "index " << c.index;
        }
    });
}

// Lookups come in two forms: by the set's own name, or by a key in a Lua table whose value is the
// name. The second form can also add a suffix to that value before searching.
TEST_F(Manager, SetLookupsByNameAndByTable)
{
    RunItems([](gametest::LuaTables& lua) {
        auto description = lua.Make(ITEMS);
        VisualItemManager manager;
        manager.initialize_items(*description, "items", "items/");
        TLuaTable& t = *description;
        VisualItemSet* door = manager.get_set("door");

        // With true as the second argument a missing set gives null; without it the same call
        // panics, as the table of panics below shows.
        EXPECT_EQ(nullptr, manager.get_set("nope", true));
        EXPECT_EQ(door, manager.get_set(t, "target"));
        // The value of 'base' is 'hud0123_menu', and adding "over" makes 'hud0123_menuover', the
        // name that is looked up.
        EXPECT_EQ(manager.get_set("hud0123_menuover"), manager.get_set(t, "base", "over", false));
        EXPECT_EQ(nullptr, manager.get_set(t, "missing", true));
        EXPECT_EQ(nullptr, manager.get_set(t, "empty", true));

        // All three calls add to the same list without clearing it. Sets come in the order of the
        // Lua list, so lamp is before door here although the door comes first among the items, and
        // the absent 'nolist' adds nothing.
        std::list<VisualItemSet*> sets;
        manager.get_sets(sets, t, "list");
        manager.get_sets(sets, t, "buttons", "over", false);
        manager.get_sets(sets, t, "nolist", true);
        EXPECT_EQ("lamp door hud0123_menuover ", Names(sets));

        // Each call is kept as a function so that it runs inside PanicText. The entry number in
        // the 'bad' message counts from 0: entry 1 is the empty string, second in the list.
        const std::pair<std::function<void()>, const char*> panics[] = {
            {[&] { manager.get_set("nope"); }, "Set with name 'nope' not found"},
            {[&] { manager.get_set(t, "missing"); }, "Name of input set 'missing' can not be retrieved"},
            {[&] { manager.get_set(t, "empty"); }, "Name of input set 'empty' can not be retrieved"},
            {[&] { manager.get_set(t, "base", "x", true); }, "Unable to retrieve item set 'hud0123_menux' used by 'base'"},
            {[&] { manager.get_sets(sets, t, "nolist"); }, "Table 'nolist' was not found"},
            {[&] { manager.get_sets(sets, t, "bad"); }, "Malformed entry 1 within table 'bad'"},
            {[&] { manager.get_sets(sets, t, "ghost_list"); },
             "Nonexstent item set name 'ghost' specified within table 'ghost_list'"},
        };
        for (const auto& [call, message] : panics)
            EXPECT_EQ(message, PanicText(call));

        std::list<VisualItemSet*> found;
        // Results come sorted by name, not in file order. By character code '0' is before '_' and
        // '_' before 'x', which puts hud0123_menu ahead of hud_men and hudx_menu last.
        manager.gather_sets_with_prefix(found, "hud");
        EXPECT_EQ("hud hud0123_menu hud0123_menuover hud_men hud_menu hudx_menu ", Names(found));
        found.clear();
        // Both ends must match: hud0123_menuover fails on its ending, and hud_men lacks the final
        // letter.
        manager.gather_sets_with_prefix_and_suffix(found, "hud", "_menu");
        EXPECT_EQ("hud0123_menu hud_menu hudx_menu ", Names(found));
        found.clear();
        // The prefix has 4 characters and the suffix 5, so a match needs at least 9. hud_menu has
        // 8, and would match only if its single underscore counted twice.
        manager.gather_sets_with_prefix_and_suffix(found, "hud_", "_menu");
        EXPECT_EQ("", Names(found)) << "prefix and suffix may not overlap";
    });
}

// Follows one entry of each kind from Lua table to running animation, first checking which
// sequencers are shared and then the values after one step of time.
TEST_F(Manager, AnimationEntriesMakeSequencersAndAnimations)
{
    RunItems([this](gametest::LuaTables& lua) {
        auto description = lua.Make(ITEMS);
        // The first entry names a set that doesn't exist and is skipped before its type is looked
        // at; 'spin' on an existing set would panic. Entries that borrow a sequencer or a parent
        // come after the entry that creates it.
        auto entries = lua.Make(R"({
          { name = 'ghost', type = 'spin' },
          { name = 'door', type = 'animation', animation_duration = 1000 },
          { name = 'lamp', type = 'position', animation_duration = 1000, { time = 0, x = 0 }, { time = 1000, x = 100 } },
          { name = 'lamp', type = 'transparency', animation_duration = 1000, paused = true, { time = 0, x = 1 }, { time = 1000, x = 0 } },
          { name = 'lamp2', type = 'position', parent = 'lamp', parent_sequencer = 'lamp',
            parent_sequencer_source = 'position', { time = 0, y = 0 }, { time = 1000, y = 10 } },
          { name = 'hud', type = 'texture', parent_sequencer = 'lamp', parent_sequencer_source = 'position',
            parent_sequencer_extended = true, start_progress = 0.5, multiplier = 2, { time = 0 }, { time = 10 } },
          { name = 'hud_men', type = 'scale', parent_sequencer = 'door', parent_sequencer_source = 'animation',
            { time = 0, x = 1, y = 1 } },
          { name = 'hud_menu', type = 'tint', parent_sequencer = 'lamp', parent_sequencer_source = 'transparency',
            { time = 0 } },
          { name = 'hudx_menu', type = 'helper', real_time = true, animation_duration = 1000, { time = 0 } },
          { name = 'hud0123_menu', type = 'position', ambient_sound = 'rain', animation_duration = 1000,
            { time = 0, x = 0 }, { time = 1000, x = 50 } },
          { name = 'hud0123_menuover', type = 'position', parent = 'hud', { time = 0 } },
        })");
        // The clock and the sounds are declared before the manager, so they are destroyed after
        // it. update_time() takes neither as an argument, and relies on what was passed when the
        // animations were made.
        TClock clock;
        clock.Start();
        mTime->Set(1000);
        FakeSounds sounds;
        sounds.since = 500;
        VisualItemManager manager;
        manager.initialize_items(*description, "items", "items/");
        // Sequencers count from 300 ms before now.
        manager.initialize_animations(*entries, clock, 700, &sounds);

        VisualItemSet* lamp = manager.get_set("lamp");
        VisualItemSet* lamp2 = manager.get_set("lamp2");
        KeyedAnimation* position = lamp->get_position_animation();
        // An entry of type 'animation' gives the set a sequencer for its slots and no keyed
        // animation.
        EXPECT_EQ("flip", Kinds(*manager.get_set("door")));
        EXPECT_EQ("position transparency", Kinds(*lamp));
        EXPECT_NEAR(0.3f, position->get_sequencer()->get_progress(), 1e-6) << "the start time is caught up";
        EXPECT_TRUE(lamp->get_transparency_animation()->get_sequencer()->is_paused());
        EXPECT_EQ(position->get_sequencer(), lamp2->get_position_animation()->get_sequencer()) << "shared";
        EXPECT_EQ(position, lamp2->get_position_animation()->get_parent());
        VisualItemSet* hud = manager.get_set("hud");
        EXPECT_EQ("texture", Kinds(*hud));
        EXPECT_NE(position->get_sequencer(), hud->get_texture_rectangle_animation()->get_sequencer()) << "extended";
        EXPECT_EQ(manager.get_set("door")->get_animation_sequencer(),
                  manager.get_set("hud_men")->get_scale_animation()->get_sequencer());
        EXPECT_EQ(lamp->get_transparency_animation()->get_sequencer(),
                  manager.get_set("hud_menu")->get_tint_color_animation()->get_sequencer());
        EXPECT_EQ("helper", Kinds(*manager.get_set("hudx_menu")));
        EXPECT_EQ(nullptr, manager.get_set("hud0123_menuover")->get_position_animation()->get_parent())
            << "a parent set without a position animation gives no parent";

        // The lamp is now at (1450 - 700) / 1000 = 0.75, so x gains 75. Its image is 16 x 8 at
        // (50, 50), with its centre at (58, 54), which moves to (133, 54).
        mTime->Set(1450);
        manager.update_time();
        EXPECT_NEAR(0.75f, position->get_sequencer()->get_progress(), 1e-6);
        EXPECT_EQ(TVec2(133, 54), lamp->get_selected_item()->get_image()->get_center_position());
        // lamp2 starts centred on (58, 74). The shared sequencer gives it 7.5 in y, and its parent
        // adds 75 in x.
        EXPECT_EQ(TVec2(133, 81.5f), lamp2->get_selected_item()->get_image()->get_center_position())
            << "the parent's values are added";
        EXPECT_NEAR(0.0f, hud->get_texture_rectangle_animation()->get_sequencer()->get_progress(), 1e-6)
            << "(0.75 - 0.5) / 0.5 x 2 wraps round";
        EXPECT_EQ(1.0f, lamp->get_selected_item()->get_image()->get_transparency()) << "paused at its start";
        EXPECT_NEAR(0.75f, manager.get_set("hudx_menu")->get_helper_animation(false)->get_sequencer()->get_progress(),
                    1e-6)
            << "real time runs on the screen's clock until the game's sound manager exists";
        // 500 of 1000 ms is half of the 50 pixel travel: 100 + 8 + 25 = 133. The clock would have
        // given 0.75 and a different x.
        EXPECT_EQ(TVec2(133, 14), manager.get_set("hud0123_menu")->get_selected_item()->get_image()->get_center_position())
            << "the ambient sound started 500 ms ago";
    });
}

// lamp2 takes the lamp's first position animation as its parent, and then a third entry replaces
// that animation. The link has to be cut, or lamp2 would go on referring to the replaced one.
TEST_F(Manager, LaterEntriesReplaceEarlierOnesAndTheirChildrenKeepWorking)
{
    RunItems([this](gametest::LuaTables& lua) {
        auto description = lua.Make(ITEMS);
        auto entries = lua.Make(R"({
          { name = 'lamp', type = 'position', animation_duration = 1000, { time = 0, x = 0 }, { time = 1000, x = 100 } },
          { name = 'lamp2', type = 'position', parent = 'lamp', animation_duration = 1000, { time = 0, y = 0 } },
          { name = 'lamp', type = 'position', parent = 'lamp', animation_duration = 1000, { time = 0, x = 5 } },
        })");
        TClock clock;
        clock.Start();
        VisualItemManager manager;
        manager.initialize_items(*description, "items", "items/");
        manager.initialize_animations(*entries, clock, 0, nullptr);
        KeyedAnimation* replacement = manager.get_set("lamp")->get_position_animation();
        EXPECT_EQ(nullptr, replacement->get_parent()) << "the replaced animation is no parent of its replacement";
        EXPECT_EQ(nullptr, manager.get_set("lamp2")->get_position_animation()->get_parent());
        mTime->Set(500);
        manager.update_time();
        // 50 + 8 + 5 = 63. Had the replaced animation still counted as parent, its 50 at half time
        // would have been added too.
        EXPECT_EQ(TVec2(63, 54), manager.get_set("lamp")->get_selected_item()->get_image()->get_center_position());
        // lamp2 stays at its resting centre, (58, 74), because it no longer has a parent to
        // follow.
        EXPECT_EQ(TVec2(58, 74), manager.get_set("lamp2")->get_selected_item()->get_image()->get_center_position());
    });
}

// Several parent_sequencer cases have no type, yet the panic is about the sequencer: that part of
// an entry is checked before its type.
TEST_F(Manager, MalformedAnimationEntriesPanic)
{
    RunItems([](gametest::LuaTables& lua) {
        auto description = lua.Make(ITEMS);
        TClock clock;
        const std::pair<const char*, const char*> cases[] = {
            {"{ 5 }", "Malformed animation table entry"},
            {"{{ name = 'lamp', parent_sequencer = 'ghost' }}", "Invalid name of set containing parent sequencer 'ghost'"},
            {"{{ name = 'lamp', parent_sequencer = 'door' }}", "Source of parent sequencer was not specified"},
            {"{{ name = 'lamp', parent_sequencer = 'door', parent_sequencer_source = 'position' }}",
             "parent set 'door' does not have position animation"},
            {"{{ name = 'lamp', parent_sequencer = 'door', parent_sequencer_source = 'transparency' }}",
             "parent set 'door' does not have transparency animation"},
            {"{{ name = 'lamp', parent_sequencer = 'door', parent_sequencer_source = 'animation' }}",
             "parent set 'door' does not have animation sequencer"},
            {"{{ name = 'lamp', parent_sequencer = 'door', parent_sequencer_source = 'scale' }}",
             "Currently only 'position' or 'animation' parent sequencer source is supported"},
            {"{{ name = 'lamp', type = 'position', parent = 'ghost' }}", "Invalid name of parent set 'ghost'"},
            {"{{ name = 'lamp' }}", "Invalid type of animation entry ''"},
            {"{{ name = 'lamp', type = 'spin' }}", "Invalid type of animation entry 'spin'"},
            {"{{ name = 'lamp', type = 'position', ambient_sound = 'rain' }}",
             "Ambient sound 'rain' referenced by sequencer does not exist"},
            {"{{ name = 'lamp', type = 'position', animation_duration = -5 }}",
             "Animation duration can not be negative number"},
            {"{{ name = 'lamp', type = 'position', { time = 0 }, 'key' }}", "Animation table contains malformed entry"},
        };
        for (const auto& [entries, message] : cases) {
            // A new manager for each case, so nothing that an entry set up before its panic can
            // affect the next one.
            VisualItemManager manager;
            manager.initialize_items(*description, "items", "items/");
            auto table = lua.Make(entries);
            // Null is passed for the sound sources, so even 'rain' doesn't exist here.
            EXPECT_EQ(message, PanicText([&] { manager.initialize_animations(*table, clock, 0, nullptr); }))
                << entries;
        }
    });
}

// The particle script adds up the seconds it is given, which makes the size of every step visible
// from outside.
TEST_F(Manager, UpdatesReachEverySetAndCapParticleSteps)
{
    RunItems([this](gametest::LuaTables& lua) {
        auto description = lua.Make(R"({
          items = {
            { name = 'a', image = { image = 'sq.png' } },
            { name = 'b', image = { image = 'sq.png' } },
            { particles = 'items/counter.lua' },
          },
          items_animations = {
            { name = 'a', type = 'position', animation_duration = 100, { time = 0, x = 0 }, { time = 100, x = 10 } },
            { name = 'b', type = 'position', animation_duration = 100, { time = 0, x = 0 }, { time = 100, x = 10 } },
          },
        })");
        TClock clock;
        clock.Start();
        VisualItemManager manager;
        manager.initialize_items(*description, "items", "items/");
        // Given the key "items", this reads the entries from 'items_animations' in the same
        // description.
        manager.initialize_item_animations(*description, "items", clock, 0, nullptr);
        // This is the effect's own Lua state, not the one that made the tables, and it may be used
        // only while the manager holds the item. The effect is the last entry, hence back().
        lua_State* L = manager.get_items().back()->get_particles()->GetScript()->GetState();
        // lua_getglobal pushes the value and lua_pop removes it again, so repeated calls leave the
        // script's stack as they found it.
        auto elapsed = [L] {
            lua_getglobal(L, "elapsed");
            double seconds = lua_tonumber(L, -1);
            lua_pop(L, 1);
            return seconds;
        };

        mTime->Set(50);
        EXPECT_TRUE(manager.update_time());
        // Half of 100 ms gives 5 of the 10 pixels, added to a centre of (8, 4). Checking b as well
        // shows that the update doesn't stop after the first set that changed.
        EXPECT_EQ(TVec2(13, 4), manager.get_set("a")->get_selected_item()->get_image()->get_center_position());
        EXPECT_EQ(TVec2(13, 4), manager.get_set("b")->get_selected_item()->get_image()->get_center_position());
        EXPECT_NEAR(2.0, elapsed(), 1e-6) << "effects stand still without a particle clock";

        manager.set_particle_clock(clock);
        mTime->Set(150);
        manager.update_time();
        EXPECT_NEAR(2.016, elapsed(), 1e-6) << "100 ms advance an effect 16 ms";
        // Only 5 ms pass, and the effect advances by exactly that. The 84 ms cut from the previous
        // step are dropped, not carried over.
        mTime->Set(155);
        manager.update_time();
        EXPECT_NEAR(2.021, elapsed(), 1e-6);

        // A manager with neither animations nor effects reports false from update_time(), where
        // the one above, with animations running, reported true.
        VisualItemManager still;
        auto plain = lua.Make("{ items = { { name = 'a', image = { image = 'sq.png' } } } }");
        still.initialize_items(*plain, "items", "items/");
        EXPECT_FALSE(still.update_time());
    });
}

// Loads a whole room from the fixture's file and compares it with a table of what each set should
// hold, so a change to that description has to be matched here.
TEST_F(Manager, SampleDescriptionBuildsItsItemsAndAnimations)
{
    RunItems([](gametest::LuaTables& lua) {
        auto description = lua.Make("dofile('fixture/description.lua')");
        ASSERT_NE(nullptr, description);
        TClock clock;
        clock.Start();
        // Two managers over one description, each with its own items, sets and image directory. A
        // name is found only in the manager that loaded it.
        VisualItemManager scene, hud;
        str directory = description->GetString("screen_directory", "");
        scene.initialize_items(*description, "scene_items", directory);
        scene.initialize_item_animations(*description, "scene_items", clock, 0, nullptr);
        hud.initialize_items(*description, "hud_items", description->GetString("common_hud_directory", ""));
        hud.initialize_item_animations(*description, "hud_items", clock, 0, nullptr);
        EXPECT_EQ(30u, scene.get_items().size());
        EXPECT_EQ(5u, hud.get_items().size());

        struct Expected {
            const char* set;
            unsigned slots;
            // In the format of Kinds(); empty for a set that doesn't move or change.
            const char* kinds;
        };
        const Expected sets[] = {
            {"apple", 1, ""},        {"book", 1, ""},
            {"candle", 1, ""},       {"clock", 1, "position"},
            {"cup_correct", 1, ""},  {"cup_misplaced", 1, "helper"},
            {"curtain", 3, "flip"},  {"door", 2, "flip"},
            {"fish", 1, "position"}, {"fishbowl", 1, "position"},
            {"hint_sparkle", 1, "transparency"}, {"imp_a", 1, ""},
            {"imp_b", 1, ""},        {"key", 1, ""},
            {"lamp", 1, "tint"},     {"part_a", 1, ""},
            {"pendulum", 1, "position"}, {"poster", 1, ""},
            {"poster_text", 1, ""},  {"sign", 1, "position"},
            {"sign_frame", 1, ""},   {"star", 1, "scale"},
            {"tv", 1, ""},           {"tv_noise", 1, "texture"},
            {"vase", 1, ""},         {"window", 1, ""},
        };
        // With the counts equal and every listed name found below, there can be no set that the
        // table leaves out.
        ASSERT_EQ(std::size(sets), scene.get_sets().size());
        for (const Expected& e : sets) {
            // Passing true turns a missing set into null, so the assertion can report its name
            // instead of the lookup panicking.
            VisualItemSet* set = scene.get_set(e.set, true);
            ASSERT_NE(nullptr, set) << e.set;
            EXPECT_EQ(e.slots, set->get_item_count()) << e.set;
            EXPECT_EQ(e.kinds, Kinds(*set)) << e.set;
        }
        // Comparing pointers proves that one sequencer drives both; two separate ones with equal
        // timing would fail here.
        EXPECT_EQ(scene.get_set("pendulum")->get_position_animation()->get_sequencer(),
                  scene.get_set("clock")->get_position_animation()->get_sequencer());
        EXPECT_EQ(scene.get_set("fishbowl")->get_position_animation(),
                  scene.get_set("fish")->get_position_animation()->get_parent());
        EXPECT_NE(scene.get_set("curtain")->get_animation_sequencer(), scene.get_set("door")->get_animation_sequencer());
        EXPECT_TRUE(scene.get_set("sign")->get_selected_item()->has_clip_rectangle());
        EXPECT_NE(nullptr, scene.get_set("candle")->get_selected_item()->get_particles());
        EXPECT_STREQ("Find the things that do not belong here!",
                     scene.get_set("poster_text")->get_selected_item()->get_text()->GetText().c_str());
        EXPECT_EQ("transparency", Kinds(*hud.get_set("hud0123_mission_hint")));
        std::list<VisualItemSet*> menu;
        // "hud0123_" and "_menu" need 13 characters and hud0123_menu has 12, so the shared
        // underscore rules it out. The list stays empty and can be used for the next search
        // without clearing.
        hud.gather_sets_with_prefix_and_suffix(menu, "hud0123_", "_menu");
        EXPECT_EQ("", Names(menu));
        hud.gather_sets_with_prefix(menu, "hud0123_menu");
        EXPECT_EQ("hud0123_menu hud0123_menuover ", Names(menu));
    });
}

} // namespace

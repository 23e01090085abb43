// Visual items and item sets: descriptions, slots and selection, the
// flip-book, hit tests with their flags, the animated parameters in their
// order, fitting into a rectangle and the helpers over lists of sets.

#include "items_fixture.h"

#include "core/render/particles/lua_particle_system.h"
#include "core/render/text_graphic.h"
#include "src/core/keyed_animation.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"

#include <list>
#include <string>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

class Items : public itemtest::ItemTest {};

using ItemPtr = std::unique_ptr<VisualItem>;

// Turns a Lua table literal into an item, so a test states just the fields it needs and the rest
// take their defaults. The caller owns the item and must keep it alive while a set points at it.
ItemPtr MakeItem(gametest::LuaTables& lua, const std::string& description)
{
    auto table = lua.Make(description);
    return std::make_unique<VisualItem>(*table, "items/");
}

// A keyed animation holding the values from the start, on a sequencer that
// never moves.
KeyedAnimation* Constant(TClock& clock, float x, float y, float z)
{
    // One key at time 0 leaves nothing to interpolate towards, so x, y and z come out unchanged.
    // The last argument of create is false here and true in the flip-book test, where the
    // sequencer has to run.
    KeyedAnimation::Key key{0, {x, y, z}};
    return new KeyedAnimation(&key, 1, BasicSequencer::create(1000, 0, clock, false));
}

TEST_F(Items, DescriptionsGiveFlagsPartsAndPlaces)
{
    RunItems([](gametest::LuaTables& lua) {
        ItemPtr bare = MakeItem(lua, "{}");
        EXPECT_TRUE(bare->is_enabled() && bare->is_visible() && bare->is_selectable());
        EXPECT_STREQ("", bare->get_name().c_str());
        EXPECT_EQ(0u, bare->get_slot());
        EXPECT_EQ(1u, bare->get_visibility_layers());
        EXPECT_FALSE(bare->get_image() || bare->get_under_image() || bare->get_over_image() || bare->get_text()
                     || bare->get_particles() || bare->has_clip_rectangle());

        ItemPtr full = MakeItem(lua,
                                "{name = 'door', index = 2, enabled = false, visible = false, selectable = false,"
                                " visibility_layers = 6, image = {image = 'sq.png', x = 10, y = 10},"
                                " under_image = {image = 'hole.png'}, over_image = {image = 'rgb.png'},"
                                " text = {x = 5, y = 6, width = 30, height = 20, color = {0.5, 0.25, 1}},"
                                " particles = 'items/counter.lua', particles_x = 12.5, particles_y = 7,"
                                " clipping_rectangle = {x = 1, y = 2, width = 3, height = 4}}");
        EXPECT_FALSE(full->is_enabled() || full->is_visible() || full->is_selectable());
        EXPECT_STREQ("door", full->get_name().c_str());
        EXPECT_EQ(2u, full->get_slot());
        EXPECT_EQ(6u, full->get_visibility_layers());
        // The centre is the given corner plus half the picture's size: 10 + 8 and 10 + 4. The
        // under image has no x or y, so its centre is simply its half size.
        EXPECT_EQ(TVec2(18, 14), full->get_image()->get_center_position());
        EXPECT_EQ(TVec2(5, 3), full->get_under_image()->get_center_position());
        EXPECT_NE(nullptr, full->get_over_image());
        EXPECT_EQ(TRect(5, 6, 35, 26), full->get_text_rectangle());
        EXPECT_EQ(1.0f, full->get_text_color().a) << "the colour's missing entries keep white's";
        EXPECT_EQ(0.25f, full->get_text_color().g);
        EXPECT_EQ(TRect(1, 2, 4, 6), full->get_clip_rectangle());
        EXPECT_TRUE(full->has_clip_rectangle());
        EXPECT_EQ(12.5f, full->get_particle_position().x);
        // The effect was run ahead 200 x 10 ms.
        lua_State* L = full->get_particles()->GetScript()->GetState();
        lua_getglobal(L, "elapsed");
        // The script's own global shows how far it was run: 200 steps of 0.01 s make 2.0, with a
        // tolerance for rounding. The pop then takes the pushed value off the script's stack
        // again.
        EXPECT_NEAR(2.0, lua_tonumber(L, -1), 1e-6);
        lua_pop(L, 1);

        // A negative index is raised to slot 0; converted straight to unsigned, -4 would become
        // slot 4294967292.
        EXPECT_EQ(0u, MakeItem(lua, "{index = -4}")->get_slot());

        EXPECT_EQ("Initialization of particle system from file 'items/none.lua' failed",
                  PanicText([&] { MakeItem(lua, "{particles = 'items/none.lua'}"); }));
        // An image table that is there but names no file is an error, whereas leaving the field
        // out gives a null image.
        EXPECT_EQ("Name of image file must be specified", PanicText([&] { MakeItem(lua, "{over_image = {}}"); }));
    });
}

TEST_F(Items, HitTestsLookAtFlagsNotVisibility)
{
    RunItems([](gametest::LuaTables& lua) {
        // Each flag lifts one bar and not the other: an unselectable item is still missed with the
        // disabled flag, and an item barred both ways is tried with the two flags joined.
        const unsigned disabled = HIT_TEST_INCLUDE_DISABLED, unselectable = HIT_TEST_INCLUDE_UNSELECTABLE;
        struct Case {
            const char* description;
            TPoint point;
            unsigned flags;
            bool hit;
        };
        // The point (3, 3) lies inside sq.png, which sits at the origin when no x or y is given.
        // An under image by itself gives nothing to hit. For the text, x = 10 and width = 30 cover
        // 10 to 39, so 39 hits and 40 misses.
        const Case cases[] = {
            {"{image = {image = 'sq.png'}}", {3, 3}, 0, true},
            {"{visible = false, image = {image = 'sq.png'}}", {3, 3}, 0, true},
            {"{enabled = false, image = {image = 'sq.png'}}", {3, 3}, 0, false},
            {"{enabled = false, image = {image = 'sq.png'}}", {3, 3}, disabled, true},
            {"{selectable = false, image = {image = 'sq.png'}}", {3, 3}, disabled, false},
            {"{selectable = false, image = {image = 'sq.png'}}", {3, 3}, unselectable, true},
            {"{enabled = false, selectable = false, image = {image = 'sq.png'}}", {3, 3}, disabled | unselectable, true},
            // The main image decides alone: the text is not looked at then.
            {"{image = {image = 'sq.png'}, text = {x = 0, y = 0, width = 100, height = 100}}", {50, 50}, 0, false},
            {"{under_image = {image = 'big.png'}}", {3, 3}, 0, false},
            // A text alone is hit inside its half-open rectangle.
            {"{text = {x = 10, y = 20, width = 30, height = 10}}", {10, 20}, 0, true},
            {"{text = {x = 10, y = 20, width = 30, height = 10}}", {39, 29}, 0, true},
            {"{text = {x = 10, y = 20, width = 30, height = 10}}", {40, 25}, 0, false},
            {"{text = {x = 10, y = 20, width = 30, height = 10}}", {20, 30}, 0, false},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.hit, MakeItem(lua, c.description)->is_on_item(c.point, c.flags))
                << c.description << " at (" << c.point.x << ", " << c.point.y << ") flags " << c.flags;
    });
}

TEST_F(Items, SetsShowOneSlotAtATime)
{
    RunItems([](gametest::LuaTables& lua) {
        ItemPtr closed = MakeItem(lua, "{name = 'door', index = 0, image = {image = 'sq.png'}}");
        ItemPtr open = MakeItem(lua, "{name = 'door', index = 1, enabled = false, image = {image = 'sq.png'}}");
        ItemPtr far = MakeItem(lua, "{name = 'door', index = 3, image = {image = 'sq.png'}}");
        // The set gets plain pointers to items that the test owns. Declared after them, it is
        // destroyed first and does not outlive what it points at.
        VisualItemSet door("door");
        door.add_item(closed.get());
        door.add_item(open.get());
        door.add_item(far.get());
        // The slot comes from the item's index, so the count is the highest index plus one, 3 + 1
        // = 4.
        EXPECT_EQ(4u, door.get_item_count()) << "empty slots count";
        EXPECT_EQ(nullptr, door.get_item(2));
        EXPECT_TRUE(closed->is_enabled());
        EXPECT_FALSE(open->is_enabled() || far->is_enabled()) << "only the selected item keeps its flag";
        EXPECT_TRUE(door.contains(far.get()));
        EXPECT_FALSE(door.contains(nullptr)) << "an empty slot holds no item";

        // Selecting switches the old item off and gives the new one the set's state. The item in
        // slot 1 was described with enabled = false, yet it ends up enabled because the set is.
        door.select_item(1);
        EXPECT_EQ(open.get(), door.get_selected_item());
        EXPECT_TRUE(open->is_enabled());
        EXPECT_FALSE(closed->is_enabled());
        EXPECT_TRUE(door.is_on_item(TPoint(3, 3), 0));

        // The set's own flag survives a change of selection. It is off when slot 3 is chosen, so
        // that item stays off until the set is enabled again.
        door.set_enabled(false);
        EXPECT_FALSE(open->is_enabled());
        EXPECT_FALSE(door.is_on_item(TPoint(3, 3), 0));
        EXPECT_TRUE(door.is_on_item(TPoint(3, 3), HIT_TEST_INCLUDE_DISABLED));
        door.select_item(3);
        EXPECT_FALSE(far->is_enabled()) << "a disabled set's new item is disabled too";
        door.set_enabled(true);
        EXPECT_TRUE(far->is_enabled());

        // An empty slot may be selected and leaves nothing to hit, even with the disabled flag.
        // get_active_image then returns null, as it does for a null set, while
        // get_required_active_image panics.
        door.select_item(2);
        EXPECT_EQ(nullptr, door.get_selected_item());
        EXPECT_FALSE(door.is_on_item(TPoint(3, 3), HIT_TEST_INCLUDE_DISABLED));
        EXPECT_EQ(nullptr, VisualItemSet::get_active_image(&door));
        EXPECT_EQ(nullptr, VisualItemSet::get_active_image(nullptr));
        EXPECT_EQ("Unable to find image for item set",
                  PanicText([&] { VisualItemSet::get_required_active_image(&door); }));
        door.select_item(0);
        EXPECT_EQ(closed->get_image(), VisualItemSet::get_required_active_image(&door));
    });
}

TEST_F(Items, FlipBookPicksTheSlotFromTheProgress)
{
    RunItems([this](gametest::LuaTables& lua) {
        TClock clock;
        clock.Start();
        ItemPtr items[4];
        VisualItemSet set("flip");
        // Slot 2 is skipped, so items[2] stays null, but the gap still takes its share of the
        // time.
        for (int i : {0, 1, 3}) {
            items[i] = MakeItem(lua, "{name = 'flip', index = " + std::to_string(i) + ", image = {image = 'sq.png'}}");
            set.add_item(items[i].get());
        }
        set.set_animation_sequencer(BasicSequencer::create(400, 0, clock, true));
        // 400 ms over 4 slots is 100 ms each: 99 is still slot 0, 100 begins slot 1, and 250 lands
        // on the empty slot 2. At 400 the progress would point to slot 4, so it is held at the
        // last one, 3.
        const std::pair<unsigned, unsigned> steps[] = {{0, 0}, {99, 0}, {100, 1}, {250, 2}, {300, 3}, {400, 3}, {900, 3}};
        for (const auto& [ms, slot] : steps) {
            mTime->Set(ms);
            set.update_time();
            EXPECT_EQ(slot, set.get_selected_index()) << "at " << ms << " ms";
        }
        EXPECT_TRUE(items[3]->is_enabled());
        EXPECT_FALSE(items[0]->is_enabled());
    });
}

TEST_F(Items, AnimatedParametersReachTheSelectedItem)
{
    RunItems([](gametest::LuaTables& lua) {
        TClock clock;
        clock.Start();
        ItemPtr item = MakeItem(lua,
                                "{name = 'lamp', image = {image = 'sq.png', x = 100, y = 100},"
                                " under_image = {image = 'sq.png', x = 100, y = 100},"
                                " text = {x = 10, y = 10, width = 20, height = 20, color = {0.2, 0.4, 0.6, 0.8}},"
                                " particles = 'items/counter.lua', particles_x = 50, particles_y = 60}");
        VisualItemSet set("lamp");
        set.add_item(item.get());
        EXPECT_FALSE(set.update_time()) << "nothing animates yet";

        set.set_position_animation(Constant(clock, 3.5f, -2, 9));
        set.set_transparency_animation(Constant(clock, 0.5f, 0, 0));
        set.set_tint_color_animation(Constant(clock, 1, 0.5f, 0.25f));
        set.set_scale_animation(Constant(clock, 2, 3, 0));
        set.set_texture_rectangle_animation(Constant(clock, 1.5f, 0, 0));
        set.set_helper_animation(Constant(clock, 0.1f, 0, 0));
        EXPECT_TRUE(set.update_time());

        Image* image = item->get_image();
        // Position is added to the described place: 100 + 3.5 + 8 = 111.5 and 100 - 2 + 4 = 102,
        // where 8 and 4 are half of sq.png. The scale set above does not shift the centre.
        EXPECT_EQ(TVec2(111.5f, 102), image->get_center_position());
        EXPECT_EQ(TVec2(111.5f, 102), item->get_under_image()->get_center_position());
        // The text rectangle drops the fraction, so 10 + 3.5 is cut to 13, and the width is kept:
        // 13 + 20 = 33. The particle position below keeps its fraction.
        EXPECT_EQ(TRect(13, 8, 33, 28), item->get_text_rectangle());
        EXPECT_EQ(53.5f, item->get_particle_position().x);
        EXPECT_EQ(0.5f, image->get_transparency()) << "the helper is never applied";
        EXPECT_EQ(0.5f, item->get_particles()->GetAlpha());
        TColor tint = image->get_tint_color();
        EXPECT_EQ(0.25f, tint.b);
        EXPECT_EQ(1.0f, tint.a);
        // Tint and transparency replace the text's own colour instead of multiplying it: blue
        // becomes 0.25, not 0.6 x 0.25 = 0.15, and alpha 0.5, not 0.8 x 0.5 = 0.4.
        TColor text = item->get_text_color();
        EXPECT_EQ(0.25f, text.b) << "the tint colours the text";
        EXPECT_EQ(0.5f, text.a) << "the transparency is the text's alpha";
        EXPECT_EQ(TVec2(2, 3), item->get_under_image()->get_scale()) << "scale reaches every image";
        // Whole turns of the texture are dropped, so 1.5 becomes 0.5.
        EXPECT_EQ(TVec2(0.5f, 0), image->get_texture_offset());

        // The helper moves into a slot of its own and takes effect.
        set.transfer_helper_animation(&VisualItemSet::set_transparency_animation);
        EXPECT_EQ(nullptr, set.get_helper_animation(false));
        // No update_time is called between the transfer and this check, so the moved animation
        // must take effect at once, replacing the 0.5 that was there.
        EXPECT_NEAR(0.1f, image->get_transparency(), 1e-6);
        VisualItemSet::transfer_helper_animation(nullptr, &VisualItemSet::set_scale_animation);

        // Setting the animation a slot holds keeps it.
        KeyedAnimation* position = set.get_position_animation();
        // A setter that deleted the old animation before storing the new one would leave the slot
        // pointing at freed memory here.
        set.set_position_animation(position);
        EXPECT_EQ(position, set.get_position_animation());

        item->set_visible(false);
        EXPECT_FALSE(set.update_time()) << "changes that do not show need no redraw";
    });
}

TEST_F(Items, FitIntoScalesAndCentresTheMainImage)
{
    RunItems([](gametest::LuaTables& lua) {
        struct Case {
            const char* image;
            bool upscale;
            float scale;
        };
        const Case cases[] = {{"big.png", false, 0.5f}, {"small.png", false, 1.0f}, {"small.png", true, 2.0f}};
        for (const Case& c : cases) {
            ItemPtr item = MakeItem(lua, std::string("{image = {image = '") + c.image +
                                             "', x = 300, y = 300}, under_image = {image = 'sq.png'}}");
            // Fitted twice because the scale must come from the picture's own size. Measured on
            // its scaled size, big.png would already fit the second time and go back to 1.
            item->fit_into(TRect(0, 0, 100, 101), c.upscale);
            item->fit_into(TRect(0, 0, 100, 101), c.upscale);
            EXPECT_EQ(TVec2(c.scale, c.scale), item->get_image()->get_scale()) << c.image << " fitted twice";
            EXPECT_EQ(TVec2(c.scale, c.scale), item->get_under_image()->get_scale()) << c.image;
            // The rectangle's middle overrides the described place of 300, 300, with 101 / 2 =
            // 50.5 cut to 50.
            EXPECT_EQ(TVec2(50, 50), item->get_image()->get_center_position()) << c.image;
        }
    });
}

TEST_F(Items, ListsOfSetsShareTheirEnabledState)
{
    VisualItemSet a("a"), b("b"), c("c");
    std::list<VisualItemSet*> sets{&a, &b, &c};
    b.set_enabled(false);
    EXPECT_EQ(2u, get_enabled_count(sets));
    EXPECT_EQ(5u, get_enabled_mask(sets));
    // Bit i stands for the i-th set in list order, and clear bits count too: 2 turns b on and a
    // and c off.
    apply_enabled_mask(sets, 2);
    EXPECT_EQ(2u, get_enabled_mask(sets));
    set_enabled(sets, true);
    EXPECT_EQ(7u, get_enabled_mask(sets));

    // Sets past the 32nd have no bit: they count, and a mask disables them.
    std::list<VisualItemSet> many;
    std::list<VisualItemSet*> long_list;
    // The sets live in a list because its elements stay where they are as it grows; in a vector
    // the addresses stored here could go stale.
    for (int i = 0; i < 40; ++i)
        long_list.push_back(&many.emplace_back("s"));
    EXPECT_EQ(0xFFFFFFFFu, get_enabled_mask(long_list));
    // 32 of the 40 sets have a bit, so the last 8 are switched off even by a mask of all ones.
    apply_enabled_mask(long_list, 0xFFFFFFFFu);
    EXPECT_EQ(32u, get_enabled_count(long_list));
}

} // namespace

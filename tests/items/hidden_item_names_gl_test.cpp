// The names of the far visits' objects in the HUD band, drawn by the scene
// screen's own hidden-item text on a real OpenGL surface: every name of the
// 21 scenes stays on one line, inside the band's clip in the first slot and
// in the tenth, and so clear of the names in the slots beside it.

#include "gl_fixture.h"

#include "e2e/descriptions.h"

#include "core/render/renderer.h"
#include "core/render/text_graphic.h"
#include "src/core/localize.h"
#include "src/screens/scene_items.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace torvik_interactive;

namespace {

struct Name {
    std::string scene, key;
};

// The box round every pixel the drawing left on black; empty (right of
// left) when it left none.
TRect InkWithin(const TRect& area)
{
    TRect ink(area.right, area.bottom, area.left, area.top);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            TColor32 p = kxtest::ScenePixel(x, y);
            if (p.Red() || p.Green() || p.Blue()) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
    }
    return ink;
}

std::string Describe(const TRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

TEST(HiddenItemNamesGL, EveryNameFitsItsSlotInTheBand)
{
    std::vector<Name> names;
    {
        e2e::Descriptions descriptions(KX_DATA_DIR);
        for (const e2e::ListedScene& scene : descriptions.scene_list())
            for (const std::string& key : descriptions.hidden_items(scene.name))
                names.push_back({scene.name, key});
        ASSERT_TRUE(descriptions.ok()) << descriptions.error();
    }
    // Four or five for each of the 21 scenes.
    ASSERT_GE(names.size(), 84u);

    // Drawn in the first slot, a name must leave ink only where the band's
    // clip keeps it there and in the tenth slot, 540 px to the right. The
    // slots are 60 px apart, so neighbours then keep 6 px apart.
    const TPoint first_slot(145, 34);
    const int to_tenth_slot = 9 * 60;
    const TRect allowed(HIDDEN_ITEM_SLOT_BAR.left, HIDDEN_ITEM_SLOT_BAR.top,
                        HIDDEN_ITEM_SLOT_BAR.right - to_tenth_slot, HIDDEN_ITEM_SLOT_BAR.bottom);
    kxtest::RunWithDisplay([&](TPlatform*) {
        TRenderer* renderer = TRenderer::GetInstance();
        for (const Name& name : names) {
            SCOPED_TRACE(name.scene + " " + name.key);
            StandardScreen::HiddenItem item;
            item.description = localize(name.key.c_str());
            item.create_text();
            item.state = HIDDEN_ITEM_LISTED;
            item.hud_position = first_slot;
            kxtest::ClearScene(TColor(0, 0, 0, 1));
            ASSERT_TRUE(renderer->Begin2d());
            item.draw_text();
            renderer->End2d();

            const std::string text = item.description.c_str();
            EXPECT_NE("#####", text) << "no text in strings.xml";
            EXPECT_EQ(1, item.text->GetLineCount()) << "\"" << text << "\" at size " << item.text->GetSize();
            TRect ink = InkWithin(TRect(first_slot.x - 60, first_slot.y - 30, first_slot.x + 60, first_slot.y + 30));
            ASSERT_LT(ink.left, ink.right) << "\"" << text << "\" drew nothing";
            EXPECT_TRUE(ink.left >= allowed.left && ink.right <= allowed.right && ink.top >= allowed.top &&
                        ink.bottom <= allowed.bottom)
                << "\"" << text << "\" at size " << item.text->GetSize() << " inks " << Describe(ink)
                << ", beyond " << Describe(allowed);
        }
    });
}

} // namespace

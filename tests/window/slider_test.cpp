// The slider: orientation and size from its description, the value and
// where it puts the thumb, the rail's quads, and dragging as a table of
// events and the messages its parent gets.

#include "window/widget_fixture.h"

#include "core/render/texture.h"
#include "core/render/texture_surface.h"
#include "core/render/vertex.h"

#include <iterator>

namespace wintest {
namespace {

const char* const kRail =
    "railtop = 'w/top.png', railmid = 'w/mid.png', railbot = 'w/bot.png', sliderimage = 'w/thumb.png'";

class SliderTest : public WidgetTest {
protected:
    // A 200-px rail at (100, 100) with a rollover thumb, at 0.5: the thumb
    // covers x 192 .. 207.
    TSlider* OpenHalfWaySlider()
    {
        Open(std::string("Slider{ name = 's', x = 100, y = 100, w = 200, h = 20, sliderrollimage = 'w/thumbr.png', ") +
             kRail + " }");
        TSlider* slider = SliderNamed("s");
        if (slider)
            slider->SetValue(0.5f, true);
        return slider;
    }
};

TEST_F(SliderTest, OrientationAndThicknessComeFromTheDescription)
{
    const struct {
        const char* keys;
        bool horizontal;
        const char* size;
    } cases[] = {
        {"w = 200, h = 20", true, "200x24"},                   // the thumb is 24 high
        {"w = 200, h = 20, hslider = false", false, "20x20"},  // rail 20 wide, thumb 16
        {"w = 20, h = 200", false, "20x200"},
        {"w = 20, h = 200, hslider = 1", true, "20x24"},
        {"w = 200, h = 20, scale = 1.5", true, "200x36"},      // the thumb at 1.5 too
        {"w = 200, h = 20, hslider = false, scale = 1.5", false, "30x20"},
        {"w = 200, h = 20, yoffset = -14", true, "200x38"},    // the thumb and its offset
    };
    std::string description;
    for (size_t i = 0; i < std::size(cases); ++i)
        description += "Slider{ name = 's" + std::to_string(i) + "', x = 10, y = 10, " + kRail + ", " +
                       cases[i].keys + " },\n";
    Open(description);
    for (size_t i = 0; i < std::size(cases); ++i) {
        TSlider* slider = SliderNamed(("s" + std::to_string(i)).c_str());
        ASSERT_TRUE(slider) << cases[i].keys;
        EXPECT_EQ(cases[i].horizontal, slider->IsHorizontal()) << cases[i].keys;
        EXPECT_EQ(cases[i].size,
                  std::to_string(slider->GetWindowWidth()) + "x" + std::to_string(slider->GetWindowHeight()))
            << cases[i].keys;
    }
}

TEST_F(SliderTest, ValueIsClampedAndMovesTheThumb)
{
    Open(std::string("Slider{ name = 's', x = 10, y = 10, w = 216, h = 20, yoffset = 3, ") + kRail + " }");
    TSlider* slider = SliderNamed("s");
    ASSERT_TRUE(slider);
    slider->SetValue(1.5f, true);
    EXPECT_EQ(1.0f, slider->GetValue());
    EXPECT_EQ("200,3,216,27", Text(slider->GetThumb()->GetRect())) << "at the far end";
    EXPECT_EQ("", Seen()) << "silent";
    slider->SetValue(-2, false);
    EXPECT_EQ(0.0f, slider->GetValue());
    EXPECT_EQ("0,3,16,27", Text(slider->GetThumb()->GetRect()));
    EXPECT_EQ("9 s", Seen());
    slider->SetValue(0.25f, true);
    EXPECT_EQ(50, slider->GetThumb()->GetRect().left);
}

TEST_F(SliderTest, DraggingTheThumbSetsTheValueAndEndsWithARelease)
{
    TSlider* slider = OpenHalfWaySlider();
    ASSERT_TRUE(slider);
    const struct {
        uint32_t event;
        int x, y;
        const char* state;  // value, dragging, thumb texture
        const char* seen;
    } steps[] = {
        {TEvent::kEventMouseMove, 195, 105, "0.50 resting w/thumbr.png", ""},
        {TEvent::kEventMouseMove, 150, 105, "0.50 resting w/thumb.png", ""},
        // The rail says where it was pressed; its owner moves the value.
        {TEvent::kEventMouseDown, 150, 105, "0.50 resting w/thumb.png", "11 s"},
        {TEvent::kEventMouseUp, 150, 105, "0.50 resting w/thumb.png", "4 mouse:up"},
        {TEvent::kEventMouseDown, 250, 105, "0.50 resting w/thumb.png", "12 s"},
        {TEvent::kEventMouseUp, 250, 105, "0.50 resting w/thumb.png", "4 mouse:up"},
        {TEvent::kEventMouseDown, 195, 105, "0.50 dragging w/thumb.png", ""},
        {TEvent::kEventMouseMove, 150, 105, "0.25 dragging w/thumb.png", "9 s"},
        // Past the end, and outside the slider: it keeps listening.
        {TEvent::kEventMouseMove, 500, 300, "1.00 dragging w/thumb.png", "9 s"},
        {TEvent::kEventMouseUp, 500, 300, "1.00 resting w/thumb.png", "10 s"},
        {TEvent::kEventMouseMove, 500, 300, "1.00 resting w/thumb.png", ""},
    };
    for (const auto& step : steps) {
        Send(step.event, step.x, step.y);
        char state[64];
        const std::shared_ptr<TTexture>& texture = slider->GetThumb()->GetTexture();
        snprintf(state, sizeof state, "%.2f %s %s", slider->GetValue(), slider->IsDragging() ? "dragging" : "resting",
                 texture ? texture->GetData()->mFileName.c_str() : "none");
        EXPECT_EQ(step.state, std::string(state)) << "after " << step.event << " at " << step.x << "," << step.y;
        EXPECT_EQ(step.seen, Seen()) << "after " << step.event << " at " << step.x << "," << step.y;
    }
    EXPECT_FALSE(mManager->IsMouseListener(slider));
}

TEST_F(SliderTest, ThumbWithoutRolloverImageIsHiddenUnderThePointer)
{
    Open(std::string("Slider{ name = 's', x = 100, y = 100, w = 200, h = 20, ") + kRail + " }");
    TSlider* slider = SliderNamed("s");
    Move(105, 105);
    EXPECT_FALSE(slider->GetThumb()->GetTexture());
    Move(150, 105);
    EXPECT_TRUE(slider->GetThumb()->GetTexture());
}

// A script that destroys the first window without a name takes the thumb.
// The slider must not keep the freed thumb: moving over it afterwards and
// popping the dialog were a use-after-free and a double delete (run under
// ASan).
TEST_F(SliderTest, ThumbTakenOutByAScriptLeavesABareRail)
{
    TSlider* slider = OpenHalfWaySlider();
    ASSERT_TRUE(slider);
    Move(195, 105);
    Send(TEvent::kEventMouseDown, 195, 105);
    ASSERT_TRUE(slider->IsDragging());

    EXPECT_EQ("nil", Eval("DestroyWindow(nil)"));
    EXPECT_EQ(nullptr, slider->GetThumb());
    EXPECT_FALSE(slider->IsDragging()) << "nothing left to drag";
    EXPECT_FALSE(mManager->IsMouseListener(slider));
    Pump();  // the thumb is deleted here

    // Over the rail where the thumb was, and along it: no slider messages,
    // the value stays.
    Move(195, 105);
    Send(TEvent::kEventMouseUp, 195, 105);
    Move(150, 105);
    Send(TEvent::kEventMouseDown, 150, 105);
    Move(250, 105);
    Send(TEvent::kEventMouseUp, 250, 105);
    Move(500, 300);
    EXPECT_EQ("4 mouse:up;4 mouse:up", Seen()) << "only the dialog's press-any-key";
    EXPECT_EQ(0.5f, slider->GetValue());
    slider->SetValue(0.75f, false);
    EXPECT_EQ(0.75f, slider->GetValue());
    EXPECT_EQ("", Seen()) << "a bare rail tells nobody";

    Take();
    mManager->InvalidateScreen();
    Idle(20);
    Log draws;
    for (const std::string& line : Take()) {
        if (line.rfind("triangles", 0) == 0 || line.rfind("sprite", 0) == 0)
            draws.push_back(line);
    }
    EXPECT_EQ(Log({"triangles w/top.png 6", "triangles w/mid.png 6", "triangles w/bot.png 6"}), draws);

    EXPECT_EQ("nil", Eval("PopModal('dlg')"));
    Pump();
    Pump();
    EXPECT_EQ(nullptr, Find("s"));
}

TEST_F(SliderTest, RailIsDrawnAsThreeQuadsLaidAlongTheAxis)
{
    Open(std::string("Slider{ name = 's', x = 100, y = 100, w = 200, h = 20, ") + kRail + " }");
    Take();
    mRenderer.mLogStacks = false;
    mManager->InvalidateScreen();
    Idle(20);
    Log frame = Take();
    std::vector<std::string> draws;
    for (const std::string& line : frame) {
        if (line.rfind("triangles", 0) == 0 || line.rfind("sprite", 0) == 0)
            draws.push_back(line);
    }
    const std::vector<std::string> expected = {"triangles w/top.png 6", "triangles w/mid.png 6",
                                               "triangles w/bot.png 6", "sprite w/thumb.png 0,0 flags 8"};
    EXPECT_EQ(expected, draws);
    // Each piece 20 across, centred in the 24-pixel thickness; transposed,
    // so the texture's vertical runs along x. The middle piece is stretched
    // to 184 between the 8-long ends, its texture coordinates with it.
    const struct {
        const char* piece;
        const char* corners;
        float texelsAlong;
    } quads[] = {
        {"top", "0,2 0,22 8,2 0,22 8,22 8,2", 8},
        {"mid", "8,2 8,22 192,2 8,22 192,22 192,2", 184},
        {"bot", "192,2 192,22 200,2 192,22 200,22 200,2", 8},
    };
    ASSERT_EQ(std::size(quads), mRenderer.mTriangles.size());
    for (size_t q = 0; q < std::size(quads); ++q) {
        const std::vector<TTransformedLitVert>& v = mRenderer.mTriangles[q];
        ASSERT_EQ(6u, v.size()) << quads[q].piece;
        std::string corners;
        for (const TTransformedLitVert& vertex : v)
            corners += (corners.empty() ? "" : " ") + std::to_string(int(vertex.position.x)) + "," +
                       std::to_string(int(vertex.position.y));
        EXPECT_EQ(quads[q].corners, corners) << quads[q].piece;
        // The far corner's texture coordinates, within the allocation.
        const TPoint internal = TTexture::Get((std::string("w/") + quads[q].piece + ".png").c_str())->GetInternalSize();
        EXPECT_EQ(TVec2(20.0f / float(internal.x), quads[q].texelsAlong / float(internal.y)), v[4].uv)
            << quads[q].piece;
        EXPECT_EQ(TVec2(0, 0), v[0].uv) << quads[q].piece;
        EXPECT_EQ(0.1f, v[4].position.z);
        EXPECT_EQ(0.5f, v[4].rhw);
    }
}

} // namespace
} // namespace wintest

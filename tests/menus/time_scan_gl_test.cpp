// The scene selection drawn on the display: the current scan's locations,
// the other scans' dots in their colours, the map's clipping, and the title
// under a hovered location.

#include "gl_fixture.h"
#include "scan_fixture.h"

#include "core/render/renderer.h"
#include "src/menus/time_scan_locations.h"

using namespace torvik_interactive;

namespace {

class TimeScanGL : public scantest::ScanTest {};

// Scan 0 holds the locations; of scan 1, velkors' far dot is drawn on the
// map and the barn's dot beyond its left edge.
const char* const VISITS = R"({
  { { name = 'velkors', visit = 'imp', position = { x = 200, y = 150 } },
    { name = 'callistrax_home', visit = 'imp', position = { x = 500, y = 150 } } },
  { { name = 'velkors', visit = 'far', position = { x = 300, y = 420 } },
    { name = 'the_barn', visit = 'imp', position = { x = -100, y = 300 } } },
})";

void Draw(TimeScan& scan)
{
    kxtest::ClearScene(TColor(0, 0, 0, 1));
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->PushClippingRectangle(TURect(0, 0, 800, 600));
    scan.Draw();
    renderer->PopClippingRectangle();
}

TPoint At(TVec2 v)
{
    return TPoint(int(v.x + 0.5f), int(v.y + 0.5f));
}

// Whether some pixel of the rectangle is near white.
bool AnyWhite(const TRect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            TColor32 p = kxtest::ScenePixel(x, y);
            if (p.Red() > 200 && p.Green() > 200 && p.Blue() > 200)
                return true;
        }
    return false;
}

TEST_F(TimeScanGL, DrawsLocationsDotsAndTheHoveredTitle)
{
    RunScan([&] {
        SetProgress({{"velkors", {4}}}, 0);
        TimeScan* scan = Open(VISITS);
        Step(scan);
        Draw(*scan);

        const auto& dots = scan->get_dots();
        TPoint far_dot = At(dots[2]->get_position());
        TPoint barn_dot = At(dots[3]->get_position());
        ASSERT_LT(barn_dot.x, 79) << "the barn's dot lies left of the map";
        kxtest::ExpectScene(
            {
                {LocationPoint(*scan, 0).x, LocationPoint(*scan, 0).y, TColor32(scantest::THUMBNAIL_COLOUR)},
                {LocationPoint(*scan, 1).x, LocationPoint(*scan, 1).y, TColor32(scantest::THUMBNAIL_COLOUR)},
                {far_dot.x, far_dot.y, TColor32(COMPLETE_DOT_COLOR)},
                {barn_dot.x, barn_dot.y, TColor32(0, 0, 0, 255)},
            },
            3, true);

        // The title shows only under the hovered location, 49 px below its
        // centre.
        TPoint location = LocationPoint(*scan, 1);
        TRect below(location.x - 60, location.y + 49, location.x + 60, location.y + 80);
        EXPECT_FALSE(AnyWhite(below));
        scan->OnMouseMove(location);
        Step(scan);
        Draw(*scan);
        EXPECT_TRUE(AnyWhite(below)) << "no title under the hovered location";
        if (!AnyWhite(below))
            kxtest::SaveScene();
    });
}

} // namespace

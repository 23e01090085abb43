// Window system benchmark: a root screen holding 300 windows (30 panels, each
// with three children that hold two windows each), every window filling its
// area with a colour.
//
//   1. One DrawStack through the engine's renderer (OpenGL; under Xvfb, Mesa's
//      software renderer), frame bracket and presentation included; the best,
//      median and worst of 100 frames.
//   2. The same DrawStack on a renderer that draws nothing: the window
//      system's own CPU cost (traversal, viewport and clip pushes, the
//      per-frame flag clearing).
//   3. 1,000 hit tests (ChildWindowFromPoint from the root screen) at
//      scattered points, and 1,000 mouse moves routed by the window manager.
//
// Each figure is printed next to the 12 ms frame budget. Exit status 1 when
// the median frame through the renderer misses the budget.
//
//   window_bench            (make bench runs it under tools/with-display.sh)

#include "core/platform/entry.h"
#include "core/platform/event.h"
#include "core/platform/platform.h"
#include "core/window/screen.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"
#include "support/colour_block.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

const double kBudgetMs = 12.0;
const int kFrames = 100;
const int kProbes = 1000;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts its frames and takes mouse moves.
class Block : public kxtest::ColourBlock {
public:
    Block(const TRect& rect, const TColor& colour) : ColourBlock(colour, rect) {}
    void Draw() override
    {
        ++sDrawn;
        ColourBlock::Draw();
    }
    bool OnMouseMove(const TPoint&) override { return true; }

    static long sDrawn;
};

// 30 panels of 130 x 90 in a 6 x 5 grid; each holds three rows, each row two
// cells: 30 x (1 + 3 x 3) = 300 windows.
void BuildScreen(TScreen* screen)
{
    for (int i = 0; i < 30; ++i) {
        const int x = 5 + (i % 6) * 132, y = 5 + (i / 6) * 118;
        TWindow* panel = new Block(TRect(x, y, x + 130, y + 110), TColor(0.2f, 0.2f, 0.3f, 1));
        screen->AdoptChild(panel, true);
        for (int row = 0; row < 3; ++row) {
            TWindow* strip = new Block(TRect(5, 5 + row * 35, 125, 35 + row * 35), TColor(0.3f, 0.5f, 0.3f, 1));
            panel->AdoptChild(strip, true);
            for (int cell = 0; cell < 2; ++cell) {
                strip->AdoptChild(new Block(TRect(5 + cell * 58, 3, 57 + cell * 58, 27),
                                            TColor(0.9f, 0.4f + 0.2f * float(cell), 0.2f, 1)),
                                  true);
            }
        }
    }
}

long Block::sDrawn = 0;

int CountWindows(const TWindow* window)
{
    int count = 0;
    for (const TWindow* child : window->GetChildren())
        count += 1 + CountWindows(child);
    return count;
}

struct Figures {
    double best, median, worst;
};

Figures Summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

void Report(const char* what, const Figures& f)
{
    printf("%-44s best %7.3f ms  median %7.3f ms  worst %7.3f ms  (%5.1f%% of the 12 ms budget at the median)\n",
           what, f.best, f.median, f.worst, 100.0 * f.median / kBudgetMs);
}

void ReportOnce(const char* what, double ms)
{
    printf("%-44s %7.3f ms in all, %7.3f us each  (%5.1f%% of the 12 ms budget)\n", what, ms,
           1000.0 * ms / kProbes, 100.0 * ms / kBudgetMs);
}

// Frames drawn one after another; the wait for the frame pace is not timed.
Figures TimeFrames(TWindowManager* manager, const std::function<void()>& pace)
{
    std::vector<double> times;
    while (int(times.size()) < kFrames) {
        pace();
        manager->InvalidateScreen();
        Clock::time_point start = Clock::now();
        manager->DrawStack();
        times.push_back(MsSince(start));
    }
    return Summarise(times);
}

// Points spread over the screen by a fixed linear congruential sequence.
std::vector<TPoint> ProbePoints()
{
    std::vector<TPoint> points;
    unsigned seed = 12345;
    for (int i = 0; i < kProbes; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % 800);
        seed = seed * 1103515245u + 12345u;
        points.push_back(TPoint(x, int((seed >> 8) % 600)));
    }
    return points;
}

// The window system alone: a renderer that draws nothing and a clock that
// always lets the next frame through.
class NullRenderer : public TWindowRenderer {
public:
    bool BeginDraw(bool) override { return true; }
    void EndDraw(bool) override {}
    void PushViewport(const TRect& rect) override { mViewports.push_back(rect); }
    void PopViewport() override { mViewports.pop_back(); }
    void GetViewport(TRect* rect) override { *rect = mViewports.empty() ? TRect(0, 0, 800, 600) : mViewports.back(); }
    void PushClippingRectangle(const TURect& rect) override { mClips.push_back(rect); }
    void PopClippingRectangle() override
    {
        if (mClips.size() > 1)
            mClips.pop_back();
    }
    TURect GetClippingRectangle() override { return mClips.back(); }
    void FillRect(const TURect&, const TColor&) override {}
    void DrawText(TTextGraphic&, const TRect&, float, int, float) override {}
    void DrawSprite(const std::shared_ptr<TTexture>&, const TDrawSpec&) override {}
    void DrawTriangles(const std::shared_ptr<TTexture>&, TTransformedLitVert*, unsigned) override {}

private:
    std::vector<TRect> mViewports;
    std::vector<TURect> mClips{TURect(0, 0, 800, 600)};
};

class SteppingPlatform : public TWindowPlatform {
public:
    unsigned Timer() override { return mNow += 20; }
    bool IsForeground() override { return true; }
    bool IsFullscreen() override { return false; }
    bool GetDisplayReady() override { return true; }
    int GetCursorMode() override { return 0; }
    void Exit() override {}
    TTaskList* GetTaskList() override { return nullptr; }
    TStringTable* GetStringTable() override { return nullptr; }
    str StringFromClipboard() override { return str(); }
    void OpenBrowser(const char*) override {}

private:
    unsigned mNow = 0;
};

bool gMissed = false;

void Run(TPlatform* platform, const char*)
{
    platform->SetDisplay(800, 600, false);
    TWindowManager* manager = platform->GetWindowManager();
    TScreen* screen = manager->GetScreen();
    if (!screen) {
        fprintf(stderr, "no root screen: the display could not be set\n");
        gMissed = true;
        return;
    }
    const auto pace = [] { std::this_thread::sleep_for(std::chrono::milliseconds(13)); };
    TimeFrames(manager, pace);  // warm-up
    Report("DrawStack of the empty root screen:", TimeFrames(manager, pace));
    BuildScreen(screen);
    printf("root screen with %d windows, 800 x 600\n", CountWindows(screen));
    Figures renderer = TimeFrames(manager, pace);
    Report("DrawStack through the renderer:", renderer);
    gMissed = renderer.median > kBudgetMs;

    const std::vector<TPoint> points = ProbePoints();
    Clock::time_point start = Clock::now();
    size_t hits = 0;
    for (const TPoint& point : points)
        hits += screen->ChildWindowFromPoint(point, -1) != screen;
    ReportOnce("1,000 hit tests (ChildWindowFromPoint):", MsSince(start));
    start = Clock::now();
    for (const TPoint& point : points) {
        TEvent move;
        move.type = TEvent::kEventMouseMove;
        move.point = point;
        manager->HandleEvent(&move);
    }
    ReportOnce("1,000 mouse moves routed:", MsSince(start));
    printf("(%zu of the points lie on a window)\n", hits);

    // The same tree on a second manager with a null renderer: the window
    // system's own share of a frame.
    NullRenderer nullRenderer;
    SteppingPlatform stepping;
    {
        TWindowManager alone(&stepping, &nullRenderer);
        TScreen* bare = new TScreen();
        alone.SetScreen(bare);
        BuildScreen(bare);
        Block::sDrawn = 0;
        Report("DrawStack, window system alone:", TimeFrames(&alone, [] {}));
        printf("(%ld windows drawn per frame)\n", Block::sDrawn / kFrames);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QuorvantExec(argc, argv, Run, false);
    printf("%s\n", gMissed ? "goal missed: the median frame is over the 12 ms budget" : "goal met");
    return gMissed ? 1 : 0;
}

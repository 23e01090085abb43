// The text drawing benchmark: a screen of 40 labels, about 2,800 glyphs of
// marked-up text, drawn frame after frame on an 800x600 display (under a
// private Xvfb with Mesa's software renderer when run through
// tools/with-display.sh, as `make bench-text` does).
//
//   text_labels [FRAMES [SIZE]]
//
// Prints the time per frame, the median of FRAMES frames (default 200)
// after a warm-up, for the label screen and for an empty screen, and their
// difference: what the text costs. Each frame is a whole frame, presented
// (the buffer swap waits for the drawing to be done). Wall time depends on
// how many cores the software renderer's threads get; the CPU time of the
// whole process (all its threads) is what a machine with fewer cores pays.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/text_graphic.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

const int kLabels = 40;
int gFrames = 200;
int gSize = 14;

// Forty labels of two lines, some with a bold word, a coloured word or a
// link, in two columns of twenty rows.
std::vector<TTextGraphic*> MakeLabels()
{
    static const char* const kWords[] = {"lantern", "brass key", "the old map", "teacup", "Rusty gear",
                                         "pocket watch", "feather", "Candle", "silver spoon", "Magnifier"};
    std::vector<TTextGraphic*> labels;
    for (int i = 0; i < kLabels; ++i) {
        std::string text = "Find the <b>" + std::string(kWords[i % 10]) + "</b> near the <font color='a03010'>" +
                           kWords[(i + 3) % 10] + "</font>\nand <a id='x'>" + kWords[(i + 7) % 10] +
                           "</a> (clue " + std::to_string(i + 1) + " of all 40)";
        labels.push_back(TTextGraphic::Create(text.c_str(), 390, 2 * gSize, 0, nullptr, gSize,
                                              TColor(0.1f, 0.1f, 0.2f, 1)));
    }
    return labels;
}

int CountGlyphs(const std::vector<TTextGraphic*>& labels)
{
    int glyphs = 0;
    for (TTextGraphic* label : labels) {
        for (const auto& line : label->GetLines()) {
            for (const TTextRun& run : line->runs)
                glyphs += std::max(run.lastIndex - run.firstIndex + 1, 0);
        }
    }
    return glyphs;
}

double CpuMilliseconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct TFrameTime {
    double wall, cpu;   // milliseconds
};

// The median times of a frame.
TFrameTime TimeFrames(const std::vector<TTextGraphic*>& labels)
{
    TRenderer* renderer = TRenderer::GetInstance();
    std::vector<double> walls, cpus;
    for (int frame = -20; frame < gFrames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = CpuMilliseconds();
        if (!renderer->BeginDraw(false))
            return {-1, -1};
        renderer->FillRect(TURect(0, 0, 800, 600), TColor(0.95f, 0.92f, 0.85f, 1), std::shared_ptr<TTexture>());
        renderer->Begin2d();
        for (size_t i = 0; i < labels.size(); ++i) {
            int x = 5 + int(i % 2) * 400, y = 5 + int(i / 2) * 30;
            labels[i]->Draw(TRect(x, y, x + 390, y + 2 * gSize), 1, 0, 1);
        }
        renderer->End2d();
        renderer->EndDraw(true);
        double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (frame >= 0) {
            walls.push_back(wall);
            cpus.push_back(CpuMilliseconds() - cpuStart);
        }
    }
    return {Median(walls), Median(cpus)};
}

void Main(TPlatform* platform, const char*)
{
    platform->SetDisplay(800, 600, false);
    std::vector<TTextGraphic*> labels = MakeLabels();
    TFrameTime text = TimeFrames(labels);
    TFrameTime empty = TimeFrames({});
    printf("%d labels, %d glyphs of %d pixels, %d frames; per frame:\n", kLabels, CountGlyphs(labels), gSize,
           gFrames);
    printf("              wall ms   CPU ms\n");
    printf("label screen %8.2f %8.2f\n", text.wall, text.cpu);
    printf("empty screen %8.2f %8.2f\n", empty.wall, empty.cpu);
    printf("text drawing %8.2f %8.2f\n", text.wall - empty.wall, text.cpu - empty.cpu);
    for (TTextGraphic* label : labels)
        TTextGraphic::Destroy(label);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        gFrames = std::max(atoi(argv[1]), 1);
    if (argc > 2)
        gSize = std::max(atoi(argv[2]), 1);
    char name[] = "text_labels";
    char* args[] = {name};
    QuorvantExec(1, args, Main, false);
    return 0;
}

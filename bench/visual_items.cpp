// What the visual items cost a screen per mouse move and per frame:
//
// - get_item over a screen of 300 items, at 2,000 random points and at a
//   point over 300 stacked images whose texels there are clear (every item
//   passes the box and reads a texel); goal under 0.2 ms per call;
// - 1,000 is_on_image calls on an 800 x 600 image (each reads a texel);
//   goal under 1 ms for all; beside it, the same texel reads made through
//   TTexture::Lock and Unlock, the way hit tests read texels before the
//   textures kept their pixels in memory;
// - update_time over 500 items in 200 animated sets (a flip-book and five
//   keyed animations each), the clock stepping 10 ms per update; goal under
//   0.5 ms per update.
//
//   tools/with-display.sh build/bin/visual_items [RUNS]
//
// The textures are real OpenGL textures of the fixture room's art, so the
// program needs a display (the wrapper starts a private Xvfb when there is
// none). Each figure is the fastest of RUNS runs (default 5). The exit
// status is 1 when a goal is missed.

#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/base/random.h"
#include "core/render/texture.h"
#include "core/script/lua_object_wrapper.h"
#include "core/script/script.h"
#include "core/task/clock.h"
#include "core/task/timer.h"
#include "src/core/image.h"
#include "src/core/visual_item_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace torvik_interactive;

namespace {

using Clock = std::chrono::steady_clock;

int gRuns = 5;
int gStatus = 0;
unsigned gNow = 0;

unsigned Now()
{
    return gNow;
}

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The fastest of the runs of body, in milliseconds.
template <class F>
double Fastest(F&& body)
{
    double best = 1e30;
    for (int run = 0; run < gRuns; ++run) {
        Clock::time_point start = Clock::now();
        body();
        best = std::min(best, Milliseconds(start));
    }
    return best;
}

void Report(const char* what, double ms, double goal)
{
    bool met = ms < goal;
    printf("%-58s %9.4f ms  (goal under %g ms)%s\n", what, ms, goal, met ? "" : "  MISSED");
    if (!met)
        gStatus = 1;
}

std::unique_ptr<TLuaTable> Table(TScript& script, const std::string& expression)
{
    script.DoLuaString(("return " + expression).c_str());
    return std::make_unique<TLuaTable>(script.GetState());
}

const char* const ART[] = {"clock.png", "cup.png", "vase.png", "key.png", "book.png", "apple.png",
                           "star.png", "fish.png", "lamp.png", "gadget_part.png", "telephone.png"};

// 300 items of the sample art scattered over the screen, then 300 clocks
// stacked at (0, 0) in their own manager.
std::string ScreenItems(TRandom& random)
{
    std::string items = "{";
    for (int i = 0; i < 300; ++i) {
        char entry[200];
        snprintf(entry, sizeof entry, "{name = 'item%d', image = {image = '%s', x = %u, y = %u}},", i,
                 ART[i % (sizeof ART / sizeof ART[0])], random.Rand32() % 760, random.Rand32() % 560);
        items += entry;
    }
    return items + "}";
}

std::string StackedItems()
{
    std::string items = "{";
    for (int i = 0; i < 300; ++i)
        items += "{name = 'clock" + std::to_string(i) + "', image = {image = 'clock.png'}},";
    return items + "}";
}

void BenchGetItem(TScript& script)
{
    TRandom random;
    random.Seed(26);
    auto items = Table(script, ScreenItems(random));
    VisualItemManager screen;
    screen.add_items(*items, "fixture/");
    std::vector<TPoint> points;
    for (int i = 0; i < 2000; ++i)
        points.push_back(TPoint(int(random.Rand32() % 800), int(random.Rand32() % 600)));
    int hits = 0;
    double all = Fastest([&] {
        for (const TPoint& p : points)
            hits += screen.get_item(p) != nullptr;
    });
    Report("get_item, 300 items, random points (per call)", all / double(points.size()), 0.2);

    auto stacked_items = Table(script, StackedItems());
    VisualItemManager stacked;
    stacked.add_items(*stacked_items, "fixture/");
    double corner = Fastest([&] {
        for (int i = 0; i < 100; ++i)
            hits += stacked.get_item(TPoint(2, 2)) != nullptr;
    });
    Report("get_item, 300 stacked items, all clear there (per call)", corner / 100, 0.2);
    if (hits < 0)
        puts("");
}

void BenchIsOnImage(TScript& script)
{
    // The backdrop: 800 x 600 in a 1024 x 1024 texture, as scene pictures are.
    auto description = Table(script, "{image = 'bg.png'}");
    Image image(*description, "fixture/");
    int hits = 0;
    double ms = Fastest([&] {
        for (int i = 0; i < 1000; ++i)
            hits += image.is_on_image(TPoint(i * 7 % 800, i * 13 % 600), 0);
    });
    Report("1,000 is_on_image calls on an 800 x 600 image", ms, 1.0);

    // The same reads through a lock: the GPU's copy is fetched on each one
    // and the texture uploaded again when it is unlocked. Twenty of them
    // are timed and counted as a thousand.
    std::shared_ptr<TTexture> texture = image.get_texture();
    int runs = gRuns;
    gRuns = 1;
    double locked = Fastest([&] {
        for (int i = 0; i < 20; ++i) {
            TColor32* pixels = nullptr;
            unsigned pitch = 0;
            if (texture->Lock(&pixels, &pitch)) {
                hits += pixels[size_t(i * 13 % 600) * pitch + size_t(i * 7 % 800)].Alpha() >= 32;
                texture->Unlock();
            }
        }
    });
    gRuns = runs;
    printf("%-58s %9.4f ms  (for comparison)\n", "the same reads through Lock and Unlock", locked * 50);
    if (hits < 0)
        puts("");
}

// 200 sets of two slots with a flip-book and five keyed animations, and
// 100 items without animations.
std::string AnimatedScreen(bool animations)
{
    std::string text = "{";
    if (!animations) {
        for (int i = 0; i < 200; ++i)
            for (int slot = 0; slot < 2; ++slot)
                text += "{name = 'set" + std::to_string(i) + "', index = " + std::to_string(slot) +
                        ", image = {image = '" + ART[i % 11] + "', x = " + std::to_string(i * 3 % 760) +
                        ", y = " + std::to_string(i * 7 % 560) + "}},";
        for (int i = 0; i < 100; ++i)
            text += std::string("{image = {image = '") + ART[i % 11] + "', x = " + std::to_string(i * 7) + "}},";
        return text + "}";
    }
    const char* const kinds[] = {
        "type = 'position', animation_duration = 2000, {time = 0, x = 0, y = 0}, {time = 1000, x = 30, y = -10}, "
        "{time = 2000, x = 0, y = 0}",
        "type = 'transparency', animation_duration = 1500, {time = 0, x = 1}, {time = 750, x = 0.3}, {time = 1500, x = 1}",
        "type = 'tint', animation_duration = 1200, {time = 0, x = 1, y = 1, z = 1}, {time = 1200, x = 1, y = 0.5, z = 0.5}",
        "type = 'scale', animation_duration = 1800, time_between_animations = 200, {time = 0, x = 1, y = 1}, "
        "{time = 1800, x = 1.3, y = 1.3}",
        "type = 'texture', animation_duration = 900, {time = 0, x = 0, y = 0}, {time = 900, x = 0, y = 0}",
    };
    for (int i = 0; i < 200; ++i) {
        std::string name = "name = 'set" + std::to_string(i) + "', ";
        text += "{" + name + "type = 'animation', animation_duration = " + std::to_string(700 + i) + "},";
        for (const char* kind : kinds)
            text += "{" + name + kind + "},";
    }
    return text + "}";
}

void BenchUpdateTime(TScript& script)
{
    auto items = Table(script, AnimatedScreen(false));
    auto animations = Table(script, AnimatedScreen(true));
    KxSetTimerSource(&Now);
    gNow = 0;
    TClock clock;
    clock.Start();
    VisualItemManager screen;
    screen.add_items(*items, "fixture/");
    screen.initialize_animations(*animations, clock, 0, nullptr);
    const int updates = 1000;
    int changed = 0;
    double ms = Fastest([&] {
        for (int i = 0; i < updates; ++i) {
            gNow += 10;
            changed += screen.update_time();
        }
    });
    KxSetTimerSource(nullptr);
    char what[100];
    snprintf(what, sizeof what, "update_time, %zu items in 200 animated sets (per update)", screen.get_items().size());
    Report(what, ms / updates, 0.5);
    if (changed < 0)
        puts("");
}

void Main(TPlatform* platform, const char*)
{
    platform->SetDisplay(800, 600, false);
    TScript script(nullptr);
    BenchGetItem(script);
    BenchIsOnImage(script);
    BenchUpdateTime(script);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        gRuns = std::max(1, atoi(argv[1]));
    char name[] = "visual_items";
    char* args[] = {name};
    QuorvantExec(1, args, Main, false);
    return gStatus;
}

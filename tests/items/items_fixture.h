#pragma once
// Shared pieces of the item tests: the engine running over texture surfaces
// in plain memory, a handful of small images whose alpha tells the hit
// tests what to expect, and Lua tables to describe items with.

#include "gamecore/game_fixture.h"
#include "gamecore/game_platform.h"

#include "cpu_surface.h"
#include "image_fixtures.h"

#include "core/base/color.h"
#include "core/base/vec.h"
#include "core/file/file.h"
#include "core/task/clock.h"

#include <png.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable points and vectors in test failures.
inline void PrintTo(const TVec2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}

inline void PrintTo(const TPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace itemtest {

// An RGBA image of w x h whose pixel (x, y) is rgba(x, y), a TColor32.
template <class F>
TBytes RgbaPng(int w, int h, F rgba)
{
    TPngFixture f;
    f.width = w;
    f.height = h;
    f.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            TColor32 c = rgba(x, y);
            f.samples.insert(f.samples.end(), {c.Red(), c.Green(), c.Blue(), c.Alpha()});
        }
    return WritePng(f);
}

// The same in one colour, with the alpha at (x, y) given by alpha(x, y).
template <class F>
TBytes AlphaPng(int w, int h, F alpha)
{
    return RgbaPng(w, h, [&](int x, int y) { return TColor32(200, 60, 30, uint8_t(alpha(x, y))); });
}

// The images under "items/":
//   sq.png     16 x 8, opaque
//   hole.png   10 x 6: columns 0-4 opaque, column 5 alpha 40, 6-9 clear
//   rgb.png    8 x 8 without alpha
//   mask.png   10 x 6 grey: the alpha image that makes hole.png all clear
//   big.png    200 x 100, small.png 50 x 50, opaque
// and the particle script "items/counter.lua", which sums its seconds in
// the global "elapsed".
class ItemFiles {
public:
    ItemFiles()
    {
        Add("items/sq.png", AlphaPng(16, 8, [](int, int) { return 255; }));
        Add("items/hole.png", AlphaPng(10, 6, [](int x, int) { return x < 5 ? 255 : x == 5 ? 40 : 0; }));
        TPngFixture rgb;
        rgb.width = rgb.height = 8;
        rgb.colourType = PNG_COLOR_TYPE_RGB;
        rgb.samples.assign(8 * 8 * 3, 90);
        Add("items/rgb.png", WritePng(rgb));
        TPngFixture mask;
        mask.width = 10;
        mask.height = 6;
        mask.colourType = PNG_COLOR_TYPE_GRAY;
        mask.samples.assign(10 * 6, 0);
        Add("items/mask.png", WritePng(mask));
        Add("items/big.png", AlphaPng(200, 100, [](int, int) { return 255; }));
        Add("items/small.png", AlphaPng(50, 50, [](int, int) { return 255; }));
        TFile::AddMemoryFile("items/counter.lua", &mCounter[0], unsigned(mCounter.size()));
    }

private:
    void Add(const std::string& name, TBytes bytes) { mImages.push_back(std::make_unique<TMemoryImage>(name, bytes)); }

    std::vector<std::unique_ptr<TMemoryImage>> mImages;
    std::string mCounter = "SetNumParticles(1)\nelapsed = 0\nfunction Update(dt) elapsed = elapsed + dt end\n";
};

// Each test body runs inside the engine with the item files, memory
// surfaces, a Lua state for tables and time stepped by hand (mTime, which
// the platform's own timer gives way to only once it runs).
class ItemTest : public gametest::GamePlatform {
protected:
    void RunItems(std::function<void(gametest::LuaTables& lua)> body)
    {
        TCpuSurfaces surfaces;
        Run([&](TPlatform*) {
            ItemFiles files;
            gametest::LuaTables lua;
            gametest::ManualTime time;
            mTime = &time;
            body(lua);
            mTime = nullptr;
        });
    }

    gametest::ManualTime* mTime = nullptr;
};

} // namespace itemtest

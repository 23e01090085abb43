#include "screen_match.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace e2e {

namespace {

// Colours this close in every channel count as the same.
constexpr int TOLERANCE = 20;
// The opaque pixels compared at most: enough to tell pictures apart,
// few enough to search a whole screen.
constexpr size_t SAMPLES = 400;
constexpr size_t QUICK_SAMPLES = 20;
// Fewer pixels inside flat areas than this, and a picture is compared at
// all its opaque pixels.
constexpr size_t MIN_FLAT_SAMPLES = 100;

bool alike(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int d = int((a >> shift) & 0xff) - int((b >> shift) & 0xff);
        if (abs(d) > TOLERANCE)
            return false;
    }
    return true;
}

struct Sample {
    unsigned x, y;
    uint32_t colour;
};

// Whether the pixel and its eight neighbours are opaque and alike.
bool inside_flat_area(const kxtest::Picture& picture, unsigned x, unsigned y)
{
    const uint32_t colour = picture.at(x, y);
    for (unsigned ny = y - 1; ny != y + 2; ++ny)
        for (unsigned nx = x - 1; nx != x + 2; ++nx)
            if (picture.alpha(nx, ny) != 255 || !alike(picture.at(nx, ny), colour))
                return false;
    return true;
}

// An even spread of the picture's fully opaque pixels. A picture drawn
// scaled (the game's full screen on a larger screen) keeps the colours of
// its flat areas, while its edges and fine lines blend with what lies
// beside them: the samples come from inside flat areas when the picture
// has enough of them.
std::vector<Sample> samples(const kxtest::Picture& picture)
{
    std::vector<Sample> opaque, flat;
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            if (picture.alpha(x, y) == 255) {
                opaque.push_back({x, y, picture.at(x, y)});
                if (inside_flat_area(picture, x, y))
                    flat.push_back(opaque.back());
            }
    if (flat.size() >= MIN_FLAT_SAMPLES)
        opaque.swap(flat);
    if (opaque.size() <= SAMPLES)
        return opaque;
    std::vector<Sample> spread;
    for (size_t i = 0; i < SAMPLES; ++i)
        spread.push_back(opaque[i * opaque.size() / SAMPLES]);
    return spread;
}

// Whether the share of the samples, taken every `step`, that match at
// the point reaches SHOWN; stops as soon as too many have failed.
bool matches(const kxtest::Picture& screen, const std::vector<Sample>& taken, Point at, size_t step)
{
    size_t count = (taken.size() + step - 1) / step;
    size_t allowed = count - size_t(double(count) * SHOWN + 0.5), failed = 0;
    for (size_t i = 0; i < taken.size(); i += step) {
        const Sample& s = taken[i];
        if (!alike(screen.at(unsigned(at.x) + s.x, unsigned(at.y) + s.y), s.colour) && ++failed > allowed)
            return false;
    }
    return true;
}

} // namespace

double shown_share(const kxtest::Picture& screen, const kxtest::Picture& picture, Point at)
{
    std::vector<Sample> taken = samples(picture);
    if (taken.empty())
        return 0;
    size_t shown = 0;
    for (const Sample& s : taken)
        shown += alike(screen.at(unsigned(at.x) + s.x, unsigned(at.y) + s.y), s.colour);
    return double(shown) / double(taken.size());
}

std::optional<Point> find_picture(const kxtest::Picture& screen, const kxtest::Picture& picture, Area area)
{
    std::vector<Sample> taken = samples(picture);
    if (taken.empty() || picture.width > screen.width || picture.height > screen.height)
        return std::nullopt;
    // A few spread samples turn most places down at once; the places they
    // pass are checked with all of them.
    size_t quick = std::max<size_t>(1, taken.size() / QUICK_SAMPLES);
    unsigned right = std::min<unsigned>(screen.width, unsigned(std::max(0, area.right)));
    unsigned bottom = std::min<unsigned>(screen.height, unsigned(std::max(0, area.bottom)));
    for (unsigned y = unsigned(std::max(0, area.top)); y + picture.height <= bottom; ++y)
        for (unsigned x = unsigned(std::max(0, area.left)); x + picture.width <= right; ++x) {
            Point at{int(x), int(y)};
            if (matches(screen, taken, at, quick) && matches(screen, taken, at, 1))
                return at;
        }
    return std::nullopt;
}

uint32_t main_colour(const kxtest::Picture& picture)
{
    std::map<uint32_t, size_t> counts;
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            if (picture.alpha(x, y) == 255)
                ++counts[picture.at(x, y)];
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

size_t count_colour(const kxtest::Picture& screen, uint32_t colour, Point around, int reach)
{
    size_t count = 0;
    for (int y = std::max(0, around.y - reach); y <= around.y + reach; ++y)
        for (int x = std::max(0, around.x - reach); x <= around.x + reach; ++x)
            count += alike(screen.at(unsigned(x), unsigned(y)), colour);
    return count;
}

Point hit_point(const kxtest::Picture& picture)
{
    long cx = picture.width / 2, cy = picture.height / 2, best = -1;
    Point hit{int(cx), int(cy)};
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x) {
            long d = (long(x) - cx) * (long(x) - cx) + (long(y) - cy) * (long(y) - cy);
            if (picture.alpha(x, y) == 255 && (best < 0 || d < best)) {
                best = d;
                hit = {int(x), int(y)};
            }
        }
    return hit;
}

} // namespace e2e

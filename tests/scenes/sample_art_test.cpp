// The sample art against what the game draws over it and around it: white
// pick-up captions need a dark enough ground, on every scene in imp visits
// and on the overlay of far visits; loose puzzle pieces must stay on the
// screen wherever the scatter may put them.

#include "support/picture.h"

#include "e2e/descriptions.h"
#include "src/menus/scene_puzzle_minigame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

using torvik_interactive::ScenePuzzleMinigame;

namespace {

const std::string ASSETS = KX_DATA_DIR "/assets/";

double linear(unsigned channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The relative luminance of 0xRRGGBB seen over white through its alpha.
double luminance_over_white(uint32_t rgb, unsigned alpha)
{
    double a = alpha / 255.0, sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int k = 0; k < 3; ++k) {
        double colour = linear((rgb >> (16 - 8 * k)) & 255);
        sum += weights[k] * (a * colour + (1 - a));
    }
    return sum;
}

// White text needs a contrast of 4:1 against its ground.
double contrast_with_white(double luminance)
{
    return 1.05 / (luminance + 0.05);
}
const double READABLE = 4.0;

// The lowest contrast of white against the picture's pixels in the
// rectangle, each seen over white.
double lowest_contrast(const kxtest::Picture& picture, int left, int top, int right, int bottom)
{
    double lowest = 21;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            lowest = std::min(lowest, contrast_with_white(luminance_over_white(
                                          picture.at(unsigned(x), unsigned(y)), picture.alpha(unsigned(x), unsigned(y)))));
    return lowest;
}

TEST(SampleArt, ImpVisitCaptionsReadOnEveryScene)
{
    // An imp visit draws the caption straight on the scene: one line of
    // size 20 at 0.8 in a 200-px box from 83 px under the screen's centre,
    // centred 4 px right of it.
    const int left = 404 - 80, right = 404 + 80, top = 300 + 83, bottom = top + 20;
    e2e::Descriptions descriptions(KX_DATA_DIR);
    std::vector<e2e::ListedScene> scenes = descriptions.scene_list();
    ASSERT_TRUE(descriptions.ok()) << descriptions.error();
    ASSERT_EQ(21u, scenes.size());
    for (const e2e::ListedScene& scene : scenes) {
        e2e::Placed background = descriptions.scene_background(scene.name);
        kxtest::Picture picture = kxtest::read_picture(ASSETS + background.image);
        ASSERT_FALSE(picture.empty()) << background.image;
        ASSERT_EQ(0, background.x + background.y) << background.image;
        EXPECT_LE(READABLE, lowest_contrast(picture, left, top, right, bottom)) << scene.name;
    }
}

TEST(SampleArt, FarVisitCaptionsReadOnTheOverlay)
{
    // A far visit draws the caption under the object, the two within 50 px
    // of the overlay's centre up and down; the caption is an object's name
    // from the HUD (under 55 px at size 11), under 120 px wide at size 20
    // drawn at 0.8. The overlay lies over whatever the scene is, white at
    // worst.
    kxtest::Picture overlay = kxtest::read_picture(ASSETS + "images/pickup_overlay_background.png");
    ASSERT_EQ(200u, overlay.width);
    ASSERT_EQ(200u, overlay.height);
    EXPECT_LE(READABLE, lowest_contrast(overlay, 100 - 60, 100 - 50, 100 + 60, 100 + 50));
}

// The farthest any opaque pixel reaches from the picture's centre along
// either axis: a quarter turn swaps the axes.
double reach(const kxtest::Picture& picture)
{
    double farthest = 0, cx = picture.width / 2.0, cy = picture.height / 2.0;
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            if (picture.alpha(x, y))
                farthest = std::max({farthest, cx - x, x + 1 - cx, cy - y, y + 1 - cy});
    return farthest;
}

TEST(SampleArt, LoosePuzzlePiecesStayOnTheScreen)
{
    // The centres the scatter can give: the track's extremes, moved by the
    // smallest and the largest draw.
    const std::vector<TVec2>& track = ScenePuzzleMinigame::TRACK_POINTS;
    float left = track[0].x, right = left, top = track[0].y, bottom = top;
    for (const TVec2& point : track) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    const float low = float(ScenePuzzleMinigame::offset_from_draw(0.0f));
    const float high = float(ScenePuzzleMinigame::offset_from_draw(1.0f));
    left += low;
    top += low;
    right += high;
    bottom += high;

    e2e::Descriptions descriptions(KX_DATA_DIR);
    std::vector<e2e::ListedScene> scenes = descriptions.scene_list();
    ASSERT_TRUE(descriptions.ok()) << descriptions.error();
    unsigned puzzles = 0;
    for (const e2e::ListedScene& scene : scenes) {
        if (!scene.must_be_prepared)
            continue;
        ++puzzles;
        const std::string folder = ASSETS + "minigames/scene_puzzle/" + scene.name + "/";
        unsigned pieces = 0;
        for (;; ++pieces) {
            const std::string file = folder + "piece" + std::to_string(pieces) + ".png";
            if (!std::filesystem::exists(file))
                break;
            kxtest::Picture piece = kxtest::read_picture(file);
            ASSERT_FALSE(piece.empty()) << file;
            const double r = reach(piece);
            EXPECT_TRUE(left - r >= 0 && top - r >= 0 && right + r <= 800 && bottom + r <= 600)
                << file << " reaches " << r << " px from its centre, which lies within (" << left << ", " << top
                << ")-(" << right << ", " << bottom << ")";
        }
        EXPECT_GE(pieces, 2u) << scene.name;
        EXPECT_LE(pieces, ScenePuzzleMinigame::MAX_PIECES) << scene.name;
    }
    EXPECT_EQ(8u, puzzles);
}

} // namespace

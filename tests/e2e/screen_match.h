#pragma once
// Finding the game's pictures on a screenshot. A picture counts as shown
// where most of its opaque pixels (those inside its flat areas, where it has
// enough of them) are on the screen in about their colours: other things
// may lie over parts of it (a label, the pointer, a tutorial arrow), the
// renderer may round a colour, and a picture scaled to a larger screen
// blends its edges.

#include "support/picture.h"

#include <optional>

namespace e2e {

struct Point {
    int x = 0, y = 0;
};

// Shown at least this much, a picture is there.
constexpr double SHOWN = 0.8;

// The share (0 to 1) of the picture's opaque pixels that the screen shows
// with its top-left corner at the point; 0 for a picture without any.
double shown_share(const kxtest::Picture& screen, const kxtest::Picture& picture, Point at);
// Where the picture's top-left corner is searched: the whole screen unless
// narrowed.
struct Area {
    int left = 0, top = 0, right = 1 << 16, bottom = 1 << 16;
};

// The top-left corner of the first place where the screen shows the
// picture whole within the area, searched row by row.
std::optional<Point> find_picture(const kxtest::Picture& screen, const kxtest::Picture& picture, Area area = {});
// The colour most of the picture's opaque pixels have: what stays of a
// small picture drawn scaled.
uint32_t main_colour(const kxtest::Picture& picture);
// How many pixels of about that colour the screen has within `reach` of
// the point, across and down.
size_t count_colour(const kxtest::Picture& screen, uint32_t colour, Point around, int reach);
// The opaque pixel nearest the picture's middle, where a click hits it.
Point hit_point(const kxtest::Picture& picture);

} // namespace e2e

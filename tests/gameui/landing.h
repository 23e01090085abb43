#pragma once
// Where a box asked for on the 800 x 600 screen ends up, along one axis:
// where asked, or moved against the screen's near or far edge.

enum class Lands { AsAsked, NearEdge, FarEdge };

inline int landing(Lands lands, int asked, int extent, int screen_extent)
{
    switch (lands) {
    case Lands::NearEdge:
        return 0;
    case Lands::FarEdge:
        return screen_extent - extent;
    default:
        return asked;
    }
}

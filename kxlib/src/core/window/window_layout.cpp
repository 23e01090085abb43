// TWindow: creation from a description and the position and size encoding
// that descriptions (and the script's SetPosition) use.
//
// One axis at a time, with P the parent's extent: a position up to 40000 is
// absolute (negative: from the far edge, unless "align" was given), 40001 ..
// 106666 is centred and shifted by its distance from kCenter, and above that
// it is measured back from the far edge (kMax). A size up to 80000 is
// absolute, above that it is relative to P (kMax - m stands for P - m), and a
// negative size puts the window before its position. The arithmetic runs in
// 64 bits: script values can be anything.

#include "core/window/window.h"

#include "core/window/window_style.h"

#include <algorithm>
#include <cmath>

namespace {

using Wide = long long;

const Wide kAbsoluteTo = 40000;    // positions up to here are absolute
const Wide kCentredFrom = 40001;   // 40001 .. 106666 are centred
const Wide kCentredTo = 106666;
const Wide kAbsoluteSizeTo = 80000;

int Clamp(Wide value)
{
    return int(std::min<Wide>(std::max<Wide>(value, -TWindow::kLayoutLimit), TWindow::kLayoutLimit));
}

// A window extent as a layout value.
int Extent(unsigned extent)
{
    return int(std::min<unsigned>(extent, unsigned(TWindow::kLayoutLimit)));
}

// A style number as a layout value: truncated toward zero, NaN as 0.
int LayoutNumber(double value)
{
    if (std::isnan(value))
        return 0;
    return Clamp(Wide(std::max(std::min(value, 1e18), -1e18)));
}

struct Axis {
    Wide position;
    Wide size;
};

// A window spread across the parent, d from the edge its sign names.
Axis Spread(Wide parent, Wide d, Wide s)
{
    const Wide span = parent - (TWindow::kMax - s);
    if (d < 0)
        return {0, span + 2 * d};
    return {2 * d, span - 2 * d};
}

Axis Decode(Wide parent, Wide position, Wide size, bool alignGiven)
{
    const Wide q = position >= 0 || alignGiven ? position : parent + position;
    const bool farEdge = position > kCentredTo;
    const bool centred = position >= kCentredFrom && !farEdge;
    const Wide fromFar = parent - (TWindow::kMax - position);
    const Wide fromCentre = position - TWindow::kCenter;
    if (size >= 0 && size <= kAbsoluteSizeTo) {
        if (farEdge)
            return {fromFar, size};
        if (centred)
            return {parent / 2 - size / 2 + fromCentre, size};
        return {q, size};
    }
    if (size > kAbsoluteSizeTo) {
        if (farEdge)
            return Spread(parent, parent + position - TWindow::kMax, size);
        if (centred)
            return Spread(parent, fromCentre, size);
        return {q, parent - q - (TWindow::kMax - size)};
    }
    const Wide s = -size;
    if (size >= -kAbsoluteSizeTo) {
        if (farEdge)
            return {fromFar - s, s};
        if (centred)
            return {parent / 2 - s / 2 + fromCentre - s, s};
        return {q - s, s};
    }
    if (farEdge)
        return Spread(parent, parent + position - TWindow::kMax, s);
    if (centred)
        return Spread(parent, fromCentre, s);
    return {TWindow::kMax - q, q};
}

// Relative values need the parent's extent, and a relative position needs
// the window's own size.
bool NeedsParentExtent(int position, int size)
{
    return size < 0 || position < 0 || size > kAbsoluteSizeTo || position > kAbsoluteTo;
}

bool NeedsOwnSize(int position, int size)
{
    return (position < 0 || position > kAbsoluteTo) && size == 0;
}

} // namespace

void TWindow::FixSize(int* position, int* size, const int* parentExtent, bool centre, bool far, bool alignGiven)
{
    Wide pos = *position;
    const Wide s = *size;
    if (pos < kAbsoluteTo || pos > kCentredTo) {
        // The size as read, sign and all; a window without size has nothing
        // to align.
        if (centre) {
            if (s == 0)
                return;
            pos -= s / 2;
        } else if (far) {
            if (s == 0)
                return;
            pos -= s;
        }
    }
    if (!parentExtent) {
        *position = Clamp(pos);
        return;
    }
    Axis axis = Decode(*parentExtent, pos, s, alignGiven);
    *position = Clamp(axis.position);
    *size = Clamp(axis.size);
}

void TWindow::SizeAndPositionFromStyle(TWindowStyle& style)
{
    int x = LayoutNumber(style.GetNumber("x", 0));
    int y = LayoutNumber(style.GetNumber("y", 0));
    int w = LayoutNumber(style.GetNumber("w", GetWindowWidth()));
    int h = LayoutNumber(style.GetNumber("h", GetWindowHeight()));
    const int parentWidth = mParent ? Extent(mParent->GetWindowWidth()) : 0;
    const int parentHeight = mParent ? Extent(mParent->GetWindowHeight()) : 0;
    if (mParent && ((NeedsParentExtent(x, w) && parentWidth == 0) || (NeedsParentExtent(y, h) && parentHeight == 0)))
        return;
    if (NeedsOwnSize(x, w) || NeedsOwnSize(y, h))
        return;
    const int align = LayoutNumber(style.GetNumber("align", -1));
    const bool alignGiven = align != -1;
    const unsigned bits = alignGiven ? unsigned(align) : 0u;
    FixSize(&x, &w, mParent ? &parentWidth : nullptr, bits & kHAlignCenter, bits & kHAlignRight, alignGiven);
    FixSize(&y, &h, mParent ? &parentHeight : nullptr, bits & kVAlignCenter, bits & kVAlignBottom, alignGiven);
    if (mRect.left != 0)
        x = mRect.left;
    if (mRect.top != 0)
        y = mRect.top;
    SetWindowPos(x, y);
    if (GetWindowWidth() != 0)
        w = Extent(GetWindowWidth());
    if (GetWindowHeight() != 0)
        h = Extent(GetWindowHeight());
    // A relative size larger than the parent comes out negative: no size.
    SetWindowSize(unsigned(std::max(w, 0)), unsigned(std::max(h, 0)));
}

void TWindow::MoveToEncodedPosition(int x, int y)
{
    int width = Extent(GetWindowWidth());
    int height = Extent(GetWindowHeight());
    const int parentWidth = mParent ? Extent(mParent->GetWindowWidth()) : 0;
    const int parentHeight = mParent ? Extent(mParent->GetWindowHeight()) : 0;
    FixSize(&x, &width, mParent ? &parentWidth : nullptr, false, false, false);
    FixSize(&y, &height, mParent ? &parentHeight : nullptr, false, false, false);
    SetWindowPos(x, y);
}

void TWindow::Init(TWindowStyle& style)
{
    mName = style.GetString("name", str());
    SizeAndPositionFromStyle(style);
}

void TWindow::PostChildrenInit(TWindowStyle& style)
{
    if (style.GetBool("fit", false))
        FitToChildren();
    SizeAndPositionFromStyle(style);
}

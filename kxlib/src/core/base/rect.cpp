/*
 * Combines two rectangles edge by edge into a complete temporary before assigning, so the target
 * may itself be an operand.
 */
#include "core/base/rect.h"

#include <algorithm>

void TRect::Union(const TRect& a, const TRect& b)
{
    *this = TRect(std::min(a.left, b.left), std::min(a.top, b.top),
                  std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}

// Disjoint spans 0..10 and 20..30 give left 20, right 10.
void TRect::Intersect(const TRect& a, const TRect& b)
{
    *this = TRect(std::max(a.left, b.left), std::max(a.top, b.top),
                  std::min(a.right, b.right), std::min(a.bottom, b.bottom));
}

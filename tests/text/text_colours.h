#pragma once
// The ink and paper the text tests draw and lay out with.

#include "core/base/color.h"

inline const TColor kWhite(1, 1, 1, 1);
inline const TColor kBlack(0, 0, 0, 1);

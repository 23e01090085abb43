#pragma once
// Pixel tests: each runs the engine with an 800x600 display (under Xvfb and
// Mesa when there is no display), draws, and reads the drawing surface back.
// On a mismatch the frame is saved as a PNG in render-output/ beside the
// test, named after the test.

#include "core/base/color.h"
#include "core/platform/platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kxtest {

const int kWidth = 800;
const int kHeight = 600;

// Runs body inside the engine after SetDisplay(800, 600, false).
void RunWithDisplay(const std::function<void(TPlatform*)>& body);

// A pixel of the drawing surface, (0, 0) at the top-left.
TColor32 ScenePixel(int x, int y);

// One expected pixel; channels compare within the tolerance.
struct TExpectedPixel {
    int x, y;
    TColor32 colour;
};
// Checks the pixels (alpha too unless ignoreAlpha) and saves the frame once
// when any differs.
void ExpectScene(const std::vector<TExpectedPixel>& pixels, int tolerance = 2, bool ignoreAlpha = false);
// Compares two colours channel by channel.
::testing::AssertionResult Near(TColor32 actual, TColor32 expected, int tolerance = 2, bool ignoreAlpha = false);
void SaveScene(const std::string& suffix = "");
// The whole drawing surface, row 0 at the top.
std::vector<TColor32> ReadScene();

// Fills the whole surface, bypassing viewports and clipping.
void ClearScene(const TColor& colour);
// A coloured quad in viewport coordinates, as a triangle fan.
void DrawQuad(float left, float top, float right, float bottom, TColor32 colour, bool preScaled = false);

} // namespace kxtest

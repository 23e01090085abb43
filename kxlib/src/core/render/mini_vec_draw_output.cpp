// The output side of the glyph rasterizer: colours, targets, the segment
// batch, drawing it on the screen or into pixels, and the calibration that
// fits line segments to the OpenGL implementation's pixels.

#include "core/render/mini_vec_draw.h"

#include "core/base/debug.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "core/window/window_manager.h"
#include "gl/gl_display_handler.h"

#include <algorithm>

namespace {

// Coverage colours for 1..4 quarter pixels of one sample row (calibration).
const int kSpanAlphas[4] = {17, 40, 73, 128};

const int kCalibrationWidth = 800;
const int kCalibrationHeight = 512;
const int kTrials = 128;

int PixelValue(TColor32 c)
{
    return c.Red() + c.Green() + c.Blue();
}

} // namespace

void TKxMiniVecDraw::SetColor(int number, const TColor& colour, float alpha)
{
    if (number < 0 || number > 255)
        return;
    TColor32 c(colour);
    // Clamped, not wrapped: an alpha a little above 1 must not make the
    // text all but vanish.
    int a = static_cast<int>(std::min(std::max(c.Alpha() * alpha, 0.0f), 255.0f));
    for (int i = 0; i < 4; ++i)
        mCoverageColors[number][i] = TColor32(c.Red(), c.Green(), c.Blue(),
                                              static_cast<unsigned char>(a * kSpanAlphas[i] >> 8));
    TColor32* slot = mSlotColors[SlotOf(number)];
    for (int k = 0; k < 32; ++k) {
        int classAlpha = k < 16 ? (k + 1) * 16 * a / 256 : 255 * a / 256;
        slot[k] = TColor32(c.Red(), c.Green(), c.Blue(), static_cast<unsigned char>(classAlpha));
    }
    mCurrentColor = number;
}

bool TKxMiniVecDraw::Start(float x, float y, std::shared_ptr<TTexture> target)
{
    if (!target)
        TRenderer::GetInstance()->SetTexture(std::shared_ptr<TTexture>());
    if (target != mTarget || mPixelTarget != static_cast<bool>(target)) {
        Stop();
        if (target) {
            mTarget = target;
            mPixelTarget = true;
            LockTarget();
        }
    }
    mOriginX = static_cast<int>(x);
    mOriginY = static_cast<int>(y);
    mPhaseX = static_cast<int>(x * 4) % 4;
    mPhaseY = static_cast<int>(y * 4) % 4;
    return true;
}

bool TKxMiniVecDraw::StartPixels(float x, float y, TColor32* pixels, int width, int height, int pitch)
{
    Stop();
    mPixelTarget = true;
    mPixels = pixels;
    mPixelWidth = width;
    mPixelHeight = height;
    mPitch = pitch;
    mOriginX = static_cast<int>(x);
    mOriginY = static_cast<int>(y);
    mPhaseX = static_cast<int>(x * 4) % 4;
    mPhaseY = static_cast<int>(y * 4) % 4;
    return true;
}

void TKxMiniVecDraw::Stop()
{
    Flush();
    if (mTarget) {
        UnlockTarget();
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->InvalidateScreen();
        mTarget.reset();
    }
    mPixelTarget = false;
    mPixels = nullptr;
}

void TKxMiniVecDraw::LockTarget()
{
    mPixelWidth = static_cast<int>(mTarget->GetWidth());
    mPixelHeight = static_cast<int>(mTarget->GetHeight());
    unsigned pitch = 0;
    if (!mTarget->Lock(&mPixels, &pitch)) {
        mPixels = nullptr;
        WriteDbg("ERROR: text target texture could not be locked");
    }
    mPitch = static_cast<int>(pitch);
}

void TKxMiniVecDraw::UnlockTarget()
{
    if (mPixels)
        mTarget->Unlock();
}

void TKxMiniVecDraw::GetOffsets(float* start, float* end, float* y) const
{
    *start = mOffsetStart;
    *end = mOffsetEnd;
    *y = mOffsetY;
}

void TKxMiniVecDraw::Emit(int x0, int x1, int y, TColor32 colour)
{
    if (static_cast<int>(mBatch.size()) * 2 >= mBatchCapacity)
        Flush();
    mBatch.push_back(Segment{x0, x1, y, mOffsetStart, mOffsetEnd, mOffsetY, colour});
}

void TKxMiniVecDraw::Flush()
{
    if (mBatch.empty())
        return;
    if (mPixelTarget)
        FlushToPixelBuffer();
    else
        FlushToScreen();
    mBatch.clear();
}

void TKxMiniVecDraw::FlushToScreen()
{
    if (mRecorder) {
        for (const Segment& s : mBatch)
            mRecorder->push_back(TScreenSegment{s.x0, s.x1, s.y, s.colour});
        return;
    }
    std::vector<TPreScaledTransformedLitVert>& vertices = mVertices;
    vertices.resize(mBatch.size() * 2);
    for (size_t i = 0; i < mBatch.size(); ++i) {
        const Segment& s = mBatch[i];
        TPreScaledTransformedLitVert* v = &vertices[2 * i];
        v[0].position = TVec3(s.x0 + s.offsetX0, s.y + s.offsetY, 0.1f);
        v[1].position = TVec3(s.x1 + s.offsetX1, s.y + s.offsetY, 0.1f);
        for (int k = 0; k < 2; ++k) {
            v[k].rhw = 0.5f;
            v[k].diffuse = s.colour;
            v[k].specular = TColor32(0u);
            v[k].uv = TVec2(0, 0);
        }
    }
    TVertexSet set(vertices.data(), static_cast<unsigned>(vertices.size()));
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawLines, set);
}

void TKxMiniVecDraw::FlushToPixelBuffer()
{
    if (!mPixels)
        return;
    for (const Segment& s : mBatch) {
        if (s.y < 0 || s.y >= mPixelHeight || s.x0 >= mPixelWidth)
            continue;
        int src[4] = {s.colour.Blue(), s.colour.Green(), s.colour.Red(), s.colour.Alpha()};
        int sa = src[3];
        if (mAccumulateAlpha && sa == 0)
            continue;
        TColor32* row = mPixels + static_cast<size_t>(s.y) * mPitch;
        for (int x = std::max(s.x0, 0); x < std::min(s.x1, mPixelWidth); ++x) {
            TColor32& d = row[x];
            if (!mAccumulateAlpha && mReplacePixels) {
                d = s.colour;
                continue;
            }
            int dst[4] = {d.Blue(), d.Green(), d.Red(), d.Alpha()};
            int out[4];
            if (mAccumulateAlpha) {
                int sum = sa + dst[3];
                for (int k = 0; k < 3; ++k)
                    out[k] = (dst[k] * dst[3] + src[k] * sa) / sum;
                out[3] = std::min(sum, 255);
            } else {
                for (int k = 0; k < 3; ++k)
                    out[k] = (dst[k] * (255 - sa) + src[k] * sa) / 255;
                out[3] = dst[3];
            }
            d = TColor32(static_cast<unsigned char>(out[2]), static_cast<unsigned char>(out[1]),
                         static_cast<unsigned char>(out[0]), static_cast<unsigned char>(out[3]));
        }
    }
}

void TKxMiniVecDraw::HLine(int x0, int x1, int y)
{
    if (!mSingleSpan)
        return;
    if (mBatchCapacity - static_cast<int>(mBatch.size()) * 2 < 6)
        Flush();
    const TColor32* colours = mCoverageColors[mCurrentColor];
    int row = (y >> 2) + mOriginY;
    int c0 = mOriginX + (x0 >> 2);
    int c1 = mOriginX + (x1 >> 2);
    if (c0 == c1) {
        int k = std::min(std::max((x1 & 3) - (x0 & 3), 0), 3);
        Emit(c0, c0 + 1, row, colours[k]);
        return;
    }
    Emit(c0, c0 + 1, row, colours[3 - (x0 & 3)]);
    if (c1 > c0 + 1)
        Emit(c0 + 1, c1, row, colours[3]);
    Emit(c1, c1 + 1, row, colours[x1 & 3]);
}

void TKxMiniVecDraw::Calibrate()
{
    RunCalibration();
}

// Draws the 128 trials: each puts one pixel on row 1 and one on row 2, with
// its own vertex offsets, on a black strip at the top of the surface.
void TKxMiniVecDraw::DrawTrials()
{
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->FillRect(TURect(0, 0, kCalibrationWidth, 4), TColor(0, 0, 0, 1));
    renderer->Begin2d();
    SetColor(0, TColor(1, 1, 1, 1), 1);
    Start(0, 0, std::shared_ptr<TTexture>());
    for (int i = 0; i < kTrials; ++i) {
        SetTrialOffsets(i);
        HLine(16 * i + 4, 16 * i + 7, 4);
        HLine(16 * i + 8, 16 * i + 11, 8);
    }
    Stop();
    renderer->End2d();
}

// Trial i tries start offset ((i mod 32) / 8) x 0.25 - 0.5, end offset
// (i mod 8) x 0.25 - 1 and y offset (i / 32) x 0.25. The start offsets reach
// up to +0.25: Mesa draws a line whose start sits on a pixel's edge onto
// the pixel before it or not, depending on the column, and only a start
// inside the pixel is safe there.
void TKxMiniVecDraw::SetTrialOffsets(int i)
{
    mOffsetStart = ((i % 32) / 8) * 0.25f - 0.5f;
    mOffsetEnd = (i % 8) * 0.25f - 1;
    mOffsetY = (i / 32) * 0.25f;
}

// A trial is exact when its two pixels are lit and their six neighbours
// black. Exact offsets next to inexact ones sit on an edge where rounding
// decides, so the winner is the exact trial with the most exact neighbours
// (one step of one offset away), then the brightest, then the later.
int TKxMiniVecDraw::ReadTrials(const TColor32* pixels, unsigned pitch, int* blank)
{
    *blank = 0;
    auto at = [&](int x, int y) { return PixelValue(pixels[static_cast<size_t>(y) * pitch + x]); };
    bool exact[kTrials];
    int value[kTrials];
    for (int i = 0; i < kTrials; ++i) {
        int x = 4 * i;
        int lit1 = at(x + 1, 1), lit2 = at(x + 2, 2);
        int dark = at(x, 1) + at(x + 2, 1) + at(x + 1, 0) + at(x + 1, 2) + at(x + 3, 2) + at(x + 2, 3);
        *blank += lit1 + lit2 + dark == 0;
        exact[i] = lit1 > 0 && lit2 > 0 && dark == 0;
        value[i] = lit1 + lit2;
    }

    auto exactAt = [&](int start, int end, int y) {
        return start >= 0 && start < 4 && end >= 0 && end < 8 && y >= 0 && y < 4 && exact[y * 32 + start * 8 + end];
    };
    int best = -1, bestScore = -1, bestValue = -1;
    for (int i = 0; i < kTrials; ++i) {
        if (!exact[i])
            continue;
        int start = (i % 32) / 8, end = i % 8, y = i / 32;
        int score = exactAt(start - 1, end, y) + exactAt(start + 1, end, y) + exactAt(start, end - 1, y) +
                    exactAt(start, end + 1, y) + exactAt(start, end, y - 1) + exactAt(start, end, y + 1);
        if (score > bestScore || (score == bestScore && value[i] >= bestValue)) {
            best = i;
            bestScore = score;
            bestValue = value[i];
        }
    }
    return best;
}

// Text draws on the screen, so the trials are drawn there, in a frame of
// their own, and the four rows they lit are read back from the finished
// picture: no more than those rows is ever read. Drawing them into a render
// target would not do: targets count rows the other way up, and lines whose
// ends sit between pixels do not land on the same pixels both ways. Without
// a frame (no display yet) a render target is the fallback.
void TKxMiniVecDraw::RunCalibration()
{
    mSingleSpan = true;
    TRenderer* renderer = TRenderer::GetInstance();
    TGLDisplayHandler* display = renderer->GetDisplayHandler();
    TRect viewport;
    renderer->GetViewport(&viewport);
    int best = -1, blank = 0;
    bool measured = false;

    if (display && viewport.right - viewport.left >= kCalibrationWidth && viewport.bottom - viewport.top >= 4) {
        // The frame's own texture and blend state are given back afterwards.
        std::shared_ptr<TTexture> savedTexture = renderer->GetTexture();
        if (renderer->BeginDraw(false)) {
            DrawTrials();
            renderer->EndDraw(false);
            renderer->SetTexture(savedTexture);
            std::vector<uint32_t> strip = display->ReadScene(0, 0, kCalibrationWidth, 4);
            if (!strip.empty()) {
                std::vector<TColor32> pixels(strip.size());
                std::transform(strip.begin(), strip.end(), pixels.begin(), [](uint32_t p) { return TColor32(p); });
                best = ReadTrials(pixels.data(), kCalibrationWidth, &blank);
                measured = true;
            }
            // Leave a black screen behind, not the trials.
            if (renderer->BeginDraw(false)) {
                renderer->FillRect(TURect(0, 0, kCalibrationWidth, 4), TColor(0, 0, 0, 1));
                renderer->EndDraw(false);
            }
        }
    }
    if (!measured) {
        std::shared_ptr<TTexture> target = TTexture::Create(kCalibrationWidth, kCalibrationHeight, true);
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        if (target && renderer->BeginRenderTarget(target, TRenderer::kRenderTargetOpaque)) {
            DrawTrials();
            renderer->EndRenderTarget();
            if (target->Lock(&pixels, &pitch) && pixels) {
                best = ReadTrials(pixels, pitch, &blank);
                target->Unlock();
            }
            renderer->FillRect(TURect(0, 0, kCalibrationWidth, 4), TColor(0, 0, 0, 0), target);
        }
    }

    mCalibrated = best >= 0;
    if (best >= 0) {
        SetTrialOffsets(best);
    } else {
        mOffsetStart = -0.75f;
        mOffsetEnd = -0.75f;
        mOffsetY = 0.25f;
    }
    WriteDbg("text calibration: offsets %g %g %g (%d blank trials, %s)", mOffsetStart, mOffsetEnd, mOffsetY,
             blank, measured ? "on the screen" : "in a render target");
    if (best < 0 && blank > 75 && mBatchCapacity != 64) {
        mSingleSpan = false;
        mBatchCapacity = 64;
        RunCalibration();
    }
}

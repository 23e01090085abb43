// The scan conversion of the glyph rasterizer: glyph programs become edges,
// edges become coverage per sample row, coverage becomes spans per pixel
// row. The output side (screen, pixels, calibration) is in
// mini_vec_draw_output.cpp.

#include "core/render/mini_vec_draw.h"

#include "core/render/glyph_program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Cell kCellOrigin of the coverage buffer is the glyph's pixel column; in
// quarter pixels that is kSampleOrigin.
const int kCellOrigin = 1600;
const int kSampleOrigin = kCellOrigin * 4;
// A bound on the span cache, which nothing else frees: about 32 MB of spans.
const size_t kMaxCachedSpans = size_t(4) << 20;

// The first or last sample row of an edge end: truncation, one row lower
// for a negative y (so -2.5 and -2 both land on -3).
int EdgeRow(float y)
{
    return y < 0 ? static_cast<int>(y - 1) : static_cast<int>(y);
}

// Halves away from zero.
int RoundSample(float x)
{
    // Far outside the coverage buffer either way; keeps lround defined.
    x = std::min(std::max(x, -1e8f), 1e8f);
    return static_cast<int>(std::lround(x));
}

} // namespace

TKxMiniVecDraw* TKxMiniVecDraw::mInstance = nullptr;

TKxMiniVecDraw* TKxMiniVecDraw::GetInstance()
{
    if (!mInstance)
        mInstance = new TKxMiniVecDraw;
    return mInstance;
}

void TKxMiniVecDraw::ShutDown()
{
    delete mInstance;
    mInstance = nullptr;
}

TKxMiniVecDraw::TKxMiniVecDraw()
{
    for (auto& cells : mCoverage)
        cells.assign(kCells + 2, 0);
    mBuckets.assign(4096, -1);
    mEdges.reserve(512);
    mBatch.reserve(mBatchCapacity / 2);
}

TKxMiniVecDraw::~TKxMiniVecDraw() = default;

bool TKxMiniVecDraw::SpanKey::operator==(const SpanKey& o) const
{
    return program == o.program && phaseX == o.phaseX && phaseY == o.phaseY &&
           scaleX == o.scaleX && scaleY == o.scaleY && pen0 == o.pen0 && pen1 == o.pen1 &&
           italic == o.italic && cosine == o.cosine && sine == o.sine;
}

size_t TKxMiniVecDraw::SpanKeyHash::operator()(const SpanKey& k) const
{
    size_t h = std::hash<const void*>()(k.program);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(size_t(k.phaseX) | size_t(k.phaseY) << 2 | size_t(k.italic) << 4);
    mix(std::hash<float>()(k.scaleX));
    mix(std::hash<float>()(k.scaleY));
    mix(std::hash<float>()(k.pen0) ^ std::hash<float>()(k.pen1) << 1);
    mix(std::hash<float>()(k.sine));
    return h;
}

int TKxMiniVecDraw::SlotOf(int number)
{
    switch (number) {
    case 255: return 0;
    case 254: return 1;
    case 1: return 3;
    default: return 2;
    }
}

void TKxMiniVecDraw::Draw(const unsigned char* program, int x, int y)
{
    if (!program)
        return;
    x += mPhaseX;
    y += mPhaseY;
    // Arithmetic shifts: a glyph left of or above the origin lands on the
    // pixel below, with a positive phase.
    mGlyphX = mOriginX + (x >> 2);
    mGlyphY = mOriginY + (y >> 2);
    mGlyphPhaseX = x & 3;
    mGlyphPhaseY = y & 3;

    SpanKey key{program, mGlyphPhaseX, mGlyphPhaseY, mScaleX, mScaleY,
                mPenWidth[0], mPenWidth[1], mItalic, mCos, mSin};
    auto found = mCache.find(key);
    if (found != mCache.end()) {
        ++mCacheHits;
        Replay(found->second);
        return;
    }
    ++mCacheMisses;
    if (mCachedSpans > kMaxCachedSpans) {
        mCache.clear();
        mCachedSpans = 0;
    }
    std::vector<Span>& spans = mCache[key];
    mRecording = &spans;
    Rasterize(program);
    mRecording = nullptr;
    spans.shrink_to_fit();
    mCachedSpans += spans.size();
}

void TKxMiniVecDraw::Replay(const std::vector<Span>& spans)
{
    for (const Span& s : spans)
        Emit(mGlyphX + s.x0, mGlyphX + s.x1, mGlyphY + s.y, mSlotColors[s.slot][s.coverage]);
}

void TKxMiniVecDraw::Rasterize(const unsigned char* program)
{
    // Enough sample rows for the glyph at this scale, row 0 in the middle.
    // Capped so that a pixel row still fits a span record's 16 bits, and a
    // size from damaged markup cannot ask for gigabytes.
    float scale = std::min(std::max(std::fabs(mScaleY), std::fabs(mScaleX)), 127.0f);
    size_t rows = static_cast<size_t>(1 + scale) * 1024;
    if (mBuckets.size() < rows) {
        size_t capacity = mBuckets.size();
        while (capacity < rows)
            capacity *= 2;
        mBuckets.assign(capacity, -1);
    }
    mMiddleRow = static_cast<int>(rows / 2);
    Interpret(program);
}

void TKxMiniVecDraw::Interpret(const unsigned char* program)
{
    mEdges.clear();
    SetColor(0, TColor(0, 0, 0, 0), 1);
    mLowestBucket = 99999;
    mHighestBucket = -99999;
    mFillLayer = 2;
    int colours = 0;
    int base = 0;
    int styles[2] = {0, 0};
    float cx = 0, cy = 0;

    const unsigned char* p = program;
    for (;;) {
        switch (*p) {
        case glyph::kStyleGroup:
            base = colours;
            // Fill layers 2 and 3 are all the walk knows; a font with more
            // groups is refused on loading, this keeps a built bar safe too.
            mFillLayer = std::min(mFillLayer + 1, 3);
            styles[0] = styles[1] = 0;
            p += 1;
            break;
        case glyph::kFillStyle0:
        case glyph::kFillStyle1:
            styles[*p - glyph::kFillStyle0] = p[1] ? (base + p[1]) & 255 : 0;
            p += 2;
            break;
        case glyph::kMove:
            cx = glyph::ReadI16(p + 1) * glyph::kUnit;
            cy = glyph::ReadI16(p + 3) * glyph::kUnit;
            p += 5;
            break;
        case glyph::kLine: {
            float x = glyph::ReadI16(p + 1) * glyph::kUnit;
            float y = glyph::ReadI16(p + 3) * glyph::kUnit;
            AddSegment(cx, cy, x, y, styles, mFillLayer);
            cx = x;
            cy = y;
            p += 5;
            break;
        }
        case glyph::kCurve: {
            // Three lines to t = 1/3, 2/3 and exactly the end point.
            float qx = glyph::ReadI16(p + 1) * glyph::kUnit, qy = glyph::ReadI16(p + 3) * glyph::kUnit;
            float ex = glyph::ReadI16(p + 5) * glyph::kUnit, ey = glyph::ReadI16(p + 7) * glyph::kUnit;
            float x0 = cx, y0 = cy;
            for (int i = 1; i <= 3; ++i) {
                float t = i / 3.0f;
                float x = i == 3 ? ex : x0 + 2 * t * (qx - x0) + t * t * (x0 - 2 * qx + ex);
                float y = i == 3 ? ey : y0 + 2 * t * (qy - y0) + t * t * (y0 - 2 * qy + ey);
                AddSegment(cx, cy, x, y, styles, mFillLayer);
                cx = x;
                cy = y;
            }
            p += 9;
            break;
        }
        case glyph::kColor:
            ++colours;
            if (colours < 256)
                SetColor(colours, TColor(p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f, 1), 1);
            p += 4;
            break;
        default:
            // Opcode 8, and any byte that is no opcode, end the glyph.
            ScanConvert();
            return;
        }
    }
}

void TKxMiniVecDraw::AddSegment(float x0, float y0, float x1, float y1, const int* styles, int layer)
{
    if (mPenWidth[0] != 0)
        SetEdgeOutline(x0, y0, x1, y1, 0);
    if (mPenWidth[1] != 0)
        SetEdgeOutline(x0, y0, x1, y1, 1);
    SetEdge(x0, y0, x1, y1, styles, layer);
}

void TKxMiniVecDraw::Transform(float* x, float* y) const
{
    float tx = *x, ty = *y;
    if (mItalic)
        tx -= ty / 3;
    tx *= mScaleX;
    ty *= mScaleY;
    if (mSin != 0) {
        float rx = tx * mCos - ty * mSin;
        ty = tx * mSin + ty * mCos;
        tx = rx;
    }
    *x = tx;
    *y = ty;
}

void TKxMiniVecDraw::SetEdge(float x0, float y0, float x1, float y1, const int* styles, int layer)
{
    Transform(&x0, &y0);
    Transform(&x1, &y1);
    bool swapped = y1 < y0;
    if (swapped) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int colour = styles[0] ? styles[0] : styles[1];
    if (layer < 2)
        colour = swapped ? 1 : 0;
    else if (colour == 0)
        return;   // toggling between 0 and 0 changes nothing
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return;

    int first = EdgeRow(y0);
    int last = EdgeRow(y1);
    if (first == last)
        return;
    // Rows outside the bucket array are cut off: the same cut for every
    // edge keeps the fill right inside it. Rotation and pens can reach
    // beyond the rows the scale alone asks for.
    int rows = static_cast<int>(mBuckets.size());
    int bucket = std::max(first + mMiddleRow, 0);
    int lastBucket = std::min(last + mMiddleRow, rows - 1);
    if (bucket >= lastBucket)
        return;

    Edge e;
    e.x0 = x0;
    e.y0 = y0;
    e.x1 = x1;
    e.y1 = y1;
    e.x = 0;
    e.step = 0;
    e.colour = static_cast<uint8_t>(colour);
    e.layer = static_cast<uint8_t>(std::min(layer, 3));
    e.nextInBucket = mBuckets[bucket];
    mBuckets[bucket] = static_cast<int>(mEdges.size());
    mEdges.push_back(e);
    mLowestBucket = std::min(mLowestBucket, bucket);
    mHighestBucket = std::max(mHighestBucket, lastBucket);
}

void TKxMiniVecDraw::SetEdgeOutline(float x0, float y0, float x1, float y1, int pen)
{
    float dx = x1 - x0, dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0 || mScaleX == 0 || mScaleY == 0)
        return;
    dx /= length;
    dy /= length;
    float w = 4 * mPenWidth[pen];
    float a = w / mScaleX * dx;
    float b = w / mScaleY * dy;
    const float hexagon[6][2] = {
        {x0 + b, y0 - a}, {x0 - a, y0 - b}, {x0 - b, y0 + a},
        {x1 - b, y1 + a}, {x1 + a, y1 + b}, {x1 + b, y1 - a},
    };
    static const int kPenStyles[2] = {1, 0};
    for (int i = 0; i < 6; ++i) {
        const float* p = hexagon[i];
        const float* q = hexagon[(i + 1) % 6];
        SetEdge(p[0], p[1], q[0], q[1], kPenStyles, pen);
    }
}

void TKxMiniVecDraw::ScanConvert()
{
    std::vector<int> active;
    int row = 0;
    for (int bucket = mLowestBucket; bucket <= mHighestBucket; ++bucket) {
        int y = bucket - mMiddleRow;

        // Edges that ended above this row leave; the rest step down.
        size_t kept = 0;
        for (int i : active) {
            Edge& e = mEdges[i];
            if (e.y1 < y)
                continue;
            e.x += e.step;
            active[kept++] = i;
        }
        active.resize(kept);
        // Nearly sorted already: an insertion sort is a pass or two.
        for (size_t i = 1; i < active.size(); ++i) {
            int v = active[i];
            size_t j = i;
            while (j > 0 && mEdges[active[j - 1]].x > mEdges[v].x) {
                active[j] = active[j - 1];
                --j;
            }
            active[j] = v;
        }
        for (int i = mBuckets[bucket]; i >= 0; i = mEdges[i].nextInBucket) {
            Edge& e = mEdges[i];
            e.step = (e.x1 - e.x0) / (e.y1 - e.y0);
            e.x = e.x0 + (y - e.y0) * e.step + mGlyphPhaseX;
            auto at = std::find_if(active.begin(), active.end(),
                                   [&](int j) { return !(mEdges[j].x < e.x); });
            active.insert(at, i);
        }
        mBuckets[bucket] = -1;

        WalkRow(active, y);
        row = y + mGlyphPhaseY;
        if ((row & 3) == 3)
            HLineBatchFlush(row >> 2);
    }
    HLineBatchFlush(row >> 2);
}

void TKxMiniVecDraw::WalkRow(const std::vector<int>& active, int y)
{
    int state[4] = {0, 0, 0, 0};
    int winding[2] = {0, 0};
    int runColour = 0;
    int runStart = 0;
    for (int i : active) {
        const Edge& e = mEdges[i];
        if (e.y0 >= y)
            continue;   // sampled on the rows y0 < y <= y1 only
        int x = RoundSample(e.x);
        if (e.layer >= 2) {
            state[e.layer] = state[e.layer] ? 0 : e.colour;   // even-odd
        } else {
            winding[e.layer] += e.colour == 1 ? 1 : -1;        // non-zero
            state[e.layer] = winding[e.layer] ? 255 - e.layer : 0;
        }
        int colour = 0;
        for (int layer = mFillLayer; layer >= 0; --layer) {
            if (state[layer]) {
                colour = state[layer];
                break;
            }
        }
        if (colour != runColour) {
            // Gaps (colour 0) are not drawn: a replace-pixels texture keeps
            // what lies between the shapes.
            if (runColour != 0)
                AddSamples(runStart, x, SlotOf(runColour));
            runStart = x;
            runColour = colour;
        }
    }
}

// Samples a..b (both included) of one sample row as coverage differences:
// the running sum along a pixel row counts the covered samples per pixel.
void TKxMiniVecDraw::AddSamples(int a, int b, int slot)
{
    int A = a + kSampleOrigin;
    int B = b + kSampleOrigin + 1;
    if (A > (kCells - 1) * 4 + 3 || B < 0)
        return;
    A = std::max(A, 0);
    B = std::min(B, (kCells - 1) * 4 + 3);
    int ca = A >> 2, cb = B >> 2;
    std::vector<int>& cells = mCoverage[slot];
    cells[ca] += 4 - (A & 3);
    cells[ca + 1] += A & 3;
    cells[cb] += (B & 3) - 4;
    cells[cb + 1] -= B & 3;
    mTouchedLo = std::min(mTouchedLo, ca);
    mTouchedHi = std::max(mTouchedHi, cb);
    mSlotUsed[slot] = true;
}

void TKxMiniVecDraw::HLineBatchFlush(int row)
{
    int lo = mTouchedLo, hi = mTouchedHi + 1;
    for (int slot = 0; slot < 4; ++slot) {
        if (!mSlotUsed[slot])
            continue;
        mSlotUsed[slot] = false;
        std::vector<int>& cells = mCoverage[slot];
        int sum = -1, previous = -1, start = lo;
        for (int c = lo; c <= hi; ++c) {
            sum += cells[c];
            cells[c] = 0;
            if (sum == previous)
                continue;
            if (previous >= 0) {
                int coverage = std::min(previous, 31);
                Emit(mGlyphX + start - kCellOrigin, mGlyphX + c - kCellOrigin, mGlyphY + row,
                     mSlotColors[slot][coverage]);
                if (mRecording) {
                    mRecording->push_back(Span{static_cast<int16_t>(start - kCellOrigin),
                                               static_cast<int16_t>(c - kCellOrigin),
                                               static_cast<int16_t>(row),
                                               static_cast<int8_t>(coverage),
                                               static_cast<int8_t>(slot)});
                }
            }
            start = c;
            previous = sum;
        }
    }
    mTouchedLo = kCells - 1;
    mTouchedHi = 0;
}

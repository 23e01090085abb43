#pragma once
// TKxMiniVecDraw: the glyph rasterizer. It turns glyph programs (see
// glyph_program.h) into anti-aliased horizontal spans on a grid of quarter
// pixels (16 samples per pixel): outlines fill by the even-odd rule per fill
// layer, and up to two pens stroke them (bold, outline colour) by non-zero
// winding. Each pixel row leaves as short segments of one colour and
// coverage, drawn on the screen as lines in batches through the renderer,
// or written straight into the pixels of a locked texture.
//
// Every rasterised glyph is remembered as its list of spans, keyed by the
// program, the sub-pixel phase, scales, rotation, pens and italics, so an
// identical request only replays the spans, in the colours set for their
// slots at that time.
//
// Colour numbers: 1 is the text colour, 255 and 254 the two pens, 0 no fill,
// the rest are a glyph's own colours. They share four slots of coverage
// colours: 255 -> slot 0, 254 -> slot 1, 1 -> slot 3, everything else ->
// slot 2; slots are emitted in that order, so the text lies over its pens.
//
// One instance for the program (GetInstance); the display set-up calibrates
// it once and the platform data ends it with ShutDown.

#include "core/base/color.h"
#include "core/render/vertex.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TTexture;

class TKxMiniVecDraw {
public:
    // One segment as it leaves for the screen: pixels x0 .. x1 - 1 of row y
    // of the drawing surface, in one colour.
    struct TScreenSegment {
        int x0, x1, y;
        TColor32 colour;
    };

    static TKxMiniVecDraw* GetInstance();
    static void ShutDown();

    TKxMiniVecDraw();
    virtual ~TKxMiniVecDraw();
    TKxMiniVecDraw(const TKxMiniVecDraw&) = delete;
    TKxMiniVecDraw& operator=(const TKxMiniVecDraw&) = delete;

    // The colour of a colour number, its alpha scaled by alpha.
    void SetColor(int number, const TColor& colour, float alpha);

    // Places the origin (pixels) for the next glyphs. Without a target the
    // spans go to the screen; a target texture is locked until Stop or a
    // Start with another target.
    bool Start(float x, float y, std::shared_ptr<TTexture> target);
    // The pixel-buffer form of a texture target (also what tests use): the
    // caller keeps the pixels alive until Stop. Pitch is in pixels.
    bool StartPixels(float x, float y, TColor32* pixels, int width, int height, int pitch);
    // Rasterises one glyph at (x, y) quarter pixels from the origin.
    void Draw(const unsigned char* program, int x, int y);
    // Hands the finished segments over (screen or pixels).
    void Flush();
    // Flush, then unlock a texture target and forget it.
    void Stop();

    // Finds the vertex offsets that make a line segment cover exactly its
    // pixels on the present OpenGL implementation.
    void Calibrate();
    // Whether calibration found such offsets; only then do the segments say
    // exactly which pixels the screen shows.
    bool IsCalibrated() const { return mCalibrated; }
    // While a recorder is set, the segments meant for the screen are
    // appended to it, in drawing order, instead of being drawn.
    void SetRecorder(std::vector<TScreenSegment>* recorder) { mRecorder = recorder; }
    // One span of one sample row (quarter pixels) in the current colour
    // number's coverage colours; only while calibrating.
    void HLine(int x0, int x1, int y);

    // Quarter pixels per font unit.
    void SetScale(float x, float y) { mScaleX = x; mScaleY = y; }
    void SetRotation(float cosine, float sine) { mCos = cosine; mSin = sine; }
    void SetItalic(bool italic) { mItalic = italic; }
    // Pen widths in pixels, 0 = none; pen 0 strokes in colour 255 (or 254
    // for pen 1).
    void SetPenWidth(int pen, float width) { mPenWidth[pen & 1] = width; }
    float GetPenWidth(int pen) const { return mPenWidth[pen & 1]; }
    // Used only when writing into a texture.
    void SetTextureModes(bool replacePixels, bool accumulateAlpha)
    {
        mReplacePixels = replacePixels;
        mAccumulateAlpha = accumulateAlpha;
    }

    void GetOffsets(float* start, float* end, float* y) const;
    int GetBatchCapacity() const { return mBatchCapacity; }
    // Counts for tests and measurements.
    unsigned GetCacheHits() const { return mCacheHits; }
    unsigned GetCacheMisses() const { return mCacheMisses; }

private:
    struct Edge {
        float x0, y0, x1, y1; // top end first, quarter pixels
        int nextInBucket;
        float x;              // at the current sample row
        float step;           // x per sample row
        uint8_t colour;
        uint8_t layer;
    };
    struct Span {
        int16_t x0, x1;   // pixel columns from the glyph's column, end exclusive
        int16_t y;        // pixel row from the glyph's row
        int8_t coverage;  // class 0..31
        int8_t slot;
    };
    struct SpanKey {
        const unsigned char* program;
        int phaseX, phaseY;
        float scaleX, scaleY, pen0, pen1;
        bool italic;
        float cosine, sine;
        bool operator==(const SpanKey& o) const;
    };
    struct SpanKeyHash {
        size_t operator()(const SpanKey& k) const;
    };
    struct Segment {
        int x0, x1, y;    // pixels; x1 exclusive
        float offsetX0, offsetX1, offsetY;
        TColor32 colour;
    };

    // Scan conversion (mini_vec_draw.cpp).
    void Rasterize(const unsigned char* program);
    void Interpret(const unsigned char* program);
    void AddSegment(float x0, float y0, float x1, float y1, const int* styles, int layer);
    void SetEdge(float x0, float y0, float x1, float y1, const int* styles, int layer);
    void SetEdgeOutline(float x0, float y0, float x1, float y1, int pen);
    void Transform(float* x, float* y) const;
    void ScanConvert();
    void WalkRow(const std::vector<int>& active, int y);
    void AddSamples(int a, int b, int slot);
    void HLineBatchFlush(int row);
    void Replay(const std::vector<Span>& spans);

    // Output (mini_vec_draw_output.cpp).
    void Emit(int x0, int x1, int y, TColor32 colour);
    void FlushToScreen();
    void FlushToPixelBuffer();
    void LockTarget();
    void UnlockTarget();
    void RunCalibration();
    void DrawTrials();
    void SetTrialOffsets(int trial);
    // The best trial (-1 for none) from the pixels of the strip where they
    // were drawn (rows 0 to 3, pitch in pixels), and the count of blank ones.
    static int ReadTrials(const TColor32* pixels, unsigned pitch, int* blank);

    static int SlotOf(int number);

    // Output batch of segments; two vertices each on the screen.
    std::vector<Segment> mBatch;
    std::vector<TPreScaledTransformedLitVert> mVertices;   // the batch on its way to the screen
    int mBatchCapacity = 256;   // in vertices
    float mOffsetStart = 0.25f, mOffsetEnd = 0.25f, mOffsetY = 0.25f;

    // Origin and glyph placement.
    int mOriginX = 0, mOriginY = 0;
    int mPhaseX = 0, mPhaseY = 0;         // of the origin
    int mGlyphX = 0, mGlyphY = 0;         // pixel column and row of the glyph
    int mGlyphPhaseX = 0, mGlyphPhaseY = 0;

    // Transform.
    float mScaleX = 1, mScaleY = 1;
    float mCos = 1, mSin = 0;
    bool mItalic = false;
    float mPenWidth[2] = {0, 0};

    // Colours.
    TColor32 mCoverageColors[256][4];
    int mCurrentColor = 0;
    TColor32 mSlotColors[4][32];

    // Edges and sample-row buckets.
    std::vector<Edge> mEdges;
    std::vector<int> mBuckets;      // head edge per sample row, -1 = none
    int mMiddleRow = 0;
    int mLowestBucket = 0, mHighestBucket = 0;
    int mFillLayer = 2;

    // Coverage differences, per slot, one cell per pixel column.
    static const int kCells = 3200;
    std::vector<int> mCoverage[4];
    bool mSlotUsed[4] = {false, false, false, false};
    int mTouchedLo = kCells - 1, mTouchedHi = 0;

    // The span cache; bounded (see Draw) since nothing else frees it.
    std::unordered_map<SpanKey, std::vector<Span>, SpanKeyHash> mCache;
    size_t mCachedSpans = 0;
    std::vector<Span>* mRecording = nullptr;
    unsigned mCacheHits = 0, mCacheMisses = 0;

    // Texture or pixel-buffer target.
    std::shared_ptr<TTexture> mTarget;
    TColor32* mPixels = nullptr;
    int mPixelWidth = 0, mPixelHeight = 0, mPitch = 0;   // pitch in pixels
    bool mPixelTarget = false;
    bool mReplacePixels = false;
    bool mAccumulateAlpha = false;

    bool mSingleSpan = false;
    bool mCalibrated = false;
    std::vector<TScreenSegment>* mRecorder = nullptr;

    static TKxMiniVecDraw* mInstance;
};

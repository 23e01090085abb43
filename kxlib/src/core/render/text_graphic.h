#pragma once
// TTextGraphic: the engine's text object. A UTF-8 string with a small
// HTML-like markup, laid out once into lines of styled runs inside a box,
// and drawn glyph by glyph with vector fonts through the glyph rasterizer.
// It also tells which link lies under a point, the rectangle the text
// covers, the line count and how far it can scroll.
//
// Markup: <b> <i> <u>, <font size="" color="" face="">, <a id="" color="">,
// <br pad="">, </p>, <center> <left> <right> (from the next line on),
// <outline size="" color="">, <tab pos="">, <cursor>; a backslash makes the
// next character literal. Every text is parsed as markup, so text typed by
// the player should have its '<' and '\' escaped.
//
// Units: layout works in quarter pixels horizontally, as the rasterizer
// does; line heights and the box are whole pixels. Positions in the text
// are byte positions.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/render/text_cache.h"
#include "core/render/text_line.h"
#include "core/render/text_state.h"

#include <memory>
#include <vector>

class TTexture;

class TTextGraphic {
public:
    // Alignment flags.
    enum {
        kCenter = 1,
        kRight = 2,      // else left
        kVCenter = 4,
        kBottom = 8,     // else top
    };

    // Set by the configuration key "legacylinewrap" (any value); never
    // cleared. With it a word too long for the box overflows by the
    // character that did not fit instead of moving that character down.
    static bool mLegacyLineWrap;

    // A null or empty font name is "__DEFAULT". Text that is not empty is
    // laid out at once. A width or height beyond 2^28 pixels either way is
    // clamped there. Delete with Destroy.
    static TTextGraphic* Create(str text, int width, int height, unsigned flags, const char* font,
                                unsigned size, const TColor& colour);
    static void Destroy(TTextGraphic* graphic);

    // Each lays the text out again when something changed.
    void SetText(str text);
    void SetColor(const TColor& colour);
    // Degrees about (x, y) pixels of the drawing rectangle; a rotation
    // within 0.0001 of none is none.
    void SetRotation(float degrees, unsigned x, unsigned y);

    void RenderText();

    // Draws into the rectangle (relative to the current viewport), or into
    // the target texture's pixels when one is given. A negative scale draws
    // nothing. On the screen a text drawn unchanged again is redrawn from
    // the pixels it kept (see TTextCache).
    void Draw(const TRect& rect, float scale, int lineGap, float alpha,
              std::shared_ptr<TTexture> target = std::shared_ptr<TTexture>());

    // The link id under a point of the graphic's own (unscaled)
    // coordinates, else the empty string.
    str Pick(const TPoint& point, int lineGap) const;
    // The link under the point (none for a null point) becomes the hovered
    // link, drawn in its link colour; true when that changed.
    bool Rollover(const TPoint* point, int lineGap);
    // The rectangle the text covers from the first scrolled line on;
    // returns its bottom.
    int GetTextBounds(TRect* out) const;
    int GetLineCount() const { return static_cast<int>(mLines.size()); }
    // The largest useful first line.
    int GetMaxScroll(float scale, int lineGap) const;

    str GetText() const { return mText; }
    const TRect& GetBounds() const { return mBounds; }
    float GetVerticalOffset() const { return mVerticalOffset; }
    const std::vector<std::shared_ptr<TTextLine>>& GetLines() const { return mLines; }
    unsigned GetSize() const { return mSize; }
    str GetHoveredLink() const { return mHoveredLink; }
    void GetRotation(float* cosine, float* sine) const
    {
        *cosine = mCos;
        *sine = mSin;
    }

    // Written directly by the owner (text widgets): in lines, the integer
    // part the first line drawn, the fraction a smooth offset.
    float mScroll = 0;
    // Used only when drawing into a texture (see TKxMiniVecDraw).
    bool mReplacePixels = false;
    bool mAccumulateAlpha = false;

private:
    TTextGraphic() = default;
    ~TTextGraphic() = default;
    TTextGraphic(const TTextGraphic&) = delete;
    TTextGraphic& operator=(const TTextGraphic&) = delete;

    class Layout;
    TTextRun NewRun(int start, TMvecFont* defaultFont) const;
    bool DrawKept(float left, float top, int height, float scale, int lineGap, float alpha);
    // True when it drew a line.
    bool DrawLines(float left, float top, int height, float scale, int lineGap, float alpha,
                   const std::shared_ptr<TTexture>& target);
    void DrawLine(const TTextLine& line, float left, float top, float y, float scale, float alpha,
                  const std::shared_ptr<TTexture>& target);
    void DrawRun(const TTextRun& run, float* penX, float* penY, bool* italic, float scale, float alpha);
    int FirstScrolledLine() const;

    str mText;
    TTextState mState;
    TRect mBounds;
    int mWidth = 0, mHeight = 0;
    float mCos = 1, mSin = 0;
    int mRotationX = 0, mRotationY = 0;
    std::vector<std::shared_ptr<TTextLine>> mLines;
    str mFontName;
    unsigned mSize = 0;
    TColor mColor;
    float mVerticalOffset = 0;
    str mHoveredLink;
    unsigned mFlags = 0;
    TTextCache mCache;
};

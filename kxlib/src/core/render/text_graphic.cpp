// TTextGraphic: creation, layout, picking and measuring. Drawing is in
// text_graphic_draw.cpp.

#include "core/render/text_graphic.h"

#include "core/render/font_data.h"
#include "core/render/mvec_font.h"
#include "core/render/text_decode.h"

#include <algorithm>
#include <climits>
#include <cmath>

bool TTextGraphic::mLegacyLineWrap = false;

namespace {

// Halves away from zero. Clamped far beyond any real text, so that sums of
// positions stay within an int.
int Round(float v)
{
    const float kLimit = 1 << 28;
    return static_cast<int>(std::lround(std::min(std::max(v, -kLimit), kLimit)));
}

// A box size clamped to as far as Round reaches: the layout works in
// quarter pixels and adds outlines and anchors to the box's edges, and a
// width near int's end would overflow them.
int BoxSize(int size)
{
    const int kLimit = 1 << 28;
    return std::min(std::max(size, -kLimit), kLimit);
}

// Quarter pixels to whole pixels: rounded, then truncated toward zero.
int ToPixels(float quarters)
{
    return Round(quarters) / 4;
}

} // namespace

TTextGraphic* TTextGraphic::Create(str text, int width, int height, unsigned flags, const char* font,
                                   unsigned size, const TColor& colour)
{
    TTextGraphic* graphic = new TTextGraphic;
    graphic->mWidth = BoxSize(width);
    graphic->mHeight = BoxSize(height);
    graphic->mFlags = flags;
    graphic->mFontName = font && *font ? str(font) : str(TFontData::kDefaultName);
    graphic->mSize = size;
    graphic->mColor = colour;
    if (text.length() > 0) {
        graphic->mText = text;
        graphic->RenderText();
    }
    return graphic;
}

void TTextGraphic::Destroy(TTextGraphic* graphic)
{
    delete graphic;
}

void TTextGraphic::SetText(str text)
{
    if (text == mText)
        return;
    mText = text;
    RenderText();
}

void TTextGraphic::SetColor(const TColor& c)
{
    if (c.r == mColor.r && c.g == mColor.g && c.b == mColor.b && c.a == mColor.a)
        return;
    mColor = c;
    RenderText();
}

void TTextGraphic::SetRotation(float degrees, unsigned x, unsigned y)
{
    double radians = degrees * 3.14159265358979323846 / 180.0;
    mCos = static_cast<float>(std::cos(radians));
    mSin = static_cast<float>(std::sin(radians));
    if (std::fabs(mCos - 1) < 0.0001f && std::fabs(mSin) < 0.0001f) {
        mCos = 1;
        mSin = 0;
    }
    mRotationX = static_cast<int>(x);
    mRotationY = static_cast<int>(y);
    RenderText();
}

TTextRun TTextGraphic::NewRun(int start, TMvecFont* defaultFont) const
{
    const TFontEntry& entry = mState.CurrentFont();
    TTextRun run;
    run.font = TFontData::GetInstance()->GetMvec(entry.face);
    if (defaultFont) {
        run.alternateFont = run.font;
        run.font = defaultFont;
    }
    run.size = entry.size;
    run.colour = entry.colour;
    float height = run.font->GetAscent() + run.font->GetDescent();
    // A font without metrics (no glyphs) draws nothing rather than divide.
    run.scale = height > 0 ? run.font->GetLinePercent() * entry.size * 4 / height : 0;
    if (entry.face.find("lithos") != str::npos)
        run.scale *= 0.7f;
    run.ascentHeight = static_cast<int>(run.scale * (run.font->GetAscent() + run.font->GetLeading(true)));
    run.bold = mState.mBold;
    run.italic = mState.mItalic;
    run.underline = mState.mUnderline;
    run.linkId = mState.mLinkId;
    run.linkColor = mState.mLinkColor;
    run.outlineSize = mState.mOutlineSize;
    run.outlineColor = mState.mOutlineColor;
    run.firstIndex = start;
    run.lastIndex = -2;
    return run;
}

// One pass of the layout over the text. Lines end at a newline, a line-break
// tag, an alignment tag or where the text no longer fits the box.
class TTextGraphic::Layout {
public:
    explicit Layout(TTextGraphic& g)
        : g(g), text(g.mText.c_str()), length(static_cast<int>(g.mText.length())),
          defaultFont(TFontData::GetInstance()->GetMvec(TFontData::kFallbackFile))
    {
    }

    void Run()
    {
        while (pos < length)
            BuildLine();
        Finish();
    }

private:
    // Per line.
    struct LineState {
        float x = 0;
        float overhang = 0;
        float firstOffset = 0;
        float firstOutline = 0, lastOutline = 0;
        bool previousItalic = false;
        bool firstGlyph = true;
        int characters = 0;
        int breakIndex = 0;
        float xAtBreak = 0;
        // Whether markupAtBreak holds the markup state of the break blank:
        // taken before the first tag after it, since only tags change it.
        bool markupSaved = false;
        bool lineBreak = false, alignChanged = false;
        int pad = 0;
        bool done = false;
    };

    void BuildLine()
    {
        TTextLine line;
        LineState s;
        s.breakIndex = pos;
        current = &line;
        while (!s.done && pos < length)
            BuildRun(line, s);
        FinishLine(line, s);
        current = nullptr;
    }

    void BuildRun(TTextLine& line, LineState& s)
    {
        TTextRun run = g.NewRun(pos, useDefaultFont ? defaultFont : nullptr);
        run.xStart = ToPixels(s.x);
        float italicShift = 0;
        if (run.italic != s.previousItalic) {
            italicShift = run.scale / 3 *
                          (run.italic ? run.font->GetDescent() : run.font->GetAscent());
            s.x += italicShift;
            s.previousItalic = run.italic;
        }
        bool content = false;
        while (run.lastIndex == -2 && pos < length) {
            if (ReadTag(run, s, italicShift, &content))
                break;
            ReadCharacter(run, s, &content);
        }
        if (run.lastIndex == -2)
            run.lastIndex = length - 1;
        run.xEnd = ToPixels(s.x);
        if (!content) {
            run.size = 0;
            run.ascentHeight = 0;
        }
        line.height = std::max(line.height, run.size);
        line.ascent = std::max(line.ascent, run.ascentHeight);
        line.runs.push_back(run);
    }

    // A tag ends the run just before it.
    bool ReadTag(TTextRun& run, LineState& s, float italicShift, bool* content)
    {
        int consumed = 0, tab = 0;
        bool cursor = false, lineBreak = false;
        if (text[pos] == '<' && !s.markupSaved) {
            markupAtBreak = g.mState;
            s.markupSaved = true;
        }
        if (!g.mState.ParseTag(text + pos, &consumed, &lineBreak, &s.pad, &cursor, &s.alignChanged, &tab))
            return false;
        if (cursor && pos == run.firstIndex)
            s.x -= italicShift;   // a cursor stands where the text stood
        if (cursor || lineBreak)
            *content = true;      // gives the run (and its line) a height
        s.lineBreak = s.lineBreak || lineBreak;
        run.lastIndex = pos - 1;
        run.cursor = cursor;
        pos += consumed;
        if (s.alignChanged || s.lineBreak)
            s.done = true;
        if (tab) {
            s.x = static_cast<float>(tab);
            run.tab = tab;
        }
        return true;
    }

    void ReadCharacter(TTextRun& run, LineState& s, bool* content)
    {
        *content = true;
        int start = pos;
        unsigned code = 0;
        int n = text::ReadChar(text, length, pos, &code);
        int last = start + n - 1;
        bool lastOfText = start + n >= length;
        if (code == '\n') {
            run.lastIndex = lastOfText ? last : start - 1;
            pos = start + n;
            s.done = true;
            return;
        }
        if (code == ' ') {
            s.breakIndex = last;
            s.xAtBreak = s.x;
            s.markupSaved = false;
        }
        float xBefore = s.x, overhangBefore = s.overhang;
        if (!Advance(run, s, code, start))
            return;   // the run ended before this character: read it again
        bool first = s.characters++ == 0;

        int w = Round(s.x + 4 * (s.firstOutline + 1 + s.lastOutline));
        if (w > 4 * g.mWidth) {
            s.done = true;
            if (s.xAtBreak != 0) {
                CutAtBreak(run, s);
                return;
            }
            if (first || last == s.breakIndex || mLegacyLineWrap) {
                run.lastIndex = last;
                pos = start + n;
            } else {
                // The character moves to the next line whole, and takes its
                // width along: the line is measured without it.
                run.lastIndex = start - 1;
                pos = start;
                s.x = xBefore;
                s.overhang = overhangBefore;
            }
            return;
        }
        if (lastOfText)
            run.lastIndex = last;
        pos = start + n;
    }

    // Adds the character's width; false when it belongs to another run.
    bool Advance(TTextRun& run, LineState& s, unsigned code, int start)
    {
        if (run.alternateFont && run.alternateFont->GetGlyphIndex(code) >= 0) {
            run.lastIndex = start - 1;
            useDefaultFont = false;
            return false;
        }
        int index = run.font->GetGlyphIndex(code);
        if (index >= 0) {
            float advance = run.font->GetGlyphAdvance(index);
            float maxX = run.font->GetGlyphMaxX(index);
            s.x += s.overhang + run.scale * std::max(advance, maxX);
            s.overhang = maxX > advance ? run.scale * (advance - maxX) : 0;
            if (s.firstGlyph) {
                s.firstGlyph = false;
                s.firstOffset = -run.scale * run.font->GetGlyphMinX(index) + 4;
                s.x += s.firstOffset;
                s.firstOutline = run.outlineSize;
            }
            s.lastOutline = run.outlineSize;
            return true;
        }
        if (run.font != defaultFont && defaultFont->GetGlyphIndex(code) >= 0) {
            run.lastIndex = start - 1;
            useDefaultFont = true;
            return false;
        }
        return true;   // no font holds it: no width
    }

    // The line ends before the last blank; the next one starts after it.
    // Runs of this line that reach past the blank (a tag stood between
    // them) are cut back to it, and the tags after the blank are undone:
    // the next line reads them again.
    void CutAtBreak(TTextRun& run, LineState& s)
    {
        run.lastIndex = s.breakIndex - 1;
        pos = s.breakIndex + 1;
        s.x = s.xAtBreak;
        if (s.markupSaved)
            g.mState = markupAtBreak;
        int end = ToPixels(s.x);
        for (TTextRun& earlier : current->runs) {
            if (earlier.lastIndex >= s.breakIndex) {
                earlier.lastIndex = std::max(s.breakIndex - 1, earlier.firstIndex - 1);
                earlier.xEnd = std::min(earlier.xEnd, end);
                // Set by a tag after the blank, which the next line reads.
                earlier.cursor = false;
                earlier.tab = 0;
            }
        }
    }

    void FinishLine(TTextLine& line, const LineState& s)
    {
        line.height += s.pad;
        int width = ToPixels(s.x);
        int alignment = pendingAlignment;
        if (alignment < 0)
            alignment = g.mFlags & kCenter ? 1 : g.mFlags & kRight ? 2 : 0;
        if (alignment == 1) {
            line.anchor = g.mWidth / 2;
            line.xOffset = -width * 0.5f;
        } else if (alignment == 2) {
            line.anchor = g.mWidth - Round(s.lastOutline) - 1;
            line.xOffset = static_cast<float>(-width);
        } else {
            line.anchor = Round(s.firstOutline);
            line.xOffset = 0;
        }
        line.xOffset += s.firstOffset * 0.25f + 0.5f;
        if (s.alignChanged)
            pendingAlignment = g.mState.CurrentAlignment();
        g.mBounds.left = std::min(g.mBounds.left, line.anchor);
        g.mBounds.right = std::max(g.mBounds.right, line.anchor + Round(s.x));
        total = std::min(total + line.height, kMaxTotal);
        g.mLines.push_back(std::make_shared<TTextLine>(line));
    }

    void Finish()
    {
        if (g.mFlags & kVCenter) {
            g.mBounds.top = g.mHeight / 2;
            g.mVerticalOffset = -total * 0.5f;
        } else if (g.mFlags & kBottom) {
            g.mBounds.top = g.mHeight;
            g.mVerticalOffset = static_cast<float>(-total);
        } else {
            g.mBounds.top = 0;
            g.mVerticalOffset = 0;
        }
        g.mBounds.bottom = static_cast<int>(total);
        if (g.mBounds.left == INT_MAX)
            g.mBounds.left = 0;
    }

    TTextGraphic& g;
    const char* text;
    int length;
    TMvecFont* defaultFont;
    int pos = 0;
    int pendingAlignment = -1;
    bool useDefaultFont = false;
    // Heights are clamped by the markup; the sum of very many lines is too.
    static constexpr long long kMaxTotal = 1 << 28;
    long long total = 0;
    TTextLine* current = nullptr;   // the line being built
    TTextState markupAtBreak;       // see LineState::markupSaved
};

void TTextGraphic::RenderText()
{
    mCache.Forget();
    mBounds = TRect(INT_MAX, 0, 0, 0);
    mLines.clear();
    mState.Reset(mFontName, static_cast<int>(mSize), mColor);
    Layout(*this).Run();
}

int TTextGraphic::FirstScrolledLine() const
{
    return mScroll < 0 ? 0 : static_cast<int>(mScroll);
}

str TTextGraphic::Pick(const TPoint& point, int lineGap) const
{
    float y = mBounds.top + mVerticalOffset;
    for (size_t i = FirstScrolledLine(); i < mLines.size(); ++i) {
        const TTextLine& line = *mLines[i];
        if (point.y >= y - lineGap && point.y < y + line.height) {
            for (const TTextRun& run : line.runs) {
                if (line.anchor + run.xStart + line.xOffset <= point.x &&
                    point.x < line.anchor + run.xEnd + line.xOffset)
                    return run.linkId;
            }
        }
        y += lineGap + line.height;
    }
    return str();
}

bool TTextGraphic::Rollover(const TPoint* point, int lineGap)
{
    str id = point ? Pick(*point, lineGap) : str();
    bool changed = id != mHoveredLink;
    mHoveredLink = id;
    return changed;
}

int TTextGraphic::GetTextBounds(TRect* out) const
{
    TRect bounds = mBounds;
    bool any = false;
    for (size_t i = FirstScrolledLine(); i < mLines.size(); ++i) {
        const TTextLine& line = *mLines[i];
        if (line.runs.empty())
            continue;
        int left = static_cast<int>(line.xOffset + line.runs.front().xStart + line.anchor);
        int right = static_cast<int>(line.anchor + line.runs.back().xEnd + line.xOffset);
        bounds.left = any ? std::min(bounds.left, left) : left;
        bounds.right = any ? std::max(bounds.right, right) : right;
        any = true;
    }
    if (!any)
        bounds.left = 0;
    bounds.top = static_cast<int>(mVerticalOffset) + mBounds.top;
    bounds.bottom = bounds.top + mBounds.bottom;
    if (out)
        *out = bounds;
    return bounds.bottom;
}

int TTextGraphic::GetMaxScroll(float scale, int lineGap) const
{
    float sum = 0;
    for (int i = GetLineCount() - 1; i >= 0; --i) {
        sum += (mLines[i]->height + lineGap) * scale;
        if (sum > mHeight)
            return i + 1;
    }
    return 0;
}

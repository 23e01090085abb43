// TTextGraphic drawing: lines of runs through the glyph rasterizer, with
// pens for outlines and bold, italics, tabs, cursor and underline bars.

#include "core/render/text_graphic.h"

#include "core/render/glyph_program.h"
#include "core/render/mini_vec_draw.h"
#include "core/render/mvec_font.h"
#include "core/render/renderer.h"
#include "core/render/text_decode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Stored coordinates are in 1/128 font units, so 3 becomes 384. The clamp holds them between -256
// and just under 256, where the cast alone could not represent them.
int16_t ToStored(float fontUnits)
{
    float v = std::round(fontUnits * 128);
    return static_cast<int16_t>(std::min(std::max(v, -32768.0f), 32767.0f));
}

void Put16(std::vector<unsigned char>& out, int16_t v)
{
    out.push_back(static_cast<unsigned char>(v & 255));
    out.push_back(static_cast<unsigned char>((v >> 8) & 255));
}

// A filled rectangle as a glyph program (font units). The rasterizer keys
// its span cache on the program's address, so each distinct bar is built
// once and kept for the run: a reused buffer would replay another bar.
const unsigned char* BarProgram(float x0, float y0, float x1, float y1)
{
    static std::map<std::array<int16_t, 4>, std::vector<unsigned char>> bars;
    std::array<int16_t, 4> key = {ToStored(x0), ToStored(y0), ToStored(x1), ToStored(y1)};
    // A map does not move its nodes, and a program is not touched once filled, so the returned
    // address stays valid while other bars are added.
    std::vector<unsigned char>& program = bars[key];
    if (program.empty()) {
        const int16_t corners[5][2] = {
            {key[0], key[1]}, {key[2], key[1]}, {key[2], key[3]}, {key[0], key[3]}, {key[0], key[1]},
        };
        program = {glyph::kFillStyle0, 1};
        for (int i = 0; i < 5; ++i) {
            program.push_back(i == 0 ? glyph::kMove : glyph::kLine);
            Put16(program, corners[i][0]);
            Put16(program, corners[i][1]);
        }
        program.push_back(glyph::kEnd);
    }
    return program.data();
}

} // namespace

void TTextGraphic::Draw(const TRect& rect, float scale, int lineGap, float alpha,
                        std::shared_ptr<TTexture> target)
{
    if (scale < 0)
        return;
    float left = static_cast<float>(rect.left);
    float top = static_cast<float>(rect.top);
    int height = rect.bottom - rect.top;
    if (!target) {
        // The rasterizer's vertices are in whole-surface pixels.
        TRect viewport;
        TRenderer::GetInstance()->GetViewport(&viewport);
        left += viewport.left;
        top += viewport.top;
        if (DrawKept(left, top, height, scale, lineGap, alpha))
            return;
    }
    DrawLines(left, top, height, scale, lineGap, alpha, target);
}

// The kept pixels, when they stand for this draw; else, the second time the
// same draw is asked for, its segments are recorded and kept.
bool TTextGraphic::DrawKept(float left, float top, int height, float scale, int lineGap, float alpha)
{
    if (!TTextCache::Applies())
        return false;
    TTextCache::TKey key;
    // left and top already include the viewport's origin, so moving the viewport changes the key.
    // Text, colour and rotation are left out because changing them runs RenderText, which forgets
    // the kept pixels.
    key.left = left;
    key.top = top;
    key.height = height;
    key.scale = scale;
    key.lineGap = lineGap;
    key.alpha = alpha;
    key.scroll = mScroll;
    key.hoveredLink = mHoveredLink;
    // The first draw of a key fails here and in Repeats and goes straight to the screen; the
    // second records and keeps; later ones end here.
    if (mCache.Draw(key))
        return true;
    if (!mCache.Repeats(key))
        return false;
    std::vector<TKxMiniVecDraw::TScreenSegment> segments;
    TKxMiniVecDraw* draw = TKxMiniVecDraw::GetInstance();
    draw->SetRecorder(&segments);
    bool drewLines = DrawLines(left, top, height, scale, lineGap, alpha, std::shared_ptr<TTexture>());
    // The recorder points at a local vector, so it must be unset before this method returns.
    draw->SetRecorder(nullptr);
    // If keeping fails, the false result makes Draw run DrawLines once more, this time without a
    // recorder.
    return mCache.Keep(key, segments, drewLines) && mCache.Draw(key);
}

bool TTextGraphic::DrawLines(float left, float rectTop, int height, float scale, int lineGap, float alpha,
                             const std::shared_ptr<TTexture>& target)
{
    bool drew = false;
    TKxMiniVecDraw* draw = TKxMiniVecDraw::GetInstance();
    draw->SetTextureModes(mReplacePixels, mAccumulateAlpha);
    draw->SetRotation(mCos, mSin);

    float y = mBounds.top + scale * mVerticalOffset;
    int first = FirstScrolledLine();
    float top = rectTop - (mScroll - first) * mSize * scale;
    for (size_t i = first; i < mLines.size(); ++i) {
        const TTextLine& line = *mLines[i];
        float bottom = y + line.height * scale;
        // A line is drawn whole or not at all: one whose bottom falls below the rectangle is left
        // out.
        if (!line.runs.empty() && bottom >= 0 && bottom <= height) {
            DrawLine(line, left, top, y, scale, alpha, target);
            drew = true;
        }
        y += lineGap + line.height;
    }
    draw->Stop();
    return drew;
}

void TTextGraphic::DrawLine(const TTextLine& line, float left, float top, float y, float scale,
                            float alpha, const std::shared_ptr<TTexture>& target)
{
    float ox = scale * line.xOffset + line.anchor;
    // The ascent is in quarter pixels, so 48 puts the baseline 12 pixels below the line's top at
    // scale 1.
    float oy = scale * (line.ascent * 0.25f + y);
    // Turns the line's origin about the rotation centre: at 90 degrees a point 10 to the right of
    // it lands 10 below. The exact comparison works because SetRotation snaps tiny angles to 1 and
    // 0.
    if (mCos != 1 || mSin != 0) {
        float dx = ox - mRotationX, dy = oy - mRotationY;
        ox = mRotationX + dx * mCos - dy * mSin;
        oy = mRotationY + dx * mSin + dy * mCos;
    }
    TKxMiniVecDraw* draw = TKxMiniVecDraw::GetInstance();
    // The pen is in quarter pixels from the line's origin and carries over from run to run, while
    // Start gets the same origin each time. Italic starts false on each line, as in the layout.
    float penX = 0, penY = 0;
    bool italic = false;
    for (const TTextRun& run : line.runs) {
        draw->Start(left + ox, top + oy, target);
        DrawRun(run, &penX, &penY, &italic, scale, alpha);
    }
}

void TTextGraphic::DrawRun(const TTextRun& run, float* penX, float* penY, bool* italic, float scale,
                           float alpha)
{
    TKxMiniVecDraw* draw = TKxMiniVecDraw::GetInstance();
    TMvecFont* font = run.font;
    // Without the length test, runs outside any link would match an empty hovered link and take
    // the link colour.
    bool hovered = mHoveredLink.length() > 0 && mHoveredLink == run.linkId;
    TColor colour = hovered ? run.linkColor : run.colour;

    draw->SetItalic(run.italic);
    draw->SetPenWidth(0, 0);
    draw->SetPenWidth(1, 0);
    float outline = run.outlineSize;
    if (outline > 0)
        draw->SetColor(255, run.outlineColor, alpha);
    // Bold is a pen stroke in the text colour. With an outline it moves to pen 1, and the outline
    // pen widens by the same amount to stay visible around it: outline 2 and bold 0.5 give pen 0 a
    // width of 2.5.
    if (run.bold || font->GetForceBold()) {
        float w = run.size * scale * 0.0125f * font->GetBoldScale();
        if (outline > 0) {
            draw->SetPenWidth(1, w);
            draw->SetColor(254, colour, alpha);
            outline += w;
        } else {
            draw->SetPenWidth(0, w);
            draw->SetColor(255, colour, alpha);
        }
    }
    if (outline > 0)
        draw->SetPenWidth(0, outline);
    draw->SetColor(1, colour, alpha);

    // Repeats the shift the layout added where italics begin (a third of the descent) or end (a
    // third of the ascent), so glyphs land where they were measured.
    if (run.italic != *italic) {
        float shift = scale * run.scale / 3 * (*italic ? font->GetAscent() : font->GetDescent());
        *penX += shift * mCos;
        *penY += shift * mSin;
        *italic = run.italic;
    }

    float startX = *penX, startY = *penY;
    float advances = 0;
    const char* text = mText.c_str();
    int length = static_cast<int>(mText.length());
    float glyphScale = scale * run.scale;
    // lastIndex is inclusive, so an empty run, whose lastIndex is firstIndex - 1, draws no glyphs.
    for (int pos = run.firstIndex; pos <= run.lastIndex && pos < length;) {
        unsigned code = 0;
        pos += text::ReadChar(text, length, pos, &code);
        int index = font->GetGlyphIndex(code);
        if (index < 0)
            continue;
        draw->SetScale(glyphScale, glyphScale * font->GetGlyphScaleY(index));
        // Only the values passed on are made whole; the pen keeps its fractions, so rounding
        // errors do not add up along the line.
        draw->Draw(font->GetGlyphData(index), static_cast<int>(std::lround(*penX)), static_cast<int>(*penY));
        float advance = font->GetGlyphAdvance(index);
        advances += advance;
        *penX += advance * glyphScale * mCos;
        *penY += advance * glyphScale * mSin;
    }

    // A tab is measured from the line's origin, not from the pen, and comes before the cursor,
    // which then stands at the tab.
    if (run.tab) {
        *penX = run.tab * mCos;
        *penY = run.tab * mSin;
    }
    if (run.cursor) {
        // The horizontal scale of 1 keeps the cursor equally wide at any font size, while its
        // height follows the font.
        draw->SetScale(1, glyphScale);
        draw->Draw(BarProgram(0, -font->GetAscent(), 3, font->GetDescent()),
                   static_cast<int>(std::lround(*penX)), static_cast<int>(*penY));
    }
    if (run.underline && advances > 0) {
        // Clears the bold and outline pens and the slant so that the underline is a plain bar; the
        // next run sets its own.
        draw->SetPenWidth(0, 0);
        draw->SetPenWidth(1, 0);
        draw->SetItalic(false);
        // The bar is one unit wide, so the scale is its length: advances of 30 at glyph scale 2
        // give 60 quarter pixels, or 15 pixels.
        draw->SetScale(glyphScale * advances, 1);
        draw->Draw(BarProgram(0, 8, 1, 11), static_cast<int>(std::lround(startX)), static_cast<int>(startY));
    }
}

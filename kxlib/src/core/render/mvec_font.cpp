/*
 * Checks a font held in memory once, in the constructor, and from then on answers lookups straight
 * from it. Parse fills the code and record arrays in step, so one index serves both, and
 * ComputeMetrics then derives the ascent, the descent and the squeeze factors from them. Glyph
 * programs are not copied: a record keeps an offset, and the pointers handed out lead into the
 * font's own bytes, so they last no longer than the font.
 */
#include "core/render/mvec_font.h"

#include "core/base/bytes.h"
#include "core/base/debug.h"
#include "core/render/glyph_program.h"

#include <algorithm>
#include <cstring>

namespace {

const size_t kHeaderSize = 12;
const size_t kRecordSize = 18;

} // namespace

TMvecFont::TMvecFont(std::unique_ptr<unsigned char[]> data, size_t size)
    : mData(std::move(data)), mSize(mData ? size : 0)
{
    if (!mData)
        return;
    mLoaded = Parse();
    if (!mLoaded) {
        // Nothing of a damaged font is used: it would be half a font.
        mCodes.clear();
        mRecords.clear();
        return;
    }
    ComputeMetrics();
}

// Stops at the first error and may leave the arrays partly filled; the constructor clears them
// when this returns false.
bool TMvecFont::Parse()
{
    if (mSize < kHeaderSize || std::memcmp(mData.get(), "MVC4", 4) != 0) {
        WriteDbg("ERROR: not an MVC4 font (%zu bytes)", mSize);
        return false;
    }
    size_t count = mData[4] | mData[5] << 8;
    // The whole table must fit before a record is read: 10 glyphs need 12 + 18 x 10 = 192 bytes.
    // The count comes from two bytes, so the product cannot overflow.
    if (kHeaderSize + kRecordSize * count > mSize) {
        WriteDbg("ERROR: damaged font: %zu glyph records do not fit in %zu bytes", count, mSize);
        return false;
    }
    mCodes.reserve(count);
    mRecords.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = mData.get() + kHeaderSize + kRecordSize * i;
        uint32_t code = kxReadLittle32(p);
        // The lookup is a binary search: out-of-order codes would hide glyphs.
        if (!mCodes.empty() && code <= mCodes.back()) {
            WriteDbg("ERROR: damaged font: glyph %zu (code %u) is out of order", i, code);
            return false;
        }
        Record r;
        r.minX = glyph::ReadI16(p + 4);
        r.maxX = glyph::ReadI16(p + 6);
        r.top = glyph::ReadI16(p + 8);
        r.bottom = glyph::ReadI16(p + 10);
        r.advance = glyph::ReadI16(p + 12);
        r.offset = kxReadLittle32(p + 14);
        if (!ProgramFits(r.offset)) {
            WriteDbg("ERROR: damaged font: the program of glyph %zu (code %u) is broken", i, code);
            return false;
        }
        mCodes.push_back(code);
        mRecords.push_back(r);
    }
    return true;
}

// Walks the program instruction by instruction: every instruction must lie
// inside the data and the program must end with opcode 8. One style group at
// most: the rasterizer has fill layers 2 and 3 only.
bool TMvecFont::ProgramFits(uint32_t offset) const
{
    size_t at = offset;
    int groups = 0;
    while (at < mSize) {
        unsigned char op = mData[at];
        size_t n = glyph::InstructionSize(op);
        // Comparing n with the bytes left avoids an overflow in at + n. A size of 0 has to fail as
        // well, or the walk would stand still for ever.
        if (n == 0 || n > mSize - at)
            return false;
        if (op == glyph::kEnd)
            return true;
        if (op == glyph::kStyleGroup && ++groups > 1)
            return false;
        at += n;
    }
    return false;
}

void TMvecFont::ComputeMetrics()
{
    // A font without "W" has no defined ascent: its highest glyph stands in.
    int w = GetGlyphIndex('W');
    if (w >= 0) {
        // y runs down from the baseline, so a top above it is negative: a top of -96 gives an
        // ascent of 96 x kUnit.
        mAscent = -mRecords[w].top * glyph::kUnit;
    } else {
        for (const Record& r : mRecords)
            mAscent = std::max(mAscent, -r.top * glyph::kUnit);
    }
    mDescent = 0;
    // The codes are sorted, so the loop can end at the first one past ASCII. The underscore does
    // not count: a low one is squeezed through mScaleY instead of deepening the line.
    for (size_t i = 0; i < mCodes.size() && mCodes[i] < 128; ++i) {
        if (mCodes[i] != '_')
            mDescent = std::max(mDescent, mRecords[i].bottom * glyph::kUnit);
    }

    // GetLeading's shares written out as numbers: 0.15 + 0.05 = 0.2 of a line is leading, which is
    // 0.2 / 0.8 = 0.25 of ascent plus descent, split 0.75 above and 0.25 below. A change to gLSTop
    // or gLSBot has to be repeated here.
    float leading = (mAscent + mDescent) * 0.25f;
    float above = mAscent + 0.75f * leading;
    float below = mDescent + 0.25f * leading;
    mScaleY.resize(mRecords.size());
    for (size_t i = 0; i < mRecords.size(); ++i) {
        float t = above > 0 ? (-mRecords[i].top * glyph::kUnit) / above : 0;
        float b = below > 0 ? (mRecords[i].bottom * glyph::kUnit) / below : 0;
        float m = std::max(t, b);
        // The worse overshoot decides: a glyph reaching 1.25 times the room it has gets 1 / 1.25 =
        // 0.8. One that fits keeps 1 and is not stretched.
        mScaleY[i] = m > 1 ? 1 / m : 1;
    }
}

int TMvecFont::GetGlyphIndex(unsigned long code) const
{
    // Both bounds are inclusive. An empty font starts with hi = -1, so the loop is skipped and the
    // answer is -1.
    int lo = 0, hi = GetGlyphCount() - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (mCodes[mid] == code)
            return mid;
        if (mCodes[mid] < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

const unsigned char* TMvecFont::GetGlyphData(int index) const
{
    return ValidIndex(index) ? mData.get() + mRecords[index].offset : nullptr;
}

float TMvecFont::GetGlyphMinX(int index) const
{
    return ValidIndex(index) ? mRecords[index].minX * glyph::kUnit : 0;
}

float TMvecFont::GetGlyphMaxX(int index) const
{
    return ValidIndex(index) ? mRecords[index].maxX * glyph::kUnit : 0;
}

float TMvecFont::GetGlyphAdvance(int index) const
{
    return ValidIndex(index) ? mRecords[index].advance * glyph::kUnit : 0;
}

float TMvecFont::GetGlyphScaleY(int index) const
{
    return ValidIndex(index) ? mScaleY[index] : 1;
}

float TMvecFont::GetLeading(bool top) const
{
    // With ascent plus descent at 0.8, the leading is 0.8 x 0.2 / 0.8 = 0.2, of which 0.15 goes
    // above and 0.05 below.
    float share = gLSTop + gLSBot;
    float leading = (mAscent + mDescent) * share / (1 - share);
    return (top ? gLSTop : gLSBot) * leading / share;
}

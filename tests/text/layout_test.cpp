// Marked-up text: tags, attributes and colours, character decoding, and the
// layout into lines and runs, with picking and measuring. Layouts use the
// box font at size 40, where a font unit is one quarter pixel: a box glyph
// advances 64 (16 pixels) with ink 0..48, a space advances 32, and the
// first glyph of a line adds 4.

#include "font_builder.h"
#include "text_colours.h"

#include "core/file/file.h"
#include "core/render/font_data.h"
#include "core/render/text_decode.h"
#include "core/render/text_graphic.h"
#include "core/render/text_state.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFontData::ShutDown();
        TFile::ShutDownFileSystem();
        mBox = FontBuilder::BoxFont();
        TFile::AddMemoryFile("fonts/box.mvec", mBox.data(), static_cast<unsigned>(mBox.size()));
        TFile::AddMemoryFile("fonts/lithos_box.mvec", mBox.data(), static_cast<unsigned>(mBox.size()));
        TTextGraphic::mLegacyLineWrap = false;
    }
    void TearDown() override
    {
        for (TTextGraphic* g : mGraphics)
            TTextGraphic::Destroy(g);
        TFontData::ShutDown();
        TFile::ShutDownFileSystem();
        TTextGraphic::mLegacyLineWrap = false;
    }

    TTextGraphic* Make(const char* text, int width, unsigned flags = 0, int height = 200)
    {
        mGraphics.push_back(TTextGraphic::Create(text, width, height, flags, "fonts/box.mvec", 40, kBlack));
        return mGraphics.back();
    }

    // Each line as the text of its runs, runs separated by '|'; a run in
    // another colour than the graphic's black is bracketed, and one that
    // ends in a cursor is followed by '^'.
    static std::vector<std::string> Lines(const TTextGraphic* g)
    {
        std::vector<std::string> lines;
        std::string text = g->GetText().c_str();
        for (const auto& line : g->GetLines()) {
            std::string s;
            for (size_t i = 0; i < line->runs.size(); ++i) {
                const TTextRun& run = line->runs[i];
                if (i)
                    s += '|';
                if (run.lastIndex >= run.firstIndex) {
                    std::string t = text.substr(run.firstIndex, run.lastIndex - run.firstIndex + 1);
                    bool black = run.colour.r == 0 && run.colour.g == 0 && run.colour.b == 0;
                    s += black ? t : "[" + t + "]";
                }
                if (run.cursor)
                    s += '^';
            }
            lines.push_back(s);
        }
        return lines;
    }

    std::vector<unsigned char> mBox;
    std::vector<TTextGraphic*> mGraphics;
};

using Strings = std::vector<std::string>;

} // namespace

TEST(TextDecode, NeverReadsPastTheEnd)
{
    struct Case {
        std::string bytes;
        int pos;
        unsigned code;
        int length;
    } cases[] = {
        {"A", 0, 'A', 1},
        {"\xC3\xA9", 0, 0xE9, 2},
        {"\xE2\x82\xAC", 0, 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0, 0x1F600, 4},
        {"\\<", 0, '<', 2},
        {"\\\xC3\xA9", 0, 0xE9, 3},
        // Cut short by the end: one byte of its own value.
        {"A\xE2\x82", 1, 0xE2, 1},
        {"\xF0\x9F", 0, 0xF0, 1},
        {"AB\\", 2, '\\', 1},
        {"\\\xE2\x82", 0, 0xE2, 2},
    };
    for (const Case& c : cases) {
        // An exact-size buffer with no terminator: the sanitizers catch any
        // read beyond it.
        std::vector<char> buffer(c.bytes.begin(), c.bytes.end());
        unsigned code = 0;
        int n = text::ReadChar(buffer.data(), static_cast<int>(buffer.size()), c.pos, &code);
        EXPECT_EQ(c.length, n) << c.bytes;
        EXPECT_EQ(c.code, code) << c.bytes;
    }
}

TEST(TextState, TagsByPrefixInOrder)
{
    struct Case {
        const char* tag;
        bool parsed;
        int consumed;
        bool lineBreak, cursor, alignChanged;
        int pad, tab;
        bool bold, italic, underline;
    } cases[] = {
        {"<b>x", true, 3, false, false, false, 0, 0, true, false, false},
        {"<big>", true, 5, false, false, false, 0, 0, true, false, false},
        {"<B >", true, 4, false, false, false, 0, 0, true, false, false},
        {"<img src='a'>", true, 13, false, false, false, 0, 0, false, true, false},
        {"<ul>", true, 4, false, false, false, 0, 0, false, false, true},
        {"<br pad=\"10\">", true, 13, true, false, false, 10, 0, false, false, false},
        {"</p>", true, 4, true, false, false, 0, 0, false, false, false},
        {"<cursor>", true, 8, false, true, false, 0, 0, false, false, false},
        {"<center>", true, 8, false, false, true, 0, 0, false, false, false},
        {"<tab pos='100'>", true, 15, false, false, false, 0, 400, false, false, false},
        {"<unknown>", true, 9, false, false, false, 0, 0, false, false, true},   // "u..."
        {"<xyz a='1'>", true, 11, false, false, false, 0, 0, false, false, false},
        {"<b", false, 0, false, false, false, 0, 0, false, false, false},
        {"b>", false, 0, false, false, false, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        TTextState state;
        state.Reset("f", 10, kBlack);
        int consumed = 0, pad = 0, tab = -1;
        bool lineBreak = false, cursor = false, alignChanged = false;
        EXPECT_EQ(c.parsed, state.ParseTag(c.tag, &consumed, &lineBreak, &pad, &cursor, &alignChanged, &tab))
            << c.tag;
        if (!c.parsed)
            continue;
        EXPECT_EQ(c.consumed, consumed) << c.tag;
        EXPECT_EQ(c.lineBreak, lineBreak) << c.tag;
        EXPECT_EQ(c.cursor, cursor) << c.tag;
        EXPECT_EQ(c.alignChanged, alignChanged) << c.tag;
        EXPECT_EQ(c.pad, pad) << c.tag;
        EXPECT_EQ(c.tab, tab) << c.tag;
        EXPECT_EQ(c.bold, state.mBold) << c.tag;
        EXPECT_EQ(c.italic, state.mItalic) << c.tag;
        EXPECT_EQ(c.underline, state.mUnderline) << c.tag;
    }
}

TEST(TextState, LongTagsAndAttributes)
{
    // A tag without '>' in its first 128 characters is read from what was
    // copied; the rest of the source follows as text.
    std::string longTag = "<b" + std::string(200, 'x') + ">";
    TTextState state;
    state.Reset("f", 10, kBlack);
    int consumed = 0, pad = 0, tab = 0;
    bool lineBreak = false, cursor = false, align = false;
    ASSERT_TRUE(state.ParseTag(longTag.c_str(), &consumed, &lineBreak, &pad, &cursor, &align, &tab));
    EXPECT_EQ(128, consumed);
    EXPECT_TRUE(state.mBold);

    // Values keep their case, names do not; either quote works.
    // Case is kept from an '=' to the next blank, even one inside quotes.
    EXPECT_TRUE(state.ParseTag("<A ID='Shop Now Here' COLOR='#FF0000'>", &consumed, &lineBreak, &pad, &cursor,
                               &align, &tab));
    EXPECT_STREQ("Shop now here", state.mLinkId.c_str());
    EXPECT_FLOAT_EQ(1, state.mLinkColor.r);

    char value[8];
    EXPECT_TRUE(TTextState::GetAttribute("font bgcolor='00ff00'>", "color", value, sizeof value));
    EXPECT_STREQ("00ff00", value);
    EXPECT_FALSE(TTextState::GetAttribute("font size='12>", "size", value, sizeof value));
    EXPECT_FALSE(TTextState::GetAttribute("font>", "size", value, sizeof value));
    // The value buffer is never overrun.
    EXPECT_TRUE(TTextState::GetAttribute("a id='0123456789abcdef'>", "id", value, sizeof value));
    EXPECT_STREQ("0123456", value);
}

TEST(TextState, Colours)
{
    struct Case {
        const char* value;
        bool allowAlpha;
        TColor expected;
    } cases[] = {
        {"ff000080", true, TColor(1, 0, 0, 128 / 255.0f)},
        {"#00FF00", true, TColor(0, 1, 0, 1)},
        {"ff000080", false, TColor(0, 0, 128 / 255.0f, 1)},
        {"zz", true, TColor(0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        TColor got = TTextState::ParseColor(c.value, c.allowAlpha);
        EXPECT_FLOAT_EQ(c.expected.r, got.r) << c.value;
        EXPECT_FLOAT_EQ(c.expected.g, got.g) << c.value;
        EXPECT_FLOAT_EQ(c.expected.b, got.b) << c.value;
        EXPECT_FLOAT_EQ(c.expected.a, got.a) << c.value;
    }
}

TEST(TextState, DeepNestingKeepsTheLastStoredEntry)
{
    TTextState state;
    state.Reset("f", 10, kBlack);
    int consumed, pad, tab;
    bool lb, cur, al;
    for (int i = 1; i <= 40; ++i) {
        std::string tag = "<font size='" + std::to_string(i) + "'>";
        state.ParseTag(tag.c_str(), &consumed, &lb, &pad, &cur, &al, &tab);
    }
    EXPECT_EQ(31, state.CurrentFont().size);
    for (int i = 0; i < 40 - 5; ++i)
        state.ParseTag("</font>", &consumed, &lb, &pad, &cur, &al, &tab);
    EXPECT_EQ(5, state.CurrentFont().size);
    for (int i = 0; i < 10; ++i)
        state.ParseTag("</font>", &consumed, &lb, &pad, &cur, &al, &tab);
    EXPECT_EQ(10, state.CurrentFont().size);
}

TEST_F(LayoutTest, LinesFromTextAndWidth)
{
    struct Case {
        const char* text;
        int width;
        bool legacy;
        Strings lines;
    } cases[] = {
        {"", 100, false, {}},
        {"AB", 100, false, {"AB"}},
        {"AB\nCD", 100, false, {"AB", "CD"}},
        {"AB\n", 100, false, {"AB\n"}},
        {"AB\n\nCD", 100, false, {"AB", "", "CD"}},
        // 60 pixels are 240 quarter pixels: three boxes fit (4 + 3 x 64 +
        // 4 for the outline rule), the fourth does not.
        {"AAAA AAAA", 60, false, {"AAA", "A", "AAA", "A"}},
        {"AAAA AAAA", 60, true, {"AAAA", " AAAA"}},
        {"AA AA", 60, false, {"AA", "AA"}},
        {"A B C D E", 60, false, {"A B", "C D", "E"}},
        // A box narrower than one character still takes one per line.
        {"ABC", 5, false, {"A", "B", "C"}},
        {"A<br>B", 100, false, {"A", "B"}},
        {"<center>AB</center>CD", 100, false, {"", "AB", "CD"}},
        {"A<b>B</b>C", 100, false, {"A|B|C"}},
        // No tag: each font's characters are runs of their own (the box
        // font has no '<' or '>', the built-in font has).
        {"\\<b>A", 100, false, {"|\\<|b|>|A"}},
        // The break blank lies in an earlier run: that run is cut back.
        {"AA A<b>AAA</b>", 60, false, {"AA|", "A|AA", "A"}},
        // Tags between the break blank and the cut are read again by the
        // next line, in the markup state of the blank.
        {"AA <font color='ff0000'>AAA</font>A", 60, false, {"AA|", "|[AAA]|", "A"}},
        {"<font color='ff0000'><font color='00ff00'>A </font>AAA</font>A", 60, false,
         {"||[A]|", "|[AAA]|", "A"}},
        {"AA <cursor>AAA", 60, false, {"AA|", "^|AAA"}},
    };
    for (const Case& c : cases) {
        TTextGraphic::mLegacyLineWrap = c.legacy;
        TTextGraphic* g = Make(c.text, c.width);
        EXPECT_EQ(c.lines, Lines(g)) << c.text << " in " << c.width;
        EXPECT_EQ(static_cast<int>(c.lines.size()), g->GetLineCount()) << c.text;
    }
}

TEST_F(LayoutTest, EscapedTagIsText)
{
    TTextGraphic* g = Make("\\<b>A<b>B", 200);
    const TTextLine& line = *g->GetLines()[0];
    for (size_t i = 0; i + 1 < line.runs.size(); ++i)
        EXPECT_FALSE(line.runs[i].bold) << i;
    EXPECT_TRUE(line.runs.back().bold);
}

TEST_F(LayoutTest, RunPositionsAndLineGeometry)
{
    TTextGraphic* g = Make("AB<b>CD</b>", 200);
    ASSERT_EQ(1, g->GetLineCount());
    const TTextLine& line = *g->GetLines()[0];
    ASSERT_EQ(2u, line.runs.size());
    EXPECT_EQ(0, line.runs[0].xStart);
    EXPECT_EQ(33, line.runs[0].xEnd);         // (4 + 2 x 64) / 4
    EXPECT_EQ(33, line.runs[1].xStart);
    EXPECT_EQ(65, line.runs[1].xEnd);         // 260 / 4
    EXPECT_TRUE(line.runs[1].bold);
    EXPECT_FALSE(line.runs[0].bold);
    EXPECT_FLOAT_EQ(1, line.runs[0].scale);
    EXPECT_EQ(40, line.height);
    EXPECT_EQ(124, line.ascent);              // ascent 100 + top leading 24
    EXPECT_EQ(0, line.anchor);
    EXPECT_FLOAT_EQ(1.5f, line.xOffset);      // first-glyph offset 4 / 4 + 0.5

    TRect bounds;
    EXPECT_EQ(40, g->GetTextBounds(&bounds));
    EXPECT_EQ(TRect(1, 0, 66, 40), bounds);
}

TEST_F(LayoutTest, ItalicsShiftTheRunsAfterThem)
{
    // Beginning italics adds descent / 3 (28 / 3), ending them ascent / 3
    // (100 / 3): 4 + 64 + 9.33 + 64 + 33.33 + 64 quarter pixels.
    TTextGraphic* g = Make("A<i>B</i>C", 200);
    const TTextLine& line = *g->GetLines()[0];
    ASSERT_EQ(3u, line.runs.size());
    EXPECT_TRUE(line.runs[1].italic);
    EXPECT_EQ(17, line.runs[1].xStart);
    EXPECT_EQ(35, line.runs[1].xEnd);    // round(141.33) / 4
    EXPECT_EQ(59, line.runs[2].xEnd);    // round(238.67) / 4
    // A cursor opening an italic run stands where the text stood.
    g = Make("A<i><cursor>B", 200);
    EXPECT_EQ(17, g->GetLines()[0]->runs[1].xEnd);
}

TEST_F(LayoutTest, TinyRotationsSnapToNone)
{
    TTextGraphic* g = Make("AB", 200);
    float c = 0, s = 0;
    g->SetRotation(0.00001f, 3, 4);
    g->GetRotation(&c, &s);
    EXPECT_EQ(1.0f, c);
    EXPECT_EQ(0.0f, s);
    g->SetRotation(90, 0, 0);
    g->GetRotation(&c, &s);
    EXPECT_NEAR(0, c, 1e-6);
    EXPECT_NEAR(1, s, 1e-6);
}

TEST_F(LayoutTest, AlignmentAnchors)
{
    struct Case {
        unsigned flags;
        int anchor;
        float xOffset;
        int top;
        float verticalOffset;
    } cases[] = {
        {0, 0, 1.5f, 0, 0},
        {TTextGraphic::kCenter, 50, -16.5f + 1.5f, 0, 0},
        {TTextGraphic::kRight, 99, -33 + 1.5f, 0, 0},
        {TTextGraphic::kVCenter, 0, 1.5f, 100, -20},
        {TTextGraphic::kBottom, 0, 1.5f, 200, -40},
    };
    for (const Case& c : cases) {
        TTextGraphic* g = Make("AB", 100, c.flags);
        const TTextLine& line = *g->GetLines()[0];
        EXPECT_EQ(c.anchor, line.anchor) << c.flags;
        EXPECT_FLOAT_EQ(c.xOffset, line.xOffset) << c.flags;
        EXPECT_EQ(c.top, g->GetBounds().top) << c.flags;
        EXPECT_FLOAT_EQ(c.verticalOffset, g->GetVerticalOffset()) << c.flags;
    }
    // A box at int's ends (a description's width of 1e300 saturates there)
    // lays out as one of 2^28 pixels, never overflowing its quarter pixels;
    // in a negative one each character stands on a line of its own.
    const int kFar = 1 << 28;
    for (int width : {INT_MAX, INT_MIN}) {
        TTextGraphic* far = Make("AB CD", width, TTextGraphic::kRight | TTextGraphic::kBottom, width);
        ASSERT_EQ(width > 0 ? 1 : 5, far->GetLineCount()) << width;
        EXPECT_EQ(width > 0 ? kFar - 1 : -kFar - 1, far->GetLines()[0]->anchor) << width;
        EXPECT_EQ(width > 0 ? kFar : -kFar, far->GetBounds().top) << width;
    }
    // An alignment tag applies from the next line; closing it returns to
    // the flags.
    TTextGraphic* g = Make("<center>AB</center>CD", 100, TTextGraphic::kRight);
    ASSERT_EQ(3, g->GetLineCount());
    EXPECT_EQ(0, g->GetLines()[0]->height);
    EXPECT_EQ(50, g->GetLines()[1]->anchor);
    EXPECT_EQ(99, g->GetLines()[2]->anchor);
}

TEST_F(LayoutTest, WrappedCharacterDoesNotWidenItsLine)
{
    // "AAA" then the fourth box moves down: the first line measures three.
    TTextGraphic* g = Make("AAAA", 60, TTextGraphic::kRight);
    ASSERT_EQ(2, g->GetLineCount());
    EXPECT_EQ(49, g->GetLines()[0]->runs[0].xEnd);   // (4 + 3 x 64) / 4
    EXPECT_FLOAT_EQ(-49 + 1.5f, g->GetLines()[0]->xOffset);
}

TEST_F(LayoutTest, HeightsPaddingFontsAndTabs)
{
    TTextGraphic* g = Make("A<br pad='10'>B", 100);
    EXPECT_EQ(50, g->GetLines()[0]->height);
    EXPECT_EQ(40, g->GetLines()[1]->height);
    EXPECT_EQ(90, g->GetBounds().bottom);

    g = Make("<br>", 100);
    ASSERT_EQ(1, g->GetLineCount());
    EXPECT_EQ(40, g->GetLines()[0]->height);

    g = Make("A<font size='80' color='ff000080'>B</font>C", 200);
    const TTextLine& line = *g->GetLines()[0];
    ASSERT_EQ(3u, line.runs.size());
    EXPECT_EQ(80, line.height);
    EXPECT_FLOAT_EQ(2, line.runs[1].scale);
    EXPECT_FLOAT_EQ(1, line.runs[1].colour.r);
    EXPECT_FLOAT_EQ(128 / 255.0f, line.runs[1].colour.a);
    EXPECT_EQ(40, line.runs[2].size);

    // Sizes from markup are clamped: no layout sum can overflow.
    g = Make("<font size='2000000000'>A<br pad='2000000000'>", 200);
    EXPECT_EQ(2048, g->GetLines()[0]->runs[1].size);
    // The huge 'A' overflows the box and ends its line; the br follows.
    ASSERT_EQ(2, g->GetLineCount());
    EXPECT_EQ(2048 + 2048, g->GetLines()[1]->height);

    g = Make("<font face='fonts/lithos_box.mvec'>A", 200);
    EXPECT_FLOAT_EQ(0.7f, g->GetLines()[0]->runs[1].scale);

    g = Make("A<tab pos='100'>B", 200);
    ASSERT_EQ(2u, g->GetLines()[0]->runs.size());
    EXPECT_EQ(100, g->GetLines()[0]->runs[1].xStart);
    EXPECT_EQ(400, g->GetLines()[0]->runs[0].tab);
}

TEST_F(LayoutTest, MissingGlyphsFallBackToTheDefaultFont)
{
    // The box font has no digits; the built-in font (standing in for
    // "fonts/default.mvec") has them.
    TTextGraphic* g = Make("A1B", 200);
    const TTextLine& line = *g->GetLines()[0];
    ASSERT_EQ(3u, line.runs.size());
    EXPECT_EQ(nullptr, line.runs[0].alternateFont);
    ASSERT_NE(nullptr, line.runs[1].alternateFont);
    EXPECT_NE(line.runs[0].font, line.runs[1].font);
    EXPECT_EQ(line.runs[0].font, line.runs[2].font);
    EXPECT_GT(line.runs[1].xEnd, line.runs[1].xStart);
    // A character no font holds takes no space.
    g = Make("A\x01" "B", 200);
    EXPECT_EQ(Strings({"A\x01" "B"}), Lines(g));
    EXPECT_EQ(33, g->GetLines()[0]->runs[0].xEnd);
}

TEST_F(LayoutTest, CutSequencesAtTheEnd)
{
    for (const char* text : {"AB\\", "AB\xE2\x82", "\xF0", "\\"}) {
        TTextGraphic* g = Make(text, 200);
        ASSERT_EQ(1, g->GetLineCount()) << text;
        EXPECT_EQ(static_cast<int>(strlen(text)) - 1, g->GetLines()[0]->runs.back().lastIndex) << text;
    }
}

TEST_F(LayoutTest, PickRolloverAndScroll)
{
    TTextGraphic* g = Make("AB<a id='go'>CD</a>\nEF", 200);
    ASSERT_EQ(2, g->GetLineCount());
    EXPECT_STREQ("go", g->Pick(TPoint(40, 10), 0).c_str());
    EXPECT_STREQ("", g->Pick(TPoint(10, 10), 0).c_str());
    EXPECT_STREQ("", g->Pick(TPoint(40, 50), 0).c_str());
    EXPECT_STREQ("", g->Pick(TPoint(40, -1), 0).c_str());

    TPoint over(40, 10);
    EXPECT_TRUE(g->Rollover(&over, 0));
    EXPECT_FALSE(g->Rollover(&over, 0));
    EXPECT_STREQ("go", g->GetHoveredLink().c_str());
    EXPECT_TRUE(g->Rollover(nullptr, 0));
    EXPECT_FALSE(g->Rollover(nullptr, 0));

    // Five lines of 40 in a box 100 high: from line 3 on the rest fits.
    TTextGraphic* tall = Make("A\nB\nC\nD\nE", 200, 0, 100);
    EXPECT_EQ(3, tall->GetMaxScroll(1, 0));
    EXPECT_EQ(4, tall->GetMaxScroll(1, 20));
    EXPECT_EQ(0, Make("A", 200, 0, 100)->GetMaxScroll(1, 0));
    tall->mScroll = 2;
    TRect bounds;
    tall->GetTextBounds(&bounds);
    EXPECT_STREQ("", tall->Pick(TPoint(5, 10), 0).c_str());
}

TEST_F(LayoutTest, EmptyTextAndChanges)
{
    TTextGraphic* g = Make("", 100);
    EXPECT_EQ(0, g->GetLineCount());
    TRect bounds(5, 5, 5, 5);
    EXPECT_EQ(0, g->GetTextBounds(&bounds));
    EXPECT_EQ(TRect(0, 0, 0, 0), bounds);
    EXPECT_STREQ("", g->Pick(TPoint(0, 0), 0).c_str());

    g->SetText("AB");
    EXPECT_EQ(1, g->GetLineCount());
    g->SetColor(TColor(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(1, g->GetLines()[0]->runs[0].colour.r);
    TTextGraphic::Destroy(nullptr);
}

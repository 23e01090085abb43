// Vector fonts: reading MVC4 data, metrics, damaged files, and the font
// cache with its fallbacks.

#include "font_builder.h"

#include "core/file/file.h"
#include "core/render/builtin_font.h"
#include "core/render/font_data.h"
#include "core/render/mini_vec_draw.h"
#include "core/render/mvec_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// Copies the bytes into an array that the font takes over, so the caller's vector may change or go
// away afterwards. The extra byte is not counted in the size passed on.
std::unique_ptr<TMvecFont> MakeFont(const std::vector<unsigned char>& bytes)
{
    std::unique_ptr<unsigned char[]> data(new unsigned char[bytes.size() + 1]);
    if (!bytes.empty())
        std::memcpy(data.get(), bytes.data(), bytes.size());
    return std::make_unique<TMvecFont>(std::move(data), bytes.size());
}

// A file that cannot be opened gives an empty vector, which then shows up as a font that is not
// loaded.
std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Overwrites two bytes in place, low byte first as in FontBuilder::Put16; both must already exist.
void Poke16(std::vector<unsigned char>& data, size_t at, int v)
{
    data[at] = static_cast<unsigned char>(v & 255);
    data[at + 1] = static_cast<unsigned char>((v >> 8) & 255);
}

} // namespace

TEST(MvecFont, BoxFontMetricsAndLookups)
{
    auto font = MakeFont(FontBuilder::BoxFont());
    ASSERT_TRUE(font->IsLoaded());
    EXPECT_FLOAT_EQ(100, font->GetAscent());
    // '_' reaches deeper (40) but never counts.
    EXPECT_FLOAT_EQ(28, font->GetDescent());
    EXPECT_FLOAT_EQ(0.8f, font->GetLinePercent());
    // L = 128 x 0.2 / 0.8 = 32: 0.15 and 0.05 of it over 0.2.
    EXPECT_FLOAT_EQ(24, font->GetLeading(true));
    // The two leadings add up to the whole L: 24 + 8 = 32. Glyphs then take 128 of 160 units,
    // which is the 0.8 above.
    EXPECT_FLOAT_EQ(8, font->GetLeading(false));

    int a = font->GetGlyphIndex('A');
    ASSERT_GE(a, 0);
    EXPECT_FLOAT_EQ(0, font->GetGlyphMinX(a));
    EXPECT_FLOAT_EQ(48, font->GetGlyphMaxX(a));
    EXPECT_FLOAT_EQ(64, font->GetGlyphAdvance(a));
    EXPECT_FLOAT_EQ(1, font->GetGlyphScaleY(a));
    ASSERT_NE(nullptr, font->GetGlyphData(a));
    // 2 is the first byte Polygons writes, so the pointer leads to the program itself and not to
    // the glyph's record.
    EXPECT_EQ(2, font->GetGlyphData(a)[0]);

    // 31 and 'z' + 1 lie just outside the box font, whose lowest code is the space (32) and whose
    // highest is 'z'.
    for (unsigned long code : {0ul, 31ul, 'z' + 1ul, 0x10000ul})
        EXPECT_EQ(-1, font->GetGlyphIndex(code)) << code;
    // Neutral answers outside the table.
    EXPECT_EQ(nullptr, font->GetGlyphData(-1));
    EXPECT_EQ(nullptr, font->GetGlyphData(font->GetGlyphCount()));
    EXPECT_FLOAT_EQ(0, font->GetGlyphAdvance(-1));
    EXPECT_FLOAT_EQ(1, font->GetGlyphScaleY(-1));
}

TEST(MvecFont, TallAndDeepGlyphsAreSqueezedToTheLine)
{
    FontBuilder b;
    b.AddBox('W', -100, 0);
    b.AddBox('g', -60, 28);
    b.AddBox(0xC5, -186, 0);   // room above: 100 + 0.75 x 32 = 124
    b.AddBox(0xE7, -60, 72);   // room below: 28 + 0.25 x 32 = 36
    b.AddBox('_', 30, 90);     // deeper still, but never the descent
    auto font = MakeFont(b.Build());
    ASSERT_TRUE(font->IsLoaded());
    // 0xE7 reaches down 72, yet the descent stays at the 28 of 'g'. Were it larger, the room below
    // would change and with it the scales expected here.
    EXPECT_FLOAT_EQ(28, font->GetDescent());
    // The scale is the room over the reach, so a squeezed glyph ends exactly at the edge of its
    // room: 186 x 124/186 = 124.
    EXPECT_FLOAT_EQ(124.0f / 186.0f, font->GetGlyphScaleY(font->GetGlyphIndex(0xC5)));
    EXPECT_FLOAT_EQ(36.0f / 72.0f, font->GetGlyphScaleY(font->GetGlyphIndex(0xE7)));
    EXPECT_FLOAT_EQ(1, font->GetGlyphScaleY(font->GetGlyphIndex('W')));
    EXPECT_FLOAT_EQ(1, font->GetGlyphScaleY(font->GetGlyphIndex('g')));
}

TEST(MvecFont, EmptyFontAndFontWithoutW)
{
    // Nothing but the 12-byte header with a count of 0: a valid font without glyphs, unlike data
    // too short to hold a header.
    auto empty = MakeFont(FontBuilder().Build());
    EXPECT_TRUE(empty->IsLoaded());
    EXPECT_EQ(0, empty->GetGlyphCount());
    EXPECT_EQ(-1, empty->GetGlyphIndex('A'));
    EXPECT_FLOAT_EQ(0, empty->GetAscent());
    EXPECT_FLOAT_EQ(0, empty->GetDescent());

    // Without 'W' the highest glyph gives the ascent.
    FontBuilder b;
    b.AddBox('A', -80, 0);
    b.AddBox('b', -90, 0);
    EXPECT_FLOAT_EQ(90, MakeFont(b.Build())->GetAscent());
}

TEST(MvecFont, DamagedDataFailsToLoad)
{
    const std::vector<unsigned char> good = FontBuilder::BoxFont();
    const size_t firstRecord = 12;
    // The glyph count is read back from the header, low byte first. The box font has 54 glyphs, so
    // its programs start at 12 + 18 x 54 = 984. The first record is the space, the lowest code,
    // and its program is the single byte at that place.
    const size_t firstProgram = 12 + 18 * (good[4] | good[5] << 8);
    // Each case breaks one thing in an otherwise good font. Within a record the code takes bytes 0
    // to 3, the five measures 4 to 13 and the program offset 14 to 17; firstRecord + 18 is
    // therefore the code of the second glyph, 'A', which drops to 0 and so below the space before
    // it.
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    } cases[] = {
        {"wrong magic", [](auto& d) { d[3] = '3'; }},
        {"header cut short", [](auto& d) { d.resize(11); }},
        {"records past the end", [&](auto& d) { d.resize(firstProgram - 1); }},
        {"count too large", [](auto& d) { Poke16(d, 4, 60000); }},
        {"offset past the end", [&](auto& d) { Poke16(d, firstRecord + 14, 0xFFFF); d[firstRecord + 16] = 1; }},
        {"program without end", [](auto& d) { d.back() = 5; }},
        {"program cut in an operand", [](auto& d) { d.resize(d.size() - 3); }},
        {"unknown opcode", [&](auto& d) { d[firstProgram] = 9; }},
        {"opcode zero", [&](auto& d) { d[firstProgram] = 0; }},
        {"codes out of order", [&](auto& d) { d[firstRecord + 18] = 0; d[firstRecord + 19] = 0; }},
        {"two style groups", [&](auto& d) {
             // The space's own program is one byte long and has no room for this one, so it is
             // appended and the first record's offset is turned to it. The offset is taken after
             // the insert: the new size less the 3 bytes added.
             std::vector<unsigned char> p = {1, 1, 8};
             d.insert(d.end(), p.begin(), p.end());
             uint32_t at = static_cast<uint32_t>(d.size() - 3);
             for (int s = 0; s < 4; ++s)
                 d[firstRecord + 14 + s] = static_cast<unsigned char>(at >> (8 * s));
         }},
    };
    // Every case starts from a fresh copy, so damage does not add up. A failed load must also
    // leave no half-read table behind, hence the checks on count and lookup.
    for (const Case& c : cases) {
        std::vector<unsigned char> data = good;
        c.damage(data);
        auto font = MakeFont(data);
        EXPECT_FALSE(font->IsLoaded()) << c.what;
        EXPECT_EQ(0, font->GetGlyphCount()) << c.what;
        EXPECT_EQ(-1, font->GetGlyphIndex('A')) << c.what;
    }
    // A null pointer must be refused even when the size claims there are bytes to read.
    EXPECT_FALSE(TMvecFont(nullptr, 100).IsLoaded());
}

TEST(MvecFont, EveryTruncationIsSafe)
{
    // Run under the sanitizers this catches any read past the given size.
    const std::vector<unsigned char> good = FontBuilder::BoxFont();
    // The full length is left out, as that one loads. The longest cut, one byte short, loses only
    // the end of the last program and must still fail.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<unsigned char> cut(good.begin(), good.begin() + n);
        // Allocated to the exact size, without the spare byte of MakeFont, which would hide a read
        // one past the end. Only n = 0 gets a byte it does not declare.
        std::unique_ptr<unsigned char[]> data(new unsigned char[n ? n : 1]);
        std::copy(cut.begin(), cut.end(), data.get());
        TMvecFont font(std::move(data), n);
        EXPECT_FALSE(font.IsLoaded()) << n;
    }
}

// The font compiled into the program and the two font files from the data folder, as raw bytes, so
// that the tests below hold all three to the same demands.
std::vector<std::vector<unsigned char>> GeneratedFonts()
{
    return {std::vector<unsigned char>(kDefaultFont, kDefaultFont + kDefaultFontSize),
            ReadFile(KX_DATA_DIR "/assets/fonts/default.mvec"), ReadFile(KX_DATA_DIR "/assets/fonts/arial.mvec")};
}

TEST(MvecFont, GeneratedFontsCoverTheirCharacters)
{
    // Latin-1, general punctuation, currency signs, letterlike symbols and
    // number forms; of these the source font (DejaVu Sans) lacks only the
    // codes below.
    const unsigned ranges[][2] = {{32, 126}, {161, 255}, {710, 710}, {732, 732}, {8206, 8231},
                                  {8234, 8303}, {8352, 8399}, {8448, 8579}};
    // These codes are skipped rather than checked for absence, so a font that gains one of them
    // still passes.
    const std::set<unsigned> lacking = {0x2065, 0x2066, 0x2067, 0x2068, 0x2069, 0x20B6, 0x20B7, 0x20BB,
                                        0x20BC, 0x20BE, 0x20BF, 0x20C0, 0x20C1, 0x20C2, 0x20C3, 0x20C4,
                                        0x20C5, 0x20C6, 0x20C7, 0x20C8, 0x20C9, 0x20CA, 0x20CB, 0x20CC,
                                        0x20CD, 0x20CE, 0x20CF, 0x210A, 0x214A, 0x214C, 0x214D, 0x214F};
    for (const auto& bytes : GeneratedFonts()) {
        auto font = MakeFont(bytes);
        ASSERT_TRUE(font->IsLoaded());
        for (const auto& range : ranges) {
            for (unsigned code = range[0]; code <= range[1]; ++code) {
                if (!lacking.count(code)) {
                    EXPECT_GE(font->GetGlyphIndex(code), 0) << std::hex << code;
                }
            }
        }
        EXPECT_GT(font->GetAscent(), 0);
        EXPECT_GT(font->GetDescent(), 0);
        EXPECT_LT(font->GetDescent(), font->GetAscent());
        // A space is nothing but the end, with an advance.
        int space = font->GetGlyphIndex(' ');
        EXPECT_EQ(8, font->GetGlyphData(space)[0]);
        EXPECT_GT(font->GetGlyphAdvance(space), 0);
        EXPECT_FLOAT_EQ(1, font->GetGlyphScaleY(font->GetGlyphIndex('a')));
    }
}

TEST(MvecFont, AccentedLettersCoverTheirBaseLetter)
{
    // Outlines fill by the even-odd rule: where a mark overlapped its
    // letter (the cedilla reaching into the C) it used to cut a hole. Every
    // pixel of the base letter must be at least as covered in the accented
    // one, drawn at the same place.
    const unsigned pairs[][2] = {{0xC7, 'C'}, {0xE7, 'c'}, {0xE5, 'a'}, {0xD1, 'N'}, {0xF6, 'o'}, {0xFD, 'y'}};
    const int size = 96;
    for (const auto& bytes : GeneratedFonts()) {
        auto font = MakeFont(bytes);
        ASSERT_TRUE(font->IsLoaded());
        // Dividing by ascent plus descent draws every font at the same height whatever its
        // proportions. With 100 + 28 and 0.8 it would be 0.8 x 256 / 128 = 1.6.
        float scale = font->GetLinePercent() * 64 * 4 / (font->GetAscent() + font->GetDescent());
        auto draw = [&](unsigned code) {
            std::vector<TColor32> pixels(size * size, TColor32(0u));
            int index = font->GetGlyphIndex(code);
            TKxMiniVecDraw r;
            r.SetColor(1, TColor(1, 1, 1, 1), 1);
            r.SetTextureModes(true, false);
            r.SetScale(scale, scale);
            r.StartPixels(10, 70, pixels.data(), size, size, size);
            // Only the program is passed, and the squeeze from GetGlyphScaleY is left out on
            // purpose of the comparison: a squeezed accented letter would no longer cover the
            // pixels of its unsqueezed base.
            r.Draw(font->GetGlyphData(index), 0, 0);
            r.Stop();
            return pixels;
        };
        for (const auto& pair : pairs) {
            std::vector<TColor32> accented = draw(pair[0]), base = draw(pair[1]);
            int thinner = 0, ink = 0;
            for (size_t i = 0; i < base.size(); ++i) {
                ink += base[i].Alpha() > 0;
                // Any loss of alpha counts, even by one step; extra ink from the mark does not.
                thinner += accented[i].Alpha() < base[i].Alpha();
            }
            // Without this an empty drawing of the base letter would pass, since nothing can be
            // thinner than no ink.
            EXPECT_GT(ink, 100) << std::hex << pair[1];
            EXPECT_EQ(0, thinner) << std::hex << pair[0];
        }
    }
}

// The font cache and the file system are reached through static functions, so fonts and files left
// by one test would be seen by the next. Both are shut down before and after each test.
class FontDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFontData::ShutDown();
        TFile::ShutDownFileSystem();
    }
    void TearDown() override
    {
        TFontData::ShutDown();
        TFile::ShutDownFileSystem();
    }
    // Passes on a pointer into the caller's own vector, so the tests keep their vectors alive and
    // unchanged while the fonts are in use.
    void Register(const char* name, std::vector<unsigned char>& bytes)
    {
        TFile::AddMemoryFile(name, bytes.data(), static_cast<unsigned>(bytes.size()));
    }
};

TEST_F(FontDataTest, NamesResolveWithFallbacks)
{
    std::vector<unsigned char> box = FontBuilder::BoxFont();
    FontBuilder small;
    small.AddBox('W', -100, 0);
    // One glyph only, so a count of 1 tells this font from the box font and the built-in one.
    std::vector<unsigned char> fallback = small.Build();
    std::vector<unsigned char> damaged = box;
    // Drops the end of the last program, which is enough to make the load fail.
    damaged.resize(damaged.size() - 1);
    Register("fonts/box.mvec", box);
    Register("fonts/broken.mvec", damaged);

    TFontData* fonts = TFontData::GetInstance();
    auto builtinCount = TFontData::NewBuiltinFont()->GetGlyphCount();
    TMvecFont* boxFont = fonts->GetMvec("fonts/box.mvec");
    // The low byte of the count in the header is the whole count here, as 54 fits in one byte.
    EXPECT_EQ(box[4], boxFont->GetGlyphCount());
    EXPECT_EQ(boxFont, fonts->GetMvec("fonts/box.mvec"));
    // Without "fonts/default.mvec" a missing font is the built-in one.
    EXPECT_EQ(builtinCount, fonts->GetMvec("fonts/missing.mvec")->GetGlyphCount());
    EXPECT_EQ(builtinCount, fonts->GetMvec("fonts/broken.mvec")->GetGlyphCount());

    // Registered only now, after two names have already been answered with the built-in font, to
    // tell cached answers from new ones.
    Register(TFontData::kFallbackFile, fallback);
    // Cached: a font that was replaced stays replaced.
    EXPECT_EQ(builtinCount, fonts->GetMvec("fonts/missing.mvec")->GetGlyphCount());
    // Neither this name nor the next was registered or asked for before, so both are looked up now
    // and get the one-glyph fallback.
    EXPECT_EQ(1, fonts->GetMvec("fonts/other.mvec")->GetGlyphCount());
    EXPECT_EQ(1, fonts->GetMvec("fonts/broken2.mvec")->GetGlyphCount());
    // "__DEFAULT" is always the built-in font, in its own copy.
    TMvecFont* builtin = fonts->GetMvec(TFontData::kDefaultName);
    EXPECT_EQ(builtinCount, builtin->GetGlyphCount());
    EXPECT_NE(builtin, fonts->GetMvec("fonts/missing.mvec"));
    // Steps back from the first program over the records and the header to the start of the font's
    // data, which must not be the compiled-in array itself. This relies on the first glyph's
    // program directly following the table.
    EXPECT_NE(static_cast<const void*>(kDefaultFont), static_cast<const void*>(builtin->GetGlyphData(0) - 12 - 18 * builtinCount));
}

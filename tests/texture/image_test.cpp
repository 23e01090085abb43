// The PNG and JPEG decoders: exact pixels for each kind of PNG, the buffer
// layout, the size limit checked before allocation, and failed loads of
// damaged files.
#include "core/render/image_jpeg.h"
#include "core/render/image_png.h"

#include "image_fixtures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

namespace {

// What one decoder call returned, copied out of the decoder's buffer. hasAlpha starts at -1 so
// that a flag left unwritten differs from both 0 and 1; DecodeJpeg leaves it that way.
struct TDecoded {
    bool ok = false;
    std::vector<uint32_t> pixels;   // side x side TColor32 words
    int width = 0, height = 0, side = 0, hasAlpha = -1;
};

uint32_t Pixel(const unsigned char* p)
{
    // Copying through memcpy avoids alignment and aliasing trouble. On a little-endian machine the
    // bytes b, g, r, a read as 0xAARRGGBB, the form of the expected values below.
    uint32_t word;
    memcpy(&word, p, 4);
    return word;
}

// Registers the bytes for the length of this call, so the fixed name can serve a different file
// each time. The pixels are copied before the decoder's buffer is freed, and the result owns its
// data.
TDecoded DecodePng(const TBytes& file, unsigned maxSide = kImageMaxSide)
{
    TMemoryImage image("test/decode.png", file);
    TDecoded d;
    unsigned char* pixels = nullptr;
    unsigned long colour = 1;
    d.ok = EzPngLoadImage("test/decode.png", &pixels, &d.width, &d.height, &d.side, &colour,
                          &d.hasAlpha, maxSide);
    if (!d.ok) {
        // A failed load must not hand out a buffer, because the early return frees nothing.
        EXPECT_EQ(pixels, nullptr);
        return d;
    }
    // The whole square is copied, margin included, so that ExpectImage can check both.
    for (int i = 0; i < d.side * d.side; i++)
        d.pixels.push_back(Pixel(pixels + i * 4));
    EzPngFreeImage(pixels);
    return d;
}

// Takes the same steps as DecodePng through the JPEG entry points, which report neither a colour
// nor an alpha flag.
TDecoded DecodeJpeg(const TBytes& file, unsigned maxSide = kImageMaxSide)
{
    TMemoryImage image("test/decode.jpg", file);
    TDecoded d;
    unsigned char* pixels = nullptr;
    d.ok = EzJpegLoadImage("test/decode.jpg", &pixels, &d.width, &d.height, &d.side, maxSide);
    if (!d.ok) {
        EXPECT_EQ(pixels, nullptr);
        return d;
    }
    for (int i = 0; i < d.side * d.side; i++)
        d.pixels.push_back(Pixel(pixels + i * 4));
    EzJpegFreeImage(pixels);
    return d;
}

// The image region row by row, then a check that the margin is zero.
void ExpectImage(const TDecoded& d, int width, int height, const std::vector<uint32_t>& expected)
{
    // These assertions guard the indexing below: a wrong side would read outside d.pixels. A
    // failed one leaves this helper, not the calling test.
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.width, width);
    ASSERT_EQ(d.height, height);
    ASSERT_EQ(d.side, int(kxImageSide(width, height)));
    for (int y = 0; y < d.side; y++)
        for (int x = 0; x < d.side; x++) {
            uint32_t got = d.pixels[y * d.side + x];
            // The decoded rows are side words apart while the expected ones are packed. A 3 x 1
            // image has side 4, so its fourth column and rows 1 to 3 must be zero.
            uint32_t want = x < width && y < height ? expected[y * width + x] : 0;
            EXPECT_EQ(got, want) << "pixel (" << x << ", " << y << ")";
        }
}

// Palette, transparency, gamma and interlacing keep their defaults; cases that need them set them
// on the returned fixture.
TPngFixture Png(int w, int h, int type, int depth, TBytes samples)
{
    TPngFixture f;
    f.width = w;
    f.height = h;
    f.colourType = type;
    f.depth = depth;
    f.samples = std::move(samples);
    return f;
}

// The expected words cover width * height pixels without the margin, which ExpectImage checks by
// itself.
struct PngCase {
    const char* what;
    TPngFixture png;
    std::vector<uint32_t> expected;
    bool hasAlpha;
};

std::vector<PngCase> PngCases()
{
    std::vector<PngCase> cases;
    // The third pixel has alpha 0 and still keeps its colour 1, 2, 3: the decoder must not clear
    // or premultiply it.
    cases.push_back({"rgba", Png(3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8,
                                 {255, 0, 0, 255, 0, 255, 0, 128, 1, 2, 3, 0}),
                     {0xFFFF0000, 0x8000FF00, 0x00010203}, true});
    cases.push_back({"rgb", Png(2, 2, PNG_COLOR_TYPE_RGB, 8,
                                {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}),
                     {0xFF0A141E, 0xFF28323C, 0xFF46505A, 0xFF646E78}, false});
    // A grey sample spreads to all three channels: 200 is 0xC8.
    cases.push_back({"grey", Png(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}),
                     {0xFF000000, 0xFFC8C8C8}, false});
    cases.push_back({"grey with alpha", Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 0, 9, 255}),
                     {0x00070707, 0xFF090909}, true});
    cases.push_back({"16-bit rgb keeps the high bytes",
                     Png(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}),
                     {0xFF12569A}, false});
    // 0xA0 is 1010 0000 in binary: the first three bits give white, black, white, and the other
    // five pad the row.
    cases.push_back({"1-bit grey", Png(3, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}),
                     {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}, false});
    {
        TPngFixture p = Png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
        p.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
        cases.push_back({"palette", p, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, false});
        // The case above holds its own copy of p, so changing it here is fine. Two alphas for
        // three colours leave the last entry opaque.
        p.transparency = {255, 0};
        cases.push_back({"palette with a transparent entry", p,
                         {0xFFFF0000, 0x0000FF00, 0xFF0000FF}, true});
    }
    {
        // 0x60 is 01 10 00 00 in binary, so the indices are 1 and 2 and palette entry 0 stays
        // unused.
        TPngFixture p = Png(2, 1, PNG_COLOR_TYPE_PALETTE, 2, {0x60});
        p.palette = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        cases.push_back({"2-bit palette", p, {0xFF040506, 0xFF070809}, false});
    }
    {
        TPngFixture p = Png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
        // The key is written as 16-bit values even for 8-bit samples. It equals the second pixel,
        // which loses its alpha but not its colour.
        p.transparency = {0, 4, 0, 5, 0, 6};
        cases.push_back({"rgb with a colour key", p, {0xFF010203, 0x00040506}, true});
    }
    {
        TPngFixture p = Png(3, 3, PNG_COLOR_TYPE_RGB, 8, {});
        // Different values in every sample show up rows or passes put in the wrong place. The
        // largest is 26 * 9 = 234, which still fits a byte.
        for (int i = 0; i < 27; i++)
            p.samples.push_back(uint8_t(i * 9));
        p.interlaced = true;
        std::vector<uint32_t> want;
        // Pixel i starts at sample 3 * i, so its channels are 27 * i, then 9 and 18 more: pixel 8
        // is 216, 225, 234.
        for (int i = 0; i < 9; i++)
            want.push_back(0xFF000000u | uint32_t(i * 27) << 16 | uint32_t(i * 27 + 9) << 8 |
                           uint32_t(i * 27 + 18));
        cases.push_back({"interlaced", p, want, false});
    }
    return cases;
}

TEST(PngDecode, DecodesEveryKindToExactPixels)
{
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.what);
        TDecoded d = DecodePng(WritePng(c.png));
        ExpectImage(d, c.png.width, c.png.height, c.expected);
        EXPECT_EQ(d.hasAlpha, int(c.hasAlpha));
    }
}

TEST(PngDecode, CorrectsGammaOnlyWhenTheFileStatesIt)
{
    TPngFixture p = Png(1, 1, PNG_COLOR_TYPE_GRAY, 8, {128});
    EXPECT_EQ(DecodePng(WritePng(p)).pixels[0], 0xFF808080u);
    // A linear file shown on a 2.2 screen: 255 * (128 / 255) ^ (1 / 2.2).
    p.gamma = 1.0;
    uint32_t lifted = DecodePng(WritePng(p)).pixels[0];
    EXPECT_NEAR(int(lifted & 0xFF), 186, 1);
    EXPECT_EQ(lifted >> 24, 0xFFu);
    // A file made for a 2.2 screen needs no change.
    p.gamma = 1 / 2.2;
    EXPECT_EQ(DecodePng(WritePng(p)).pixels[0], 0xFF808080u);
}

TEST(PngDecode, SideIsThePowerOfTwoOfTheLongerEdgeAndIsLimited)
{
    struct {
        int width, height;
        unsigned maxSide;
        int side;   // 0: the load fails
    } cases[] = {
        {300, 200, kImageMaxSide, 512},
        {1, 1, kImageMaxSide, 1},
        {1024, 1024, kImageMaxSide, 1024},
        {1025, 10, kImageMaxSide, 0},
        {10, 1025, kImageMaxSide, 0},
        {2000, 100, kImageMaxSlowSide, 2048},
        {5000, 1, kImageMaxSlowSide, 0},
        // A header this tall would ask for 2^20 squared pixels: refused before
        // any allocation.
        {1, 1000000, kImageMaxSlowSide, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // 1024 passes the default limit and 1025 fails it on either edge. With the slow limit 2000
        // is rounded up to 2048, while 5000 is refused.
        TDecoded d = DecodePng(WriteSolidPng(c.width, c.height, 0xFF336699), c.maxSide);
        EXPECT_EQ(d.ok, c.side != 0);
        if (!d.ok)
            continue;
        EXPECT_EQ(d.side, c.side);
        EXPECT_EQ(d.pixels[0], 0xFF336699u);
        // The image's last pixel, found with side as the row length: for 300 x 200 it is 199 * 512
        // + 299.
        EXPECT_EQ(d.pixels[size_t(c.height - 1) * c.side + c.width - 1], 0xFF336699u);
        // The square's last word belongs to the image when both edges fill the side, as for 1 x 1
        // and 1024 x 1024; elsewhere it is margin.
        EXPECT_EQ(d.pixels.back(), c.width == c.side && c.height == c.side ? 0xFF336699u : 0u);
    }
}

TEST(PngDecode, DamagedFilesFailTheLoad)
{
    TBytes good = WritePng(Png(4, 4, PNG_COLOR_TYPE_RGB, 8, TBytes(48, 7)));
    ASSERT_TRUE(DecodePng(good).ok);

    TBytes truncated(good.begin(), good.begin() + good.size() / 2);
    TBytes signatureOnly(good.begin(), good.begin() + 8);
    TBytes badCrc = good;
    // The closing IEND chunk takes the last 12 bytes and the CRC of the image data the 4 before
    // them, so this byte is near the end of the data itself.
    badCrc[good.size() - 20] ^= 0x55;   // inside the image data or its CRC
    TBytes notPng = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    for (const TBytes& file : {truncated, signatureOnly, badCrc, notPng, TBytes{}})
        EXPECT_FALSE(DecodePng(file).ok);

    // A non-null start value proves that the loader itself writes null when the file is missing.
    unsigned char* pixels = reinterpret_cast<unsigned char*>(1);
    EXPECT_FALSE(EzPngLoadImage("test/absent.png", &pixels, nullptr, nullptr, nullptr, nullptr,
                                nullptr));
    EXPECT_EQ(pixels, nullptr);
}

// Two solid halves: left (200, 40, 10), right (10, 90, 250).
TBytes TwoHalves(int w, int h)
{
    TBytes rgb;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // For a width of 16 the edge lies at x = 8, on a JPEG block border, so each 8 x 8
            // block is one solid colour.
            bool left = x < w / 2;
            rgb.insert(rgb.end(), {uint8_t(left ? 200 : 10), uint8_t(left ? 40 : 90),
                                   uint8_t(left ? 10 : 250)});
        }
    return rgb;
}

// Compares channel by channel with a tolerance of 2, since JPEG rounds in its colour conversion
// and quantisation.
void ExpectNear(uint32_t got, uint32_t want)
{
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 2)
            << std::hex << got << " against " << want;
}

TEST(JpegDecode, ColourAndGreyImagesInAZeroedSquare)
{
    TDecoded colour = DecodeJpeg(WriteJpeg(16, 8, false, TwoHalves(16, 8)));
    ASSERT_TRUE(colour.ok);
    EXPECT_EQ(colour.width, 16);
    EXPECT_EQ(colour.height, 8);
    EXPECT_EQ(colour.side, 16);
    // Pixel (2, 3) lies in the left half: 200, 40, 10 is C8 28 0A. The next check takes (13, 5) on
    // the right.
    ExpectNear(colour.pixels[3 * 16 + 2], 0xFFC8280A);
    ExpectNear(colour.pixels[5 * 16 + 13], 0xFF0A5AFA);
    for (int i = 8 * 16; i < 16 * 16; i++)
        ASSERT_EQ(colour.pixels[i], 0u) << "margin pixel " << i;

    TDecoded grey = DecodeJpeg(WriteJpeg(8, 8, true, TBytes(64, 77)));
    ASSERT_TRUE(grey.ok);
    EXPECT_EQ(grey.side, 8);
    ExpectNear(grey.pixels[27], 0xFF4D4D4D);
}

TEST(JpegDecode, SizeLimitIsCheckedBeforeDecoding)
{
    TDecoded wide = DecodeJpeg(WriteJpeg(1025, 8, true, TBytes(1025 * 8, 9)));
    EXPECT_FALSE(wide.ok);
    // The same bytes pass under the larger limit, so it was the size that failed the first load
    // and not the file.
    TDecoded slow = DecodeJpeg(WriteJpeg(1025, 8, true, TBytes(1025 * 8, 9)), kImageMaxSlowSide);
    EXPECT_TRUE(slow.ok);
    EXPECT_EQ(slow.side, 2048);

    // A frame header claiming 65000 x 65000 pixels.
    TBytes huge = WriteJpeg(8, 8, true, TBytes(64, 9));
    // Looks for the baseline frame header, FF C0. Two length bytes and one precision byte follow,
    // then the height at i + 5 and the width at i + 7, both big-endian; 0xFDE8 is 65000.
    for (size_t i = 0; i + 8 < huge.size(); i++)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 0xFD;
            huge[i + 6] = huge[i + 8] = 0xE8;
            break;
        }
    EXPECT_FALSE(DecodeJpeg(huge, kImageMaxSlowSide).ok);
}

// libjpeg's standard error handler ends the process, so merely reaching the later checks shows
// that the decoder handles errors in another way.
TEST(JpegDecode, CorruptOrEmptyFilesFailInsteadOfExiting)
{
    TBytes good = WriteJpeg(16, 16, false, TwoHalves(16, 16), 90);
    ASSERT_TRUE(DecodeJpeg(good).ok);

    // Twenty bytes hold the start marker and the 18-byte JFIF segment, with no tables or frame
    // after them.
    TBytes headerOnly(good.begin(), good.begin() + 20);
    TBytes notJpeg = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    TBytes badMarker = good;
    badMarker[1] = 0x00;   // no start-of-image marker
    for (const TBytes& file : {TBytes{}, headerOnly, notJpeg, badMarker})
        EXPECT_FALSE(DecodeJpeg(file).ok);

    // Cut inside the scan: completed with an end marker, it still decodes.
    size_t scan = 0;
    // FF DA opens the scan. Its header takes 14 bytes for three components, so cutting 20 bytes
    // after scan leaves 6 bytes of coded data.
    while (scan + 1 < good.size() && !(good[scan] == 0xFF && good[scan + 1] == 0xDA))
        scan++;
    ASSERT_LT(scan + 40, good.size());
    TBytes cut(good.begin(), good.begin() + scan + 20);
    TDecoded partial = DecodeJpeg(cut);
    EXPECT_TRUE(partial.ok);
    EXPECT_EQ(partial.width, 16);

    unsigned char* pixels = reinterpret_cast<unsigned char*>(1);
    EXPECT_FALSE(EzJpegLoadImage("test/absent.jpg", &pixels, nullptr, nullptr, nullptr));
    EXPECT_EQ(pixels, nullptr);
    EzJpegFreeImage(nullptr);
}

} // namespace

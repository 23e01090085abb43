// The bytes the movie host writes: addresses, the page, the strings file,
// the end page and the wrapper movie.

#include "core/movie/movie_files.h"
#include "core/xml/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kxmovie;

// Builds a small spreadsheet document with one row per pair, the label in the first cell and the
// text in the second, and parses it as the table. The strings are inserted unescaped, so they must
// not contain XML markup such as "&" or "<".
TStringTable Table(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string doc = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet><Table>\n";
    for (const auto& row : rows)
        doc += "<Row><Cell><Data ss:Type=\"String\">" + row.first + "</Data></Cell><Cell><Data ss:Type=\"String\">" +
               row.second + "</Data></Cell></Row>\n";
    doc += "</Table></Worksheet></Workbook>\n";
    TStringTable table;
    table.MergeBuffer(doc.data(), doc.size());
    return table;
}

TEST(MovieFiles, FileAddressesArePercentEncodedWithTheirSlashesKept)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a b/c+d.swf", "file:///a%20b/c%2Bd.swf"},
        {"/x/Movie-1_v2.~1.swf", "file:///x/Movie-1_v2.~1.swf"},
        // Would change what the address names or split the page's
        // parameters.
        {"/p%41/q?r#s&t=u", "file:///p%2541/q%3Fr%23s%26t%3Du"},
        // Would end the attribute.
        {"/\"<'>", "file:///%22%3C%27%3E"},
        {"/caf\xC3\xA9", "file:///caf%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, AsFileURL(c.first)) << c.first;
    EXPECT_EQ("a&amp;b&lt;c&gt;&quot;d&#39;", HtmlEscape("a&b<c>\"d'"));
}

TEST(MovieFiles, PageEmbedsTheWrapperWithEscapedParameters)
{
    TPageAddresses addresses;
    addresses.wrapper = "file:///tmp/kxmovie-ab12/wrapper.swf";
    addresses.strings = "file:///tmp/kxmovie-ab12/strings.txt";
    // The "&" and the quotes in the path become "%26" and "%22", so they can neither split the
    // parameters nor close the attribute. The "&" between parameters is written as "&amp;".
    addresses.movie = AsFileURL("/home/p/My Games+/a&b \"q\"/assets/movies/intro.swf");
    addresses.endPage = "file:///tmp/kxmovie-ab12/end.html";
    EXPECT_EQ("<html><body style=\"margin: 0px\" bgcolor='#000000'><object name=\"flash\" "
              "data=\"file:///tmp/kxmovie-ab12/wrapper.swf\" border=\"0\" width=\"800\" height=\"600\" "
              "loop=\"false\" ><PARAM NAME=\"flashvars\" VALUE=\"strings=file:///tmp/kxmovie-ab12/strings.txt"
              "&amp;swf=file:///home/p/My%20Games%2B/a%26b%20%22q%22/assets/movies/intro.swf"
              "&amp;endurl=file:///tmp/kxmovie-ab12/end.html\"></object></body></html>",
              PageText(addresses, 800, 600, false));

    // An empty strings address keeps its parameter name, so the wrapper still gets all three
    // parameters.
    addresses.strings.clear();
    const std::string looped = PageText(addresses, 1024, 768, true);
    EXPECT_NE(std::string::npos, looped.find("width=\"1024\" height=\"768\" loop=\"true\" >")) << looped;
    EXPECT_NE(std::string::npos, looped.find("VALUE=\"strings=&amp;swf=")) << "no strings file: " << looped;
}

TEST(MovieFiles, EndPageIsABlackPageWithALineFeed)
{
    const std::string end = EndPageText();
    // 64 characters of markup and the line feed.
    EXPECT_EQ(65u, end.size());
    EXPECT_EQ("<html><body style=\"margin: 0px\" bgcolor='#000000'></body></html>\n", end);
}

TEST(MovieFiles, StringsFileHoldsKeyAndEncodedTextPairs)
{
    // "FLASH_" labels lose the prefix; the rest of the table is not for
    // movies. A text holding "%" ("%%" in the table) or the separator is
    // encoded so the wrapper reads it back whole.
    TStringTable words = Table({{"greet", "Hello"},
                                {"FLASH_TITLE", "The Time Machine"},
                                {"FLASH_X", "50%% off @@~~@@~~ now"}});
    // The table turns "%%" into "%", which is then encoded as "%25". In the separator only "@" is
    // encoded, and that is enough to stop the text from matching it.
    EXPECT_EQ("TITLE@@~~@@~~The%20Time%20Machine@@~~@@~~"
              "X@@~~@@~~50%25%20off%20%40%40~~%40%40~~%20now@@~~@@~~",
              StringsText(words));

    // Without "FLASH_" labels, "flashNN_NN" labels keep their whole name.
    TStringTable shots = Table({{"greet", "Hello"}, {"flash01_02", "Go!"}});
    EXPECT_EQ("flash01_02@@~~@@~~Go%21@@~~@@~~", StringsText(shots));

    // With no label of either kind the result is empty, not a lone separator.
    TStringTable none = Table({{"greet", "Hello"}});
    EXPECT_EQ("", StringsText(none));
}

// Reads the SWF header's stage rectangle: 5 bits of field width, then
// x min, x max, y min, y max in twips.
std::vector<int> StageRectangle(const std::string& swf)
{
    // The rectangle starts at byte 8, after three signature bytes, the version and the four length
    // bytes.
    unsigned bit = 8 * 8;
    auto read = [&](unsigned n) {
        int value = 0;
        // Takes the highest bit of a byte first. The position is shared between calls, so a field
        // may start and end in the middle of a byte.
        for (unsigned i = 0; i < n; ++i, ++bit)
            value = (value << 1) | ((static_cast<unsigned char>(swf[bit / 8]) >> (7 - bit % 8)) & 1);
        return value;
    };
    const unsigned width = unsigned(read(5));
    std::vector<int> fields;
    // The fields are read without sign extension, which is right here because no stage edge is
    // negative.
    for (int i = 0; i < 4; ++i)
        fields.push_back(read(width));
    return fields;
}

TEST(MovieFiles, WrapperIsAnUncompressedStageOfThreeFrames)
{
    const std::string swf = WrapperMovie("movies/test.swf");
    // Byte 20 is the last one read by a fixed index below, so a shorter result must stop the test
    // here.
    ASSERT_GE(swf.size(), 21u);
    EXPECT_EQ("FWS", swf.substr(0, 3));
    EXPECT_EQ(6, swf[3]) << "version";
    // The length is stored low byte first. The casts keep bytes from 0x80 up from being
    // sign-extended into the higher ones.
    const unsigned length = static_cast<unsigned char>(swf[4]) | static_cast<unsigned char>(swf[5]) << 8 |
                            static_cast<unsigned char>(swf[6]) << 16 | static_cast<unsigned char>(swf[7]) << 24;
    EXPECT_EQ(swf.size(), length);
    // A pixel is 20 twips, so 800 by 600 is stored as 16000 by 12000.
    EXPECT_EQ((std::vector<int>{0, 800 * 20, 0, 600 * 20}), StageRectangle(swf));
    EXPECT_EQ(0, swf[17]) << "frame rate fraction";
    EXPECT_EQ(3, swf[19] | swf[20] << 8) << "frame count";
    EXPECT_EQ(std::string(2, '\0'), swf.substr(swf.size() - 2)) << "ends with the End tag";
}

TEST(MovieFiles, IntroAndOutroWrappersRunAtTwelveFramesPerSecond)
{
    // Text after "intro.swf" makes no difference, as the ".old" name shows, but "intro" alone is
    // not enough: "introduction.swf" keeps 30.
    const std::pair<const char*, int> cases[] = {
        {"movies/test.swf", 30},       {"movies/intro.swf", 12},  {"movies/outro.swf", 12},
        {"movies/intro.swf.old", 12},  {"movies/introduction.swf", 30},
    };
    const std::string plain = WrapperMovie("movies/test.swf");
    for (const auto& c : cases) {
        std::string swf = WrapperMovie(c.first);
        EXPECT_EQ(c.second, swf[kFrameRateOffset]) << c.first;
        // With the rate byte made equal, comparing the whole files shows that the movie's name
        // affects no other byte.
        swf[kFrameRateOffset] = plain[kFrameRateOffset];
        EXPECT_EQ(plain, swf) << c.first << ": nothing else differs";
    }
}

} // namespace

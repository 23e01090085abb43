/*
 * Checks the string table from single lookups up to start-up loading. Most tests build a small
 * spreadsheet document in memory, merge it into a fresh table and compare what lookups return,
 * with "#####" as the result of a failed one. The last test writes scratch user and common
 * folders, scans them into the resource map and loads through it, so the files must exist before
 * the scan.
 */
#include "core/file/file.h"
#include "core/xml/string_table.h"
#include "zxml_block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace {

std::string Row(const std::string& label, const std::string& text)
{
    return "<Row><Cell><Data ss:Type=\"String\">" + label +
           "</Data></Cell><Cell><Data ss:Type=\"String\">" + text + "</Data></Cell></Row>\n";
}

std::string Sheet(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string s = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet><Table>\n";
    for (const auto& r : rows)
        s += Row(r.first, r.second);
    return s + "</Table></Worksheet></Workbook>\n";
}

// The document is often a temporary that is gone once the calling statement ends, while the table
// lives on, so the tests depend on the table keeping its own copy of labels and texts.
TStringTable Table(const std::string& doc)
{
    TStringTable t;
    t.MergeBuffer(doc.data(), doc.size());
    return t;
}

// Captures what the debug log receives while alive.
class LogCapture {
public:
    LogCapture() { testing::internal::CaptureStderr(); }
    // Reading the text also ends the capture, so call it once, after the last lookup that should
    // appear in it.
    std::string Text() { return testing::internal::GetCapturedStderr(); }
};

// One bad placeholder turns the whole result into "#####" instead of leaving it half filled: "%1%
// %2% %3%" with two arguments has nothing for %3%. Percent signs inside arguments count too, so
// "%%" put into "Hello %1%!" ends as "Hello %!", while a lone "%" makes the lookup fail.
TEST(StringTable, Placeholders)
{
    TStringTable t = Table(Sheet({
        {"HELLO", "Hello %1%!"},
        {"BANG", "Hello %1!"},
        {"PCT", "100%% sure"},
        {"TRAIL", "50 %"},
        {"NAME", "Bob %1%"},
        {"NAMED", "I am %NAME%."},
        {"THREE", "%1% %2% %3%"},
        {"OPEN", "Total %1"},
        {"WORDS", "Half % of it"},
        {"TWO", "%2%-%1%"},
        {"BIG", "%99999999999999999999%"},
        {"ZERO", "%0%"},
    }));
    struct Case { const char* label; std::vector<str> args; const char* want; };
    const Case cases[] = {
        {"HELLO", {"World"}, "Hello World!"},
        {"BANG", {"World"}, "#####"},          // "1!" is neither number nor label
        {"PCT", {}, "100% sure"},
        {"TRAIL", {}, "50 %"},
        {"NAMED", {}, "I am Bob %1%."},        // named texts come unfilled
        {"THREE", {"a", "b"}, "#####"},
        {"THREE", {"a", "b", "c"}, "a b c"},
        {"OPEN", {"5"}, "Total 5"},            // an open placeholder is used once
        {"WORDS", {}, "#####"},
        {"TWO", {"x", "y"}, "y-x"},
        {"HELLO", {"%%"}, "Hello %!"},
        {"HELLO", {"%NAME%"}, "Hello Bob %1%!"},
        {"HELLO", {"%MISSING%"}, "#####"},
        {"HELLO", {"%oops"}, "#####"},
        {"HELLO", {"%"}, "#####"},
        {"BIG", {"a"}, "#####"},
        {"ZERO", {"a"}, "#####"},
        {"ABSENT", {}, "#####"},
    };
    t.mQuiet = true;
    for (const Case& c : cases)
        EXPECT_STREQ(c.want, t.GetString(c.label, c.args.size(), c.args.data()).c_str())
            << c.label;
    EXPECT_STREQ("Hello you!", t.GetString("HELLO", "you").c_str());
    EXPECT_STREQ("#####", t.GetString("HELLO", 3, nullptr).c_str()) << "a count without arguments";
}

TEST(StringTable, MissingLabelIsLoggedUnlessQuiet)
{
    // The text needs a third argument, so asking with two fails although the label exists, and the
    // log shows the same message as for an absent label.
    TStringTable t = Table(Sheet({{"A", "%3%"}}));
    LogCapture log;
    EXPECT_STREQ("#####", t.GetString("NOPE").c_str());
    EXPECT_STREQ("#####", t.GetString("A", 2, nullptr).c_str());
    t.mQuiet = true;
    EXPECT_STREQ("#####", t.GetString("QUIET").c_str());
    EXPECT_EQ(" ##### : Missing string for label 'NOPE'\n"
              " ##### : Missing string for label 'A'\n", log.Text());
}

TEST(StringTable, RowsAndCells)
{
    std::string doc =
        "<Row><Cell><Data>MULTI</Data></Cell><Cell><Data>line one\n  line two </Data></Cell></Row>"
        "<Row><Cell><Data>ENT</Data></Cell><Cell><Data>a &amp; b &#233; &#x263A; &lt;i&gt;</Data></Cell>"
        "<Cell><Data>ignored third</Data></Cell></Row>"
        "<Row><Cell><Data>ONLY</Data></Cell></Row>"
        "<Row><Cell>no data</Cell></Row>"
        "<Row><Cell><Data>DUP</Data></Cell><Cell><Data>first</Data></Cell></Row>"
        "<Row><Cell><Data>DUP</Data></Cell><Cell><Data>second</Data></Cell></Row>"
        "<Row><Cell><Data>CUT</Data></Cell><Cell><Data>never closed";
    TStringTable t = Table(doc);
    t.mQuiet = true;
    EXPECT_STREQ("line one\n  line two ", t.GetString("MULTI").c_str());
    EXPECT_STREQ("a & b \xc3\xa9 \xe2\x98\xba <i>", t.GetString("ENT").c_str());
    EXPECT_TRUE(t.HasString("ONLY"));
    EXPECT_STREQ("", t.GetString("ONLY").c_str());
    EXPECT_STREQ("second", t.GetString("DUP").c_str());
    // The label was complete before the input ended, so it is kept, but the unfinished text is
    // dropped instead of being stored in part.
    EXPECT_TRUE(t.HasString("CUT"));
    EXPECT_STREQ("", t.GetString("CUT").c_str());
}

// Numbered labels count only when the table has no FLASH_INTRO: the first table also holds
// flash01_02 and yields just the intro. "flashy" has no number after the prefix and is left out.
TEST(StringTable, FlashLabels)
{
    std::vector<str> labels;
    Table(Sheet({{"FLASH_INTRO", "x"}, {"flash01_02", "y"}, {"other", "z"}}))
        .GetFlashStrings(labels);
    ASSERT_EQ(1u, labels.size());
    EXPECT_STREQ("FLASH_INTRO", labels[0].c_str());
    labels.clear();
    Table(Sheet({{"flash01_02", "y"}, {"flash3_4", "y"}, {"flashy", "z"}}))
        .GetFlashStrings(labels);
    ASSERT_EQ(2u, labels.size());
    EXPECT_STREQ("flash01_02", labels[0].c_str());
    EXPECT_STREQ("flash3_4", labels[1].c_str());
}

// Data folders in a scratch directory, with the resource map built over them.
class StringTableFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kxstrings.XXXXXX";
        mRoot = mkdtemp(pattern);
        mkdir((mRoot + "/user").c_str(), 0755);
        mkdir((mRoot + "/common").c_str(), 0755);
        // Whatever an earlier test registered must go before the new folders are set, or its files
        // could be found here.
        TFile::ShutDownFileSystem();
        TFile::mUserDir = (mRoot + "/user").c_str();
        TFile::mCommonDir = (mRoot + "/common").c_str();
    }
    void TearDown() override
    {
        TFile::ShutDownFileSystem();
        TFile::mUserDir = str();
        TFile::mCommonDir = str();
        std::string cmd = "rm -rf '" + mRoot + "'";
        EXPECT_EQ(0, system(cmd.c_str()));
    }
    void Write(const std::string& rel, const std::string& bytes)
    {
        std::ofstream(mRoot + "/" + rel, std::ios::binary) << bytes;
    }
    std::string mRoot;
};

// Later merges win label by label: B goes from "base" to "user" to "common", while A stays at
// "user" because no common table has it. The name stringsextra.xml.bak is accepted for merging,
// menu_strings.xml is not.
TEST_F(StringTableFiles, StartupOrderAndCompressedTables)
{
    std::string base = Sheet({{"A", "base"}, {"B", "base"}, {"C", "base"}, {"D", "base"}});
    TFile::AddMemoryFile("strings.xml", &base[0], base.size());
    Write("user/strings_de.xml", Zxml(Sheet({{"A", "user"}, {"B", "user"}})));
    Write("user/stringsextra.xml.bak", Sheet({{"C", "bak"}}));
    Write("user/menu_strings.xml", Sheet({{"D", "menu"}}));
    Write("common/strings_x.xml", Sheet({{"B", "common"}}));
    Write("common/strings_bad.xml", Zxml(Sheet({{"D", "bad"}}), 1000));
    TFile::ScanFolderForResources(TFile::mUserDir, "user:");
    TFile::ScanFolderForResources(TFile::mCommonDir, "common:");

    TStringTable t;
    testing::internal::CaptureStderr();
    // A damaged table is logged and passed over without making the whole load fail.
    EXPECT_TRUE(t.LoadStartupTables());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("ERROR: compressed XML")) << log;
    EXPECT_STREQ("user", t.GetString("A").c_str());
    EXPECT_STREQ("common", t.GetString("B").c_str());   // common is merged last
    EXPECT_STREQ("bak", t.GetString("C").c_str());
    EXPECT_STREQ("base", t.GetString("D").c_str());     // neither menu_ nor the damaged block

    EXPECT_FALSE(t.LoadStringTable("absent.xml"));
    // The failed load also discarded what the table held before.
    EXPECT_FALSE(t.HasString("A"));
}

} // namespace

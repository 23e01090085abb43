/*
 * Pins down the behaviour of the string class str: comparing, searching, replacing, cutting,
 * appending, number reading and formatting. Most checks are tables of inputs and wanted results,
 * run through a loop that prints the failing case. Texts are compared through c_str(), with
 * length() beside it where the size matters. The tests share no strings, so they can run in any
 * order; within a test, copies are changed while the source is checked to have stayed the same.
 */
#include "core/base/str.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What find returns when there is no match, held as unsigned to fit the want fields of the tables.
const unsigned kNone = str::npos;

TEST(Str, EmptyFormsAreAlike)
{
    str null;
    str empty("");
    str fromNull(static_cast<const char*>(nullptr));
    // compare is called both ways round, so a string without text is tried as the left and as the
    // right side.
    for (const str* s : {&null, &empty, &fromNull}) {
        EXPECT_EQ(0u, s->length());
        EXPECT_STREQ("", s->c_str());
        EXPECT_EQ(0, s->compare(null));
        EXPECT_EQ(0, null.compare(*s));
        EXPECT_TRUE(*s == empty);
    }
}

TEST(Str, CompareIsUnsignedByteOrder)
{
    struct Case { const char* a; const char* b; int sign; };
    // The byte E9 is 233 and must sort after 'z' (122); read as a signed char it would be -23 and
    // sort before 'a'.
    const Case cases[] = {
        {"a", "b", -1}, {"b", "a", 1}, {"ab", "a", 1}, {"a", "ab", -1},
        {"\xE9", "a", 1}, {"\xE9", "z", 1}, {"", "a", -1}, {"abc", "abc", 0},
    };
    for (const Case& c : cases) {
        int got = str(c.a).compare(str(c.b));
        // Reduces the result to -1, 0 or 1, so that any positive or negative number passes.
        EXPECT_EQ(c.sign, (got > 0) - (got < 0)) << c.a << " vs " << c.b;
    }
    // Against an empty string the exact values 1 and -1 are wanted, not just the sign.
    EXPECT_EQ(1, str("x").compare(str()));
    EXPECT_EQ(-1, str().compare(str("x")));
}

TEST(Str, FindByte)
{
    struct Case { const char* text; char c; unsigned flags; unsigned start; unsigned want; };
    // With kStrBackward, start counts from the end, while the result still counts from the front.
    // In "abcabc", start 1 skips the last 'c' and finds the one at 2; start 5 looks at index 0
    // alone, and start 6 is past the text.
    const Case cases[] = {
        {"abcabc", 'c', 0, 0, 2},
        {"abcabc", 'c', kStrBackward, 0, 5},
        {"abcabc", 'c', kStrBackward, 1, 2},
        {"abcabc", 'C', kStrNoCase, 0, 2},
        {"abcabc", 'C', 0, 0, kNone},
        {"abcabc", 'c', 0, 6, kNone},
        {"abcabc", 'a', kStrBackward, 6, kNone},
        {"abcabc", 'a', kStrBackward, 5, 0},
        {"", 'a', 0, 0, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, str(c.text).find(c.c, c.flags, c.start))
            << c.text << " '" << c.c << "' flags " << c.flags << " start " << c.start;
}

TEST(Str, FindNeedle)
{
    struct Case { const char* text; const char* what; unsigned flags; unsigned start; unsigned want; };
    // Searching backwards, start bytes are cut off the end before matching: with start 1 the "bc"
    // at 4 no longer fits whole, so the one at 1 is found. An empty needle matches at the start
    // position, which backwards from "abc" is 3 - 1 = 2; start 0 gives no match.
    const Case cases[] = {
        {"abcabc", "bc", 0, 0, 1},
        {"abcabc", "bc", 0, 2, 4},
        {"abcabc", "bc", kStrBackward, 0, 4},
        {"abcabc", "bc", kStrBackward, 1, 1},
        {"abcabc", "BC", kStrNoCase | kStrBackward, 0, 4},
        {"abcabc", "bc", 0, 6, kNone},
        {"abc", "", 0, 2, 2},
        {"abc", "", kStrBackward, 0, kNone},
        {"abc", "", kStrBackward, 1, 2},
        {"abc", "abcd", 0, 0, kNone},
        {"abc", "abcd", kStrBackward, 0, kNone},
        {"abc", "x", 0, 0, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, str(c.text).find(str(c.what), c.flags, c.start))
            << c.text << " / " << c.what << " flags " << c.flags << " start " << c.start;
}

TEST(Str, Replace)
{
    struct Case { const char* text; const char* what; const char* with; unsigned flags; const char* want; };
    // Going forward, the search resumes behind the inserted text, so "aaa" with "a" -> "aa" ends
    // at six letters instead of growing for ever. An empty needle is replaced once, at the front,
    // even with kStrReplaceAll.
    const Case cases[] = {
        {"a\\b\\c\\", "\\", "/", kStrReplaceAll, "a/b/c/"},
        {"aaa", "a", "aa", kStrReplaceAll, "aaaaaa"},
        {"aaa", "a", "aa", 0, "aaaa"},
        {"hello world", "o", "0", 0, "hell0 world"},
        {"hello world", "o", "", kStrReplaceAll, "hell wrld"},
        {"abcabc", "ABC", "x", kStrNoCase | kStrReplaceAll, "xx"},
        {"xyz", "", "-", kStrReplaceAll, "-xyz"},
        // Backwards, the resumed start counts from the end: past the text here.
        {"abab", "b", "bb", kStrBackward | kStrReplaceAll, "ababb"},
        {"a", "a", "aa", kStrBackward | kStrReplaceAll, "aa"},
    };
    for (const Case& c : cases) {
        str s(c.text);
        s.replace(str(c.what), str(c.with), c.flags, 0);
        EXPECT_STREQ(c.want, s.c_str()) << c.text << ": " << c.what << " -> " << c.with;
    }
    str null;
    null.replace("x", "y", kStrReplaceAll);
    EXPECT_EQ(0u, null.length());
}

TEST(Str, SubstrAndErase)
{
    str hello("hello");
    EXPECT_STREQ("ello", hello.substr(1).c_str());
    EXPECT_STREQ("ello", hello.substr(1, 100).c_str());
    EXPECT_STREQ("el", hello.substr(1, 2).c_str());
    EXPECT_STREQ("", hello.substr(5).c_str());
    EXPECT_STREQ("", hello.substr(0, 0).c_str());

    struct Case { unsigned pos; int count; const char* want; };
    // A count of -1 erases to the end, and a count beyond the end is clipped. Erasing at the
    // length itself changes nothing.
    const Case cases[] = {{1, 2, "hlo"}, {3, -1, "hel"}, {5, -1, "hello"}, {3, 10, "hel"}, {0, 5, ""}};
    for (const Case& c : cases) {
        str s = hello;
        s.erase(c.pos, c.count);
        EXPECT_STREQ(c.want, s.c_str()) << c.pos << "," << c.count;
    }
    EXPECT_STREQ("hello", hello.c_str());
}

TEST(Str, CopiesAreUnaffectedByChanges)
{
    str original("Shared Text");
    std::vector<std::string> changed;
    // Changes a copy, checks that the original kept its text, and collects the copy's text so the
    // final comparison can tell that the change took place.
    auto check = [&](auto change) {
        str copy = original;
        change(copy);
        EXPECT_STREQ("Shared Text", original.c_str());
        changed.push_back(copy.c_str());
    };
    check([](str& s) { s += str("!"); });
    check([](str& s) { s.replace("Text", "Word"); });
    check([](str& s) { s.erase(6); });
    check([](str& s) { s.downcase(); });
    check([](str& s) { s.overlay(0, "X", 1, false); });
    EXPECT_EQ((std::vector<std::string>{"Shared Text!", "Shared Word", "Shared", "shared text", "Xhared Text"}),
              changed);
}

TEST(Str, AppendBuildAndOverlay)
{
    str s("ab");
    // Source and target are the same object, so the text must still be readable while the string
    // grows.
    s += s;
    EXPECT_STREQ("abab", s.c_str());
    EXPECT_STREQ("ababc", (s + 'c').c_str());
    EXPECT_STREQ("abab", (s + '\0').c_str());
    EXPECT_STREQ("ababxy", (s + str("xy")).c_str());
    str null;
    null += str("z");
    EXPECT_STREQ("z", null.c_str());

    str ab("ab");
    // Position -1 means the end, and the return value is the new length: 2 + 2 = 4.
    EXPECT_EQ(4u, ab.overlay(-1, "xy", 2, true));
    EXPECT_STREQ("abxy", ab.c_str());
    str abc("abc");
    abc.overlay(0, "Z", 1, false);
    EXPECT_STREQ("Zbc", abc.c_str());
    str self("abcdefghijklmno");
    // The source pointer points into the string being enlarged, so its bytes must survive the
    // growth until they are copied.
    self.overlay(-1, self.c_str(), self.length(), true);
    EXPECT_STREQ("abcdefghijklmnoabcdefghijklmno", self.c_str());
    str grown;
    for (int i = 0; i < 100; ++i)
        grown.overlay(-1, "0123456789", 10, true);
    EXPECT_EQ(1000u, grown.length());
}

TEST(Str, BytesCaseAndNumbers)
{
    str e("a\xE9");
    // Indexing gives a signed value: E9 is 233, and 233 - 256 = -23. An index past the end reads
    // as 0.
    EXPECT_EQ(-23, e[1]);
    EXPECT_EQ(0, str("abc")[5]);
    str mixed("ABC-xyz\xC9");
    // Only the ASCII letters change; the byte C9 stays as it is.
    mixed.downcase();
    EXPECT_STREQ("abc-xyz\xC9", mixed.c_str());
    EXPECT_EQ(42, str("  42abc").to_int());
    EXPECT_EQ(-7, str("-7").to_int());
    EXPECT_EQ(0, str("x").to_int());
    EXPECT_EQ(0, str().to_int());
}

TEST(Str, FormattingNeverCuts)
{
    EXPECT_STREQ("7 seven", str::getFormatted("%d %s", 7, "seven").c_str());
    std::string big(5000, 'q');
    str formatted = str::getFormatted("%s", big.c_str());
    EXPECT_EQ(5000u, formatted.length());
    str s;
    // Width 5 with zero fill turns 3.1 into 003.1.
    s.format("%05.1f|%x", 3.14159, 255);
    EXPECT_STREQ("003.1|ff", s.c_str());
}

} // namespace

/*
 * Checks the XML reader at three levels: the tokens it splits text into, the decoding of character
 * references, and the node trees built from strings, compressed blocks and files. Trees are
 * compared as text, by parsing into an unnamed root and printing it in a compact notation, so one
 * expected string covers names, attributes, quoting, content and order. The file tests register
 * their documents as memory files, which the parser and the settings reader then open by name.
 */
#include "core/file/file.h"
#include "core/xml/getchar.h"
#include "core/xml/settings_file.h"
#include "core/xml/xml_node.h"
#include "core/xml/xml_token.h"
#include "core/xml/zxml.h"
#include "zxml_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// A compact picture of a tree: name(attr=value,attr="quoted"){content}[children].
std::string Dump(TXmlNode* node)
{
    // Attributes and children are walked with cursors stored in the node, so both are reset first;
    // without that, a second dump of the same node would find them already at the end. Each nested
    // call moves the cursors of the child only.
    std::string out = node->GetName().c_str();
    node->ResetAttributes();
    str name, value;
    std::string attrs;
    while (node->GetNextAttribute(&name, &value)) {
        // The flag has to start out false for each attribute, because a lookup that finds nothing
        // leaves it as it was.
        bool quoted = false;
        node->GetAttribute(name.c_str(), &quoted);
        if (!attrs.empty())
            attrs += ",";
        attrs += std::string(name.c_str()) + "=" + (quoted ? "\"" : "") + value.c_str() +
                 (quoted ? "\"" : "");
    }
    if (!attrs.empty())
        out += "(" + attrs + ")";
    if (node->GetContent().length())
        out += std::string("{") + node->GetContent().c_str() + "}";
    if (node->GetNumChildren()) {
        out += "[";
        node->ResetChildren();
        TXmlNode* child;
        bool first = true;
        while (node->GetNextChild(nullptr, &child)) {
            out += (first ? "" : " ") + Dump(child);
            first = false;
        }
        out += "]";
    }
    return out;
}

std::string Parsed(const std::string& text)
{
    // The root has no name, so a parsed element appears inside its brackets, as in "[a{text}]",
    // and text outside any element appears as "{plain words}". An empty string means that nothing
    // was read.
    TXmlNode root;
    root.ParseBuffer(text.data(), text.size());
    return Dump(&root);
}

TEST(Xml, DocumentsGiveTrees)
{
    // Content is rebuilt from tokens joined by single blanks, which is why "a=b x>y" becomes "a =
    // b x > y" and line breaks vanish, while blanks inside quotes survive. References are decoded
    // without becoming markup, so "&lt;b&gt;" stays text. A word without a value, such as "lone",
    // gives no attribute, and a comment leaves a bare "!--" node.
    struct Case { const char* text; const char* tree; };
    const Case cases[] = {
        {"<settings><a>one</a><b>two</b></settings>", "[settings[a{one} b{two}]]"},
        {"<t>\n   several\n\twords   here\n</t>", "[t{several words here}]"},
        {"<t>say \"two  blanks\" now</t>", "[t{say two  blanks now}]"},
        {"<t>a=b x>y</t>", "[t{a = b x > y}]"},
        {"<t>&lt;b&gt; bold</t>", "[t{<b> bold}]"},
        {"<r><a/><b x=\"1\"/><c x=1/><d /></r>", "[r[a b(x=\"1\") c(x=1) d]]"},
        {"<r k=v q=\"w\" e=\"\" lone/>", "[r(k=v,q=\"w\",e=\"\")]"},
        {"<?xml version=\"1.0\"?><!-- note --><doc>x</doc>",
         "[?xml(version=\"1.0\") !-- doc{x}]"},
        {"<!DOCTYPE html><p>t</p>", "[!DOCTYPE p{t}]"},
        // Bytes of 128 and above pass through whole, UTF-8 or Latin-1 (a
        // Latin-1 byte carries the next bytes with it as one unit).
        {"<Caf\xc3\xa9 n\xe4me=\"\xe0\xe0\xe0\">caf\xe9s \xff\xfe text</Caf\xc3\xa9>",
         "[Caf\xc3\xa9(n\xe4me=\"\xe0\xe0\xe0\"){caf\xe9s \xff\xfe text}]"},
        // Cut off: what was read stays.
        {"<a><b x=\"1\"", "[a[b(x=\"1\")]]"},
        {"<a>text", "[a{text}]"},
        // A closing tag closes the element being read, whatever its name;
        // a stray one ends the element being read.
        {"<a><b>x</c>y</a>", "[a{y}[b{x}]]"},
        {"</z><a>1</a>", ""},
        {"plain words", "{plain words}"},
        // An empty quoted text is dropped; it does not end the element.
        {"<a>say \"\" then</a><b/>", "[a{say then} b]"},
        {"<a \"\" b=\"1\"/>", "[a(b=\"1\")]"},
        {"<a>\"", "[a]"},
        {"", ""},
        // Quotes do not protect markup: a quoted "<..." opens a tag and a
        // quoted ">" ends one.
        {"<a>\"<b>\"</a>", "[a[<]]"},
        {"<a v=\">\" w=1/>", "[a{w = 1 / >}]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tree, Parsed(c.text)) << "document: " << c.text;
}

TEST(Xml, References)
{
    // A reference that can't be decoded stays exactly as written: unknown or wrongly cased names,
    // a missing semicolon, zero, surrogates, and numbers above 0x10FFFF such as 1114112. A valid
    // number turns into UTF-8, so 8217, which is 0x2019, gives the three bytes e2 80 99.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&#65;BC", "ABC"},
        {"&#x41;&#X42;c", "ABc"},
        {"caf&#233;", "caf\xc3\xa9"},
        {"&#8217;s", "\xe2\x80\x99s"},
        {"&#x1F600;", "\xf0\x9f\x98\x80"},
        {"&nbsp;x", "&nbsp;x"},
        {"&#0;", "&#0;"},
        {"&#xD800;", "&#xD800;"},
        {"&#1114112;", "&#1114112;"},
        {"&#12abc;", "&#12abc;"},
        {"&#65", "&#65"},
        {"&#;", "&#;"},
        {"&AMP;", "&AMP;"},
        {"a&", "a&"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
    };
    for (const Case& c : cases) {
        str text(c.in);
        int length = static_cast<int>(strlen(c.in));
        bool ref = false;
        // The text is changed in place and the length goes both ways: "&#65;BC" enters with 7 and
        // leaves with 3.
        removeXMLEscapeChars(text, &length, &ref);
        EXPECT_STREQ(c.out, text.c_str()) << c.in;
        EXPECT_EQ(static_cast<int>(strlen(c.out)), length) << c.in;
    }
    str t("&lt;tag");
    int n = 7;
    bool ref = false;
    removeXMLEscapeChars(t, &n, &ref);
    EXPECT_TRUE(ref);
    t = "x&lt;";
    n = 5;
    // The flag tells whether the first character came from a reference, not whether any did. It is
    // still true from the call before, so the check below also proves that it gets cleared.
    removeXMLEscapeChars(t, &n, &ref);
    EXPECT_FALSE(ref);
}

TEST(Xml, TokensFollowUtf8Units)
{
    // The second byte of a two-byte unit is never taken for a delimiter or
    // a quote, even where it equals one.
    const char text[] = "\xc3<x\xc3\"y \"a b\" name/>";
    TGetCharString in(text, sizeof text - 1);
    std::vector<std::string> tokens;
    for (;;) {
        bool quoted, ref;
        int length = 0;
        str t = kxGetToken(&in, &quoted, &ref, &length);
        // A length of zero is the sign that the input has run out.
        if (!length)
            break;
        tokens.push_back(std::string(t.c_str(), length) + (quoted ? "(q)" : ""));
    }
    std::vector<std::string> want = {"\xc3<x\xc3\"y", "a b(q)", "name", "/", ">"};
    EXPECT_EQ(want, tokens);

    // A unit cut off by the end is padded with 0xFF; nothing before it is read twice.
    const char cut[] = "ab \xe2";
    TGetCharString in2(cut, sizeof cut - 1);
    bool quoted, ref;
    int length = 0;
    EXPECT_STREQ("ab", kxGetToken(&in2, &quoted, &ref, &length).c_str());
    str last = kxGetToken(&in2, &quoted, &ref, &length);
    EXPECT_EQ(3, length);
    EXPECT_STREQ("\xe2\xff\xff", last.c_str());
    // The comma makes the call happen first and then yields the length it stored.
    EXPECT_EQ(0, (kxGetToken(&in2, &quoted, &ref, &length), length));
}

TEST(Xml, AccessorsAndCursors)
{
    TXmlNode root;
    // The names differ only in case to show that lookups are case-sensitive, and "b" occurs twice
    // to show that the first match is returned.
    root.ParseString("<a><b>1</b><B>2</B><b>3</b></a>");
    TXmlNode* a = root.GetChild("a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(nullptr, root.GetChild("A"));
    EXPECT_STREQ("1", a->GetChild("b")->GetContent().c_str());
    EXPECT_STREQ("2", a->GetChild("B")->GetContent().c_str());
    a->ResetChildren();
    str name;
    TXmlNode* child;
    std::string names;
    while (a->GetNextChild(&name, &child))
        names += name.c_str();
    EXPECT_EQ("bBb", names);
    EXPECT_FALSE(a->GetNextChild(&name, &child));
    a->ResetChildren();
    EXPECT_TRUE(a->GetNextChild(&name, &child));
    bool quoted = true;
    EXPECT_STREQ("", a->GetAttribute("none", &quoted).c_str());
    EXPECT_TRUE(quoted) << "a miss leaves the flag alone";
}

TEST(Xml, DeepNestingStaysBounded)
{
    // Far more levels are opened than the parser accepts. The loop below counts the nodes under
    // the root, and one more than the limit remains because the root itself is not counted.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    TXmlNode root;
    root.ParseBuffer(text.data(), text.size());
    int depth = 0;
    TXmlNode* node = &root;
    while ((node = node->GetChild("a")))
        ++depth;
    EXPECT_EQ(TXmlNode::kMaxDepth + 1, depth);
}

TEST(Xml, CompressedBlocks)
{
    const std::string text = "<settings><a k=\"v\">one</a><b>two words</b></settings>";
    EXPECT_EQ(Parsed(text), Parsed(Zxml(text)));
    // A header may overstate the inflated length: only what zlib returned counts.
    EXPECT_EQ(Parsed(text), Parsed(Zxml(text, 0, 1000)));

    struct Case { const char* what; std::string block; };
    // Unlike plain text that is cut off, which keeps what was read, a damaged block must give no
    // tree at all. The number arguments shift the packed length, shift the inflated length and cut
    // bytes off the end, in that order; an inflated length 5 too small leaves no room for the
    // whole text.
    const Case damaged[] = {
        {"stream longer than held", Zxml(text, 4000)},
        {"truncated stream", Zxml(text, 0, 0, 10)},
        {"inflated length understated", Zxml(text, 0, -5)},
        {"inflated length past the cap", Zxml(text, 0, 0x7FFFFFFF)},
        {"header only", std::string("ZXML\x01\x00\x00", 7)},
        {"magic only", "ZXML"},
    };
    for (const Case& c : damaged)
        EXPECT_EQ("", Parsed(c.block)) << c.what;
}

class XmlFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Memory files are registered for the whole process, so they are cleared on both sides of
        // each test.
        TFile::ShutDownFileSystem();
    }
    void TearDown() override
    {
        TFile::ShutDownFileSystem();
    }
};

TEST_F(XmlFile, PlainAndCompressedFilesParseAlike)
{
    const std::string text = "<?xml version=\"1.0\"?>\r\n<settings>\r\n  <installkey>abc</installkey>\r\n"
                             "  <note>two  words</note>\r\n</settings>\r\n";
    std::string block = Zxml(text);
    TFile::AddMemoryFile("plain.xml", const_cast<char*>(text.data()), text.size());
    TFile::AddMemoryFile("packed.xml", &block[0], block.size());
    TXmlNode plain, packed, missing;
    plain.ParseFile("plain.xml");
    packed.ParseFile("packed.xml");
    missing.ParseFile("no such file.xml");
    EXPECT_EQ("[?xml(version=\"1.0\") settings[installkey{abc} note{two words}]]", Dump(&plain));
    EXPECT_EQ(Dump(&plain), Dump(&packed));
    EXPECT_EQ("", Dump(&missing));
}

TEST_F(XmlFile, SettingsEntriesInDocumentOrder)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!-- shipped settings -->\n<settings>\n"
                       "  <installkey>Bumbertons-1</installkey>\n  <legacylinewrap>0</legacylinewrap>\n"
                       "  <gamename>ignored later</gamename>\n  <empty/>\n</settings>\n";
    TFile::AddMemoryFile(kSettingsFile, &text[0], text.size());
    std::vector<std::pair<str, str>> entries = kxReadSettingsFile();
    std::string got;
    for (const auto& e : entries)
        got += std::string(e.first.c_str()) + "=" + e.second.c_str() + ";";
    // Nodes outside the settings element are skipped, and an element without content still gives
    // an entry, with an empty value.
    EXPECT_EQ("installkey=Bumbertons-1;legacylinewrap=0;gamename=ignored later;empty=;", got);

    std::string noSettings = "<config><a>1</a></config>";
    // Adding a file under a name already in use makes later reads see the new bytes.
    TFile::AddMemoryFile(kSettingsFile, &noSettings[0], noSettings.size());
    EXPECT_TRUE(kxReadSettingsFile().empty());
    TFile::AddMemoryFile(kSettingsFile, nullptr, 0);
    EXPECT_TRUE(kxReadSettingsFile().empty());
}

} // namespace

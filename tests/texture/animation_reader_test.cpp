// Reading animation files of both forms: versions of the binary form, the
// default script, inheritance in the XML form, and damaged files.
#include "core/render/animated_texture_reader.h"

#include "anm_writer.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Gives the frames different numbers so that a mixed-up index shows. Widths run 16, 17, 18 and
// heights 10, 20, 30, which puts both maxima in the last frame. Only frame 1 gets a transform and
// anchors; the others keep the defaults.
TAnmSpec ThreeFrames(int version)
{
    TAnmSpec a;
    a.version = version;
    a.imgRegX = 5;
    a.imgRegY = 6;
    a.imgW = 64;
    a.imgH = 32;
    a.image = "sheet.png";
    a.mask = "sheet_mask.png";
    for (int i = 0; i < 3; i++) {
        TAnmFrameSpec f;
        f.regX = 8 + i;
        f.regY = 4;
        f.x = 16 * i;
        f.y = i;
        f.w = 16 + i;
        f.h = 10 * (i + 1);
        f.alpha = 0.5f;
        f.name = "frame" + std::to_string(i);
        if (i == 1) {
            float m[6] = {1, 0, 0, -1, 2, 3};
            memcpy(f.transform, m, sizeof m);
            f.anchors = {{1, 2, "hand"}, {3, 4, "foot"}};
        }
        a.frames.push_back(f);
    }
    return a;
}

bool Parse(const TBytes& bytes, TAnimationRecord* record)
{
    return kxParseAnimationANM(bytes.data(), bytes.size(), record);
}

TEST(AnimationANM, ReadsBothVersions)
{
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        TAnimationRecord r;
        ASSERT_TRUE(Parse(WriteAnm(ThreeFrames(version)), &r));
        EXPECT_STREQ(r.name.c_str(), "anim");
        EXPECT_STREQ(r.secondName.c_str(), "source");
        EXPECT_EQ(r.imageRegX, 5);
        EXPECT_EQ(r.imageHeight, 32);
        EXPECT_STREQ(r.image.c_str(), "sheet.png");
        EXPECT_STREQ(r.mask.c_str(), "sheet_mask.png");
        ASSERT_EQ(r.frames.size(), 3u);
        const TAnimFrame& f = r.frames[1];
        // Made from x 16, y 1, w 17 and h 20: right is 16 + 17 = 33 and bottom is 1 + 20 = 21.
        EXPECT_EQ(f.Rect(), TRect(16, 1, 33, 21));
        EXPECT_EQ(f.regX, 9);
        EXPECT_STREQ(f.name.c_str(), "frame1");
        // Version 1 has no frame alpha on file.
        EXPECT_FLOAT_EQ(f.alpha, version == 1 ? 1.0f : 0.5f);
        EXPECT_TRUE(f.HasTransform());
        EXPECT_FLOAT_EQ(f.transform[3], -1);
        // Frame 0 keeps the spec's default transform, whose first value of -10000000 is read as no
        // transform.
        EXPECT_FALSE(r.frames[0].HasTransform());
        ASSERT_EQ(f.anchors.size(), 2u);
        EXPECT_STREQ(f.anchors[1].name.c_str(), "foot");
        EXPECT_EQ(f.anchors[1].y, 4);
        EXPECT_EQ(r.maxFrameWidth, 18);
        EXPECT_EQ(r.maxFrameHeight, 30);
    }
}

TEST(AnimationANM, ScriptChunkOrTheDefaultScript)
{
    TAnmSpec a = ThreeFrames(2);
    TAnimationRecord r;
    ASSERT_TRUE(Parse(WriteAnm(a), &r));
    // Without a script chunk the reader builds a script from the frame count, numbering the frames
    // from 1.
    EXPECT_STREQ(r.script.c_str(), "function DoAnim()\n    delay(60);\n    frames{1,2,3};\nend\n");

    a.withScript = true;
    a.script = "function DoAnim() end";
    ASSERT_TRUE(Parse(WriteAnm(a), &r));
    EXPECT_STREQ(r.script.c_str(), "function DoAnim() end");

    // Something other than a script after the frames is not read.
    TBytes trailing = WriteAnm(ThreeFrames(2));
    trailing.insert(trailing.end(), {'J', 'U', 'N', 'K', 1, 2});
    ASSERT_TRUE(Parse(trailing, &r));
    EXPECT_STREQ(r.script.c_str(), "function DoAnim()\n    delay(60);\n    frames{1,2,3};\nend\n");

    // A negative count reads like zero: no frames, and a default script without the frames line.
    // The record still holds three frames from the parse before, so these checks also show that a
    // parse clears it.
    for (int count : {0, -5}) {
        TAnmSpec none = ThreeFrames(2);
        none.frames.clear();
        TBytes bytes = WriteAnm(none);
        // Patch the frame count just after "FRMS".
        size_t at = bytes.size() - 4;
        // With neither frames nor script, the count is the last four bytes of the file; -5 goes in
        // as FB FF FF FF.
        for (int i = 0; i < 4; i++)
            bytes[at + i] = uint8_t(uint32_t(count) >> (8 * i));
        ASSERT_TRUE(Parse(bytes, &r)) << count;
        EXPECT_TRUE(r.frames.empty());
        EXPECT_EQ(r.maxFrameWidth, 0);
        EXPECT_STREQ(r.script.c_str(), "function DoAnim()\n    delay(60);\nend\n");
    }
}

// Writes v over the four bytes at the offset.
void Poke(TBytes& bytes, size_t at, int32_t v)
{
    // Low byte first, as TAnmWriter::Int writes. All four bytes must already exist, since nothing
    // is appended.
    for (int i = 0; i < 4; i++)
        bytes[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// Returns the size when the tag is absent. The first match wins, so no name earlier in the file
// may contain the tag. Adding 4 to i, rather than taking 4 from the size, avoids wrapping round on
// input shorter than a tag.
size_t Find(const TBytes& bytes, const char* tag)
{
    for (size_t i = 0; i + 4 <= bytes.size(); i++)
        if (memcmp(&bytes[i], tag, 4) == 0)
            return i;
    return bytes.size();
}

TEST(AnimationANM, DamagedFilesFailTheRead)
{
    TAnmSpec drawSpec = ThreeFrames(2);
    drawSpec.withScript = true;
    drawSpec.script = "x";
    const TBytes good = WriteAnm(drawSpec);
    TAnimationRecord r;
    ASSERT_TRUE(Parse(good, &r));

    // Every cut that does not end exactly after the frames fails.
    size_t scriptAt = Find(good, "SCRP");
    // Cuts from scriptAt to scriptAt + 3 pass: up to three bytes of the tag are not yet a script
    // chunk and are ignored like other trailing data. From scriptAt + 4 the tag is whole, so its
    // length and text must follow.
    for (size_t cut = 0; cut < good.size(); cut++) {
        TBytes part(good.begin(), good.begin() + cut);
        TAnimationRecord partial;
        EXPECT_EQ(Parse(part, &partial), cut >= scriptAt && cut < scriptAt + 4) << "cut at " << cut;
    }

    size_t frms = Find(good, "FRMS");
    // Each row overwrites one 32-bit word of the good file. Offset 12 is the length of the name,
    // behind the ANIM tag, a zero and the version. A frame count of 4 sends the reader past the
    // three frames into the nine bytes of the script chunk, too few for a frame. The anchor count
    // lies 70 bytes after the start of FRMS, in version 2 only, since version 1 lacks the alpha.
    // Adding 1 to the tag's value turns ANIM into BNIM.
    struct {
        const char* what;
        size_t at;
        int32_t value;
    } damage[] = {
        {"name longer than the file", 12, 0x7FFFFFFF},
        {"frame count past the bytes", frms + 4, 4},
        {"huge frame count", frms + 4, 0x7FFFFFFF},
        // The first frame's anchor count: after FRMS, n, 6 ints, alpha, 6
        // floats and the name "frame0".
        {"huge anchor count", frms + 8 + 13 * 4 + 4 + 6, 0x40000000},
        {"script longer than the file", scriptAt + 4, 1000},
        {"wrong ANIM tag", 0, 0x4D494E41 + 1},
        {"wrong FRMS tag", frms, 0},
    };
    for (const auto& d : damage) {
        // A new copy each time, so that one damage cannot hide another.
        TBytes bad = good;
        Poke(bad, d.at, d.value);
        EXPECT_FALSE(Parse(bad, &r)) << d.what;
    }
    TBytes badImgn = good;
    badImgn[Find(good, "IMGN")] = 'X';
    EXPECT_FALSE(Parse(badImgn, &r));
}

TEST(AnimationANM, ReadsThroughLogicalFiles)
{
    TMemoryImage file("anim/walk.anm", WriteAnm(ThreeFrames(1)));
    TAnimationRecord r;
    EXPECT_TRUE(kxReadAnimationANM("anim/walk.anm", &r));
    EXPECT_EQ(r.frames.size(), 3u);
    EXPECT_FALSE(kxReadAnimationANM("anim/absent.anm", &r));
    // A file that exists but has no bytes fails like an absent one.
    TMemoryImage empty("anim/empty.anm", TBytes{});
    EXPECT_FALSE(kxReadAnimationANM("anim/empty.anm", &r));
}

TBytes Text(const std::string& s)
{
    return TBytes(s.begin(), s.end());
}

// The first frame sets registration and transform, the second leaves both out, and the third has
// an empty xform and alpha. The note element between them must not count as a frame.
const char* kTwoFramesXml =
    "<?xml version=\"1.0\"?>\n"
    "<sequence name=\"walk\" source=\"walk.psd\">\n"
    "  <img name=\"sheet.png\" mask=\"sheet_mask.png\" w=\"64\" h=\"32\" regx=\"3\" regy=\"4\"/>\n"
    "  <framelist>\n"
    "    <frame x=\"0\" y=\"0\" w=\"32\" h=\"32\" name=\"a\" regx=\"16\" regy=\"30\" xform=\"2 0 0 2 5\">\n"
    "      <anchor name=\"hand\" x=\"7\" y=\"8\"/>\n"
    "    </frame>\n"
    "    <note/>\n"
    "    <frame x=\"32\" y=\"0\" w=\"30\" h=\"20\" name=\"b\" alpha=\"0.25\"/>\n"
    "    <frame x=\"1\" y=\"2\" w=\"3\" h=\"4\" regx=\"1\" regy=\"1\" xform=\"\" alpha=\"\"/>\n"
    "  </framelist>\n"
    "  <script luascript=\"function DoAnim() end\"/>\n"
    "</sequence>\n";

TEST(AnimationXML, FramesInheritRegistrationAndTransform)
{
    TMemoryImage file("anim/walk.xml", Text(kTwoFramesXml));
    TAnimationRecord r;
    ASSERT_TRUE(kxReadAnimationXML("anim/walk.xml", &r));
    EXPECT_STREQ(r.name.c_str(), "walk");
    EXPECT_STREQ(r.secondName.c_str(), "walk.psd");
    EXPECT_STREQ(r.image.c_str(), "sheet.png");
    EXPECT_STREQ(r.mask.c_str(), "sheet_mask.png");
    EXPECT_EQ(r.imageWidth, 64);
    EXPECT_EQ(r.imageRegY, 4);
    EXPECT_STREQ(r.script.c_str(), "function DoAnim() end");
    ASSERT_EQ(r.frames.size(), 3u);

    const TAnimFrame& a = r.frames[0];
    EXPECT_EQ(a.regX, 16);
    EXPECT_EQ(a.regY, 30);
    // A partial transform keeps the identity's values for what it leaves out.
    const float partial[6] = {2, 0, 0, 2, 5, 0};
    // The file gives five values, so the sixth stays 0.
    for (int i = 0; i < 6; i++)
        EXPECT_FLOAT_EQ(a.transform[i], partial[i]) << i;
    ASSERT_EQ(a.anchors.size(), 1u);
    EXPECT_STREQ(a.anchors[0].name.c_str(), "hand");
    EXPECT_EQ(a.anchors[0].x, 7);

    const TAnimFrame& b = r.frames[1];
    EXPECT_EQ(b.regX, 16);
    EXPECT_EQ(b.regY, 30);
    EXPECT_FLOAT_EQ(b.transform[4], 5);
    EXPECT_FLOAT_EQ(b.alpha, 0.25f);

    const TAnimFrame& c = r.frames[2];
    EXPECT_EQ(c.regX, 1);
    EXPECT_FLOAT_EQ(c.transform[0], 2);   // an empty xform inherits too
    // Alpha is not inherited: an empty value gives 1, not the 0.25 of the frame before.
    EXPECT_FLOAT_EQ(c.alpha, 1);
    EXPECT_EQ(r.maxFrameWidth, 32);
}

TEST(AnimationXML, ScriptTextDefaultScriptAndMissingElements)
{
    TAnimationRecord r;
    {
        // An empty luascript attribute gives way to the element's text. The braces end this
        // TMemoryImage before the next one takes the same path.
        TMemoryImage file("anim/t.xml", Text(
            "<sequence><img name=\"i.png\"/><framelist><frame w=\"2\" h=\"2\"/></framelist>"
            "<script luascript=\"\">delay(1)</script></sequence>"));
        ASSERT_TRUE(kxReadAnimationXML("anim/t.xml", &r));
        EXPECT_STREQ(r.script.c_str(), "delay(1)");
        EXPECT_FALSE(r.frames[0].HasTransform());
    }
    {
        // The sequence may sit inside another root element, and frames without attributes still
        // count.
        TMemoryImage file("anim/t.xml", Text(
            "<anim><sequence><img name=\"i.png\"/><framelist><frame/><frame/></framelist></sequence></anim>"));
        ASSERT_TRUE(kxReadAnimationXML("anim/t.xml", &r));
        EXPECT_STREQ(r.script.c_str(), "function DoAnim()\n    delay(60);\n    frames{1,2};\nend\n");
    }
    // In turn: no sequence, no img, no framelist, a framelist without a frame, and an empty file.
    // The binary form accepts zero frames; the XML form does not.
    const char* broken[] = {
        "<img name=\"i.png\"/><framelist><frame/></framelist>",
        "<sequence><framelist><frame/></framelist></sequence>",
        "<sequence><img name=\"i.png\"/></sequence>",
        "<sequence><img name=\"i.png\"/><framelist><note/></framelist></sequence>",
        "",
    };
    for (const char* text : broken) {
        TMemoryImage file("anim/t.xml", Text(text));
        EXPECT_FALSE(kxReadAnimationXML("anim/t.xml", &r)) << text;
    }
    EXPECT_FALSE(kxReadAnimationXML("anim/absent.xml", &r));
}

} // namespace

/*
 * Turns a plain description of an animation into file bytes in one forward pass: WriteAnm walks
 * the spec in file order while a TAnmWriter appends tags, little-endian 32-bit words and
 * length-prefixed strings. No offsets are stored, so the order of the calls is the format. Counts
 * come from the vectors; a test that wants a wrong one patches the returned bytes.
 */
#pragma once
// Writes binary animation files (".anm") for tests and seed corpora.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct TAnmFrameSpec {
    int regX = 0, regY = 0, x = 0, y = 0, w = 0, h = 0;
    float alpha = 1;
    // The first value marks a frame without a transform, so a test that wants one must replace it.
    float transform[6] = {-10000000.0f, 0, 0, 0, 0, 0};
    std::string name;
    struct Anchor {
        int x, y;
        std::string name;
    };
    std::vector<Anchor> anchors;
};

struct TAnmSpec {
    int version = 2;
    std::string name = "anim", secondName = "source";
    int imgRegX = 0, imgRegY = 0, imgW = 0, imgH = 0;
    std::string image, mask;
    std::vector<TAnmFrameSpec> frames;
    bool withScript = false;
    std::string script;
};

class TAnmWriter {
public:
    std::vector<uint8_t> bytes;

    void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
    void Int(int32_t v)
    {
        for (int i = 0; i < 4; i++)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    }
    void Float(float f)
    {
        int32_t bits;
        memcpy(&bits, &f, 4);
        Int(bits);
    }
    void String(const std::string& s)
    {
        Int(int32_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

inline std::vector<uint8_t> WriteAnm(const TAnmSpec& a)
{
    TAnmWriter w;
    w.Tag("ANIM");
    w.Int(0);
    w.Int(a.version);
    w.String(a.name);
    w.String(a.secondName);
    w.Tag("IMGN");
    w.Int(a.imgRegX);
    w.Int(a.imgRegY);
    w.Int(a.imgW);
    w.Int(a.imgH);
    // Version 1 has four more integers here. A reader that did not skip them would take 99 as the
    // length of the image name.
    if (a.version == 1)
        for (int i = 0; i < 4; i++)
            w.Int(99);
    w.String(a.image);
    w.String(a.mask);
    w.Tag("FRMS");
    w.Int(int32_t(a.frames.size()));
    for (const TAnmFrameSpec& f : a.frames) {
        for (int v : {f.regX, f.regY, f.x, f.y, f.w, f.h})
            w.Int(v);
        if (a.version >= 2)
            w.Float(f.alpha);
        for (float m : f.transform)
            w.Float(m);
        w.String(f.name);
        w.Int(int32_t(f.anchors.size()));
        for (const auto& anchor : f.anchors) {
            w.Int(anchor.x);
            w.Int(anchor.y);
            w.String(anchor.name);
        }
    }
    if (a.withScript) {
        w.Tag("SCRP");
        w.String(a.script);
    }
    return w.bytes;
}

// Fuzzes the animation readers: the input is read as a binary ".anm" file
// (from memory and through a logical file, which must agree) and as an XML
// animation. Every frame and anchor of an accepted file is touched.
#include "core/file/file.h"
#include "core/render/animated_texture_reader.h"

#include <cstddef>
#include <cstdint>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

static size_t Touch(const TAnimationRecord& r)
{
    size_t sum = r.name.length() + r.secondName.length() + r.image.length() + r.mask.length() +
                 r.script.length();
    for (const TAnimFrame& f : r.frames) {
        Check(f.width <= r.maxFrameWidth && f.height <= r.maxFrameHeight);
        sum += f.name.length() + size_t(f.x) + size_t(f.HasTransform());
        for (const TAnimAnchor& a : f.anchors)
            sum += a.name.length() + size_t(a.x);
    }
    return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static uint8_t none;
    const uint8_t* bytes = data ? data : &none;

    TAnimationRecord fromMemory;
    bool parsed = kxParseAnimationANM(bytes, size, &fromMemory);
    if (parsed)
        Touch(fromMemory);

    TFile::AddMemoryFile("fuzz.anm", const_cast<uint8_t*>(bytes), unsigned(size));
    TAnimationRecord fromFile;
    Check(kxReadAnimationANM("fuzz.anm", &fromFile) == parsed);
    if (parsed)
        Check(fromFile.frames.size() == fromMemory.frames.size());
    TFile::AddMemoryFile("fuzz.anm", nullptr, 0);

    TFile::AddMemoryFile("fuzz.xml", const_cast<uint8_t*>(bytes), unsigned(size));
    TAnimationRecord fromXml;
    if (kxReadAnimationXML("fuzz.xml", &fromXml)) {
        Check(!fromXml.frames.empty());
        Touch(fromXml);
    }
    TFile::AddMemoryFile("fuzz.xml", nullptr, 0);
    return 0;
}

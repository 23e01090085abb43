#pragma once
// Fixture images made in memory: PNG and JPEG files written with libpng and
// libjpeg from exact sample values, registered as logical memory files so
// that the loaders read them through the engine's file layer.

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

// One PNG: samples are the rows as the file stores them (packed for depths
// below 8, big-endian for 16), width * channels * depth / 8 bytes a row.
struct TPngFixture {
    int width = 1, height = 1;
    int colourType = 2;          // PNG_COLOR_TYPE_*
    int depth = 8;
    bool interlaced = false;
    TBytes samples;
    TBytes palette;              // r, g, b triples
    TBytes transparency;         // tRNS: palette alphas, or a 16-bit key
    double gamma = 0;            // gAMA when non-zero
};

TBytes WritePng(const TPngFixture& png);
// A solid image of one colour (b, g, r, a as a TColor32 word) in RGBA.
TBytes WriteSolidPng(int width, int height, uint32_t argb);
// A JPEG of RGB triples (or grey bytes), at the given quality.
TBytes WriteJpeg(int width, int height, bool grey, const TBytes& samples, int quality = 100);

// Registers bytes as a logical memory file for its lifetime.
class TMemoryImage {
public:
    TMemoryImage(std::string name, TBytes bytes);
    ~TMemoryImage();
    TMemoryImage(const TMemoryImage&) = delete;
    TMemoryImage& operator=(const TMemoryImage&) = delete;

private:
    std::string mName;
    TBytes mBytes;
};

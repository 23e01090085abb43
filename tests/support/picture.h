#pragma once
// A PNG file read into memory for tests that look at what was drawn: a
// screenshot, or one of the game's images to look for in one.

#include <cstdint>
#include <string>
#include <vector>

namespace kxtest {

struct Picture {
    unsigned width = 0, height = 0;
    // 0xAARRGGBB per pixel, rows from the top.
    std::vector<uint32_t> pixels;

    // 0xRRGGBB, 0 outside the picture.
    uint32_t at(unsigned x, unsigned y) const;
    // 0 outside the picture.
    unsigned alpha(unsigned x, unsigned y) const;
    bool empty() const { return pixels.empty(); }
};

// An empty picture when the file cannot be read.
Picture read_picture(const std::string& file);

} // namespace kxtest

#pragma once
// A "ZXML" block of a text: the magic, the packed and inflated lengths
// (each shifted by a delta, to make damaged blocks) and the zlib stream,
// with its last bytes cut off when asked.

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

inline std::string Zxml(const std::string& text, long packedDelta = 0, long inflatedDelta = 0,
                        size_t cut = 0)
{
    uLongf packedSize = compressBound(text.size());
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size());
    std::string block = "ZXML";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            block.push_back(static_cast<char>(v >> (8 * i)));
    };
    put32(static_cast<uint32_t>(packedSize + packedDelta));
    put32(static_cast<uint32_t>(text.size() + inflatedDelta));
    block.append(reinterpret_cast<const char*>(packed.data()), packedSize - cut);
    return block;
}

#pragma once
// The description of a frame-animated texture and its two file forms: the
// binary chunked ".anm" file and the XML file. The readers know nothing of
// textures; TAnimatedTexture keeps the record they fill.
//
// Binary form (numbers 32-bit little-endian; a string is an int32 byte
// count, 0 or less for the empty string, then the bytes):
//   "ANIM" int32(unused) int32 version string name string secondName
//   "IMGN" int32 regX regY width height [version 1: four unused int32]
//          string image string mask
//   "FRMS" int32 n, n frames: int32 regX regY x y w h [version >= 2: float
//          alpha] float m0..m5 string name int32 m, m anchors {int32 x y
//          string name}
//   optional "SCRP" string script
// Every count and length is checked against the bytes the file holds, and
// a file that claims more than it has fails the read.

#include "core/base/rect.h"
#include "core/base/str.h"

#include <cstddef>
#include <vector>

struct TAnimAnchor {
    str name;
    int x = 0, y = 0;
};

struct TAnimFrame {
    // m0 holding this value means the frame has no transform.
    static constexpr float kNoTransform = -10000000.0f;

    str name;
    int x = 0, y = 0, width = 0, height = 0;   // the frame's rectangle in the image
    int regX = 0, regY = 0;                    // its centre point within the rectangle
    std::vector<TAnimAnchor> anchors;
    float transform[6] = {kNoTransform, 0, 0, 0, 0, 0};
    float alpha = 1;

    bool HasTransform() const { return transform[0] != kNoTransform; }
    TRect Rect() const { return TRect(x, y, x + width, y + height); }
};

struct TAnimationRecord {
    str name;
    str secondName;   // the binary header's second name, the XML "source"
    str image, mask;  // file names, relative to the animation's folder
    str script;
    int imageRegX = 0, imageRegY = 0, imageWidth = 0, imageHeight = 0;
    int maxFrameWidth = 0, maxFrameHeight = 0;
    std::vector<TAnimFrame> frames;

    // Lua text that shows every frame in turn; stored, never run here.
    void SetDefaultScript();
    void MeasureFrames();
};

// Each fills the record from a logical file; false (and a record in an
// unspecified state) when the file cannot be opened or is damaged.
bool kxReadAnimationANM(const char* path, TAnimationRecord* record);
bool kxReadAnimationXML(const char* path, TAnimationRecord* record);
// The same readers over bytes already in memory.
bool kxParseAnimationANM(const unsigned char* data, size_t size, TAnimationRecord* record);

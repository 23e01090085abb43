#pragma once
// Colours: TColor is four floats with 0..1 as the nominal range (values
// outside it are allowed while computing); TColor32 is the packed form the
// renderer's vertices carry, alpha in the top byte, then red, green, blue.

struct TColor {
    float r = 0, g = 0, b = 0, a = 0;

    TColor() = default;
    TColor(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
};

struct TColor32 {
    unsigned argb = 0;

    TColor32() = default;
    // Each channel x 255, clamped to 0..255, then truncated: 0.5 gives 127.
    TColor32(const TColor& c);
    // Note the argument order r, g, b, a against the packing order.
    TColor32(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
        : argb(unsigned(a) << 24 | unsigned(r) << 16 | unsigned(g) << 8 | b) {}
    // Explicit: a stray integer must not turn into a colour unnoticed.
    explicit TColor32(unsigned packed) : argb(packed) {}

    unsigned char Alpha() const { return argb >> 24; }
    unsigned char Red() const { return argb >> 16; }
    unsigned char Green() const { return argb >> 8; }
    unsigned char Blue() const { return argb; }
    void SetAlpha(unsigned char a) { argb = (argb & 0x00FFFFFFu) | unsigned(a) << 24; }
};

// Vertices embed the packed colour as one 32-bit word.
static_assert(sizeof(TColor32) == 4, "TColor32 must stay one 32-bit word");

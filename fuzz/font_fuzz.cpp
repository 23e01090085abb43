// Fuzzes the MVC4 font reader and the glyph rasterizer: the input is read as
// a font; a font that loads must answer its own codes, and every glyph is
// rasterised into a small pixel buffer at two scales, with pens, italics and
// a rotation, which must neither crash nor write outside the buffer.
#include "core/render/mini_vec_draw.h"
#include "core/render/mvec_font.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<unsigned char[]> copy(new unsigned char[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data, size);
    TMvecFont font(std::move(copy), size);
    if (!font.IsLoaded())
        return 0;

    static TKxMiniVecDraw rasterizer;
    static std::vector<TColor32> pixels(64 * 64);
    rasterizer.SetColor(1, TColor(1, 1, 1, 1), 1);
    rasterizer.SetColor(255, TColor(1, 0, 0, 1), 1);
    const int glyphs = font.GetGlyphCount() < 64 ? font.GetGlyphCount() : 64;
    for (int i = 0; i < glyphs; ++i) {
        const unsigned char* program = font.GetGlyphData(i);
        Check(program != nullptr);
        for (int pass = 0; pass < 2; ++pass) {
            rasterizer.SetScale(pass ? 0.9f : 0.2f, pass ? 1.1f : 0.2f);
            rasterizer.SetPenWidth(0, pass ? 1.5f : 0);
            rasterizer.SetItalic(pass == 1);
            rasterizer.SetRotation(pass ? 0.8f : 1, pass ? 0.6f : 0);
            rasterizer.SetTextureModes(pass == 0, pass == 1);
            rasterizer.StartPixels(20.25f, 40.5f, pixels.data(), 64, 64, 64);
            rasterizer.Draw(program, 0, 0);
            rasterizer.Stop();
        }
    }
    rasterizer.SetPenWidth(0, 0);
    rasterizer.SetRotation(1, 0);
    rasterizer.SetItalic(false);
    return 0;
}

// Fuzzes the markup parser and the text layout: the input (up to its first
// NUL) is laid out in a box whose width comes from its length, with the
// built-in font; then picked, measured and scrolled. Every run must lie
// inside the text, and a line always holds at least one run.
//
// The font cache keeps a font for every face name it is asked for, which
// a game's fixed set of names bounds but a fuzzer's endless supply does
// not: the cache is emptied every so many inputs (nothing here draws, so no
// glyph span outlives its font).
#include "core/render/font_data.h"
#include "core/render/text_graphic.h"
#include "core/render/text_state.h"

#include <cstddef>
#include <cstdint>
#include <string>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

static constexpr unsigned kInputsPerFontCache = 256;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static unsigned inputs = 0;
    if (++inputs % kInputsPerFontCache == 0)
        TFontData::ShutDown();

    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();   // a str ends at its first NUL
    const int length = static_cast<int>(text.size());

    TTextGraphic::mLegacyLineWrap = size % 2 == 1;
    TTextGraphic* g = TTextGraphic::Create(text.c_str(), 20 + static_cast<int>(size % 300), 120,
                                           static_cast<unsigned>(size % 16), nullptr, 8 + size % 40,
                                           TColor(1, 1, 1, 1));
    for (const auto& line : g->GetLines()) {
        Check(!line->runs.empty());
        for (const TTextRun& run : line->runs) {
            Check(run.firstIndex >= 0 && run.firstIndex <= length);
            Check(run.lastIndex < length);
            Check(run.font != nullptr);
        }
    }
    TRect bounds;
    g->GetTextBounds(&bounds);
    g->GetMaxScroll(1, 2);
    for (int y = -10; y < 200; y += 17) {
        TPoint p(y * 3 % 250, y);
        g->Pick(p, 2);
        g->Rollover(&p, 0);
    }
    g->mScroll = 1.5f;
    g->GetTextBounds(&bounds);
    g->SetRotation(30, 5, 5);
    TTextGraphic::Destroy(g);

    // The tag reader on its own, at every '<'.
    TTextState state;
    state.Reset("__DEFAULT", 12, TColor(0, 0, 0, 1));
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        int consumed = 0, pad = 0, tab = 0;
        bool lineBreak = false, cursor = false, align = false;
        if (state.ParseTag(text.c_str() + at, &consumed, &lineBreak, &pad, &cursor, &align, &tab))
            Check(consumed > 0 && at + consumed <= text.size());
    }
    return 0;
}

#pragma once
// TFontData: the font cache, fonts by logical name, loaded on first use and
// kept for the rest of the run (the rasterizer's span cache keys on glyph
// program addresses, so a font must never move or go away early).
//
// A name is opened as a logical file; when that fails, or the file is not a
// sound MVC4 font, "fonts/default.mvec" stands in, and after it the font
// built into the program. "__DEFAULT" is always the built-in font. Each name
// gets its own font object, cached under the name asked for, so a missing
// font stays replaced.
//
// One instance lives for the run; the platform data ends it with ShutDown.

#include "core/base/str.h"

#include <map>
#include <memory>

class TMvecFont;

class TFontData {
public:
    static const char* const kDefaultName;   // "__DEFAULT"
    static const char* const kFallbackFile;  // "fonts/default.mvec"

    static TFontData* GetInstance();
    static void ShutDown();

    TFontData() = default;
    ~TFontData();
    TFontData(const TFontData&) = delete;
    TFontData& operator=(const TFontData&) = delete;

    // Never null.
    TMvecFont* GetMvec(str name);

    // A new font from a private copy of the built-in font's bytes.
    static std::unique_ptr<TMvecFont> NewBuiltinFont();
    // The font in a logical file, or null when it cannot be opened or is no
    // sound font.
    static std::unique_ptr<TMvecFont> LoadFile(str name);

private:
    std::map<str, std::unique_ptr<TMvecFont>> mFonts;
    static TFontData* mInstance;
};

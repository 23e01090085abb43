/*
 * Serves vector fonts by name from a single cache. GetMvec tries the named file, then the fallback
 * file, then the built-in bytes, and stores whatever it got under the name asked for, so the files
 * are tried once per name. The cache owns the fonts, and callers hold plain pointers that end with
 * ShutDown.
 */
#include "core/render/font_data.h"

#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/render/builtin_font.h"
#include "core/render/mvec_font.h"

#include <cstring>

const char* const TFontData::kDefaultName = "__DEFAULT";
const char* const TFontData::kFallbackFile = "fonts/default.mvec";

TFontData* TFontData::mInstance = nullptr;

namespace {

// Far above any real font (65535 records and their programs); a larger file
// is not worth an allocation.
const long kMaxFontFile = 64L << 20;

} // namespace

TFontData* TFontData::GetInstance()
{
    if (!mInstance)
        mInstance = new TFontData;
    return mInstance;
}

void TFontData::ShutDown()
{
    delete mInstance;
    // Cleared so that a later GetInstance makes a new cache instead of returning the deleted one.
    mInstance = nullptr;
}

// Defined here because unique_ptr needs the complete TMvecFont to delete it, and the header only
// declares the class.
TFontData::~TFontData() = default;

TMvecFont* TFontData::GetMvec(str name)
{
    auto found = mFonts.find(name);
    if (found != mFonts.end())
        return found->second.get();

    std::unique_ptr<TMvecFont> font;
    if (name != str(kDefaultName)) {
        font = LoadFile(name);
        if (!font)
            font = LoadFile(kFallbackFile);
    }
    if (!font)
        font = NewBuiltinFont();
    // Taken before the move, which leaves `font` empty.
    TMvecFont* result = font.get();
    mFonts[name] = std::move(font);
    return result;
}

std::unique_ptr<TMvecFont> TFontData::NewBuiltinFont()
{
    std::unique_ptr<unsigned char[]> copy(new unsigned char[kDefaultFontSize]);
    std::memcpy(copy.get(), kDefaultFont, kDefaultFontSize);
    return std::make_unique<TMvecFont>(std::move(copy), kDefaultFontSize);
}

std::unique_ptr<TMvecFont> TFontData::LoadFile(str name)
{
    if (name.length() == 0)
        return nullptr;
    TFile* file = kx_open(name.c_str(), kFileRead);
    if (!file)
        return nullptr;
    kx_seek(file, 0, kSeekEnd);
    long size = kx_tell(file);
    kx_seek(file, 0, kSeekStart);
    std::unique_ptr<TMvecFont> font;
    if (size <= 0 || size > kMaxFontFile) {
        WriteDbg("ERROR: font \"%s\" has an unusable size (%ld bytes)", name.c_str(), size);
    } else {
        std::unique_ptr<unsigned char[]> data(new unsigned char[size]);
        unsigned long got = kx_read(file, data.get(), static_cast<unsigned long>(size));
        // Passes the number of bytes really read, not the file size, so after a short read the
        // font is not told of bytes that were never filled.
        font = std::make_unique<TMvecFont>(std::move(data), got);
        if (!font->IsLoaded()) {
            WriteDbg("ERROR: font \"%s\" could not be loaded", name.c_str());
            font.reset();
        }
    }
    kx_close(file);
    return font;
}

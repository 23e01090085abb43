/*
 * Reads markup tags and turns each into a change of the current text style. ParseTag copies a tag
 * into a normalised buffer and hands it to ApplyTag, which matches the name by prefix and changes
 * the font stack, the alignment stack or the plain style fields. What concerns the layout itself,
 * such as a line break or a tab, goes out through the caller's pointers. State carries over from
 * tag to tag, so Reset has to clear what an earlier text left.
 */
#include "core/render/text_state.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int Clamp(int v, int lo, int hi)
{
    return std::min(std::max(v, lo), hi);
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

void TTextState::Reset(str face, int size, const TColor& colour)
{
    // Only the bottom entry of each stack needs a value: a higher one is written by its push
    // before it can be read.
    mFontIndex = 0;
    mFonts[0].face = face;
    mFonts[0].size = Clamp(size, 0, kMaxSize);
    mFonts[0].colour = colour;
    mBold = mItalic = mUnderline = false;
    mAlignIndex = 0;
    mAlignments[0] = -1;
    mLinkId = str();
    mLinkColor = TColor();
    mOutlineSize = 0;
    mOutlineColor = TColor();
}

const TFontEntry& TTextState::CurrentFont() const
{
    // The index may pass the last slot, so it is held to 31 for reading.
    return mFonts[std::min(mFontIndex, kStackDepth - 1)];
}

int TTextState::CurrentAlignment() const
{
    return mAlignments[std::min(mAlignIndex, kStackDepth - 1)];
}

void TTextState::PushFont()
{
    // The new entry starts as a copy, so a font tag that gives only a size inherits face and
    // colour. From index 31 a push moves to 32 and stores nothing; the matching pop returns to 31,
    // whose entry is untouched.
    TFontEntry copy = CurrentFont();
    if (++mFontIndex < kStackDepth)
        mFonts[mFontIndex] = copy;
}

void TTextState::PopFont()
{
    // A closing tag without an opening one stops at 0, so the entry set by Reset stays.
    mFontIndex = std::max(mFontIndex - 1, 0);
}

void TTextState::PushAlignment(int alignment)
{
    if (++mAlignIndex < kStackDepth)
        mAlignments[mAlignIndex] = alignment;
}

void TTextState::PopAlignment()
{
    mAlignIndex = std::max(mAlignIndex - 1, 0);
}

bool TTextState::ParseTag(const char* text, int* consumed, bool* lineBreak, int* pad, bool* cursor,
                          bool* alignChanged, int* tab)
{
    *tab = 0;
    if (text[0] != '<')
        return false;

    // The copy drops blanks outside quotes and lower-cases everything but
    // attribute values (from an '=' to the next blank).
    char tag[kMaxTag + 1];
    // The tag BR pad="4" takes 12 source bytes with its angle brackets, but only 11 are copied, as
    // the blank is dropped.
    int copied = 0, examined = 0;
    bool quoted = false, keepCase = false, closed = false;
    while (copied < kMaxTag) {
        char c = text[examined];
        // The text ended first: no state has changed and *consumed is unwritten.
        if (c == '\0')
            return false;
        ++examined;
        if (IsBlank(c)) {
            keepCase = false;
            if (!quoted)
                continue;
        }
        if (c == '"' || c == '\'')
            quoted = !quoted;
        if (c == '=')
            keepCase = true;
        // tolower needs an unsigned char value, so bytes above 127 are cast first.
        tag[copied++] = keepCase ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '>') {
            closed = true;
            break;
        }
    }
    tag[copied] = '\0';
    (void)closed;   // a tag cut at kMaxTag is read as it stands
    *consumed = examined;
    ApplyTag(tag + 1, lineBreak, pad, cursor, alignChanged, tab);
    return true;
}

void TTextState::ApplyTag(const char* tag, bool* lineBreak, int* pad, bool* cursor, bool* alignChanged,
                          int* tab)
{
    char value[kMaxTag + 1];
    // Each successful lookup overwrites value, so it must be used before the next one.
    auto attribute = [&](const char* name) { return GetAttribute(tag, name, value, sizeof value); };

    // A new tag name has to be tested ahead of any shorter name that begins it, or the shorter
    // branch takes it.
    if (StartsWith(tag, "br")) {
        *lineBreak = true;
        if (attribute("pad"))
            *pad = Clamp(std::atoi(value), -kMaxSize, kMaxSize);
    } else if (StartsWith(tag, "/p")) {
        *lineBreak = true;
    } else if (StartsWith(tag, "a")) {
        if (attribute("id"))
            mLinkId = value;
        // Without its own colour the link takes the font colour in force here; a later font tag
        // does not change it.
        mLinkColor = attribute("color") ? ParseColor(value, false) : CurrentFont().colour;
    } else if (StartsWith(tag, "/a")) {
        mLinkId = str();
        mLinkColor = CurrentFont().colour;
    } else if (StartsWith(tag, "b")) {
        mBold = true;
    } else if (StartsWith(tag, "/b")) {
        mBold = false;
    } else if (StartsWith(tag, "i")) {
        mItalic = true;
    } else if (StartsWith(tag, "/i")) {
        mItalic = false;
    } else if (StartsWith(tag, "u")) {
        mUnderline = true;
    } else if (StartsWith(tag, "/u")) {
        mUnderline = false;
    } else if (StartsWith(tag, "cursor")) {
        *cursor = true;
    } else if (StartsWith(tag, "center")) {
        *alignChanged = true;
        PushAlignment(1);
    } else if (StartsWith(tag, "/center") || StartsWith(tag, "/left") || StartsWith(tag, "/right")) {
        *alignChanged = true;
        // The closing tags share one pop, so each undoes the latest alignment, whichever tag
        // opened it.
        PopAlignment();
    } else if (StartsWith(tag, "left")) {
        *alignChanged = true;
        PushAlignment(0);
    } else if (StartsWith(tag, "right")) {
        *alignChanged = true;
        PushAlignment(2);
    } else if (StartsWith(tag, "font")) {
        PushFont();
        // Beyond the last slot this tag has no entry of its own, so its attributes are dropped
        // rather than written past the array.
        if (mFontIndex < kStackDepth) {
            TFontEntry& entry = mFonts[mFontIndex];
            if (attribute("size"))
                entry.size = Clamp(std::atoi(value), 0, kMaxSize);
            if (attribute("color"))
                entry.colour = ParseColor(value, true);
            if (attribute("face"))
                entry.face = value;
        }
    } else if (StartsWith(tag, "/font")) {
        PopFont();
    } else if (StartsWith(tag, "outline")) {
        if (attribute("color"))
            mOutlineColor = ParseColor(value, false);
        // A missing size gives 2, while a missing colour keeps the earlier one.
        mOutlineSize = attribute("size") ? static_cast<float>(Clamp(std::atoi(value), -kMaxSize, kMaxSize)) : 2.0f;
    } else if (StartsWith(tag, "/outline")) {
        mOutlineSize = 0;
        mOutlineColor = TColor();
    } else if (StartsWith(tag, "tab")) {
        // pos="10" gives 40 quarter pixels; the largest result, 4 << 20, fits an int.
        if (attribute("pos"))
            *tab = Clamp(std::atoi(value), -kMaxTab, kMaxTab) * 4;
    }
}

bool TTextState::GetAttribute(const char* tag, const char* name, char* value, size_t valueSize)
{
    const char* at = std::strstr(tag, name);
    // A zero valueSize must stop here, or valueSize - 1 below would wrap to a huge count.
    if (!at || valueSize == 0)
        return false;
    at += std::strlen(name);
    const char* open = std::strchr(at, '"');
    if (!open)
        open = std::strchr(at, '\'');
    if (!open)
        return false;
    const char* close = std::strchr(open + 1, '"');
    if (!close)
        close = std::strchr(open + 1, '\'');
    if (!close)
        return false;
    size_t n = std::min(static_cast<size_t>(close - open - 1), valueSize - 1);
    std::memcpy(value, open + 1, n);
    value[n] = '\0';
    return true;
}

TColor TTextState::ParseColor(const char* value, bool allowAlpha)
{
    if (*value == '#')
        ++value;
    unsigned v = 0;
    std::sscanf(value, "%x", &v);
    // The digits are counted because v cannot tell 00ff0000 from ff0000.
    size_t digits = 0;
    while (std::isxdigit(static_cast<unsigned char>(value[digits])))
        ++digits;
    if (allowAlpha && digits == 8) {
        return TColor((v >> 24 & 255) / 255.0f, (v >> 16 & 255) / 255.0f, (v >> 8 & 255) / 255.0f,
                      (v & 255) / 255.0f);
    }
    // ff8000 gives red 1, green 128/255, blue 0. There is no three-digit form: fff is read as
    // 0x000fff.
    return TColor((v >> 16 & 255) / 255.0f, (v >> 8 & 255) / 255.0f, (v & 255) / 255.0f, 1);
}

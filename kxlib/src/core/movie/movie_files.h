#pragma once
// The texts and bytes the movie host writes for a player: the wrapper
// movie, the strings file, the end page and the page that embeds the
// wrapper, and the file addresses they refer to each other by. Pure
// functions, so every byte can be checked without a player.
//
// The page hands the wrapper three addresses (the strings file, the movie
// and the end page). The wrapper loads the strings file, loads the movie,
// hands it its texts and, once the movie stops advancing, navigates the page
// to the end page; the host tells the end by the page's address.

#include "core/base/str.h"

#include <string>

class TStringTable;

namespace kxmovie {

// The end page, also the page a hidden movie window is left showing (without
// the line feed): an empty black page.
extern const char* const kBlackPage;
// kBlackPage followed by a line feed: the end page file's 65 bytes.
std::string EndPageText();

// "%XX" (upper-case hex) for every byte outside the unreserved characters
// A-Z a-z 0-9 - . _ ~, and outside "/" too when keepSlash is set.
std::string PercentEncode(const std::string& text, bool keepSlash);
// The text with & < > " ' written as character references, for an HTML
// attribute value.
std::string HtmlEscape(const std::string& text);
// "file://" followed by the path, percent-encoded with its slashes kept; the
// empty text for an empty path (no file). Blanks become "%20" and plus signs
// "%2B" as before, and so do quotes, ampersands, percent signs, question
// marks, hashes and every non-ASCII byte, which would otherwise end the
// attribute, split the wrapper's parameters or change what the address
// names.
std::string AsFileURL(const std::string& path);

// The wrapper movie for the named movie: an uncompressed SWF (version 6,
// 800 x 600, three frames) at 30 frames per second, or at 12 when the name
// contains "intro.swf" or "outro.swf" (the whole-number part of the frame
// rate is byte 18).
std::string WrapperMovie(const char* movieName);
// Offset of the whole-number part of the wrapper's frame rate.
const unsigned kFrameRateOffset = 18;

// The strings file: for every movie label of the table (GetFlashStrings) the
// key, the separator "@@~~@@~~", the label's text and the separator again,
// with no line break. The key is the label itself when it begins "flash",
// else the label without its first six characters ("FLASH_"). The texts are
// percent-encoded: the wrapper undoes percent escapes in them, so a text
// with "%" would be corrupted and one holding the separator would shift
// every later pair.
std::string StringsText(TStringTable& table);

// The page's addresses, each made by AsFileURL.
struct TPageAddresses {
    std::string wrapper;
    std::string strings; // empty when there is no strings file
    std::string movie;
    std::string endPage;
};
// The page embedding the wrapper at the display's size. Its attribute values
// are HTML-escaped, so the "&" between the wrapper's parameters is "&amp;".
std::string PageText(const TPageAddresses& addresses, unsigned width, unsigned height, bool loop);

} // namespace kxmovie

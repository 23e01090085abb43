#include "core/movie/movie_files.h"

#include "core/xml/string_table.h"

#include <cstring>
#include <vector>

namespace kxmovie {

namespace {

const char* const kSeparator = "@@~~@@~~";

// The wrapper: the SWF header (signature "FWS", version 6, file length, the
// stage rectangle 0..16000 x 0..12000 twips in 15-bit fields, frame rate
// 30.0 as 8.8 fixed point, three frames), then a black background, three
// ShowFrame tags and the End tag. It holds no script: the page and the
// movie's texts are a player's business.
const unsigned char kWrapper[] = {
    'F', 'W', 'S', 6,                                         // signature, version
    34, 0, 0, 0,                                              // file length
    0x78, 0x00, 0x07, 0xd0, 0x00, 0x00, 0x17, 0x70, 0x00,     // stage rectangle
    0x00, 30,                                                 // frame rate 30.0
    3, 0,                                                     // frame count
    0x43, 0x02, 0x00, 0x00, 0x00,                             // SetBackgroundColor black
    0x40, 0x00, 0x40, 0x00, 0x40, 0x00,                       // ShowFrame x 3
    0x00, 0x00,                                               // End
};
static_assert(sizeof(kWrapper) == 34, "the length field states the file's size");

// Movies that were made for 12 frames per second, which the wrapper's own
// rate has to match to run their timing as made.
const unsigned char kSlowFrameRate = 12;

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The key of a movie label in the strings file.
std::string StringKey(const str& label)
{
    if (strncmp(label.c_str(), "flash", 5) == 0)
        return label.c_str();
    return label.length() > 6 ? label.c_str() + 6 : "";
}

} // namespace

const char* const kBlackPage = "<html><body style=\"margin: 0px\" bgcolor='#000000'></body></html>";

std::string EndPageText()
{
    return std::string(kBlackPage) + "\n";
}

std::string PercentEncode(const std::string& text, bool keepSlash)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c) || (keepSlash && c == '/')) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string HtmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string AsFileURL(const std::string& path)
{
    if (path.empty())
        return std::string();
    return "file://" + PercentEncode(path, true);
}

std::string WrapperMovie(const char* movieName)
{
    std::string bytes(reinterpret_cast<const char*>(kWrapper), sizeof kWrapper);
    const char* name = movieName ? movieName : "";
    if (strstr(name, "intro.swf") || strstr(name, "outro.swf"))
        bytes[kFrameRateOffset] = char(kSlowFrameRate);
    return bytes;
}

std::string StringsText(TStringTable& table)
{
    std::vector<str> labels;
    table.GetFlashStrings(labels);
    std::string out;
    for (const str& label : labels) {
        str text = table.GetString(label, "", "", "", "", "");
        out += StringKey(label);
        out += kSeparator;
        out += PercentEncode(text.c_str(), false);
        out += kSeparator;
    }
    return out;
}

std::string PageText(const TPageAddresses& addresses, unsigned width, unsigned height, bool loop)
{
    const std::string flashVars = "strings=" + addresses.strings + "&swf=" + addresses.movie +
                                  "&endurl=" + addresses.endPage;
    return "<html><body style=\"margin: 0px\" bgcolor='#000000'><object name=\"flash\" data=\"" +
           HtmlEscape(addresses.wrapper) + "\" border=\"0\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" loop=\"" + (loop ? "true" : "false") + "\" >" +
           "<PARAM NAME=\"flashvars\" VALUE=\"" + HtmlEscape(flashVars) + "\">" + "</object></body></html>";
}

} // namespace kxmovie

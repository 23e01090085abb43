/*
 * Keeps a map from label to text, filled by scanning spreadsheet XML as plain bytes, and answers
 * lookups by expanding placeholders. A file passes through MergeStringTable, which inflates a
 * compressed block, to MergeBuffer, which stores it row by row. GetString finds a label and hands
 * its text to Fill, which asks ExpandArgument what a numbered argument stands for. Loading empties
 * the map while merging adds or overwrites, so the order of merges decides which text stays.
 */
#include "core/xml/string_table.h"

#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/xml/xml_token.h"
#include "core/xml/zxml.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kMissing[] = "#####";
// A table larger than the largest inflated text is no table.
const long kMaxTableFile = static_cast<long>(kZxmlMaxInflated) + 12;

const char* Find(const char* from, const char* end, const char* what)
{
    if (from >= end)
        return nullptr;
    // The bytes have no terminating NUL, so the search is bounded by length where strstr could run
    // past the end.
    return static_cast<const char*>(memmem(from, end - from, what, strlen(what)));
}

bool AllDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool TStringTable::LoadStringTable(str name)
{
    mTable.clear();
    return MergeStringTable(name);
}

bool TStringTable::MergeStringTable(str name)
{
    TFile* file = kx_open(name.c_str(), kFileRead);
    if (!file)
        return false;
    kx_seek(file, 0, kSeekEnd);
    long size = kx_tell(file);
    kx_seek(file, 0, kSeekStart);
    // An oversized file is logged and adds nothing, yet gives true, because false is kept for a
    // file that does not open. A block that fails to inflate is treated the same way below.
    if (size < 0 || size > kMaxTableFile) {
        WriteDbg("ERROR: string table %s is %ld bytes", name.c_str(), size);
        kx_close(file);
        return true;
    }
    std::vector<char> bytes(static_cast<size_t>(size));
    size_t got = kx_read(file, bytes.data(), bytes.size());
    kx_close(file);
    if (kxIsZxml(bytes.data(), got)) {
        std::vector<char> text;
        if (kxInflateZxml(bytes.data(), got, &text, name.c_str()))
            MergeBuffer(text.data(), text.size());
        return true;
    }
    MergeBuffer(bytes.data(), got);
    return true;
}

bool TStringTable::MergeBuffer(const char* data, size_t size)
{
    if (kxIsZxml(data, size)) {
        std::vector<char> text;
        if (!kxInflateZxml(data, size, &text, "string table"))
            return false;
        return MergeBuffer(text.data(), text.size());
    }
    const char* end = data + size;
    const char* row = Find(data, end, "<Row");
    while (row) {
        const char* next = Find(row + 1, end, "<Row");
        const char* rowEnd = next ? next : end;
        str label, text;
        const char* after = GetRowString(rowEnd, row + 1, end, &label);
        if (after) {
            // The result is not needed: a row with a label but no second cell maps that label to
            // the empty string.
            GetRowString(rowEnd, after + 1, end, &text);
            mTable[label] = text;
        }
        row = next;
    }
    return true;
}

const char* TStringTable::GetRowString(const char* rowEnd, const char* from,
                                       const char* end, str* text)
{
    if (!rowEnd || rowEnd > end)
        rowEnd = end;
    const char* data = Find(from, rowEnd, "<Data");
    if (!data)
        return nullptr;
    // Only the "<Data" has to start inside the row; its ends are sought up to end. In <Data
    // ss:Type="String">Hi</Data> open is the first ">" and close the "<" of the closing tag, so
    // length is 2.
    const char* open = Find(data, end, ">");
    const char* close = open ? Find(open + 1, end, "<") : nullptr;
    if (!close)
        return nullptr;
    int length = static_cast<int>(close - (open + 1));
    str cell(open + 1, length);
    // The cell may hold a NUL; the engine's strings end there.
    length = static_cast<int>(cell.length());
    // Decoding waits until the cell is cut out, so a decoded "&lt;" cannot be taken for the cell's
    // end.
    removeXMLEscapeChars(cell, &length, nullptr);
    *text = cell;
    return close + 1;
}

bool TStringTable::LoadStartupTables()
{
    bool loaded = LoadStringTable("strings.xml");
    MergeFolder("user:");
    MergeFolder("common:");
    return loaded;
}

void TStringTable::MergeFolder(const char* folder)
{
    size_t prefix = strlen(folder);
    str cursor;
    while (TFile::GetNextFile(folder, &cursor, false)) {
        // The cursor holds the folder and then the file name, so "user:strings_de.xml" is tested
        // as "strings_de.xml" but opened under its full name.
        const char* name = cursor.c_str() + prefix;
        if (strncmp(name, "string", 6) == 0 && strstr(name, ".xml"))
            MergeStringTable(cursor);
    }
}

bool TStringTable::ExpandArgument(const str& arg, str* out) const
{
    const char* a = arg.c_str();
    size_t n = strlen(a);
    if (a[0] != '%') {
        *out = arg;
        return true;
    }
    if (strcmp(a, "%%") == 0) {
        *out = "%";
        return true;
    }
    // The text starts with "%", so n is at least 1 and this index is valid. For "%GOLD%" n is 6
    // and the label is the 4 characters in between.
    if (a[n - 1] != '%')
        return false;
    // "%NAME%", and a lone "%" naming the empty label.
    str name = n >= 2 ? str(a + 1, n - 2) : str();
    auto it = mTable.find(name);
    if (it == mTable.end())
        return false;
    *out = it->second;
    return true;
}

// Copies text to result, replacing placeholders in one pass; inserted text is not scanned again,
// so labels naming each other cannot loop. In "Hi %1%" the "%" at 3 finds its close at 5, the name
// is "1" and i moves on to 6. *out is written only on success.
bool TStringTable::Fill(const str& text, unsigned n, const str* args, str* out) const
{
    const char* t = text.c_str();
    std::string result;
    for (size_t i = 0; t[i];) {
        if (t[i] != '%') {
            result.push_back(t[i++]);
            continue;
        }
        // The name runs to the closing "%" or, when there is none, to the
        // end; either way it is consumed once.
        const char* close = strchr(t + i + 1, '%');
        size_t nameEnd = close ? close - t : strlen(t);
        std::string name(t + i + 1, nameEnd - (i + 1));
        i = close ? nameEnd + 1 : nameEnd;
        if (name.empty()) {
            result.push_back('%');
            continue;
        }
        str part;
        if (AllDigits(name)) {
            // More than nine digits become 0, which the range check refuses, so strtoul never sees
            // a number too large for it.
            unsigned long k = name.size() > 9 ? 0 : strtoul(name.c_str(), nullptr, 10);
            if (k < 1 || k > n || !ExpandArgument(args[k - 1], &part))
                return false;
        } else {
            auto it = mTable.find(str(name.c_str()));
            if (it == mTable.end())
                return false;
            part = it->second;
        }
        result += part.c_str();
    }
    *out = str(result.c_str());
    return true;
}

str TStringTable::GetString(str label, unsigned n, const str* args)
{
    auto it = mTable.find(label);
    str result;
    // With n at 0 every numbered placeholder fails the range check in Fill before args is read.
    if (!args)
        n = 0;
    if (it != mTable.end() && Fill(it->second, n, args, &result))
        return result;
    if (!mQuiet)
        WriteDbg(" ##### : Missing string for label '%s'", label.c_str());
    return kMissing;
}

str TStringTable::GetString(str label, str a1, str a2, str a3, str a4, str a5)
{
    const str args[] = {a1, a2, a3, a4, a5};
    // All five are passed even when left at their defaults, so "%3%" without a3 becomes empty
    // text, while "%6%" makes the lookup fail.
    return GetString(label, 5, args);
}

void TStringTable::GetFlashStrings(std::vector<str>& labels) const
{
    // The caller's vector may already hold labels, so the fallback depends on whether this call
    // added one, not on the vector being empty.
    size_t before = labels.size();
    for (const auto& entry : mTable)
        if (strncmp(entry.first.c_str(), "FLASH_", 6) == 0)
            labels.push_back(entry.first);
    if (labels.size() != before)
        return;
    for (const auto& entry : mTable) {
        int scene, shot;
        // EOF counts as well: an empty label is listed, as the movie host
        // has always been given it.
        if (sscanf(entry.first.c_str(), "flash%2d_%2d", &scene, &shot) != 0)
            labels.push_back(entry.first);
    }
}

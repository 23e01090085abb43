#pragma once
// TStringTable: the game's localised texts by label, with numbered and
// named placeholders.
//
// Tables are spreadsheets saved as XML (optionally as a "ZXML" block). No
// tree is built: each "<Row" starts a row, and the text of the first two
// "<Data" elements of a row are its label and its text, white space kept and
// references decoded. Later rows and later files win.
//
// A text may hold placeholders: "%1%" .. "%n%" take the caller's arguments,
// "%LABEL%" the (unfilled) text of another label, and "%%" a single "%". A
// lookup that cannot be filled gives "#####" so that the gap shows on screen,
// and logs the label unless mQuiet is set.

#include "core/base/str.h"

#include <cstddef>
#include <map>
#include <vector>

class TStringTable {
public:
    TStringTable() = default;

    // Empties the table, then merges the file; false when it does not open.
    bool LoadStringTable(str name);
    // Adds the rows of a logical file; false only when it does not open.
    bool MergeStringTable(str name);
    // Adds the rows held in memory (plain or "ZXML"); false when a
    // compressed block is damaged.
    bool MergeBuffer(const char* data, size_t size);

    // The start-up set: "strings.xml" afresh, then every table of the
    // "user:" folder and then of "common:" whose name begins "string" and
    // holds ".xml" (so "strings_de.xml" and "stringsextra.xml.bak", not
    // "menu_strings.xml"); the shared folder is merged last and wins.
    // Returns whether "strings.xml" loaded.
    bool LoadStartupTables();

    // The label's text with its placeholders filled from the n arguments,
    // or "#####".
    str GetString(str label, unsigned n, const str* args);
    str GetString(str label, str a1 = str(), str a2 = str(), str a3 = str(),
                  str a4 = str(), str a5 = str());
    // Whether the label is in the table (no logging).
    bool HasString(str label) const { return mTable.count(label) != 0; }

    // The labels of the movie host's texts: every "FLASH_..." label, or,
    // only when there is none, every "flashNN_NN" label.
    void GetFlashStrings(std::vector<str>& labels) const;

    // Reads the next cell of a row: the text between the ">" after the
    // first "<Data" at or after `from` and the next "<". Returns the
    // position after that "<", or null (text untouched) when the row, which
    // ends at rowEnd, has no further cell. Nothing past `end` is read.
    static const char* GetRowString(const char* rowEnd, const char* from,
                                    const char* end, str* text);

    // Set by callers around lookups that may miss, to keep the log quiet.
    bool mQuiet = false;

private:
    // Fills the placeholders of `text`; false when one cannot be filled.
    bool Fill(const str& text, unsigned n, const str* args, str* out) const;
    // The text an argument stands for; false when it cannot be used.
    bool ExpandArgument(const str& arg, str* out) const;
    void MergeFolder(const char* folder);

    std::map<str, str> mTable;
};

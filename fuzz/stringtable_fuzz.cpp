// Fuzzes the string-table reader and the placeholder filler: the input is
// merged as a table (plain or "ZXML"), then every label is looked up with
// arguments that exercise the numbered, named and "%%" forms.
#include "core/xml/string_table.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static uint8_t none;
    const char* text = reinterpret_cast<const char*>(data ? data : &none);

    TStringTable table;
    table.mQuiet = true;
    table.MergeBuffer(text, size);

    std::vector<str> labels;
    table.GetFlashStrings(labels);
    // The table has no iterator; the labels are found again the way the
    // reader found them, through its cell reader.
    const char* end = text + size;
    const char* from = text;
    std::vector<str> cells;
    for (int i = 0; i < 64 && from && from < end; ++i) {
        str cell;
        from = TStringTable::GetRowString(end, from, end, &cell);
        if (from)
            cells.push_back(cell);
    }
    const str args[] = {"one", "%%", "%", "%x%", "%oops"};
    for (const str& label : cells) {
        str result = table.GetString(label, 5, args);
        Check(result.c_str() != nullptr);
        table.GetString(label, 0, nullptr);
        table.GetString(label, label, label);
    }
    return 0;
}

/*
 * Looks texts up in the platform's string table, fetched anew for each call, so a call made
 * without a platform or table yields "#####".
 */
#include "src/core/localize.h"

#include "core/platform/platform.h"
#include "core/xml/string_table.h"

namespace torvik_interactive {

namespace {

const char* const MISSING_TEXT = "#####";

TStringTable* string_table()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetStringTable() : nullptr;
}

} // namespace

str localize(str label, str a1, str a2, str a3)
{
    TStringTable* table = string_table();
    return table ? table->GetString(label, a1, a2, a3, str(), str()) : str(MISSING_TEXT);
}

str localize_arguments(str label, unsigned count, const str* args)
{
    TStringTable* table = string_table();
    return table ? table->GetString(label, count, args) : str(MISSING_TEXT);
}

str localize_with_alternative(str label, str alternative, str a1, str a2, str a3)
{
    TStringTable* table = string_table();
    if (!table)
        return MISSING_TEXT;
    bool quiet = table->mQuiet;
    // Silenced for the first lookup only. The earlier value is put back rather than false, so a
    // table that was already quiet stays quiet.
    table->mQuiet = true;
    str text = table->GetString(label, a1, a2, a3, str(), str());
    table->mQuiet = quiet;
    // The result is compared as text, so a label whose own text is "#####" also gives way to the
    // alternative.
    if (text != str(MISSING_TEXT))
        return text;
    return table->GetString(alternative, a1, a2, a3, str(), str());
}

} // namespace torvik_interactive

/*
 * Parses a file into a temporary node tree and copies out the name and text of each child of the
 * first top-level "settings" element.
 */
#include "core/xml/settings_file.h"

#include "core/xml/xml_node.h"

std::vector<std::pair<str, str>> kxReadSettingsFile(const char* name)
{
    std::vector<std::pair<str, str>> entries;
    TXmlNode document;
    document.ParseFile(name);
    TXmlNode* settings = document.GetChild("settings");
    if (!settings)
        return entries;
    str key;
    TXmlNode* element;
    settings->ResetChildren();
    while (settings->GetNextChild(&key, &element))
        entries.emplace_back(key, element->GetContent());
    return entries;
}

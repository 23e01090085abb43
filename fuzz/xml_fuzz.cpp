// Fuzzes the XML tokenizer and parser: the input is parsed as a text (plain
// or "ZXML"), then read again through a logical file, where stepping back
// goes through file seeks; both must give the same tree. The tokenizer is
// also run bare, and every token must consume input.
#include "core/file/file.h"
#include "core/xml/getchar.h"
#include "core/xml/xml_node.h"
#include "core/xml/xml_token.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Touches every name, attribute and content byte of the tree.
static std::string Walk(TXmlNode* node)
{
    std::string out = node->GetName().c_str();
    out += '{';
    out += node->GetContent().c_str();
    str name, value;
    node->ResetAttributes();
    while (node->GetNextAttribute(&name, &value)) {
        bool quoted = false;
        node->GetAttribute(name.c_str(), &quoted);
        out += std::string(name.c_str()) + '=' + value.c_str() + (quoted ? "q" : "");
    }
    TXmlNode* child;
    node->ResetChildren();
    while (node->GetNextChild(&name, &child))
        out += Walk(child);
    return out + '}';
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static uint8_t none;
    const char* text = reinterpret_cast<const char*>(data ? data : &none);

    TXmlNode fromText;
    fromText.ParseBuffer(text, size);
    std::string tree = Walk(&fromText);

    TFile::AddMemoryFile("fuzz.xml", const_cast<char*>(text), unsigned(size));
    TXmlNode fromFile;
    fromFile.ParseFile("fuzz.xml");
    // A memory block read as text drops carriage returns, which the
    // tokenizer only ever treats as blanks outside quotes; compare only
    // inputs without them.
    if (!memchr(text, '\r', size))
        Check(Walk(&fromFile) == tree);
    TFile::AddMemoryFile("fuzz.xml", nullptr, 0);

    TGetCharString in(text, int(size));
    size_t tokens = 0;
    for (;;) {
        bool quoted = false, reference = false;
        int length = 0;
        kxGetToken(&in, &quoted, &reference, &length);
        if (length == 0)
            break;
        Check(++tokens <= size);
    }
    return 0;
}

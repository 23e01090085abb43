#include "core/xml/xml_node.h"

#include "core/base/debug.h"
#include "core/xml/getchar.h"
#include "core/xml/xml_token.h"
#include "core/xml/zxml.h"

#include <climits>
#include <cstring>

namespace {

struct Token {
    str text;
    int length = 0;
    bool quoted = false;
    bool fromReference = false;

    bool Is(const char* s) const { return !fromReference && strcmp(text.c_str(), s) == 0; }
    bool StartsWith(char c) const { return !fromReference && length > 0 && text[0] == c; }
};

Token NextToken(TGetChar* in)
{
    Token t;
    t.text = kxGetToken(in, &t.quoted, &t.fromReference, &t.length);
    return t;
}

// Declarations, document types and comments hold no content.
bool IsSpecialTag(const str& name)
{
    const char* s = name.c_str();
    return strcmp(s, "?xml") == 0 || strcmp(s, "!DOCTYPE") == 0 || strncmp(s, "!--", 3) == 0;
}

} // namespace

TXmlNode::~TXmlNode() = default;

TXmlNode* TXmlNode::OnOpenTag(const str& name)
{
    return CreateChild(name.c_str());
}

void TXmlNode::OnEndTag(const str&)
{
}

void TXmlNode::OnContent(const str& token, int length)
{
    if (mContentLength > 0)
        mContentLength = mContent.overlay(mContentLength, " ", 1, true);
    mContentLength = mContent.overlay(mContentLength, token.c_str(), length, true);
}

void TXmlNode::OnAttribute(const str& name, const str& value, bool quoted)
{
    mAttributes.push_back({name, value, quoted});
}

void TXmlNode::Parse(TGetChar* in)
{
    ParseAtDepth(in, 0);
}

void TXmlNode::ParseAtDepth(TGetChar* in, int depth)
{
    for (;;) {
        Token t = NextToken(in);
        // Only the end of input ends the parse; an empty quoted text ("")
        // is nothing to keep, and taking it for the end would hand the rest
        // of the element to its parent.
        if (t.length == 0 && t.quoted)
            continue;
        if (t.length == 0)
            return;
        // A quoted "<..." opens a tag too: only a decoded "&lt;" is content.
        if (!t.fromReference && t.text[0] == '<') {
            bool closed = false;
            TXmlNode* child = ParseTag(in, &closed);
            if (child && depth < kMaxDepth)
                child->ParseAtDepth(in, depth + 1);
            if (closed)
                return;
            continue;
        }
        OnContent(t.text, t.length);
    }
}

TXmlNode* TXmlNode::ParseTag(TGetChar* in, bool* closed)
{
    TXmlNode* child = nullptr;
    str pending;
    bool special = false;
    int stage = 0;   // 0 tag name, 1 attribute name, 2 attribute value
    for (;;) {
        Token t = NextToken(in);
        bool emptyValue = t.length == 0 && stage == 2 && t.quoted;
        if (t.length == 0 && t.quoted && !emptyValue)
            continue;
        if (t.length == 0 && !emptyValue)
            return child;   // cut off by the end: keep what was read
        if (!emptyValue && t.Is(">")) {
            char first = pending[0];
            if (first == '/' || first == '?' || special) {
                OnEndTag(t.text);
                return nullptr;
            }
            return child;
        }
        if (stage == 0) {
            if (t.StartsWith('/')) {
                // Any closing tag closes the element being read; its name
                // is not compared.
                *closed = true;
                OnEndTag(t.text);
            } else {
                child = OnOpenTag(t.text);
                special = IsSpecialTag(t.text);
            }
            stage = 1;
        } else if (stage == 1) {
            if (t.Is("="))
                stage = 2;
            else
                pending = t.text;
        } else if (child) {
            child->OnAttribute(pending, t.text, t.quoted);
            pending = str();
            stage = 1;
        }
        // A closing tag stays in stage 2 and passes over tokens up to ">".
    }
}

void TXmlNode::ParseString(const char* text)
{
    if (text)
        ParseBuffer(text, strlen(text));
}

void TXmlNode::ParseBuffer(const void* data, size_t size)
{
    if (kxIsZxml(data, size)) {
        DecompressAndParse(data, size);
        return;
    }
    // The string source counts in int; a text that large is not a document.
    if (size > static_cast<size_t>(INT_MAX)) {
        WriteDbg("ERROR: XML text of %zu bytes is too large", size);
        return;
    }
    TGetCharString in(static_cast<const char*>(data), static_cast<int>(size));
    Parse(&in);
}

void TXmlNode::DecompressAndParse(const void* block, size_t size)
{
    std::vector<char> text;
    if (!kxInflateZxml(block, size, &text, mName.length() ? mName.c_str() : "text"))
        return;
    TGetCharString in(text.data(), static_cast<int>(text.size()));
    Parse(&in);
}

TXmlNode* TXmlNode::CreateChild(const char* name)
{
    mChildren.push_back(std::make_unique<TXmlNode>(str(name)));
    return mChildren.back().get();
}

TXmlNode* TXmlNode::GetChild(const char* name) const
{
    for (const auto& child : mChildren)
        if (strcmp(child->mName.c_str(), name) == 0)
            return child.get();
    return nullptr;
}

bool TXmlNode::GetNextChild(str* name, TXmlNode** child)
{
    if (mChildCursor >= mChildren.size())
        return false;
    TXmlNode* next = mChildren[mChildCursor++].get();
    if (name)
        *name = next->mName;
    if (child)
        *child = next;
    return true;
}

str TXmlNode::GetAttribute(const char* name, bool* quoted) const
{
    for (const Attribute& a : mAttributes) {
        if (strcmp(a.name.c_str(), name) == 0) {
            if (quoted)
                *quoted = a.quoted;
            return a.value;
        }
    }
    return str();
}

bool TXmlNode::GetNextAttribute(str* name, str* value)
{
    if (mAttributeCursor >= mAttributes.size())
        return false;
    const Attribute& a = mAttributes[mAttributeCursor++];
    if (name)
        *name = a.name;
    if (value)
        *value = a.value;
    return true;
}

#pragma once
// TXmlNode: one element of a parsed XML document, with its name, text
// content, attributes and children in document order.
//
// The reader is forgiving by design: it never rejects a document, it builds
// whatever its rules give. Settings files, animation files, the cross-sell
// description and the old preferences form all go through it, as plain text
// or as a "ZXML" block. Parsing starts on an unnamed node that receives the
// top-level elements as its children; the declaration and comments appear
// as children named "?xml" and "!--".
//
// The On... callbacks are the parser's hooks; a subclass may override them
// to build something other than a tree (OnOpenTag then returns the object
// that receives the new element's attributes and content).

#include "core/base/str.h"

#include <memory>
#include <vector>

class TGetChar;

class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(str name) : mName(name) {}
    virtual ~TXmlNode();
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    // --- Parser hooks ---

    // Called on the parent for each opening tag; returns the new element.
    virtual TXmlNode* OnOpenTag(const str& name);
    // Called on the parent when a tag closes an element or is complete in
    // itself ("<a/>", "<?xml ...?>", a comment).
    virtual void OnEndTag(const str& token);
    // Each content token; tokens are joined with single blanks.
    virtual void OnContent(const str& token, int length);
    virtual void OnAttribute(const str& name, const str& value, bool quoted);

    // --- Parsing (the tree grows under this node) ---

    // Reads a logical file, plain or "ZXML". A file that does not open
    // parses nothing.
    void ParseFile(const char* name);
    // Parses a NUL-terminated text.
    void ParseString(const char* text);
    // Parses `size` bytes, plain or a "ZXML" block.
    void ParseBuffer(const void* data, size_t size);
    // Inflates a "ZXML" block of `size` bytes and parses it; a block that
    // does not inflate parses as empty.
    void DecompressAndParse(const void* block, size_t size);
    // Reads this node's content and children up to its closing tag.
    void Parse(TGetChar* in);
    // Reads one tag after its "<"; returns the element that takes content,
    // or null (a closing tag, or an element complete in itself). *closed
    // tells that the tag was a closing tag.
    TXmlNode* ParseTag(TGetChar* in, bool* closed);

    // --- Reading the tree ---

    const str& GetName() const { return mName; }
    str GetContent() const { return mContent; }
    TXmlNode* CreateChild(const char* name);
    // The first child of that name (case counts), or null.
    TXmlNode* GetChild(const char* name) const;
    size_t GetNumChildren() const { return mChildren.size(); }
    // A walk over the children: reset, then GetNextChild until false.
    void ResetChildren() { mChildCursor = 0; }
    bool GetNextChild(str* name, TXmlNode** child);
    // The value of the first attribute of that name, or the empty string;
    // *quoted (when given and found) tells whether it was in double quotes.
    str GetAttribute(const char* name, bool* quoted = nullptr) const;
    void ResetAttributes() { mAttributeCursor = 0; }
    bool GetNextAttribute(str* name, str* value);

    // Elements nested deeper than this are read as if they were siblings at
    // this depth: a hostile file must not exhaust the stack.
    static constexpr int kMaxDepth = 256;

private:
    struct Attribute {
        str name;
        str value;
        bool quoted;
    };

    void ParseAtDepth(TGetChar* in, int depth);

    str mContent;
    int mContentLength = 0;
    str mName;
    std::vector<std::unique_ptr<TXmlNode>> mChildren;
    size_t mChildCursor = 0;
    std::vector<Attribute> mAttributes;
    size_t mAttributeCursor = 0;
};

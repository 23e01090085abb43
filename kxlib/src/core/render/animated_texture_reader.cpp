/*
 * Turns an animation file into a TAnimationRecord. The binary path loads the whole file into
 * memory and walks it in file order with a TByteReader, while the XML path looks elements up by
 * name through FindSequence and ReadFrames. Both finish by measuring the frames, and both make a
 * default script when the file has no script part. Apart from the frame list, the record is not
 * cleared first, so callers pass a fresh one.
 */
#include "core/render/animated_texture_reader.h"

#include "core/base/bytes.h"
#include "core/file/file.h"
#include "core/xml/xml_node.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Animation files are a few kilobytes; anything near this is not one.
constexpr long kMaxAnimationFileSize = 16 * 1024 * 1024;

// A cursor over the file's bytes that refuses to read past them. The first
// short read marks the cursor failed; later reads then give zeros, and the
// caller checks Ok() where a failure must stop the read.
class TByteReader {
public:
    TByteReader(const unsigned char* data, size_t size) : mData(data), mSize(size) {}

    bool Ok() const { return mOk; }
    size_t Left() const { return mSize - mPos; }
    bool AtEnd() const { return mPos == mSize; }

    // All or nothing: a short read copies no bytes, leaves the position alone and zeroes `out`, so
    // callers never see uninitialised memory. Once failed, the cursor stays failed even for reads
    // that would fit.
    bool Take(void* out, size_t n)
    {
        if (!mOk || n > Left()) {
            mOk = false;
            memset(out, 0, n);
            return false;
        }
        memcpy(out, mData + mPos, n);
        mPos += n;
        return true;
    }

    int32_t Int()
    {
        unsigned char b[4];
        Take(b, 4);
        return int32_t(kxReadLittle32(b));
    }

    float Float()
    {
        // Goes through Int so the byte order is handled in one place; memcpy then reinterprets the
        // bits without breaking the aliasing rules.
        int32_t bits = Int();
        float f;
        memcpy(&f, &bits, 4);
        return f;
    }

    str String()
    {
        int32_t count = Int();
        // A zero or negative count is a valid empty string and does not mark the cursor failed.
        if (!mOk || count <= 0)
            return str();
        // Checked before the string is built: a count of 100 with 20 bytes left fails here instead
        // of reading past the data.
        if (size_t(count) > Left()) {
            mOk = false;
            return str();
        }
        // Bytes after an embedded NUL are dropped, as everywhere in str.
        str s(reinterpret_cast<const char*>(mData + mPos), static_cast<unsigned long>(count));
        // Advances by the stored count, not by the length of s, which may be shorter after a NUL;
        // otherwise the next field would be read from the wrong place.
        mPos += size_t(count);
        return s;
    }

    bool Tag(const char* tag)
    {
        // The four bytes are consumed even when they do not match, so a caller cannot try a second
        // tag at the same position.
        char got[4];
        return Take(got, 4) && memcmp(got, tag, 4) == 0;
    }

private:
    const unsigned char* mData;
    size_t mSize;
    size_t mPos = 0;
    bool mOk = true;
};

// The smallest frame record on file: six ints, the transform, an empty
// name and no anchors (plus the alpha from version 2 on).
size_t MinFrameSize(int version)
{
    // Comes to 24 + 24 + 4 + 4 = 56 bytes for version 1 and 60 from version 2 on. It must follow
    // any change to ReadFrame, or the count check before the frames are allocated no longer fits.
    return 6 * 4 + (version >= 2 ? 4 : 0) + 6 * 4 + 4 + 4;
}

// Reads one frame in exact file order. Before version 2 there is no alpha on file, and the frame
// keeps its default of 1.
bool ReadFrame(TByteReader& in, int version, TAnimFrame* frame)
{
    frame->regX = in.Int();
    frame->regY = in.Int();
    frame->x = in.Int();
    frame->y = in.Int();
    frame->width = in.Int();
    frame->height = in.Int();
    if (version >= 2)
        frame->alpha = in.Float();
    for (float& m : frame->transform)
        m = in.Float();
    frame->name = in.String();
    int32_t anchors = in.Int();
    if (!in.Ok())
        return false;
    // The bound comes before the resize so that a damaged count cannot ask for a huge allocation:
    // 120 bytes left allow at most 10 anchors. A negative count means none.
    if (anchors > 0) {
        // Each anchor takes at least its two numbers and a string count.
        if (size_t(anchors) > in.Left() / 12)
            return false;
        frame->anchors.resize(size_t(anchors));
        for (TAnimAnchor& anchor : frame->anchors) {
            anchor.x = in.Int();
            anchor.y = in.Int();
            anchor.name = in.String();
        }
    }
    return in.Ok();
}

// Parses "a b c ..." into up to six floats, leaving the others as they are.
void ReadTransform(const str& text, float* transform)
{
    const char* p = text.c_str();
    for (int i = 0; i < 6; i++) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            p++;
        // Blanks at the end must stop the loop here, because strtof returns 0 when it finds no
        // number and that would be stored. With "2 0 0 " the fourth slot thus keeps its 1.
        if (!*p)
            break;
        char* end = nullptr;
        transform[i] = strtof(p, &end);
        if (end == p)
            break;
        p = end;
    }
}

TXmlNode* FindSequence(TXmlNode* document)
{
    // A direct child is preferred; otherwise only one further level is searched, and the first
    // match wins.
    if (TXmlNode* sequence = document->GetChild("sequence"))
        return sequence;
    // Also under a wrapping top-level element.
    str name;
    TXmlNode* child = nullptr;
    document->ResetChildren();
    while (document->GetNextChild(&name, &child))
        if (TXmlNode* sequence = child->GetChild("sequence"))
            return sequence;
    return nullptr;
}

bool ReadFrames(TXmlNode* framelist, TAnimationRecord* record)
{
    int regX = 0, regY = 0;
    // Declared outside the loop, as are regX and regY, because they carry over from frame to
    // frame. Until some frame gives an xform, this marker makes HasTransform false.
    float transform[6] = {TAnimFrame::kNoTransform, 0, 0, 0, 0, 0};
    str name;
    TXmlNode* node = nullptr;
    framelist->ResetChildren();
    while (framelist->GetNextChild(&name, &node)) {
        if (name != "frame")
            continue;
        TAnimFrame frame;
        frame.x = node->GetAttribute("x").to_int();
        frame.y = node->GetAttribute("y").to_int();
        frame.width = node->GetAttribute("w").to_int();
        frame.height = node->GetAttribute("h").to_int();
        frame.name = node->GetAttribute("name");
        str alpha = node->GetAttribute("alpha");
        // A missing attribute means opaque; passing the empty text to atof would give 0 and hide
        // the frame.
        frame.alpha = alpha.length() ? float(atof(alpha.c_str())) : 1.0f;
        // A frame without its own registration point or transform keeps the
        // previous frame's.
        if (node->GetAttribute("regx").length()) {
            regX = node->GetAttribute("regx").to_int();
            regY = node->GetAttribute("regy").to_int();
        }
        str xform = node->GetAttribute("xform");
        if (xform.length()) {
            // Slots a partial transform leaves out keep the identity's.
            const float identity[6] = {1, 0, 0, 1, 0, 0};
            memcpy(transform, identity, sizeof transform);
            ReadTransform(xform, transform);
        }
        frame.regX = regX;
        frame.regY = regY;
        // Each frame gets its own copy of the carried values: if only the first of three frames
        // has an xform, all three end up with it.
        memcpy(frame.transform, transform, sizeof transform);

        str anchorName;
        TXmlNode* anchorNode = nullptr;
        node->ResetChildren();
        while (node->GetNextChild(&anchorName, &anchorNode)) {
            if (anchorName != "anchor")
                continue;
            TAnimAnchor anchor;
            anchor.name = anchorNode->GetAttribute("name");
            anchor.x = anchorNode->GetAttribute("x").to_int();
            anchor.y = anchorNode->GetAttribute("y").to_int();
            frame.anchors.push_back(anchor);
        }
        record->frames.push_back(frame);
    }
    // An XML animation without frames is a failure, whereas the binary form accepts a count of 0.
    return !record->frames.empty();
}

} // namespace

void TAnimationRecord::SetDefaultScript()
{
    str text = "function DoAnim()\n    delay(60);\n";
    if (!frames.empty()) {
        text += "    frames{";
        // The script counts frames from 1, while GetFrame counts from 0: three frames give
        // "frames{1,2,3};".
        for (size_t i = 0; i < frames.size(); i++)
            text += str::getFormatted(i == 0 ? "%d" : ",%d", int(i + 1));
        text += "};\n";
    }
    script = text + "end\n";
}

void TAnimationRecord::MeasureFrames()
{
    // Starting from 0 means an empty list measures 0 and negative sizes on file are ignored.
    maxFrameWidth = maxFrameHeight = 0;
    for (const TAnimFrame& frame : frames) {
        maxFrameWidth = std::max(maxFrameWidth, frame.width);
        maxFrameHeight = std::max(maxFrameHeight, frame.height);
    }
}

// Expects the chunks ANIM, IMGN and FRMS in this order with nothing between them. The version read
// from the first decides the layout of the other two.
bool kxParseAnimationANM(const unsigned char* data, size_t size, TAnimationRecord* record)
{
    TByteReader in(data, size);
    if (!in.Tag("ANIM"))
        return false;
    in.Int();
    int version = in.Int();
    record->name = in.String();
    record->secondName = in.String();
    if (!in.Ok() || !in.Tag("IMGN"))
        return false;
    record->imageRegX = in.Int();
    record->imageRegY = in.Int();
    record->imageWidth = in.Int();
    record->imageHeight = in.Int();
    // These values are not kept, but they must be consumed for the image name to be read from the
    // right place.
    if (version == 1)
        for (int i = 0; i < 4; i++)
            in.Int();
    record->image = in.String();
    record->mask = in.String();
    if (!in.Ok() || !in.Tag("FRMS"))
        return false;
    int32_t count = in.Int();
    if (!in.Ok())
        return false;
    record->frames.clear();
    if (count > 0) {
        // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 600
        // bytes left in a version 2 file, at most 10 frames pass.
        if (size_t(count) > in.Left() / MinFrameSize(version))
            return false;
        record->frames.resize(size_t(count));
        for (TAnimFrame& frame : record->frames)
            if (!ReadFrame(in, version, &frame))
                return false;
    }
    record->MeasureFrames();

    // What follows the frames is a script chunk or nothing; a script whose
    // length runs past the end is damage, anything else is ignored.
    char tag[4];
    // The length is tested first so that a few stray bytes at the end do not mark the cursor
    // failed.
    if (in.Left() >= 4 && in.Take(tag, 4) && memcmp(tag, "SCRP", 4) == 0) {
        // A script chunk holding an empty string leaves the script empty; the default is only for
        // files without the chunk.
        record->script = in.String();
        return in.Ok();
    }
    record->SetDefaultScript();
    return true;
}

bool kxReadAnimationANM(const char* path, TAnimationRecord* record)
{
    TFile* file = kx_open(path, kFileRead);
    if (!file)
        return false;
    long size = file->Size();
    bool ok = false;
    if (size > 0 && size <= kMaxAnimationFileSize) {
        std::unique_ptr<unsigned char[]> data(new unsigned char[size_t(size)]);
        // A short read fails without parsing. Either way control reaches kx_close below, so the
        // file is not left open.
        ok = kx_read(file, data.get(), (unsigned long)size) == (unsigned long)size &&
             kxParseAnimationANM(data.get(), size_t(size), record);
    }
    kx_close(file);
    return ok;
}

bool kxReadAnimationXML(const char* path, TAnimationRecord* record)
{
    TXmlNode document;
    document.ParseFile(path);
    TXmlNode* sequence = FindSequence(&document);
    if (!sequence)
        return false;
    record->name = sequence->GetAttribute("name");
    record->secondName = sequence->GetAttribute("source");

    TXmlNode* img = sequence->GetChild("img");
    if (!img)
        return false;
    record->image = img->GetAttribute("name");
    record->mask = img->GetAttribute("mask");
    record->imageWidth = img->GetAttribute("w").to_int();
    record->imageHeight = img->GetAttribute("h").to_int();
    // Without regx the record keeps the registration values it came with, 0 in a fresh one.
    if (img->GetAttribute("regx").length()) {
        record->imageRegX = img->GetAttribute("regx").to_int();
        record->imageRegY = img->GetAttribute("regy").to_int();
    }

    TXmlNode* framelist = sequence->GetChild("framelist");
    record->frames.clear();
    if (!framelist || !ReadFrames(framelist, record))
        return false;
    record->MeasureFrames();

    if (TXmlNode* script = sequence->GetChild("script")) {
        // The attribute takes precedence; the element's own text is used only when the attribute
        // is empty or absent.
        str text = script->GetAttribute("luascript");
        record->script = text.length() ? text : script->GetContent();
    } else {
        record->SetDefaultScript();
    }
    return true;
}

// TXmlNode::ParseFile lives apart from the parser so that code parsing
// only texts does not pull in the file layer.
#include "core/xml/xml_node.h"

#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/xml/getchar.h"
#include "core/xml/zxml.h"

#include <cstring>
#include <vector>

namespace {

// A compressed file is read whole; its header may not ask for more than
// the largest inflated text, so a larger file is damaged.
const long kMaxCompressedFile = static_cast<long>(kZxmlMaxInflated) + 12;

} // namespace

void TXmlNode::ParseFile(const char* name)
{
    TGetCharFile in(name);
    TFile* file = in.GetFile();
    if (!file)
        return;
    char magic[4];
    bool compressed = kx_read(file, magic, 4) == 4 && kxIsZxml(magic, 4);
    if (!compressed) {
        in.Rewind();
        Parse(&in);
        return;
    }
    // Text mode could drop bytes of the zlib stream.
    in.ReOpenAsBinary();
    file = in.GetFile();
    if (!file)
        return;
    long size = file->Size();
    if (size < 0 || size > kMaxCompressedFile) {
        WriteDbg("ERROR: compressed XML file %s is %ld bytes", name, size);
        return;
    }
    std::vector<char> block(static_cast<size_t>(size));
    kx_seek(file, 0, kSeekStart);
    size_t got = kx_read(file, block.data(), block.size());
    DecompressAndParse(block.data(), got);
}

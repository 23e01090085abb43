/*
 * Collects named sources, either bytes in memory or paths on disk, and writes them out as one
 * pack. AddBytes and AddFolder only fill mEntries; disk contents are not read until Write. Write
 * makes two passes over the map: the first fixes every size and offset and builds the index in
 * memory, the second copies the data in the same order. The offsets hold only if each source
 * delivers exactly the size measured in the first pass.
 */
#include "core/file/pack_writer.h"

#include "core/base/debug.h"
#include "core/file/directory_search.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

// Offsets and sizes are signed 32-bit fields.
static const long long kMaxPackSize = 0x7FFFFFFF;

void TPackWriter::AddBytes(str name, std::string bytes)
{
    // The empty disk path marks the entry as held in memory; SourceSize and Write both choose by
    // it.
    mEntries[name] = Source{str(), std::move(bytes)};
}

bool TPackWriter::AddFolder(str folder)
{
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    AddTree(folder, str());
    return true;
}

void TPackWriter::AddTree(str folder, str relative)
{
    TDirectorySearch search(folder.c_str());
    str entry;
    bool isFolder = false;
    while (search.GetNextFile(&entry, &isFolder)) {
        str path = folder + "/" + entry;
        // relative is either empty or ends in a slash. For a file intro.png in the subfolder
        // images, the recursive call gets "images/" and the name becomes "images/intro.png".
        str name = relative + entry;
        if (isFolder)
            AddTree(path, name + "/");
        else if (strstr(entry.c_str(), ".kxp"))
            continue;   // packs do not nest, and the pack being written may lie here
        else
            mEntries[name] = Source{path, std::string()};
    }
}

bool TPackWriter::SourceSize(const Source& source, long long* size)
{
    if (source.diskPath.length() == 0) {
        *size = (long long)source.bytes.size();
        return true;
    }
    struct stat st;
    if (stat(source.diskPath.c_str(), &st) != 0)
        return false;
    *size = st.st_size;
    return true;
}

static void PutInt32(std::string* out, uint32_t v)
{
    // Low byte first, whatever the byte order of the machine: 0x0102 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        out->push_back(char((v >> (8 * i)) & 0xFF));
}

// Copies a disk file into the pack, exactly `size` bytes.
static bool CopyFile(const str& from, long long size, FILE* to)
{
    FILE* in = fopen(from.c_str(), "rb");
    if (!in)
        return false;
    std::vector<char> chunk(1 << 16);
    long long left = size;
    while (left > 0) {
        // Never asks for more than the measured size, so a file that has grown since is cut off
        // there. One that has shrunk leaves a remainder and makes the copy fail, because later
        // offsets would no longer match.
        size_t want = left < (long long)chunk.size() ? size_t(left) : chunk.size();
        size_t got = fread(chunk.data(), 1, want, in);
        if (got == 0 || fwrite(chunk.data(), 1, got, to) != got)
            break;
        left -= (long long)got;
    }
    fclose(in);
    return left == 0;
}

bool TPackWriter::Write(str path) const
{
    // Eight bytes cover the magic and the entry count; each entry then adds its length byte, its
    // name and two 4-byte fields. A single entry "a.txt" gives 8 + 1 + 5 + 8 = 22, which is the
    // offset of its data.
    long long indexSize = 8;
    for (const auto& [name, source] : mEntries) {
        if (name.length() == 0 || name.length() > 255) {
            WriteDbg("ERROR: kxpack: the name '%s' does not fit a pack entry (1 to 255 bytes)", name.c_str());
            return false;
        }
        indexSize += 1 + name.length() + 8;
    }

    std::string index("KXPK");
    PutInt32(&index, uint32_t(mEntries.size()));
    std::vector<long long> sizes;
    long long offset = indexSize;
    for (const auto& [name, source] : mEntries) {
        long long size;
        if (!SourceSize(source, &size)) {
            WriteDbg("ERROR: kxpack: cannot read %s", source.diskPath.c_str());
            return false;
        }
        // Tested in 64 bits before the casts below, so neither field can be truncated.
        if (offset + size > kMaxPackSize) {
            WriteDbg("ERROR: kxpack: the pack would pass %lld bytes at %s", kMaxPackSize, name.c_str());
            return false;
        }
        index.push_back(char(name.length()));
        index.append(name.c_str(), name.length());
        PutInt32(&index, uint32_t(offset));
        PutInt32(&index, uint32_t(size));
        // Kept in map order, so that sizes[i] belongs to the i-th entry in the copying loop.
        sizes.push_back(size);
        offset += size;
    }

    // Opening truncates an existing file, so it waits until names, sizes and the total have
    // passed.
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) {
        WriteDbg("ERROR: kxpack: cannot write %s", path.c_str());
        return false;
    }
    bool ok = fwrite(index.data(), 1, index.size(), out) == index.size();
    size_t i = 0;
    for (auto it = mEntries.begin(); ok && it != mEntries.end(); ++it, ++i) {
        const Source& source = it->second;
        if (source.diskPath.length())
            ok = CopyFile(source.diskPath, sizes[i], out);
        else
            ok = fwrite(source.bytes.data(), 1, source.bytes.size(), out) == source.bytes.size();
        if (!ok)
            WriteDbg("ERROR: kxpack: cannot copy %s into %s", it->first.c_str(), path.c_str());
    }
    // Buffered data may reach the disk only now, so a write error can first show here. Testing ok
    // avoids a second message after a failed copy.
    if (fclose(out) != 0 && ok) {
        WriteDbg("ERROR: kxpack: cannot finish %s", path.c_str());
        ok = false;
    }
    return ok;
}

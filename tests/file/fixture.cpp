/*
 * Builds a temporary tree of loose files, packs and user folders, and points the file layer at it
 * for each test. The first call of Root() makes the tree, enters it and arranges its removal at
 * exit; the path helpers go through Root(), so any of them may come first. SetUp sets the layer's
 * static folders and flags before Rescan reads them. The tree is shared by the whole process, so
 * what one test writes or removes stays that way for the next.
 */
#include "fixture.h"

#include "core/file/pack_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filetest {

static const char kCursorBytes[] = "mem\r\ndata";

std::string UserDir()
{
    return Root() + "/Home/Game Dir";
}

// The search starts at 1 to pass over the leading slash: "/a/b/c.txt" makes "/a", then "/a/b".
// Results of mkdir are ignored because most parents already exist.
static void MakeParents(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

// A failed ASSERT returns from this function only: the test is marked as failed, but the caller
// goes on with its next file.
static void WriteAbsolute(const std::string& path, const std::string& bytes)
{
    MakeParents(path);
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f) << path << ": " << strerror(errno);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Lowest byte first. The unsigned cast keeps the shifts well defined for negative values: -5
// becomes FB FF FF FF.
static void PutInt32(std::string* out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out->push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
}

int32_t IndexSize(const std::vector<RawEntry>& entries)
{
    // 4 bytes of "KXPK" and 4 of count; each entry then adds a length byte, its name and two
    // 4-byte numbers.
    int32_t size = 8;
    for (const RawEntry& e : entries)
        size += int32_t(1 + e.name.size() + 8);
    return size;
}

// The count is written as given, not taken from the entries, so that a pack can claim more than it
// holds. A name's length must fit in one byte.
std::string PackBytes(int32_t count, const std::vector<RawEntry>& entries, const std::string& payload)
{
    std::string out("KXPK");
    PutInt32(&out, count);
    for (const RawEntry& e : entries) {
        out.push_back(char(e.name.size()));
        out += e.name;
        PutInt32(&out, e.offset);
        PutInt32(&out, e.size);
    }
    return out + payload;
}

static void BuildTree(const std::string& root)
{
    WriteAbsolute(root + "/final.txt", "images/secret.png\r\n\t Hidden\n");
    WriteAbsolute(root + "/frennick.txt", "images/intro.png");
    WriteAbsolute(root + "/&1", "disk-amp");

    const std::string assets = root + "/assets";
    WriteAbsolute(assets + "/settings.xml", "<settings/>");
    WriteAbsolute(assets + "/Images/Intro.PNG", "intro-loose");
    WriteAbsolute(assets + "/Images/secret.png", "secret");
    WriteAbsolute(assets + "/Hidden/a.txt", "a");
    WriteAbsolute(assets + "/Sounds/Music/Theme.ogg", "theme");
    WriteAbsolute(assets + "/Text/disk_crlf.txt", "a\r\nb");

    // The main pack, made the way the kxpack tool makes it: from a folder,
    // plus two names differing only in case (the later in name order wins).
    const std::string source = root + "/pack-source";
    // Has the same name as the loose Images/Intro.PNG but for case, with other bytes, so a read
    // tells which of the two was found.
    WriteAbsolute(source + "/Images/Intro.png", "intro-pack");
    WriteAbsolute(source + "/Scripts/Main.lua", "print(1)");
    WriteAbsolute(source + "/Text/CRLF.txt", "a\r\nb");
    WriteAbsolute(source + "/Four.bin", "1234");
    TPackWriter writer;
    ASSERT_TRUE(writer.AddFolder(source.c_str()));
    writer.AddBytes("Dup.TXT", "upper");
    writer.AddBytes("dup.txt", "lower");
    ASSERT_TRUE(writer.Write((assets + "/data.kxp").c_str()));

    WriteAbsolute(assets + "/bad.kxp", "KXPQ\1\0\0\0\1x\0\0\0\0\0\0\0\0");
    WriteAbsolute(assets + "/zero.kxp", PackBytes(0, {}, ""));
    // Claims three entries and holds one: skipped whole.
    std::vector<RawEntry> cut = {{"cut/first.txt", 8 + 1 + 13 + 8, 0}};
    WriteAbsolute(assets + "/cut.kxp", PackBytes(3, cut, ""));
    // One honest entry among liars.
    std::vector<RawEntry> lying = {{"lying/good.txt", 0, 4},
                                   {"lying/negoff.txt", -5, 2},
                                   {"lying/negsize.txt", 0, -1},
                                   {"lying/past.txt", 0, 1000},
                                   {"lying/wrap.txt", 0x7FFFFFF0, 0x20},
                                   {std::string("lying/n\0ul.txt", 14), 0, 1}};
    // Offsets do not change the index size, so it can be computed before they are filled in. Only
    // zero offsets are replaced; -5 and 0x7FFFFFF0 stay out of range, the latter passing the
    // 32-bit signed limit once 0x20 is added.
    int32_t payloadAt = IndexSize(lying);
    for (RawEntry& e : lying) {
        if (e.offset == 0)
            e.offset = payloadAt;
    }
    WriteAbsolute(assets + "/lying.kxp", PackBytes(int32_t(lying.size()), lying, "good"));
    // Lists itself under its own logical name among honest entries.
    std::vector<RawEntry> self = {{"::Assets/Self.kxp", 0, 2}, {"self/ok.txt", 0, 2}};
    // Both entries point at the same two payload bytes, at 8 + 26 + 20 = 54.
    for (RawEntry& e : self)
        e.offset = IndexSize(self);
    WriteAbsolute(assets + "/self.kxp", PackBytes(2, self, "ok"));
    std::vector<RawEntry> inner = {{"inner/x.txt", 0, 1}};
    inner[0].offset = IndexSize(inner);
    WriteAbsolute(assets + "/Sub/inner.kxp", PackBytes(1, inner, "x"));

    // Must remain the folder that UserDir() returns.
    const std::string user = root + "/Home/Game Dir";
    WriteAbsolute(user + "/Notes.txt", "notes");
    WriteAbsolute(user + "/b.txt", "bee");
    WriteAbsolute(user + "/Sub/C.txt", "sea");
    WriteAbsolute(root + "/Common/Game/shared.txt", "shared");
    WriteAbsolute(root + "/Desk Top/desk.txt", "desk");
}

static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

static void RemoveTree()
{
    // FTW_DEPTH visits contents before their folder, since remove() takes only empty folders;
    // FTW_PHYS keeps the walk from following links out of the tree.
    nftw(Root().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void RemovePath(const std::string& relative)
{
    nftw((Root() + "/" + relative).c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

const std::string& Root()
{
    static std::string root;
    // An empty string means not built yet; it is set before BuildTree runs.
    if (root.empty()) {
        char pattern[] = "/tmp/kxfileXXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            abort();
        root = made;
        // Registered after the static string is constructed, so the handler runs before that
        // string is destroyed, and before building, so a partly built tree is removed as well.
        atexit(RemoveTree);
        BuildTree(root);
        if (chdir(root.c_str()) != 0)
            abort();
    }
    return root;
}

void WriteFile(const std::string& relative, const std::string& bytes)
{
    WriteAbsolute(Root() + "/" + relative, bytes);
}

bool FileExists(const std::string& relative)
{
    struct stat st;
    // True for folders as well as files.
    return stat((Root() + "/" + relative).c_str(), &st) == 0;
}

std::optional<std::string> ReadAll(const char* name, eFileMode mode)
{
    TFile* f = kx_open(name, mode);
    // Nothing means the name did not open; a file that opens but holds no bytes gives an empty
    // string.
    if (!f)
        return std::nullopt;
    std::string bytes;
    char chunk[7];   // odd on purpose: text reads must carry on across chunks
    while (unsigned long n = kx_read(f, chunk, sizeof chunk))
        bytes.append(chunk, n);
    kx_close(f);
    return bytes;
}

void FileLayerTest::Rescan()
{
    TFile::ShutDownFileSystem();
    // The size leaves out the literal's closing zero, which gives 9 bytes.
    TFile::AddMemoryFile("Builtin/Cursor.PNG", const_cast<char*>(kCursorBytes), sizeof kCursorBytes - 1);
    TFile::ScanForResources();
}

void FileLayerTest::SetUp()
{
    // Called for its effect: the tree must exist and be the working folder before the scan.
    Root();
    TFile::InternalAddFileMask("-*", true);
    TFile::mUserDir = UserDir().c_str();
    TFile::mCommonDir = (Root() + "/Common/Game").c_str();
    TFile::mDesktopDir = (Root() + "/Desk Top").c_str();
    TFile::mFrennick = false;
    TFile::mActiveX = false;
    Rescan();
}

void FileLayerTest::TearDown()
{
    TFile::ShutDownFileSystem();
}

}  // namespace filetest

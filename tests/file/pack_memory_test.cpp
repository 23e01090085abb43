// Pack slices and memory blocks as files: reading, text mode, seeking,
// stepping back, the pack index reader and the memory registry.
#include "fixture.h"

#include "core/file/flat_file.h"
#include "core/file/memory_file.h"
#include "core/file/pack_writer.h"

#include <memory>
#include <vector>

namespace filetest {
namespace {

using Slices = FileLayerTest;

// Stateless deleter, so a Handle is closed when it leaves scope, also when a failing ASSERT
// returns early from the test. unique_ptr does not call it for a null pointer, so a failed open
// needs no special handling.
struct Closer {
    void operator()(TFile* f) const { kx_close(f); }
};
using Handle = std::unique_ptr<TFile, Closer>;

// The result is null when the name does not open. Tests that go on to call a method such as Size()
// therefore assert the handle first; the kx_ functions take the raw pointer from get().
Handle Open(const char* name, eFileMode mode = kFileRead)
{
    return Handle(kx_open(name, mode));
}

// Static storage, so the bytes outlive the registrations and handles made from them. The tests
// cast the const away because AddMemoryFile takes a pointer to writable memory.
const unsigned char kDigits[] = {'1', '2', '3', '4'};

TEST_F(Slices, TextModeDropsCarriageReturnsOnlyInPacksAndMemory)
{
    struct Case {
        const char* name;
        eFileMode mode;
        const char* reads;
    };
    const Case cases[] = {
        {"text/crlf.txt", kFileReadText, "a\nb"},
        {"text/crlf.txt", kFileRead, "a\r\nb"},
        {"builtin/cursor.png", kFileReadText, "mem\ndata"},
        {"builtin/cursor.png", kFileRead, "mem\r\ndata"},
        {"text/disk_crlf.txt", kFileReadText, "a\r\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reads, ReadAll(c.name, c.mode).value_or("<none>")) << c.name << " mode " << c.mode;

    // A text read of 3 from a, CR, LF, b delivers a, LF, b.
    Handle f = Open("text/crlf.txt", kFileReadText);
    // Exactly the number of bytes that text mode delivers from the four stored ones. The returned
    // count is of delivered bytes: to hand out 3 the read has to consume all 4, where reading 3
    // and then dropping the CR would give 2.
    char buf[3];
    ASSERT_EQ(3u, kx_read(f.get(), buf, 3));
    EXPECT_EQ("a\nb", std::string(buf, 3));
    EXPECT_EQ(0u, kx_read(f.get(), buf, 3));
    EXPECT_EQ(1, kx_eof(f.get()));
}

// The slice and the memory block hold the same four bytes, so one set of expectations serves both.
TEST_F(Slices, ReadingPastTheEndDeliversWhatIsThere)
{
    TFile::AddMemoryFile("four.mem", const_cast<unsigned char*>(kDigits), 4);
    for (const char* name : {"four.bin", "four.mem"}) {
        Handle f = Open(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(4, f->Size()) << name;
        // Larger than the file on purpose. The read comes back short with 4, and that count, not
        // the 10 asked for, says how much of the buffer is filled.
        char buf[10];
        EXPECT_EQ(4u, kx_read(f.get(), buf, 10)) << name;
        EXPECT_EQ("1234", std::string(buf, 4)) << name;
        EXPECT_EQ(1, kx_eof(f.get())) << name;
        // A getc at the end reports -1 and leaves the position at 4, so repeated attempts do not
        // push it past the size.
        EXPECT_EQ(-1, kx_getc(f.get())) << name;
        EXPECT_EQ(4, kx_tell(f.get())) << name;
    }
}

// Positions are clamped to the range 0 to 4, and the byte read afterwards confirms that the
// reported position is the one really used.
TEST_F(Slices, SeekingClampsToTheSize)
{
    TFile::AddMemoryFile("four.mem", const_cast<unsigned char*>(kDigits), 4);
    struct Case {
        long offset;
        eFileSeek origin;
        long tell;
        int next;   // the byte read there, -1 at the end
    };
    // Traced for size 4 and a start position of 1: -1 from the end is 4 - 1 = 3, which reads '4';
    // -2 from the current position would be -1, wraps to a huge unsigned value and is clamped to
    // 4. The offset 1 << 40 has zero low 32 bits, so a sum cut to 32 bits would stay at 1 instead
    // of clamping.
    const Case cases[] = {
        {2, kSeekStart, 2, '3'},
        {-1, kSeekStart, 4, -1},   // unsigned positions: before the start is past the end
        {9, kSeekStart, 4, -1},
        {-1, kSeekEnd, 3, '4'},
        {5, kSeekEnd, 4, -1},
        {2, kSeekCurrent, 3, '4'},   // from 1, after reading one byte
        {-2, kSeekCurrent, 4, -1},
        {1L << 40, kSeekCurrent, 4, -1},
        {2, eFileSeek(7), 1, '2'},   // an unknown origin keeps the position
    };
    for (const char* name : {"four.bin", "four.mem"}) {
        for (const Case& c : cases) {
            // A new handle per case keeps the position and end flag of one seek from leaking into
            // the next.
            Handle f = Open(name);
            // Moves the position to 1, so a seek relative to the current position gives another
            // result than the same seek from the start.
            ASSERT_EQ('1', kx_getc(f.get()));
            kx_seek(f.get(), c.offset, c.origin);
            EXPECT_EQ(c.tell, kx_tell(f.get())) << name << " " << c.offset << "/" << c.origin;
            EXPECT_EQ(c.next, kx_getc(f.get())) << name << " " << c.offset << "/" << c.origin;
        }
    }

    // In the slice a clamped seek leaves the end flag as it was; an in-range
    // one clears it.
    Handle f = Open("four.bin");
    char buf[8];
    // Asking for 8 of 4 bytes runs into the end, which is what sets the flag here.
    kx_read(f.get(), buf, 8);
    ASSERT_EQ(1, kx_eof(f.get()));
    kx_seek(f.get(), 10, kSeekStart);
    EXPECT_EQ(1, kx_eof(f.get()));
    kx_seek(f.get(), 0, kSeekStart);
    EXPECT_EQ(0, kx_eof(f.get()));
    // The position is now 4 while the flag stays 0: kx_eof reports that a read met the end, not
    // that the position equals the size.
    kx_seek(f.get(), 10, kSeekStart);
    EXPECT_EQ(0, kx_eof(f.get()));
}

// The same steps run on three kinds of file: a pack slice, a memory block and a loose file reached
// by its literal "::" path.
TEST_F(Slices, SteppingBack)
{
    TFile::AddMemoryFile("four.mem", const_cast<unsigned char*>(kDigits), 4);
    WriteFile("four.disk", "1234");
    for (const char* name : {"four.bin", "four.mem", "::four.disk"}) {
        Handle f = Open(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ('1', kx_getc(f.get()));
        EXPECT_EQ('2', kx_getc(f.get()));
        // No character is passed in: the call moves the position from 2 back to 1, and the next
        // getc delivers the same '2' again.
        kx_ungetc(f.get());
        EXPECT_EQ(1, kx_tell(f.get())) << name;
        EXPECT_EQ('2', kx_getc(f.get())) << name;
    }
    // At the start: the slice stays, the memory block wraps to its end (as a
    // seek of -1 does), the disk file has nothing to push back.
    struct Case {
        const char* name;
        long tell;
    };
    for (const Case& c : {Case{"four.bin", 0}, Case{"four.mem", 4}, Case{"::four.disk", 0}}) {
        Handle f = Open(c.name);
        kx_ungetc(f.get());
        EXPECT_EQ(c.tell, kx_tell(f.get())) << c.name;
    }
}

// 0xFF held in a signed char is -1, the value getc returns at the end. Returning 255 keeps such a
// byte apart from the end of the file, which the second call then reports.
TEST_F(Slices, GetcGivesBytesAsUnsigned)
{
    static const unsigned char kFF[] = {0xFF};
    TFile::AddMemoryFile("ff.mem", const_cast<unsigned char*>(kFF), 1);
    WriteFile("ff.disk", "\xFF");
    for (const char* name : {"ff.mem", "::ff.disk"}) {
        Handle f = Open(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(255, kx_getc(f.get())) << name;
        EXPECT_EQ(-1, kx_getc(f.get())) << name;
        EXPECT_EQ(1, kx_eof(f.get())) << name;
    }
}

// A null pointer and a TFile that was never opened must answer alike, so callers can pass on the
// result of a failed open without checking it first.
TEST_F(Slices, HandlesWithoutAFile)
{
    TFile empty;
    for (TFile* f : {static_cast<TFile*>(nullptr), &empty}) {
        char buf[4];
        EXPECT_EQ(-1, kx_tell(f));
        EXPECT_EQ(1, kx_eof(f));
        EXPECT_EQ(0u, kx_read(f, buf, 4));
        EXPECT_EQ(-1, kx_getc(f));
        EXPECT_NE(0, kx_error(f));
        // Seeking and stepping back return nothing to compare; what is tested is that they come
        // back at all.
        kx_seek(f, 1, kSeekStart);
        kx_ungetc(f);
    }
    // These are methods, so they are tried on the empty object and not on the null pointer.
    EXPECT_EQ(0, empty.Size());
    EXPECT_EQ(0u, empty.Write("x", 1));
    kx_close(nullptr);

    Handle open = Open("four.bin");
    EXPECT_EQ(0, kx_error(open.get()));
    // Close() ends the file but not the object, which from then on answers like the empty one
    // above. The Handle still owns it and passes it to kx_close at the end of the test.
    open->Close();
    EXPECT_NE(0, kx_error(open.get()));
    EXPECT_EQ(-1, kx_tell(open.get()));
}

// The index is taken while the pack is whole, so the entry keeps its size of 100 although the
// bytes behind it disappear later.
TEST_F(Slices, PackShrunkAfterItsIndexWasRead)
{
    TPackWriter writer;
    writer.AddBytes("late/big.txt", std::string(100, 'x'));
    ASSERT_TRUE(writer.Write((Root() + "/late.kxp").c_str()));
    TFlatFile::ReadFlatFile(TFile::mResourceMap, "::late.kxp");
    ASSERT_TRUE(TFile::Exists("late/big.txt"));

    std::string pack = *ReadAll("::late.kxp");
    // The asset is the last thing in the pack, so cutting 60 bytes from the tail leaves 100 - 60 =
    // 40 of its bytes and the whole index.
    WriteFile("late.kxp", pack.substr(0, pack.size() - 60));
    Handle f = Open("late/big.txt");
    ASSERT_TRUE(f);
    std::vector<char> buf(100);
    // The open succeeds from the index held in memory; the loss shows in the read, which must
    // report 40 and set the end flag rather than claim the recorded 100.
    EXPECT_EQ(40u, kx_read(f.get(), buf.data(), 100));
    EXPECT_EQ(40, kx_tell(f.get()));
    EXPECT_EQ(1, kx_eof(f.get()));
    RemovePath("late.kxp");
}

// Locators are parsed strictly: missing parts, trailing text, negative numbers and unknown packs
// or blocks are refused. The large values guard against narrowing: 4294967296 is 2^32 and would
// become 0 in 32 bits, and 4294967297 would become 1, turning nonsense into a plausible index or
// id.
TEST_F(Slices, MalformedLocatorsDoNotOpen)
{
    for (const char* locator : {"@", "@x:0,1", "@0", "@0:0", "@0:0,", "@0:0,1x", "@0:-1,1",
                                "@99999:0,1", "@4294967296:0,1", "@0:0,4294967296"}) {
        TFlatFile slice;
        EXPECT_FALSE(slice.Open(locator, kFileRead)) << locator;
    }
    for (const char* locator : {"&", "&0", "&x", "&1,4", "&99999999", "&-1", "&4294967297"}) {
        TMemoryFile block;
        EXPECT_FALSE(block.Open(locator, kFileRead)) << locator;
    }
}

// Registering under a name already taken, in whatever case, replaces the block; registering null
// with size 0 removes it.
TEST_F(Slices, MemoryRegistry)
{
    static const char kOne[] = "one";
    static const char kTwo[] = "two";
    TFile::AddMemoryFile("Block.bin", const_cast<char*>(kOne), 3);
    EXPECT_EQ("one", ReadAll("block.BIN").value_or(""));
    TFile::AddMemoryFile("BLOCK.bin", const_cast<char*>(kTwo), 3);
    EXPECT_EQ("two", ReadAll("block.bin").value_or(""));
    // The locator names the block by its id, never by its address.
    std::string locator = TFile::TranslateResource("block.bin", true).c_str();
    EXPECT_EQ(std::string::npos, locator.find(std::to_string(reinterpret_cast<uintptr_t>(kTwo))));
    TFile::AddMemoryFile("block.bin", nullptr, 0);
    EXPECT_FALSE(TFile::Exists("block.bin"));
    // The locator was saved while the block existed. It must stop working together with the name,
    // or a kept locator would still lead to the removed block.
    EXPECT_FALSE(TMemoryFile().Open(locator.c_str(), kFileRead));

    TFile::AddMemoryFile("again.bin", const_cast<char*>(kOne), 3);
    // Shutting down also forgets the registered blocks, so none is found by name afterwards.
    TFile::ShutDownFileSystem();
    EXPECT_FALSE(TFile::Exists("again.bin"));
}

using PackIndex = FileLayerTest;

TEST_F(PackIndex, ReaderAcceptsHonestEntriesOnly)
{
    // Offsets are first written relative to the payload and then moved behind the index, because
    // the pack counts them from its own start. With the payload "xyz", A.txt is "x" and b/C.txt is
    // "yz".
    std::vector<RawEntry> two = {{"A.txt", 0, 1}, {"b/C.txt", 1, 2}};
    for (RawEntry& e : two)
        e.offset += IndexSize(two);
    // Three entries lie about a payload of 3 bytes: one has a negative offset, one claims 4 bytes,
    // one has no name. The loop below moves the zero offsets and leaves the -1 as it is.
    std::vector<RawEntry> liars = {{"ok", 0, 3}, {"neg", -1, 1}, {"big", 0, 4}, {"", 0, 1}};
    for (RawEntry& e : liars)
        e.offset = e.offset == 0 ? IndexSize(liars) : e.offset;
    std::string full = PackBytes(2, two, "xyz");

    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        std::vector<std::string> names;
    };
    // Two kinds of damage are told apart. An index that cannot be read to its end fails and yields
    // no names at all, while a complete index with false entries succeeds and loses just those. A
    // count of zero or less is a valid empty pack. In "payload cut" the last byte is gone, so "yz"
    // no longer fits and A.txt alone remains.
    const Case cases[] = {
        {"empty file", "", false, {}},
        {"bad magic", "KXPX" + full.substr(4), false, {}},
        {"magic only", "KXPK", false, {}},
        {"count cut", "KXPK\1\0", false, {}},
        {"count 0", PackBytes(0, {}, ""), true, {}},
        {"negative count", PackBytes(-3, two, "xyz"), true, {}},
        {"valid", full, true, {"A.txt", "b/C.txt"}},
        {"count above entries", PackBytes(3, two, ""), false, {}},
        {"huge count", PackBytes(0x7FFFFFFF, two, "xyz"), false, {}},
        {"name cut", full.substr(0, 10), false, {}},
        {"size cut", full.substr(0, 8 + 1 + 5 + 6), false, {}},
        {"lying entries", PackBytes(4, liars, "abc"), true, {"ok"}},
        {"entry named as the pack", PackBytes(2, {{"PACK.mem", two[0].offset, 1}, two[0]}, "xyz"), true, {"A.txt"}},
        // Asset bytes missing behind an honest index: the entries lie.
        {"payload cut", full.substr(0, full.size() - 1), true, {"A.txt"}},
    };
    for (const Case& c : cases) {
        // The bytes stay owned by cases, which outlives the loop, and reusing one name replaces
        // the block of the previous case.
        TFile::AddMemoryFile("pack.mem", const_cast<char*>(c.bytes.data()), unsigned(c.bytes.size()));
        TFile pack;
        // Even the empty block has to open, so that a false result below comes from the index
        // reader and not from a failed open.
        ASSERT_TRUE(pack.Open("pack.mem", kFileRead)) << c.what;
        std::vector<TPackEntry> entries;
        EXPECT_EQ(c.ok, TFlatFile::ReadPackIndex(pack, "pack.mem", &entries)) << c.what;
        std::vector<std::string> names;
        for (const TPackEntry& e : entries)
            names.push_back(e.name.c_str());
        EXPECT_EQ(c.names, names) << c.what;
    }
}

TEST_F(PackIndex, PacksNamingEachOtherNeverOpenThroughASlice)
{
    // Each lists the other under the name it is read by: once one entry
    // stands for the other pack, that pack is refused with a logged line
    // instead of every open going round the pair.
    for (const char* name : {"ping", "pong"}) {
        std::string other = name[1] == 'i' ? "pong" : "ping";
        std::vector<RawEntry> entries = {{"::loose/" + other + ".kxp", 0, 1}, {std::string(name) + "/x.txt", 0, 1}};
        for (RawEntry& e : entries)
            e.offset = IndexSize(entries);
        // The payload is the pack's own name, and both entries cover its first byte, so whatever
        // is read through either pack is "p".
        WriteFile(std::string("loose/") + name + ".kxp", PackBytes(2, entries, name));
    }
    size_t before = TFlatFile::mFlatFiles.size();
    testing::internal::CaptureStderr();
    // The order decides which pack wins: ping enters first and its entry takes over the name
    // ::loose/pong.kxp, so pong is the one refused and the list grows by one.
    TFlatFile::ReadFlatFile(TFile::mResourceMap, "::loose/ping.kxp");
    TFlatFile::ReadFlatFile(TFile::mResourceMap, "::loose/pong.kxp");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(before + 1, TFlatFile::mFlatFiles.size());
    EXPECT_NE(std::string::npos, log.find("pack ::loose/pong.kxp is named by an entry of a pack")) << log;
    EXPECT_EQ("p", ReadAll("ping/x.txt").value_or("<none>"));
    // The literal name now yields one byte out of ping, not the pong file on disk.
    EXPECT_EQ("p", ReadAll("::loose/pong.kxp").value_or("<none>"));
    EXPECT_FALSE(ReadAll("pong/x.txt").has_value());

    // A slice whose pack name has since come to stand for a slice does not
    // open either.
    TFile::mResourceMap[str("::loose/ping.kxp")] = TFile::mResourceMap[str("ping/x.txt")];
    testing::internal::CaptureStderr();
    // The entry for ping/x.txt itself is unchanged; it fails because the name of its pack now
    // leads to a slice. The capture keeps the output this may log out of the test run.
    EXPECT_FALSE(ReadAll("ping/x.txt").has_value());
    testing::internal::GetCapturedStderr();
    RemovePath("loose");
}

// A pack whose index cannot be read must not take a place in mFlatFiles, since locators name packs
// by their position there. The pack without entries is readable and does take one.
TEST_F(PackIndex, OnlyReadablePacksTakeAnIndex)
{
    struct Case {
        const char* pack;
        size_t grows;
    };
    for (const Case& c : {Case{"::assets/bad.kxp", 0}, Case{"::assets/cut.kxp", 0},
                          Case{"::assets/missing.kxp", 0}, Case{"::assets/zero.kxp", 1},
                          Case{"::assets/data.kxp", 1}}) {
        size_t before = TFlatFile::mFlatFiles.size();
        TFlatFile::ReadFlatFile(TFile::mResourceMap, c.pack);
        EXPECT_EQ(before + c.grows, TFlatFile::mFlatFiles.size()) << c.pack;
    }
    // The data pack's entries now point at the index just taken.
    std::string locator = TFile::TranslateResource("scripts/main.lua", true).c_str();
    // Compares up to and including the colon, which is the pack's position; the offset and size
    // behind it do not matter here.
    EXPECT_EQ(str::getFormatted("@%zu:", TFlatFile::mFlatFiles.size() - 1).c_str(),
              locator.substr(0, locator.find(':') + 1));
    EXPECT_EQ("print(1)", ReadAll("scripts/main.lua").value_or(""));
}

}  // namespace
}  // namespace filetest

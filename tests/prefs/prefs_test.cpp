/*
 * Checks the preferences store TPrefs from two sides: through its own getters and setters, and
 * through the raw bytes of prefs.dat. Free helpers build files chunk by chunk, so tests can feed
 * the store damaged, foreign or old-form input that it would not write itself. The fixture gives
 * each test a private folder as the user directory. Tests put the input file in place before
 * making the TPrefs that reads it, and use a later object or a raw read to see what reached the
 * disk. The write probe and the file system settings are global, so the fixture resets them around
 * each test.
 */
#include "core/crypt/encrypt.h"
#include "core/file/file.h"
#include "core/prefs/durable_file.h"
#include "core/prefs/prefs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char kKey[] = "TestGameKey1";
using Bytes = std::vector<unsigned char>;

// Adds no terminating zero, unlike Text, so it suits whole file images.
Bytes B(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// One chunk as the store writes it: "U..." tags plain, others encrypted.
Bytes Chunk(const char* tag, const Bytes& plain, const char* key = kKey)
{
    Bytes data = plain;
    if (tag[0] != 'U')
        data = TEncrypt(key).Encrypt(plain.data(), plain.size());
    // Copies exactly four characters, so a tag must have at least four; its terminator is left
    // out.
    Bytes out(tag, tag + 4);
    // The length counts the data as stored, after encryption, lowest byte first: 300 (0x12C)
    // becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(data.size() >> (8 * i)));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Install keys, pair keys and string values end in a zero byte that counts towards their length:
// "game" takes five bytes.
Bytes Text(const std::string& s)
{
    Bytes b = B(s);
    b.push_back(0);
    return b;
}

// Two bytes, low one first: 1025 (0x0401) becomes 01 04. In the file 0 is the global slot, which
// the API calls user -1, so user 0 is stored as 1.
Bytes User(unsigned slot)
{
    return {static_cast<unsigned char>(slot), static_cast<unsigned char>(slot >> 8)};
}

// Layout is key length, key, value. The length includes the key's zero: "k" gives 02 00 'k' 00.
// The value follows unchanged, so a string value must bring its own terminator from Text.
Bytes Kvpr(const std::string& key, const Bytes& value)
{
    // User serves here only as a writer of 16-bit numbers.
    Bytes b = User(static_cast<unsigned>(key.size() + 1));
    Bytes k = Text(key);
    b.insert(b.end(), k.begin(), k.end());
    b.insert(b.end(), value.begin(), value.end());
    return b;
}

// The order of parts matters: a KVPR chunk belongs to the USER before it, and that to the IKEY
// before it.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class Prefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kxprefs.XXXXXX";
        // mkdtemp replaces the X's in place, which is why the pattern is a writable array and not
        // a literal pointer.
        mRoot = mkdtemp(pattern);
        TFile::ShutDownFileSystem();
        TFile::mUserDir = mRoot.c_str();
        // A probe left over from another test would interrupt this test's saves.
        gDurableWriteProbe = nullptr;
    }
    void TearDown() override
    {
        // Cleared here too, because a failed ASSERT can leave a test before it clears the probe
        // itself.
        gDurableWriteProbe = nullptr;
        TFile::ShutDownFileSystem();
        TFile::mUserDir = str();
        EXPECT_EQ(0, system(("rm -rf '" + mRoot + "'").c_str()));
    }
    std::string Path(const char* name = "prefs.dat") { return mRoot + "/" + name; }
    void WriteFile(const Bytes& bytes, const char* name = "prefs.dat")
    {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before a TPrefs opens it. Existing content is replaced.
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // A missing file gives an empty vector, just like an empty one; Exists tells the two apart.
    Bytes ReadFile(const char* name = "prefs.dat")
    {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const char* name)
    {
        struct stat st;
        return stat(Path(name).c_str(), &st) == 0;
    }
    void SetInstallFile(const std::string& text)
    {
        // Held in the fixture so that the memory passed on outlives this call. Taking the address
        // of element 0 is valid even for an empty string.
        mInstall = text;
        TFile::AddMemoryFile("install.txt", &mInstall[0], mInstall.size());
    }

    std::string mRoot;
    std::string mInstall;
};

TEST_F(Prefs, EmptyStoreAndSlots)
{
    TPrefs p(kKey, "game");
    EXPECT_STREQ("dflt", p.GetStr("k", "dflt").c_str());
    EXPECT_EQ(TPrefs::kNoSlot, p.GetBinary("k", nullptr, 0));
    EXPECT_EQ(0u, p.GetNumUsers());

    // Setting user 2 also creates the slots below it: users 0 and 1, and the global slot -1, which
    // GetNumUsers leaves out. Hence the count of 3, and the plain -1 for a missing key below where
    // kNoSlot came back before.
    p.SetInt("level", 5, 2, false);
    EXPECT_EQ(3u, p.GetNumUsers());
    EXPECT_EQ(5, p.GetInt("level", 0, 2));
    EXPECT_EQ(7, p.GetInt("level", 7, 1));
    EXPECT_EQ(-1, p.GetBinary("level", nullptr, 0, 1));   // slot there, key not
    EXPECT_EQ(-1, p.GetBinary("k", nullptr, 0, -1));
    EXPECT_EQ(TPrefs::kNoSlot, p.GetBinary("level", nullptr, 0, 3));
    EXPECT_FALSE(Exists("prefs.dat")) << "nothing saved without save";

    const unsigned char record[] = {1, 0, 2, 0, 3};
    p.SetBinary("rec", record, sizeof record, 0, false);
    unsigned char buf[8];
    memset(buf, 0xEE, sizeof buf);
    // GetBinary returns the size needed when the buffer is too small and 0 once it has copied. For
    // this 5-byte record, sizes 0 and 4 both give 5, and size 5 gives 0. The 0xEE fill shows which
    // bytes were touched.
    EXPECT_EQ(5, p.GetBinary("rec", nullptr, 0, 0));
    EXPECT_EQ(5, p.GetBinary("rec", buf, 4, 0));
    EXPECT_EQ(0xEE, buf[0]) << "a short buffer receives nothing";
    EXPECT_EQ(0, p.GetBinary("rec", buf, 5, 0));
    EXPECT_EQ(0, memcmp(record, buf, 5));
    EXPECT_EQ(0xEE, buf[5]);

    // Out-of-range users are refused rather than stored unloadably.
    testing::internal::CaptureStderr();
    // User 1024 would be stored as slot 1025, the number a load rejects in the damaged-file test
    // below.
    p.SetStr("x", "y", 1024, false);
    p.SetStr("x", "y", -2, false);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(3u, p.GetNumUsers());
    EXPECT_NE(std::string::npos, log.find("ERROR: TPrefs: no slot for user 1024"));
}

TEST_F(Prefs, DeleteUserMovesLaterUsersDown)
{
    TPrefs p(kKey, "game");
    for (int u = 0; u < 3; ++u)
        p.SetInt("id", 10 + u, u, false);
    // Deleting a user who has no slot changes nothing.
    p.DeleteUser(5);
    EXPECT_EQ(3u, p.GetNumUsers());
    // The values 10, 11, 12 become 11, 12: former user 1 now answers as user 0.
    p.DeleteUser(0);
    EXPECT_EQ(2u, p.GetNumUsers());
    EXPECT_EQ(11, p.GetInt("id", 0, 0));
    EXPECT_EQ(12, p.GetInt("id", 0, 1));
}

TEST_F(Prefs, RoundTripKeepsEverySectionAndSlot)
{
    // Zeros at the start, middle and end would expose any code that treats the record as a string.
    const unsigned char record[] = {0, 0, 7, 0, 0xFF, 0};
    std::string big(20000, 'x');
    {
        // Saved first by a separate object, so the later save for "Game" must carry over a section
        // it does not use.
        TPrefs other(kKey, "Other");
        other.SetStr("name", "other install", -1, true);
    }
    {
        TPrefs p(kKey, "Game");
        EXPECT_STREQ("", p.GetStr("name", "").c_str()) << "sections are separate";
        p.SetStr("name", "global", -1, false);
        p.SetStr("name", "anna", 0, false);
        p.SetStr("big", big.c_str(), 1, false);
        p.SetBinary("game_state", record, sizeof record, 1, false);
        // Only this call saves, and it must write the earlier unsaved changes as well. Its size of
        // 0 stores a key with an empty value.
        p.SetBinary("empty", record, 0, 1, true);
    }
    Bytes image = ReadFile();
    std::string text(image.begin(), image.end());
    EXPECT_EQ(std::string::npos, text.find("anna")) << "values are not stored plainly";
    EXPECT_EQ(std::string::npos, text.find("game_state"));
    EXPECT_EQ(0, memcmp(image.data(), "IKEY", 4));
    // The explicit length of 10 keeps the embedded zeros. The bytes read: tag, data length 2, slot
    // 1, which is user 0.
    EXPECT_NE(std::string::npos, text.find(std::string("USER\x02\x00\x00\x00\x01\x00", 10)));

    // Written as "Game" and read as "game": section names match regardless of case.
    TPrefs p(kKey, "game");
    EXPECT_STREQ("global", p.GetStr("name", "").c_str());
    EXPECT_STREQ("anna", p.GetStr("name", "", 0).c_str());
    EXPECT_EQ(big, p.GetStr("big", "", 1).c_str());
    unsigned char buf[sizeof record];
    EXPECT_EQ(0, p.GetBinary("game_state", buf, sizeof buf, 1));
    EXPECT_EQ(0, memcmp(record, buf, sizeof record));
    // A stored empty value gives 0 even without a buffer, unlike the -1 for a missing key.
    EXPECT_EQ(0, p.GetBinary("empty", nullptr, 0, 1));
    EXPECT_EQ(2u, p.GetNumUsers());
    TPrefs other(kKey, "other");
    EXPECT_STREQ("other install", other.GetStr("name", "").c_str());
    EXPECT_EQ(0u, other.GetNumUsers());
    EXPECT_FALSE(Exists("prefs.dat.bad"));
    EXPECT_FALSE(Exists("prefs.dat.tmp"));
}

TEST_F(Prefs, InstallFileChoosesTheSection)
{
    WriteFile(Cat({Chunk("IKEY", Text("first")), Chunk("USER", User(0)),
                   Chunk("KVPR", Kvpr("k", Text("from first"))),
                   Chunk("IKEY", Text("key\n")), Chunk("USER", User(0)),
                   Chunk("KVPR", Kvpr("k", Text("from key"))),
                   Chunk("IKEY", Text("configured")), Chunk("USER", User(0)),
                   Chunk("KVPR", Kvpr("k", Text("from configured")))}));
    {
        // Without install.txt the name given to the constructor picks the section.
        TPrefs absent(kKey, "Configured");
        EXPECT_STREQ("from configured", absent.GetStr("k", "").c_str());
    }
    SetInstallFile("KEY\n");   // taken whole, line end included
    {
        TPrefs p(kKey, "configured");
        EXPECT_STREQ("key\n", p.GetInstallKey().c_str());
        EXPECT_STREQ("from key", p.GetStr("k", "").c_str());
    }
    SetInstallFile("");        // present but empty: adopt the file's first key
    TPrefs p(kKey, "configured");
    EXPECT_STREQ("first", p.GetInstallKey().c_str());
    EXPECT_STREQ("from first", p.GetStr("k", "").c_str());
}

TEST_F(Prefs, DamagedFilesKeepWhatCameBeforeAndAreKeptAside)
{
    Bytes head = Cat({Chunk("IKEY", Text("game")), Chunk("USER", User(0)),
                      Chunk("KVPR", Kvpr("before", Text("kept")))});
    Bytes after = Chunk("KVPR", Kvpr("after", Text("lost")));
    // The length bytes 01 00 40 00 read as 0x400001, one more than 4 MiB (0x400000).
    Bytes huge = {'K', 'V', 'P', 'R', 0x01, 0x00, 0x40, 0x00};
    Bytes wrongKey = Chunk("KVPR", Kvpr("after", Text("lost")), "AnotherKey99");
    Bytes badPadding = Chunk("KVPR", Kvpr("after", Text("lost")));
    // The chunk's length stays right, so the damage shows only on decryption.
    badPadding.back() ^= 0x5A;
    // Claims a 9-byte key, but only three bytes follow.
    Bytes shortKvpr = Chunk("KVPR", Bytes{9, 0, 'a', 'b', 0});
    // The 3-byte key is 'a', 0, 'b': its zero is in the middle instead of at the end.
    Bytes misplacedNul = Chunk("KVPR", Bytes{3, 0, 'a', 0, 'b', 'v'});
    // keepsHead tells whether "before" survives. Cutting three bytes off head damages that pair's
    // own chunk, so it is lost; a partial header after head leaves it intact.
    struct Case { const char* what; Bytes file; bool keepsHead; };
    const Case cases[] = {
        {"zero length", Cat({head, Bytes{'K', 'V', 'P', 'R', 0, 0, 0, 0}, after}), true},
        {"length past 4 MiB", Cat({head, huge, after}), true},
        {"user 1025", Cat({head, Chunk("USER", User(1025)), after}), true},
        {"short KVPR", Cat({head, shortKvpr, after}), true},
        {"key NUL misplaced", Cat({head, misplacedNul, after}), true},
        {"wrong key", Cat({head, wrongKey}), true},
        {"bad padding", Cat({head, badPadding}), true},
        {"unknown tag", Cat({head, Chunk("ZZZZ", Text("?")), after}), true},
        {"truncated", Bytes(head.begin(), head.end() - 3), false},
        {"cut in a header", Cat({head, Bytes{'K', 'V'}}), true},
        {"first chunk not IKEY", Cat({Chunk("USER", User(0)), head}), false},
        {"whole file under another key", Cat({Chunk("IKEY", Text("game"), "AnotherKey99")}), false},
        {"empty file", Bytes(), false},
        {"garbage", B("this is no preferences file"), false},
    };
    for (const Case& c : cases) {
        WriteFile(c.file);
        // Frees the name, or the second case would be kept as prefs.dat.bad.2.
        remove(Path("prefs.dat.bad").c_str());
        testing::internal::CaptureStderr();
        {
            TPrefs p(kKey, "game");
            EXPECT_STREQ(c.keepsHead ? "kept" : "", p.GetStr("before", "").c_str()) << c.what;
            // Loading stops at the first bad chunk, so even an intact pair behind it is not read.
            EXPECT_STREQ("", p.GetStr("after", "").c_str()) << c.what;
        }
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, log.find("ERROR: preferences file")) << c.what;
        EXPECT_EQ(c.file, ReadFile("prefs.dat.bad")) << c.what;
        EXPECT_EQ(c.file, ReadFile()) << c.what << ": the load must not touch the file";
    }
}

TEST_F(Prefs, KeptFilesAreNumberedAndNeverOverwritten)
{
    // The player's file, then a run without the key and one with it: each
    // finds a file it cannot read and keeps it under a new name.
    TPrefs(kKey, "game").SetStr("name", "player", 0, true);
    Bytes players = ReadFile();
    testing::internal::CaptureStderr();
    // Without the key the player's file is unreadable, so it is kept aside before this save
    // replaces it.
    TPrefs("", "game").SetStr("name", "nobody", 0, true);
    Bytes keyless = ReadFile();
    EXPECT_STREQ("", TPrefs(kKey, "game").GetStr("name", "", 0).c_str());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(players, ReadFile("prefs.dat.bad"));
    EXPECT_EQ(keyless, ReadFile("prefs.dat.bad.2"));
    EXPECT_NE(std::string::npos, log.find("keeping it as user:prefs.dat.bad.2")) << log;

    // A file too large to read is moved aside under the next free name.
    ASSERT_EQ(0, truncate(Path().c_str(), (256l << 20) + 1));
    testing::internal::CaptureStderr();
    // The file is now 268435457 bytes, one over 256 MiB. It was grown by truncate, so it needs
    // hardly any disk space.
    TPrefs(kKey, "game").SetStr("name", "fresh", 0, true);
    testing::internal::GetCapturedStderr();
    struct stat st;
    ASSERT_EQ(0, stat(Path("prefs.dat.bad.3").c_str(), &st));
    EXPECT_EQ((256l << 20) + 1, st.st_size);
    EXPECT_EQ(players, ReadFile("prefs.dat.bad"));
    EXPECT_STREQ("fresh", TPrefs(kKey, "game").GetStr("name", "", 0).c_str());
}

TEST_F(Prefs, FileThatCannotBeKeptAsideIsNeverSavedOver)
{
    // Every name a kept file could take is in use.
    WriteFile(B("damaged"));
    // The first kept name has no number and the rest run from .2 up to and including kMaxKept.
    for (unsigned n = 1; n <= TPrefs::kMaxKept; ++n)
        WriteFile(B("kept"), (n == 1 ? std::string("prefs.dat.bad") : "prefs.dat.bad." + std::to_string(n)).c_str());
    testing::internal::CaptureStderr();
    TPrefs p(kKey, "game");
    // Asks for a save, which must be refused because it would destroy the only copy of the unread
    // file.
    p.SetStr("k", "v", -1, true);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("cannot be kept aside")) << log;
    EXPECT_EQ(B("damaged"), ReadFile());
    EXPECT_EQ(B("kept"), ReadFile("prefs.dat.bad"));
}

// XORs the bytes into four lanes by position, each sign-extended before its shift, so a byte above
// 127 also flips all higher lanes. For 0x80, 'a': 0xFFFFFF80 ^ 0x6100 = 0xFFFF9E80.
int32_t CheckOf(const std::string& text)
{
    uint32_t check = 0;
    for (size_t i = 0; i < text.size(); ++i)
        check ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])))
                 << (8 * (i % 4));
    return static_cast<int32_t>(check);
}

// The first child of an install element is the global slot and the second is user 0. The "other"
// section names its child g, and it must be read all the same.
const char kOldDocument[] =
    "<install kxinstallkey=\"Game\"><slot volume=\"80\"/><slot name=\"Anna\" level=\"3\"/>"
    "</install><install kxinstallkey=\"other\"><g a=\"1\"/></install>";

std::string Wrapped(int32_t check)
{
    TEncrypt enc(kKey);
    size_t n = strlen(kOldDocument);
    // The first call has no buffer and only returns the size needed; the second fills it.
    unsigned need = enc.EncryptBinary(kOldDocument, n, nullptr, 0, true);
    std::string b64(need, '\0');
    enc.EncryptBinary(kOldDocument, n, &b64[0], need, true);
    // Drops the terminator counted in need, which would otherwise end up inside the attribute.
    b64.resize(need - 1);
    return "<><data1 data=\"" + b64 + "\"/><data2 data=\"" + std::to_string(check) + "\"/>";
}

TEST_F(Prefs, OldFormIsReadAndConverted)
{
    // The check mixes signed bytes: one above 127 must count as negative.
    EXPECT_EQ(static_cast<int32_t>(0xFFFFFF80u ^ 0x6100), CheckOf("\x80" "a"));

    struct Case { const char* what; std::string file; const char* key; };
    const Case cases[] = {
        {"plain, no key configured", std::string("<>") + kOldDocument, ""},
        {"wrapped and checked", Wrapped(CheckOf(kOldDocument)), kKey},
    };
    for (const Case& c : cases) {
        WriteFile(B(c.file));
        testing::internal::CaptureStderr();
        {
            TPrefs p(c.key, "game");
            EXPECT_STREQ("80", p.GetStr("volume", "").c_str()) << c.what;
            EXPECT_EQ(3, p.GetInt("level", 0, 0)) << c.what;
            EXPECT_STREQ("Anna", p.GetStr("name", "", 0).c_str()) << c.what;
        }
        testing::internal::GetCapturedStderr();
        // Nothing above asked for a save, so chunks here can only come from the conversion.
        Bytes converted = ReadFile();
        ASSERT_GE(converted.size(), 4u);
        EXPECT_EQ(0, memcmp(converted.data(), "IKEY", 4)) << c.what << ": rewritten as chunks";
        TPrefs again(c.key, "game");
        EXPECT_EQ(3, again.GetInt("level", 0, 0)) << c.what;
        // The section that was not in use must be converted too.
        TPrefs other(c.key, "other");
        EXPECT_STREQ("1", other.GetStr("a", "").c_str()) << c.what;
    }
}

TEST_F(Prefs, OldFormWithAWrongCheckIsKeptAsItWas)
{
    // One off, so the document still decrypts and only the check can reject it.
    std::string file = Wrapped(CheckOf(kOldDocument) + 1);
    WriteFile(B(file));
    testing::internal::CaptureStderr();
    {
        TPrefs p(kKey, "game");
        EXPECT_STREQ("", p.GetStr("volume", "").c_str());
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(B(file), ReadFile()) << "not converted";
    EXPECT_EQ(B(file), ReadFile("prefs.dat.bad"));
}

TEST_F(Prefs, InterruptedSaveLosesNothingSavedBefore)
{
    {
        TPrefs p(kKey, "game");
        p.SetStr("name", "saved", 0, true);
    }
    Bytes before = ReadFile();
    // Returning false at this step ends the save with the temporary file written but prefs.dat not
    // yet replaced.
    gDurableWriteProbe = [](EDurableStep step) { return step != EDurableStep::kTempWritten; };
    {
        TPrefs p(kKey, "game");
        p.SetStr("name", "never saved", 0, true);
    }
    // Must be cleared before the save below, which has to succeed despite the leftover temporary
    // file.
    gDurableWriteProbe = nullptr;
    EXPECT_TRUE(Exists("prefs.dat.tmp")) << "the crash left its temporary file";
    EXPECT_EQ(before, ReadFile());
    TPrefs p(kKey, "game");
    EXPECT_STREQ("saved", p.GetStr("name", "", 0).c_str());
    p.SetStr("name", "saved again", 0, true);
    EXPECT_FALSE(Exists("prefs.dat.tmp"));
    EXPECT_STREQ("saved again", TPrefs(kKey, "game").GetStr("name", "", 0).c_str());
}

TEST_F(Prefs, FailedSaveIsLoggedAndKeepsTheOldFile)
{
    {
        TPrefs p(kKey, "game");
        p.SetStr("name", "saved", -1, true);
    }
    Bytes before = ReadFile();
    // A folder in the temporary file's place makes the write fail even for root.
    ASSERT_EQ(0, mkdir(Path("prefs.dat.tmp").c_str(), 0755));
    TPrefs p(kKey, "game");
    // Not saved here, so the only write attempt is the one whose log is captured.
    p.SetStr("name", "changed", -1, false);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p.SavePrefs());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("ERROR: could not create")) << log;
    EXPECT_EQ(before, ReadFile());
}

TEST_F(Prefs, KeyIsRequiredButNeverLogged)
{
    testing::internal::CaptureStderr();
    { TPrefs p("", "game"); }
    { TPrefs p("SecretWord99", "game"); p.SetStr("k", "v", -1, true); }
    // Makes the next load fail, so the messages for an unreadable file are searched for the key as
    // well.
    WriteFile(B("damaged"));
    { TPrefs p("SecretWord99", "game"); }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("ERROR: No encryption key set before TPrefs construction!"));
    // Searching for the start of the key also catches a shortened print of it.
    EXPECT_EQ(std::string::npos, log.find("SecretWord")) << log;
}

TEST_F(Prefs, SavingDisabledWritesNothing)
{
    WriteFile(B("damaged"));
    testing::internal::CaptureStderr();
    TPrefs p(kKey, "game", false);
    p.SetStr("k", "v", -1, true);
    // With saving disabled SavePrefs still reports success, and the damaged file is not even
    // copied aside.
    EXPECT_TRUE(p.SavePrefs());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(B("damaged"), ReadFile());
    EXPECT_FALSE(Exists("prefs.dat.bad"));
}

} // namespace

// Names -> what opens and what it reads: the translation order, the
// prefixes, the mask, packs against loose files, writing and listing.
#include "fixture.h"

#include <vector>

namespace filetest {
namespace {

using Names = FileLayerTest;

struct NameCase {
    const char* name;
    const char* reads;   // null: does not open
};

void ExpectReads(const std::vector<NameCase>& cases, eFileMode mode = kFileRead)
{
    for (const NameCase& c : cases) {
        std::optional<std::string> got = ReadAll(c.name, mode);
        if (!c.reads) {
            EXPECT_FALSE(got.has_value()) << c.name << " opened and read '" << got.value_or("") << "'";
            EXPECT_FALSE(TFile::Exists(c.name)) << c.name;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.name << " did not open";
        EXPECT_EQ(c.reads, *got) << c.name;
        EXPECT_TRUE(TFile::Exists(c.name)) << c.name;
    }
}

TEST_F(Names, AssetTreePacksAndMemory)
{
    ExpectReads({
        // Case does not matter, and the loose file replaces the pack entry.
        {"Images/Intro.PNG", "intro-loose"},
        {"images/intro.png", "intro-loose"},
        {"assets/images/intro.png", "intro-loose"},
        {"ASSETS\\Images/Intro.png", "intro-loose"},
        {"assets\\images\\intro.png", nullptr},   // only the first separator may be a backslash
        {"sounds/music/THEME.ogg", "theme"},
        // Pack entries; of two names differing in case the later one wins.
        {"scripts/main.lua", "print(1)"},
        {"DUP.txt", "lower"},
        // Damaged packs: the honest entry of the lying pack survives; nothing
        // of a cut-off index, a bad magic or a pack in a subfolder enters.
        {"lying/good.txt", "good"},
        {"lying/negoff.txt", nullptr},
        {"lying/negsize.txt", nullptr},
        {"lying/past.txt", nullptr},
        {"lying/wrap.txt", nullptr},
        {"cut/first.txt", nullptr},
        // A pack listing itself keeps its other entries and opens no slice
        // through itself.
        {"self/ok.txt", "ok"},
        {"x", nullptr},
        {"inner/x.txt", nullptr},
        // The mask hides a file and a folder with everything below it.
        {"images/secret.png", nullptr},
        {"assets/images/secret.png", nullptr},
        {"hidden/a.txt", nullptr},
        // Literal paths bypass map and mask but keep the disk's case.
        {"::assets/Images/secret.png", "secret"},
        {"::assets/images/secret.png", nullptr},
        {"::assets/settings.xml", "<settings/>"},
        {"::assets/nothing.xml", nullptr},
        // A literal path never reaches a memory block or a pack slice, even
        // when it is spelled like their locators.
        {"::&1", "disk-amp"},
        {"::@0:0,4", nullptr},
        {"Builtin/cursor.png", "mem\r\ndata"},
        {"nothing.txt", nullptr},
        {"", nullptr},
    });
}

std::string Repeat(const std::string& part, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

TEST_F(Names, LongNames)
{
    // As many "assets/" prefixes as the longest name holds still find the
    // file; a longer name is refused with a logged line, however it is made.
    std::string deepest = Repeat("assets/", (TFile::kMaxNameLength - 16) / 7) + "Images/Intro.PNG";
    ASSERT_LE(deepest.size(), TFile::kMaxNameLength);
    EXPECT_EQ("intro-loose", ReadAll(deepest.c_str()).value_or("<none>"));
    EXPECT_EQ("notes", ReadAll((Repeat("ASSETS\\", 500) + "user:notes.txt").c_str()).value_or("<none>"));

    for (const std::string& name : {Repeat("assets/", 40000) + "x.lua", std::string(TFile::kMaxNameLength + 1, 'a'),
                                    "user:" + std::string(TFile::kMaxNameLength, 'b')}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(nullptr, kx_open(name.c_str(), kFileRead));
        EXPECT_EQ(nullptr, kx_open(name.c_str(), kFileWrite));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, log.find("ERROR: a file name of")) << log.substr(0, 200);
    }
}

TEST_F(Names, DataFolderPrefixes)
{
    ExpectReads({
        {"user:notes.txt", "notes"},
        {"USER:Sub/c.txt", "sea"},
        {"user:b.txt", "bee"},
        {"common:shared.txt", "shared"},
        {"desktop:desk.txt", "desk"},
        {"user:missing.txt", nullptr},
        {"common:notes.txt", nullptr},
    });
    // A failed read leaves no entry behind.
    EXPECT_EQ(0u, TFile::mResourceMap.count("user:missing.txt"));
}

TEST_F(Names, FoldersDoNotOpenAsFiles)
{
    // They translate (the name exists) but a loader must never get a handle
    // whose size is whatever the system reports for a folder.
    for (const char* name : {"::assets", "::assets/Images/", "user:sub", "user:", "desktop:"}) {
        EXPECT_NE(0u, TFile::TranslateResource(name, true).length()) << name;
        EXPECT_EQ(nullptr, kx_open(name, kFileRead)) << name;
    }
}

TEST_F(Names, UnknownDataFolderIsNeverTheRoot)
{
    TFile::mUserDir = str();
    Rescan();
    EXPECT_EQ("", std::string(TFile::TranslateResource("user:etc/passwd", true).c_str()));
    EXPECT_EQ(nullptr, kx_open("user:kx_must_not_exist.txt", kFileWrite));
    EXPECT_FALSE(FileExists("../kx_must_not_exist.txt"));
}

TEST_F(Names, ActiveXKeepsDataFoldersOutOfTheScan)
{
    TFile::mActiveX = true;
    Rescan();
    EXPECT_EQ(0u, TFile::mResourceMap.count("user:notes.txt"));
    EXPECT_EQ(0u, TFile::mResourceMap.count("common:shared.txt"));
    EXPECT_EQ(1u, TFile::mResourceMap.count("images/intro.png"));
    // They still translate on demand, ignoring case like every logical name.
    ExpectReads({{"user:notes.txt", "notes"},
                 {"user:SUB/c.txt", "sea"},
                 {"common:shared.txt", "shared"},
                 {"user:sub/d.txt", nullptr}});
}

TEST_F(Names, FrennickChoosesTheOtherMask)
{
    TFile::InternalAddFileMask("-*", true);
    TFile::mFrennick = true;
    Rescan();
    ExpectReads({{"images/intro.png", "intro-pack"}, {"images/secret.png", "secret"}});
}

TEST_F(Names, MaskText)
{
    struct Case {
        const char* text;
        bool add;
        bool result;
        std::vector<const char*> hidden;
    };
    const Case cases[] = {
        {"", true, false, {"images/secret.png", "hidden"}},
        {" \r\n\t", true, false, {"images/secret.png", "hidden"}},
        {"A.txt  b.TXT", true, false, {"a.txt", "b.txt", "hidden", "images/secret.png"}},
        {"Hidden", false, false, {"images/secret.png"}},
        {"x.txt -* y.txt", true, true, {"y.txt"}},
        {"-*", false, true, {}},
    };
    for (const Case& c : cases) {
        TFile::InternalAddFileMask("-* images/secret.png hidden", true);
        EXPECT_EQ(c.result, TFile::InternalAddFileMask(c.text, c.add)) << c.text;
        std::set<str> expected(c.hidden.begin(), c.hidden.end());
        EXPECT_EQ(expected, TFile::mIgnoredFiles) << c.text;
    }
}

TEST_F(Names, MaskHidesDataFolderNames)
{
    TFile::InternalAddFileMask("user:b.txt user:sub", true);
    Rescan();
    ExpectReads({{"user:b.txt", nullptr}, {"user:sub/c.txt", nullptr}, {"user:notes.txt", "notes"}});
    // Writing is not reading: the mask does not stand in its way.
    TFile* f = kx_open("user:b.txt", kFileAppend);
    ASSERT_NE(nullptr, f);
    kx_close(f);
}

TEST_F(Names, OversizedMaskHidesNothing)
{
    std::string big(100000, ' ');
    big.replace(0, 17, "images/secret.png");
    WriteFile("frennick.txt", big);
    TFile::InternalAddFileMask("-*", true);
    TFile::mFrennick = true;
    Rescan();
    WriteFile("frennick.txt", "images/intro.png");
    ExpectReads({{"images/secret.png", "secret"}});
}

TEST_F(Names, WritingCreatesFoldersAndTheEntry)
{
    EXPECT_FALSE(ReadAll("user:Saves/Slot 1/Prefs.dat").has_value());
    EXPECT_EQ(0u, TFile::mResourceMap.count("user:saves/slot 1/prefs.dat"));

    TFile* f = kx_open("user:Saves/Slot 1/Prefs.dat", kFileWrite);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(5u, f->Write("hello", 5));
    kx_close(f);
    EXPECT_TRUE(FileExists("Home/Game Dir/Saves/Slot 1/Prefs.dat"));

    f = kx_open("USER:saves/slot 1/prefs.DAT", kFileAppend);
    ASSERT_NE(nullptr, f);
    f->Write("!", 1);
    kx_close(f);
    ExpectReads({{"user:saves/slot 1/prefs.dat", "hello!"}});

    // The next run finds the file again under a folder with capitals.
    Rescan();
    EXPECT_EQ(UserDir() + "/Saves/Slot 1/Prefs.dat",
              std::string(TFile::mResourceMap[str("user:saves/slot 1/prefs.dat")].c_str()));
    ExpectReads({{"user:Saves/Slot 1/Prefs.dat", "hello!"}});

    f = kx_open("user:saves/slot 1/prefs.dat", kFileWrite);
    ASSERT_NE(nullptr, f);
    f->Write("new", 3);
    kx_close(f);
    ExpectReads({{"user:saves/slot 1/prefs.dat", "new"}});
    RemovePath("Home/Game Dir/Saves");
}

TEST_F(Names, WriteModesOnPacksAndMemory)
{
    // A pack slice opens for reading whatever the mode and writes nothing.
    TFile* f = kx_open("scripts/main.lua", kFileWrite);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0u, f->Write("x", 1));
    char buf[8];
    EXPECT_EQ(8u, kx_read(f, buf, 8));
    kx_close(f);
    EXPECT_EQ(nullptr, kx_open("builtin/cursor.png", kFileWrite));
    EXPECT_EQ(nullptr, kx_open("builtin/cursor.png", kFileAppendText));
}

TEST_F(Names, ListingAFolder)
{
    auto list = [](const char* folder, bool recurse) {
        std::vector<std::string> names;
        str cursor;
        while (TFile::GetNextFile(folder, &cursor, recurse))
            names.push_back(cursor.c_str());
        return names;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ((V{"user:b.txt", "user:notes.txt"}), list("user:", false));
    EXPECT_EQ((V{"user:b.txt", "user:notes.txt", "user:sub/c.txt"}), list("USER:", true));
    EXPECT_EQ((V{"common:shared.txt"}), list("common:", false));
    EXPECT_EQ((V{"images/intro.png"}), list("images", false));
    EXPECT_EQ((V{"sounds/music/theme.ogg"}), list("sounds", true));
    EXPECT_EQ((V{}), list("sounds", false));
    EXPECT_EQ((V{}), list("desktop:", true));
}

}  // namespace
}  // namespace filetest

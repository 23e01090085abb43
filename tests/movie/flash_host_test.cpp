// The movie host's contract on a recording platform and a stand-in player:
// validity, the order of what construction, Start, IsPlaying, Stop and
// deletion do to the game window, the drawing and the full-screen toggle,
// and the temporary files they leave for the player.

#include "core/file/file.h"
#include "core/movie/flash_host.h"
#include "core/movie/movie_files.h"
#include "core/movie/movie_platform.h"
#include "core/movie/movie_player.h"
#include "core/window/window_manager.h"
#include "core/xml/string_table.h"

#include "support/env_value.h"
#include "support/file_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The space and the plus sign make the expected movie address need escapes, "%20" and "%2B", while
// the slashes stay as they are.
const char* const kAssets = "/games/My Game+/assets/";

// Writes each call that changes a window, the cursor or the display to the shared log, in call
// order. The getters add no entry, so an expected log lists effects alone. The log is borrowed and
// must outlive the platform.
class RecordingPlatform : public TMoviePlatform {
public:
    explicit RecordingPlatform(Log* log) : mLog(log)
    {
        // One label carries the "FLASH_" prefix and one does not, so a strings file holding both,
        // or neither, would be noticed.
        const std::string doc = "<Workbook><Table>"
                                "<Row><Cell><Data>FLASH_HI</Data></Cell><Cell><Data>Hi 100%</Data></Cell></Row>"
                                "<Row><Cell><Data>other</Data></Cell><Cell><Data>x</Data></Cell></Row>"
                                "</Table></Workbook>";
        mTable.MergeBuffer(doc.data(), doc.size());
    }
    void HideGameWindow() override { mLog->push_back("hide game window"); }
    void ShowGameWindow() override { mLog->push_back("show game window"); }
    TRect GetGameWindowFrame() override { return TRect(10, 20, 810, 620); }
    void MoveGameWindow(int x, int y) override { mLog->push_back("move game window " + Pair(x, y)); }
    str GetGameWindowTitle() override { return "Game"; }
    void ShowSystemCursor(bool show) override { mLog->push_back(show ? "cursor on" : "cursor off"); }
    void ClearDisplayToBlack() override { mLog->push_back("black frame"); }
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) override
    {
        *width = 800;
        *height = 600;
        *fullscreen = false;
    }
    str GetAssetsFolder() override { return kAssets; }
    TStringTable* GetStringTable() override { return &mTable; }

    static std::string Pair(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

private:
    Log* mLog;
    TStringTable mTable;
};

// Stands in for a player: shows the page it is given at an address the
// test chooses, the way the wrapper navigates to the end page.
class StandInPlayer : public TMoviePlayer {
public:
    explicit StandInPlayer(Log* log) : mLog(log) {}
    bool Open() override
    {
        // Logged before the answer is given, so a player that refuses to open still leaves its
        // entry; the "no player" case relies on that.
        mLog->push_back("open player");
        return mOpens;
    }
    void ShowWindow(TMoviePlatform& platform) override
    {
        // The title in the entry shows that the host passed on its own platform.
        mLog->push_back("show movie window as " + std::string(platform.GetGameWindowTitle().c_str()));
    }
    void HideWindow(TMoviePlatform& platform) override
    {
        mLog->push_back("hide movie window");
        // Calls back into the platform, so the move lands in the log right after "hide movie
        // window" and before anything the host does next.
        platform.MoveGameWindow(30, 40);
    }
    void LoadPage(const std::string& html) override
    {
        mPage = html;
        // Each load resets the address, so a movie counts as running until a test sets mAddress to
        // the end page.
        mAddress = "about:blank";
        mLog->push_back(html == kxmovie::kBlackPage ? "load black page" : "load page");
    }
    str GetPageAddress() override { return mAddress.c_str(); }

    // The host opens the player while it is being constructed, so a test must set this before it
    // calls Host.
    bool mOpens = true;
    std::string mPage;
    std::string mAddress;

private:
    Log* mLog;
};

// Counts the names that don't start with a dot, which leaves out "." and "..". A folder that
// cannot be opened gives 0, so a deleted folder and an empty one look the same here.
int Entries(const std::string& folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

// The order of the members matters: mTmpdir reads the path of mTemp, and the platform and the
// player take the address of mLog. Each must be declared after what it uses, which also makes it
// go first on destruction.
class FlashHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kMovies)
            TFile::AddMemoryFile(name, mBytes, sizeof mBytes);
        // The flag is global and outlives a fixture, so each test starts it from a known value.
        gbFlashPlaying = false;
    }
    void TearDown() override
    {
        for (const char* name : kMovies)
            TFile::AddMemoryFile(name, nullptr, 0);
    }

    // Returns the host on the heap so that a test can delete it with reset() and then check what
    // deletion logged, while the platform and the player still exist.
    std::unique_ptr<TFlashHost> Host(const char* movie)
    {
        return std::make_unique<TFlashHost>(movie, &mPlatform, &mPlayer);
    }

    static constexpr const char* kMovies[] = {"movies/test.swf", "movies/intro.swf"};
    char mBytes[4] = {'F', 'W', 'S', 6};
    KxTempFolder mTemp{"kx-movie"};
    // Sends the host's temporary files into this test's own folder, where Entries can count what
    // is left.
    EnvValue mTmpdir{"TMPDIR", mTemp.Path().c_str()};
    TWindowManager mManager;
    Log mLog;
    RecordingPlatform mPlatform{&mLog};
    StandInPlayer mPlayer{&mLog};
};

TEST_F(FlashHostTest, PlaysInOrderAndGivesTheGameWindowBack)
{
    auto host = Host("movies/test.swf");
    ASSERT_TRUE(host->IsValid());
    // Construction alone opens the player and swaps the windows. The movie window is shown before
    // the game window is hidden.
    EXPECT_EQ((Log{"open player", "cursor on", "show movie window as Game", "hide game window"}), mLog);
    EXPECT_TRUE(gbFlashPlaying) << "Alt+Enter is ignored from now on";
    EXPECT_FALSE(mManager.IsDrawingSuspended()) << "the game draws until the movie starts";
    EXPECT_FALSE(host->IsPlaying()) << "nothing plays before Start";
    mLog.clear();

    ASSERT_TRUE(host->Start(false, true, false));
    EXPECT_EQ((Log{"load page"}), mLog);
    EXPECT_TRUE(mManager.IsDrawingSuspended());
    kxmovie::TPageAddresses addresses;
    // The folder name differs from run to run, so these addresses come from the host's own paths.
    // The movie address is spelled out instead, which checks its encoding independently of
    // AsFileURL.
    addresses.wrapper = kxmovie::AsFileURL(host->GetWrapperFile());
    addresses.strings = kxmovie::AsFileURL(host->GetStringsFile());
    addresses.movie = "file:///games/My%20Game%2B/assets/movies/test.swf";
    addresses.endPage = kxmovie::AsFileURL(host->GetEndPageFile());
    EXPECT_EQ(kxmovie::PageText(addresses, 800, 600, false), mPlayer.mPage);
    mLog.clear();

    EXPECT_TRUE(host->IsPlaying());
    EXPECT_TRUE(host->IsPlaying());
    EXPECT_EQ((Log{"cursor on", "cursor on"}), mLog) << "each poll while playing shows the cursor";
    mPlayer.mAddress = addresses.endPage;
    EXPECT_FALSE(host->IsPlaying()) << "the wrapper went to the end page";
    // Drops what the last poll may have logged, so the empty log below speaks for Stop alone.
    mLog.clear();

    host->Stop();
    EXPECT_FALSE(mManager.IsDrawingSuspended());
    EXPECT_TRUE(gbFlashPlaying) << "until the host goes";
    EXPECT_EQ(Log{}, mLog);

    host.reset();
    // Deletion brings the game window back and blackens it twice before the movie window goes. The
    // move comes from the player's HideWindow, and the black page is loaded last.
    EXPECT_EQ((Log{"cursor off", "show game window", "black frame", "black frame", "hide movie window",
                   "move game window 30,40", "load black page"}),
              mLog);
    EXPECT_FALSE(gbFlashPlaying);
    EXPECT_EQ(0, Entries(mTemp.Path())) << "the temporary files and their folder are gone";
}

TEST_F(FlashHostTest, WritesTheFilesForThePlayer)
{
    auto host = Host("movies/intro.swf");
    ASSERT_TRUE(host->Start(true, true, true));
    const std::string folder = host->GetEndPageFile().substr(0, host->GetEndPageFile().rfind('/'));
    // "/kxmovie-" is 9 characters long, so only the fixed start of the folder name is compared and
    // its ending stays free.
    EXPECT_EQ(mTemp.Path() + "/kxmovie-", folder.substr(0, mTemp.Path().size() + 9));
    EXPECT_EQ(folder + "/wrapper.swf", host->GetWrapperFile());
    EXPECT_EQ(folder + "/strings.txt", host->GetStringsFile());
    EXPECT_EQ(folder + "/end.html", host->GetEndPageFile());
    EXPECT_EQ(kxmovie::WrapperMovie("movies/intro.swf"), KxReadFile(host->GetWrapperFile()));
    EXPECT_EQ(12, KxReadFile(host->GetWrapperFile())[kxmovie::kFrameRateOffset]);
    // "FLASH_HI" loses its prefix, "other" is left out, and "Hi 100%" becomes "Hi%20100%25". The
    // separator follows the key and the text alike.
    EXPECT_EQ("HI@@~~@@~~Hi%20100%25@@~~@@~~", KxReadFile(host->GetStringsFile()));
    EXPECT_EQ(kxmovie::EndPageText(), KxReadFile(host->GetEndPageFile()));
    EXPECT_NE(std::string::npos, mPlayer.mPage.find("loop=\"true\"")) << mPlayer.mPage;
    host->Stop();
}

TEST_F(FlashHostTest, WithoutTranslationThereIsNoStringsFile)
{
    auto host = Host("movies/test.swf");
    ASSERT_TRUE(host->Start(false, false, false));
    EXPECT_EQ("", host->GetStringsFile());
    // The two entries are the wrapper and the end page. They are counted while the host lives,
    // since deletion removes them.
    EXPECT_EQ(2, Entries(host->GetEndPageFile().substr(0, host->GetEndPageFile().rfind('/'))));
    EXPECT_NE(std::string::npos, mPlayer.mPage.find("VALUE=\"strings=&amp;swf=")) << mPlayer.mPage;
    host->Stop();
    host.reset();
    EXPECT_EQ(0, Entries(mTemp.Path()));
}

TEST_F(FlashHostTest, InvalidHostsTouchNothing)
{
    struct Case {
        const char* what;
        const char* movie;
        bool playerOpens;
        Log log;
    };
    // The first two cases fail before the player is asked to open, so their logs stay empty. The
    // third gets as far as Open and stops before the cursor or a window changes.
    const Case cases[] = {
        {"no such asset", "movies/missing.swf", true, {}},
        {"no movie name", "", true, {}},
        {"no player", "movies/test.swf", false, {"open player"}},
    };
    for (const Case& c : cases) {
        mLog.clear();
        mPlayer.mOpens = c.playerOpens;
        auto host = Host(c.movie);
        EXPECT_FALSE(host->IsValid()) << c.what;
        EXPECT_FALSE(host->Start(false, true, false)) << c.what;
        EXPECT_FALSE(host->IsPlaying()) << c.what;
        EXPECT_FALSE(gbFlashPlaying) << c.what;
        EXPECT_FALSE(mManager.IsDrawingSuspended()) << c.what;
        host->Stop();
        host.reset();
        EXPECT_EQ(c.log, mLog) << c.what << ": the game window stays as it was";
        EXPECT_EQ(0, Entries(mTemp.Path())) << c.what;
    }
}

TEST_F(FlashHostTest, UnwritableFilesMakeTheHostInvalidAndStillGiveTheWindowBack)
{
    auto host = Host("movies/test.swf");
    ASSERT_TRUE(host->IsValid());
    // The host was built with a usable folder and the variable changes only now, so the failure
    // happens in Start, which is where the files are written.
    mTmpdir.Set("/nonexistent/kx-movie-root");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host->Start(false, true, false));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(host->IsValid());
    EXPECT_FALSE(mManager.IsDrawingSuspended()) << "the game still draws";
    EXPECT_FALSE(host->IsPlaying()) << "never reported over at once: never started";
    mLog.clear();
    host->Stop();
    host.reset();
    // Construction had already hidden the game window, so deletion must undo the same things as
    // after a full run. Being invalid is therefore not enough reason to skip the cleanup.
    EXPECT_EQ((Log{"cursor off", "show game window", "black frame", "black frame", "hide movie window",
                   "move game window 30,40", "load black page"}),
              mLog);
    EXPECT_FALSE(gbFlashPlaying);
}

// The product: no player on this system. Every host is invalid and the
// reason is logged once.
TEST_F(FlashHostTest, WithoutAPlayerMoviesAreSkippedWithOneLogLine)
{
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        // Without a player argument the host falls back on its default. Each host is destroyed at
        // the end of its pass, before the next one is built.
        TFlashHost host("movies/test.swf", &mPlatform);
        EXPECT_FALSE(host.IsValid());
        EXPECT_FALSE(host.Start(false, false, false));
        EXPECT_FALSE(gbFlashPlaying);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "Movies cannot be played here";
    const size_t first = log.find(line);
    EXPECT_NE(std::string::npos, first) << log;
    // Searching from first + 1 finds a second copy if there is one. Had the line been missing,
    // npos + 1 wraps to 0 and the search again finds nothing, so only the check above fails.
    EXPECT_EQ(std::string::npos, log.find(line, first + 1)) << "once: " << log;
    EXPECT_EQ(Log{}, mLog) << "the game window stays shown";
}

} // namespace

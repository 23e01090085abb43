// The engine entry and the platform's life cycle, observed from a game main
// function that records what it finds.

#include "core/file/file.h"
#include "core/platform/config.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/render/text_graphic.h"
#include "core/sound/sound_manager.h"
#include "core/task/task.h"
#include "core/task/timer.h"
#include "core/window/window_manager.h"
#include "core/xml/string_table.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Copies of what the game main finds. Strings are copied out because the platform, its string
// table and the configuration are gone once a normal run returns, and the checks come after that.
struct Seen {
    bool platform = false;
    std::string commandLine;
    std::string gameName, version, colour, publisher, installKey;
    std::string hello, farewell, menu;
    bool soundManager = false, windowScript = false, legacyWrap = false;
    // Starts at the highest value, so a game main that did not set it fails the upper bound.
    unsigned timer = ~0u;
    std::vector<uint32_t> events;
};

Seen gSeen;

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// The texts go in without XML escaping, so they must be free of angle brackets and ampersands.
std::string Row(const char* label, const char* text)
{
    return std::string("<Row><Cell><Data>") + label + "</Data></Cell><Cell><Data>" + text +
           "</Data></Cell></Row>\n";
}

std::string Table(const std::string& rows)
{
    return "<Workbook><Worksheet><Table>\n" + rows + "</Table></Worksheet></Workbook>\n";
}

// Gives 0 for a path that stat cannot reach, so comparing with 0755 also checks that the folder
// exists.
unsigned Mode(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0;
}

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        mRoot = mFolder.Path();
        mkdir((mRoot + "/data").c_str(), 0755);
        mkdir((mRoot + "/data/assets").c_str(), 0755);
        mkdir((mRoot + "/xdg").c_str(), 0755);
        mkdir((mRoot + "/xdg/Bumbertons").c_str(), 0755);
        // Each value here meets another source: colour replaces the "red" set in Run, gamename and
        // version are replaced in turn by the engine, and legacylinewrap turns wrapping on
        // although its value is 0.
        Write(mRoot + "/data/assets/settings.xml",
              "<?xml version=\"1.0\"?>\n<settings>\n  <gamename>Overridden</gamename>\n"
              "  <version>9</version>\n  <colour>blue</colour>\n  <legacylinewrap>0</legacylinewrap>\n"
              "</settings>\n");
        Write(mRoot + "/data/assets/strings.xml",
              Table(Row("HELLO", "Hello") + Row("FAREWELL", "Bye") + Row("MENU", "Menu")));
        // Read after strings.xml, so its HELLO replaces the English one. The name of the next file
        // does not begin with "string", so its MENU must not show up.
        Write(mRoot + "/xdg/Bumbertons/strings_de.xml", Table(Row("HELLO", "Hallo")));
        Write(mRoot + "/xdg/Bumbertons/menu_strings.xml", Table(Row("MENU", "not merged")));
        setenv("XDG_DATA_HOME", (mRoot + "/xdg").c_str(), 1);
        gSeen = Seen();
        // This static outlives a run, so it is cleared for the test to see the settings file turn
        // it on.
        TTextGraphic::mLegacyLineWrap = false;
    }

    // The entry's result: false when an exception ended the run.
    bool Run(TGameMain main, std::vector<const char*> args)
    {
        // Set before the entry is called, and anew for each run, because a run that ends normally
        // empties the map.
        TPlatform::SetConfig("datafolder", (mRoot + "/data").c_str());
        TPlatform::SetConfig("colour", "red");
        TPlatform::SetConfig(TPlatform::kPublisherName, "Harrowick Games");
        args.insert(args.begin(), "game");
        return QuorvantExec(int(args.size()), const_cast<char**>(args.data()), main, false);
    }

    // The engine enters the data folder; the folder leaves it before it goes.
    KxTempFolder mFolder{"kx-lifecycle"};
    std::string mRoot;
};

// Runs between start-up and tear-down and only records; the test judges gSeen afterwards.
void RecordingMain(TPlatform* platform, const char* commandLine)
{
    gSeen.platform = platform == TPlatform::GetInstance();
    gSeen.commandLine = commandLine;
    gSeen.gameName = TPlatform::GetConfig(TPlatform::kGameName, "").c_str();
    gSeen.version = TPlatform::GetConfig(TPlatform::kGameVersion, "").c_str();
    gSeen.colour = TPlatform::GetConfig("colour", "").c_str();
    gSeen.publisher = TPlatform::GetConfig(TPlatform::kPublisherName, "").c_str();
    TStringTable* strings = platform->GetStringTable();
    gSeen.hello = strings->GetString("HELLO").c_str();
    gSeen.farewell = strings->GetString("FAREWELL").c_str();
    gSeen.menu = strings->GetString("MENU").c_str();
    gSeen.soundManager = platform->GetSoundManager() && platform->GetSoundManager()->IsInitialised();
    gSeen.windowScript = platform->GetWindowManager()->GetScript() != nullptr;
    gSeen.legacyWrap = TTextGraphic::mLegacyLineWrap;
    gSeen.timer = platform->Timer();

    // Exit returns to the caller, so the polls below still run. They show that the second call
    // adds no further quit event.
    platform->Exit(0);
    platform->Exit(5);
    for (int i = 0; i < 3; ++i) {
        TEvent event;
        platform->GetEvent(&event);
        gSeen.events.push_back(event.type);
    }
}

TEST_F(LifeCycle, StartUpOrderIsVisibleToTheGame)
{
    Run(RecordingMain, {"a", "b c", "--cheat=zz"});

    EXPECT_TRUE(gSeen.platform);
    EXPECT_EQ("a b c --cheat=zz ", gSeen.commandLine);
    // The settings file overrides the game's values; the engine sets the
    // product name and version last.
    EXPECT_EQ("bumbertons", gSeen.gameName);
    EXPECT_EQ("1.0", gSeen.version);
    EXPECT_EQ("blue", gSeen.colour);
    EXPECT_EQ("Harrowick Games", gSeen.publisher);
    EXPECT_TRUE(gSeen.legacyWrap);
    // "strings.xml" first, then the user folder's string*.xml* tables.
    EXPECT_EQ("Hallo", gSeen.hello);
    EXPECT_EQ("Bye", gSeen.farewell);
    EXPECT_EQ("Menu", gSeen.menu);
    EXPECT_TRUE(gSeen.soundManager);
    EXPECT_TRUE(gSeen.windowScript);
    EXPECT_LT(gSeen.timer, 10000u);
    // Exit twice: one quit event, then ordinary events.
    ASSERT_EQ(3u, gSeen.events.size());
    EXPECT_EQ(uint32_t(TEvent::kEventQuit), gSeen.events[0]);
    EXPECT_NE(uint32_t(TEvent::kEventQuit), gSeen.events[1]);
    EXPECT_NE(uint32_t(TEvent::kEventQuit), gSeen.events[2]);
}

TEST_F(LifeCycle, TearDownLeavesNothingBehind)
{
    Run([](TPlatform*, const char*) {}, {});
    EXPECT_EQ(nullptr, TPlatform::GetInstance());
    // Run had put three keys in the map, so empty means cleared, not unused.
    EXPECT_TRUE(TConfig::mConfigMap.empty());
    EXPECT_TRUE(TFile::mResourceMap.empty());
    // The data folders stay, never world-writable.
    EXPECT_EQ(0755u, Mode(mRoot + "/xdg/Bumbertons"));
    EXPECT_EQ(0755u, Mode(mRoot + "/xdg/Quorvant"));
    EXPECT_EQ(0755u, Mode(mRoot + "/xdg/Quorvant/Bumbertons"));
}

TEST_F(LifeCycle, PlatformTasksRunOnIdleEvents)
{
    struct Counter : TTask {
        // Returns true for the counts 1 and 2 and false at 3, which ends the task.
        bool DoTask() override { return ++gSeen.timer < 3; }
    };
    Run([](TPlatform* platform, const char*) {
        // From the initial ~0u the first increment would wrap to 0.
        gSeen.timer = 0;
        platform->AdoptTask(new Counter);
        // More polls than the three needed, so a task that was not stopped would count past 3.
        for (int i = 0; i < 20; ++i) {
            TEvent event;
            platform->GetEvent(&event);
        }
    }, {});
    EXPECT_EQ(3u, gSeen.timer) << "the task ran on idle events until it returned false";
}

TEST_F(LifeCycle, AnExceptionFromTheGameIsReported)
{
    // In a child process: the entry returns false at once and leaves the
    // platform as it is, which the leak checker of the test process must not
    // see. The child's status: 0 for false with the platform still there.
    const struct {
        TGameMain main;
        const char* logged;
    } cases[] = {
        {[](TPlatform*, const char*) { throw 42; }, "Unhandled exception\n"},
        {[](TPlatform*, const char*) { throw std::length_error("vector::_M_default_append"); },
         "Unhandled exception: vector::_M_default_append\n"},
    };
    for (const auto& c : cases) {
        // The child's exit code adds 1 if the run reported success and 2 if the platform is gone,
        // so 0 needs both a false result and a live platform, and a normal run would give 3. _exit
        // skips destructors and stdio's flush, hence the explicit fflush.
        EXPECT_EXIT(
            {
                const bool ran = Run(c.main, {});
                fflush(nullptr);
                _exit((ran ? 1 : 0) + (TPlatform::GetInstance() ? 0 : 2));
            },
            ::testing::ExitedWithCode(0), c.logged);
    }
    EXPECT_TRUE(Run([](TPlatform*, const char*) {}, {})) << "a run that ends as asked";
}

TEST_F(LifeCycle, MissingHomeLeavesFoldersEmpty)
{
    // With HOME removed below as well, neither variable is left to give a base for the user
    // folder.
    unsetenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    // Copied, because changing the environment can invalidate the pointer getenv returned.
    std::string saved = home ? home : "";
    unsetenv("HOME");
    Run([](TPlatform*, const char*) {
        // Both fields are borrowed here: commandLine takes the user folder and colour the
        // translated path. An unresolved "user:" must give an empty string, not "/prefs.dat".
        gSeen.commandLine = TFile::mUserDir.c_str();
        gSeen.colour = TFile::TranslateResource("user:prefs.dat", false).c_str();
    }, {});
    if (!saved.empty())
        setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ("", gSeen.commandLine);
    EXPECT_EQ("", gSeen.colour) << "an unknown folder never becomes the root";
}

} // namespace

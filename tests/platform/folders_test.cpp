// Where "desktop:" points: the environment, then the user's configured
// folders file as xdg-user-dir reads it, then ~/Desktop.

#include "sdl/folders.h"

#include "support/env_value.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <string>

namespace {

// Each case writes both candidate files, sets the variables and calls DesktopFolder again, so the
// answer has to be read afresh on every call.
TEST(Folders, DesktopFollowsTheUsersConfiguration)
{
    KxTempFolder folder("kx-folders");
    const std::string home = folder.Path() + "/home";
    const std::string config = folder.Path() + "/config";
    folder.MakeFolder("home");
    folder.MakeFolder("home/.config");
    folder.MakeFolder("config");
    struct Case {
        const char* what;
        const char* env;           // XDG_DESKTOP_DIR, null: unset
        bool configHome;           // XDG_CONFIG_HOME names the config folder
        const char* dirs;          // user-dirs.dirs in the folder used, null: none
        std::string want;
    };
    // Of several valid lines the last wins, and a closing slash is dropped. A relative path, $HOME
    // running on into a longer name, a second word after the value, an unclosed quote and a
    // different variable name are refused, which leaves ~/Desktop. Inside quotes a backslash makes
    // a following quote, backslash or dollar sign literal, so an escaped $x stays $x and is not
    // expanded.
    const Case cases[] = {
        {"no configuration", nullptr, false, nullptr, home + "/Desktop"},
        {"the environment first", "/env/desk", false, "XDG_DESKTOP_DIR=\"/file/desk\"\n", "/env/desk"},
        {"relative to home", nullptr, false, "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home + "/Schreibtisch"},
        {"in XDG_CONFIG_HOME", nullptr, true, "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", home + "/Bureau"},
        {"absolute, among comments and other folders, the last line counting", nullptr, false,
         "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
         "XDG_DESKTOP_DIR=\"$HOME/old\"\n  XDG_DESKTOP_DIR=\"/srv/desk/\"  # moved\n",
         "/srv/desk"},
        {"the home folder itself", nullptr, false, "XDG_DESKTOP_DIR=\"$HOME\"\n", home},
        {"escaped characters", nullptr, false, "XDG_DESKTOP_DIR=\"${HOME}/My \\\"Desk\\\" \\\\ \\$x\"\n",
         home + "/My \"Desk\" \\ $x"},
        {"a bare word", nullptr, false, "XDG_DESKTOP_DIR=$HOME/Bare\\ Desk\n", home + "/Bare Desk"},
        {"values the format does not allow", nullptr, false,
         "XDG_DESKTOP_DIR=\"Desk\"\nXDG_DESKTOP_DIR=\"$HOMEDESK\"\nXDG_DESKTOP_DIR=\"/a\" \"/b\"\n"
         "XDG_DESKTOP_DIR=\"/unclosed\nXDG_DESKTOP_DIRS=\"/other\"\n",
         home + "/Desktop"},
    };
    // HOME points into the temporary folder, so ~ and $HOME lead there, not to the real home.
    EnvValue homeValue("HOME", home.c_str());
    // With configHome set, ~/.config gets a decoy line; reading it by mistake would show as
    // home/not-this-one.
    for (const Case& c : cases) {
        // With XDG_CONFIG_HOME set, ~/.config is not read at all.
        folder.Write("home/.config/user-dirs.dirs",
                     c.configHome ? "XDG_DESKTOP_DIR=\"$HOME/not-this-one\"\n" : c.dirs ? c.dirs : "");
        // Rewritten for every case so that nothing stays from the one before; without dirs the
        // file is empty, not absent.
        folder.Write("config/user-dirs.dirs", c.configHome && c.dirs ? c.dirs : "");
        EnvValue env("XDG_DESKTOP_DIR", c.env);
        EnvValue configHome("XDG_CONFIG_HOME", c.configHome ? config.c_str() : nullptr);
        EXPECT_EQ(c.want, kx::DesktopFolder().c_str()) << c.what;
    }
}

} // namespace

TEST(Folders, AMissingDataHomeIsMadeWithItsParents)
{
    KxTempFolder folder("kx-folders");
    const std::string home = folder.Path() + "/home";
    folder.MakeFolder("home");
    struct stat st;
    ASSERT_EQ(0, stat(home.c_str(), &st));
    // The mask includes the set-id and sticky bits, so the later comparison catches a change to
    // them as well.
    const unsigned homeMode = unsigned(st.st_mode & 07777);
    // A fresh home has no ~/.local yet: both levels are made, private.
    ASSERT_TRUE(kx::MakeFolderPath((home + "/.local/share").c_str(), 0700, 0700));
    ASSERT_EQ(0, stat((home + "/.local").c_str(), &st));
    EXPECT_EQ(0700u, unsigned(st.st_mode & 0777));
    // The parents exist by now. The new folder takes the mode passed second, 0755, and not the
    // 0700 passed third.
    ASSERT_TRUE(kx::MakeFolderPath((home + "/.local/share/Game").c_str(), 0755, 0700));
    ASSERT_EQ(0, stat((home + "/.local/share/Game").c_str(), &st));
    EXPECT_EQ(0755u, unsigned(st.st_mode & 0777));
    // Existing folders keep their modes; relative and empty paths are refused.
    ASSERT_EQ(0, stat(home.c_str(), &st));
    EXPECT_EQ(homeMode, unsigned(st.st_mode & 07777));
    EXPECT_FALSE(kx::MakeFolderPath("relative/path", 0700, 0700));
    EXPECT_FALSE(kx::MakeFolderPath("", 0700, 0700));
}

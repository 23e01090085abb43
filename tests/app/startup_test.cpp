// The game program run as a child process on a data folder of the test's
// own: the program takes the "data" folder beside it, so each case links the
// program into a scratch folder next to such a folder. A run is ended the
// way the system asks a program to close (SIGTERM, which arrives as a close
// request) after the given number of seconds.

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program placed in the folder with its "data" folder, the data
// folders of the player kept inside the scratch folder too.
ProgramRun RunProgram(const KxTempFolder& folder, int seconds)
{
    std::string program = folder.Path() + "/bumbertons";
    if (link(KX_GAME_PROGRAM, program.c_str()) != 0) {
        std::string copy = std::string("cp '") + KX_GAME_PROGRAM + "' '" + program + "'";
        EXPECT_EQ(0, system(copy.c_str()));
    }
    std::string command = "XDG_DATA_HOME='" + folder.Path() + "/xdg' XDG_CONFIG_HOME='" + folder.Path() +
                          "/xdg' timeout --preserve-status -s TERM " + std::to_string(seconds) + " '" + program + "' 2>&1";
    ProgramRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, out)) > 0)
        run.output.append(buffer, n);
    int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(StartUp, StopsWithoutAPreferencesKey)
{
    const char* kStopped = "gives no \"encryptionkey\"";
    struct Case {
        const char* what;
        const char* settings;   // null: no settings file
    };
    const Case cases[] = {
        {"no settings file", nullptr},
        {"no key in the settings", "<settings><installkey>x</installkey></settings>"},
        {"an empty key", "<settings><encryptionkey></encryptionkey></settings>"},
    };
    for (const Case& c : cases) {
        KxTempFolder folder("kx-startup");
        folder.MakeFolder("data");
        folder.MakeFolder("data/assets");
        if (c.settings)
            folder.Write("data/assets/settings.xml", c.settings);
        ProgramRun run = RunProgram(folder, 20);
        EXPECT_EQ(1, run.status) << c.what << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find(kStopped)) << c.what << "\n" << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("game started")) << c.what;
    }
}

TEST(StartUp, AWholeRunEndsCleanlyOnACloseRequest)
{
    KxTempFolder folder("kx-startup");
    ASSERT_EQ(0, symlink(KX_DATA_DIR, (folder.Path() + "/data").c_str()));
    ProgramRun run = RunProgram(folder, 3);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("game started")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("game ending")) << run.output;
    for (const char* fault : {"ERROR:", "Lua error", "lua_resume", "panic"})
        EXPECT_EQ(std::string::npos, run.output.find(fault)) << fault << "\n" << run.output;
}

} // namespace

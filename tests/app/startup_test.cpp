// The game program's start-up, run as a child process on a data folder of
// the test's own: the program takes the "data" folder beside it, so each
// case links the program into a scratch folder next to such a folder.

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
ProgramRun RunProgram(const KxTempFolder& folder, const std::string& args)
{
    std::string program = folder.Path() + "/bumbertons";
    if (link(KX_GAME_PROGRAM, program.c_str()) != 0) {
        std::string copy = std::string("cp '") + KX_GAME_PROGRAM + "' '" + program + "'";
        EXPECT_EQ(0, system(copy.c_str()));
    }
    std::string command = "XDG_DATA_HOME='" + folder.Path() + "/xdg' XDG_CONFIG_HOME='" + folder.Path() +
                          "/xdg' timeout 60 '" + program + "' " + args + " 2>&1";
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
        int status;
        bool stopped;
    };
    const Case cases[] = {
        {"no settings file", nullptr, 1, true},
        {"no key in the settings", "<settings><installkey>x</installkey></settings>", 1, true},
        {"an empty key", "<settings><encryptionkey></encryptionkey></settings>", 1, true},
        {"a key", "<settings><encryptionkey>SomeKey12345</encryptionkey></settings>", 0, false},
    };
    for (const Case& c : cases) {
        KxTempFolder folder("kx-startup");
        folder.MakeFolder("data");
        folder.MakeFolder("data/assets");
        if (c.settings)
            folder.Write("data/assets/settings.xml", c.settings);
        ProgramRun run = RunProgram(folder, "--seconds=1");
        EXPECT_EQ(c.status, run.status) << c.what << "\n" << run.output;
        EXPECT_EQ(c.stopped, run.output.find(kStopped) != std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(c.stopped, run.output.find("game started") == std::string::npos) << c.what;
    }
}

} // namespace

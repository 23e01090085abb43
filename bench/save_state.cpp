// What one save of the game's progress costs with four full profiles: the
// game state hands its 37112-byte record to the preferences, which rebuild
// and encipher the whole file and then replace it durably (temporary file,
// flush, rename).
//
//   build/bin/save_state [FOLDER] [RUNS]
//
// FOLDER (default: a new folder under the current one, removed afterwards)
// should be on the disk the game's user folder lives on; RUNS defaults to
// 50. Prints the median and the fastest run of each part, in milliseconds.
// Goal: a whole save under 5 ms.

#include "core/file/file.h"
#include "core/prefs/prefs.h"
#include "core/prefs/durable_file.h"
#include "src/game/game_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace torvik_interactive;

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    std::vector<double> ms;
    void add(Clock::time_point start) { ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count()); }
    void print(const char* what)
    {
        std::sort(ms.begin(), ms.end());
        printf("%-34s median %7.3f ms   fastest %7.3f ms\n", what, ms[ms.size() / 2], ms.front());
    }
};

// A profile as the game leaves it: name, volumes, mute switch and a record
// whose bytes are not all zero (the cipher's work does not depend on them,
// but a real record is mostly names and counters).
void fill_profile(TPrefs& prefs, int user, std::vector<unsigned char>& record)
{
    prefs.SetStr("user_name", ("Player " + std::to_string(user)).c_str(), user, false);
    for (unsigned type = 0; type < 7; ++type)
        prefs.SetInt(str::getFormatted("volume_%u", type), 800, user, false);
    prefs.SetInt("sound_enabled", 1, user, false);
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = (unsigned char)(i * 31 + unsigned(user));
    prefs.SetBinary(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()), user, false);
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

} // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "";
    bool own_folder = folder.empty();
    if (own_folder) {
        char pattern[] = "bench-save-state-XXXXXX";
        if (!mkdtemp(pattern)) {
            perror("mkdtemp");
            return 2;
        }
        char cwd[4096];
        folder = std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + pattern;
    }
    int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 50;
    TFile::mUserDir = folder.c_str();

    {
        TPrefs prefs("wextolmirQQQ", "bench");
        std::vector<unsigned char> record(GAME_STATE_RECORD_SIZE);
        for (int user = 0; user < 4; ++user)
            fill_profile(prefs, user, record);
        prefs.SetInt("current_user", 2, -1, false);
        prefs.SetInt("fullscreen", 1, -1, true);

        Figures build, write, save;
        for (int i = 0; i < runs; ++i) {
            record[i % record.size()] ^= 1;
            Clock::time_point start = Clock::now();
            prefs.SetBinary(GLOBAL_GAME_STATE_SETTING_NAME, record.data(), unsigned(record.size()), 2, true);
            save.add(start);

            start = Clock::now();
            std::vector<unsigned char> image = prefs.BuildFile();
            build.add(start);

            start = Clock::now();
            kxWriteFileDurably("user:prefs.dat", image.data(), image.size());
            write.add(start);
            if (i == 0)
                printf("preferences file: %zu bytes, 4 profiles, %d runs, in %s\n", image.size(), runs,
                       folder.c_str());
        }
        build.print("building the enciphered file");
        write.print("durable write");
        save.print("save_state (both)");
    }

    if (own_folder)
        nftw(folder.c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS);
    return 0;
}

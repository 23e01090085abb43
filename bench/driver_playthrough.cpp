// What a playthrough costs in the scene driver: build/bin/scene-play runs a
// scene's three visits to the end (its playthrough script,
// tests/scenes/playthroughs/SCENE.txt; Velkors' is about 57 s of game time
// in 10 ms frames), pinned to one core as CI runs it.
//
//   tools/with-display.sh build/bin/driver_playthrough [RUNS [SCENE]]
//
// Prints the best and the median wall time of RUNS runs (default 3) and the
// median CPU time of the driver's process, all of its threads (Mesa's
// included) counted. CORE=N picks the core (the last one by default). Goal:
// the median run under 10 s; the exit status is 1 when it is missed or a
// run does not end with status 0.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const double GOAL_S = 10.0;

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

// One core for this process and the driver it starts.
bool pin_to_core()
{
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const char* chosen = getenv("CORE");
    long core = chosen ? atol(chosen) : cores - 1;
    if (core < 0 || core >= cores || core >= CPU_SETSIZE) {
        fprintf(stderr, "driver_playthrough: no core %ld\n", core);
        return false;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(int(core), &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) {
        perror("driver_playthrough: sched_setaffinity");
        return false;
    }
    printf("on core %ld\n", core);
    return true;
}

struct Run {
    bool ok = false;
    double wall = 0, cpu = 0;
};

Run play(const std::string& script_file)
{
    Run run;
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0)
        return run;
    if (child == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(SCENE_PLAY, SCENE_PLAY, KX_DATA_DIR, script_file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? atoi(argv[1]) : 3;
    if (runs < 1) {
        fprintf(stderr, "usage: driver_playthrough [RUNS [SCENE]]\n");
        return 2;
    }
    const std::string scene = argc > 2 ? argv[2] : "velkors";
    const std::string script_file = std::string(KX_SOURCE_DIR) + "/tests/scenes/playthroughs/" + scene + ".txt";
    if (access(script_file.c_str(), R_OK) != 0) {
        fprintf(stderr, "driver_playthrough: no playthrough %s\n", script_file.c_str());
        return 2;
    }
    if (!pin_to_core())
        return 1;

    std::vector<double> walls, cpus;
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        Run run = play(script_file);
        ok = run.ok;
        walls.push_back(run.wall);
        cpus.push_back(run.cpu);
    }
    if (!ok) {
        fprintf(stderr, "driver_playthrough: the playthrough did not end with status 0\n");
        return 1;
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    double median = walls[walls.size() / 2];
    printf("%s, three visits in the scene driver (%d runs):\n", scene.c_str(), runs);
    printf("  wall  best %6.2f s   median %6.2f s   (goal: under %.0f s)\n", walls.front(), median, GOAL_S);
    printf("  CPU   median %6.2f s\n", cpus[cpus.size() / 2]);
    return median < GOAL_S ? 0 : 1;
}

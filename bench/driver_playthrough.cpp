// What a playthrough costs in the scene driver: build/bin/scene-play runs a
// scene's three visits to the end (its playthrough script,
// tests/scenes/playthroughs/SCENE.txt; Velkors' is about 57 s of game time
// in 10 ms frames), pinned to one core as CI runs it; and what the driver's
// start costs: an empty run (bench/driver_start.txt: open velkors, wait
// 100) against the floor of this machine, a bare program that opens an SDL
// window with an OpenGL context, presents one cleared frame and exits
// (bench/floor/gl_floor.cpp), on the same core.
//
//   tools/with-display.sh build/bin/driver_playthrough [RUNS [SCENE]]
//
// Prints the best and the median wall time of RUNS runs (default 3) and the
// median CPU time of the driver's process, all of its threads (Mesa's
// included) counted; then the median CPU time of as many empty runs (at
// least 5) and of the floor, taken in turns, and their ratio. CORE=N picks the core (the
// last one by default). Goals: the median run under 10 s, the empty run at
// most 2.5 times the floor's CPU time; the exit status is 1 when one is
// missed or a run does not end with status 0.

#include "child_process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const double GOAL_S = 10.0;
const double START_GOAL_RATIO = 2.5;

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

bench::ChildRun play(const std::string& script_file)
{
    return bench::run_child({SCENE_PLAY, KX_DATA_DIR, script_file});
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
        bench::ChildRun run = play(script_file);
        ok = run.ok;
        walls.push_back(run.wall);
        cpus.push_back(run.cpu);
    }
    if (!ok) {
        fprintf(stderr, "driver_playthrough: the playthrough did not end with status 0\n");
        return 1;
    }
    // The empty runs and the floor in turns, so that both meet the same load.
    std::vector<double> empty, floor;
    const std::string start_script = std::string(KX_SOURCE_DIR) + "/bench/driver_start.txt";
    for (int i = 0; i < std::max(runs, 5) && ok; ++i) {
        bench::ChildRun bare = bench::run_floor();
        bench::ChildRun run = play(start_script);
        ok = bare.ok && run.ok;
        floor.push_back(bare.cpu);
        empty.push_back(run.cpu);
    }
    if (!ok) {
        fprintf(stderr, "driver_playthrough: the empty run or the floor (%s) failed\n", GL_FLOOR);
        return 1;
    }
    const double median = bench::median(walls);
    const double ratio = bench::median(empty) / bench::median(floor);
    printf("%s, three visits in the scene driver (%d runs):\n", scene.c_str(), runs);
    printf("  wall  best %6.2f s   median %6.2f s   (goal: under %.0f s)\n", bench::best(walls), median, GOAL_S);
    printf("  CPU   median %6.2f s\n", bench::median(cpus));
    printf("the driver's start, an empty run (open velkors, wait 100), against the floor, a bare OpenGL window:\n");
    printf("  CPU   median %6.2f s against %.2f s: %.2f times (goal at most %.1f)\n", bench::median(empty),
           bench::median(floor), ratio, START_GOAL_RATIO);
    return median < GOAL_S && ratio <= START_GOAL_RATIO ? 0 : 1;
}

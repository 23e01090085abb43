#pragma once
// What the start-up benchmarks share: running a program as a child process
// and timing it, and the floor they measure the game against.
//
// The floor is build/bin/gl_floor (bench/floor/gl_floor.cpp): the least a
// program must do to show a frame here, an SDL window with an OpenGL
// context that presents one cleared frame and exits. Like the game's child
// in bench/game_start.cpp it prints "first-frame SECONDS" (the monotonic
// clock) once its frame is presented.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

struct ChildRun {
    bool ok = false;            // started and exited with status 0
    double wall = 0;            // start to exit, seconds
    double cpu = 0;             // user and system time of all its threads
    double first_frame = -1;    // start to its "first-frame" line; -1 without one
    std::vector<std::string> lines; // its standard output
};

inline double monotonic_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

// Runs arguments[0] with the arguments, NAME=VALUE entries of `environment`
// added to its environment, its standard error dropped, and collects its
// standard output.
inline ChildRun run_child(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment = {})
{
    ChildRun run;
    int out[2];
    if (arguments.empty() || pipe(out) != 0)
        return run;
    const double started = monotonic_seconds();
    pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    if (FILE* in = fdopen(out[0], "r")) {
        char line[512];
        while (fgets(line, sizeof line, in)) {
            double at = 0;
            if (run.first_frame < 0 && sscanf(line, "first-frame %lf", &at) == 1)
                run.first_frame = at - started;
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            run.lines.push_back(text);
        }
        fclose(in);
    } else {
        close(out[0]);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wall = monotonic_seconds() - started;
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// One run of the floor; ok only when it presented its frame.
inline ChildRun run_floor()
{
    ChildRun run = run_child({GL_FLOOR});
    run.ok = run.ok && run.first_frame >= 0;
    return run;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double best(const std::vector<double>& values)
{
    return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

} // namespace bench

/*
 * Builds driver script text in pieces: each command ends in a newline so pieces can be joined,
 * while points are bare coordinate pairs for click.
 */
#include "velkors_play.h"

namespace velkors {

const char* const PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const char* const OPEN = "open velkors\nwait 600\n";
const char* const RECORD = "record velkors\n";
const char* const AWAY = "400 300";
const char* const FIRST_SLOT = "145 34";
const char* const WRONG_FLAG = "702 162";
const char* const PENGUINS[4] = {"375 365", "162 435", "442 495", "222 555"};

std::string click(const char* point, unsigned wait)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string catch_penguins(size_t from, size_t to)
{
    std::string script;
    // With 2 and 4 this clicks PENGUINS[2] and PENGUINS[3]; equal bounds give an empty script, and
    // to must not exceed 4.
    for (size_t i = from; i < to; ++i)
        script += click(PENGUINS[i]);
    return script;
}

} // namespace velkors

#include "velkors_play.h"

namespace velkors {

const char* const PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const char* const OPEN = "open velkors\nwait 600\n";
const char* const RECORD = "record velkors\n";
const char* const AWAY = "400 300";
const char* const FIRST_SLOT = "145 34";
const char* const HEAT_SENSOR = "751 63";
const char* const CHILD = "720 500";
const char* const SHOVEL = "74 359";
const char* const WRONG_FLAG = "702 162";
const char* const PENGUINS[4] = {"375 365", "162 435", "442 495", "222 555"};

namespace {

// The improper items and the gadget part.
const char* const IMPROPER[] = {"356 402", "588 491", "122 551", "448 138", "278 420", "595 273", "705 355"};
// Each misplaced tool, then its place on the board.
const std::pair<const char*, const char*> TOOLS[] = {
    {"377 563", "93 215"}, {"549 351", "165 217"}, {"43 443", "249 215"}, {"497 463", "137 271"}};
// A visit's end: the last requesters and the statistics, then the hub.
const std::string VISIT_ENDS = "wait 7000\n";

std::string imp_visit()
{
    std::string script = OPEN;
    for (const char* item : IMPROPER)
        script += click(item) + click(AWAY, 600);
    return script + VISIT_ENDS + RECORD;
}

std::string far_visit()
{
    std::string script = OPEN;
    for (const auto& [tool, place] : TOOLS)
        script += click(tool) + click(AWAY, 400) + click(FIRST_SLOT) + click(place, 200);
    return script + VISIT_ENDS + RECORD;
}

} // namespace

std::string click(const char* point, unsigned wait)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string catch_penguins(size_t from, size_t to)
{
    std::string script;
    for (size_t i = from; i < to; ++i)
        script += click(PENGUINS[i]);
    return script;
}

std::string three_visits()
{
    // Two penguins, then the other two: the last brings the flag onto the
    // cursor at once. The child found shows its balloon, which holds the
    // shovel's back for 6 s.
    const std::string cafkid = OPEN + catch_penguins(0, 2) + RECORD + catch_penguins(2, 4) + RECORD +
                               click(WRONG_FLAG) + RECORD + "wait 8000\n" + click(HEAT_SENSOR) +
                               click(CHILD, 700) + click(SHOVEL, 6600) + click(CHILD) + "wait 12000\n" + RECORD;
    return PRELUDE + imp_visit() + far_visit() + cafkid;
}

} // namespace velkors

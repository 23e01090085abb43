#pragma once
// Runs the scene driver for the scene tests and reads what it printed.

#include "support/picture.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

namespace scenetest {

// Byte offsets of the scene record.
constexpr size_t PROGRESS = 56;
constexpr size_t PLAY_TIME = 64;
constexpr size_t VALID_CLICKS = 72;
constexpr size_t TOTAL_CLICKS = 76;
constexpr size_t HIDDEN_STATES = 84;
constexpr size_t HIDDEN_COUNT = 284;
constexpr size_t IMPROPER_STATES = 288;
constexpr size_t IMPROPER_COUNT = 488;

struct Played {
    Played() = default;
    // Lines to look at with the helpers below.
    Played(int status, std::vector<std::string> lines) : status(status), lines(std::move(lines)) {}

    int status = -1;
    std::vector<std::string> lines;
    // What the driver wrote to standard error (the refused line, the log).
    std::string errors;

    // The bytes of the last scene record printed (empty when none was).
    std::vector<uint8_t> record() const;
    // Every scene record printed, in order.
    std::vector<std::vector<uint8_t>> records() const;
    // The bytes of the last game-state record printed.
    std::vector<uint8_t> state() const;
    // How many lines read exactly so.
    size_t count(const std::string& line) const;
    // The first expected line missing from the lines in this order (from
    // the index on), or empty when all are there. A line is found by its
    // beginning, so "music push" stands for a push of whatever track plays.
    std::string missing_in_order(const std::vector<std::string>& expected, size_t from = 0) const;
    // The index of the first line from `from` on that holds the text, or
    // npos.
    size_t find(const std::string& text, size_t from = 0) const;
    // The lines that begin with one of the prefixes, in order.
    std::vector<std::string> matching(const std::vector<std::string>& prefixes) const;
    // Everything printed, for failure messages.
    std::string text() const;
    // The lines the game logged of its data's gaps: a text looked up under a
    // label the string table lacks, a sound played under a name its database
    // lacks. Both show nothing to the player, so only the log tells.
    std::vector<std::string> data_gaps() const;
};

uint32_t u32(const std::vector<uint8_t>& bytes, size_t offset);

// A screenshot the driver wrote: at(x, y) gives 0xRRGGBB, rows from the top.
using Screenshot = kxtest::Picture;

// Whether two 0xRRGGBB colours differ by at most 12 in every channel: a
// probed pixel of the sample art, as Mesa drew it.
bool close_to(uint32_t expected, uint32_t rgb);

// What the driver prints when the scene plays a sound of its task.
std::string sound(const char* name);
// What it prints when the task's information requester N (1 to 8) shows.
std::string info_balloon(unsigned info);

// A pixel of a screenshot that shows a set: where, and its colour there.
struct Probe {
    const char* what;
    unsigned x, y;
    uint32_t colour;
};

// Plays the script and takes a screenshot at its end: the shown probes must
// show their colour (close_to), the hidden ones not. `name` tells the case.
void expect_probes(const std::string& name, const std::string& script, const std::vector<Probe>& shown,
                   const std::vector<Probe>& hidden);

// An empty screenshot when the file cannot be read.
inline Screenshot read_screenshot(const std::string& file)
{
    return kxtest::read_picture(file);
}

// A scene's playthrough, tests/scenes/playthroughs/<scene>.txt, cut into its
// set-up (the lines before the first scene opens, without comments) and the
// lines of each visit after its "open".
struct PlaythroughVisits {
    std::string set_up;
    std::vector<std::string> visits;
};
PlaythroughVisits read_playthrough(const std::string& scene);

// Runs scene-play over the data folder with the script, in the working
// folder when one is given.
Played play(const std::string& script, const std::string& data = KX_DATA_DIR,
            const std::string& working_folder = "");

// A copy of the game's data to which tests add scenes: each is a scene's
// description (the fixture scene's unless told otherwise) changed by a piece
// of Lua working on the table `d` (which it may replace).
class DataCopy {
public:
    DataCopy();
    ~DataCopy();
    const std::string& path() const { return folder.Path(); }
    // Opened as the window type (the driver knows "StandardScreen",
    // "FixtureCafScreen" and the game's scene types); the change works on
    // the description that file returns.
    void add_scene(const std::string& name, const std::string& change,
                   const std::string& window = "StandardScreen",
                   const std::string& description = "assets/fixture/scene.lua") const;
    // Adds rows to the copy's string table, each a label and its text;
    // they win over the game's rows of the same labels.
    void add_strings(const std::vector<std::pair<std::string, std::string>>& rows) const;

private:
    KxTempFolder folder{"kx-scene"};
};

// Plays the script over the game's data with one scene added, "variant":
// the description changed by the piece of Lua, opened as the window type
// (as DataCopy::add_scene makes it). The variants of a program share one
// copy of the data, and the driver that serves it: each replaces the last.
Played play_variant(const std::string& script, const std::string& change,
                    const std::string& window = "StandardScreen",
                    const std::string& description = "assets/fixture/scene.lua");

// A damaged description: the change that damages it and the panic the
// scene's opening must end with.
struct InitCase {
    const char* name;
    std::string change;
    std::string panic;
};

inline void PrintTo(const InitCase& c, std::ostream* out)
{
    *out << c.name;
}

// The variant of the description the case damages panics as it opens, with
// the case's text as its last line.
void expect_opening_panic(const InitCase& c, const std::string& window = "StandardScreen",
                          const std::string& description = "assets/fixture/scene.lua");

// GoogleTest's name for a row of a table of cases: the row's `name`.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return info.param.name;
    }
};

// String-table rows whose texts are their labels in brackets ("[label]"),
// so that a printed text names the label it came from.
std::vector<std::pair<std::string, std::string>> bracketed(const std::vector<std::string>& labels);

// Lua helpers for changes: drop(items, name) removes every item of that
// name from an item table.
extern const char* const LUA_HELPERS;

} // namespace scenetest

#pragma once
// Runs the scene driver for the scene tests and reads what it printed.

#include "support/temp_folder.h"

#include <cstdint>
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
    int status = -1;
    std::vector<std::string> lines;

    // The bytes of the last scene record printed (empty when none was).
    std::vector<uint8_t> record() const;
    // Every scene record printed, in order.
    std::vector<std::vector<uint8_t>> records() const;
    // The bytes of the last game-state record printed.
    std::vector<uint8_t> state() const;
    // How many lines read exactly so.
    size_t count(const std::string& line) const;
    // The index of the first line from `from` on that holds the text, or
    // npos.
    size_t find(const std::string& text, size_t from = 0) const;
    // Everything printed, for failure messages.
    std::string text() const;
};

uint32_t u32(const std::vector<uint8_t>& bytes, size_t offset);

// A screenshot the driver wrote: 0xRRGGBB per pixel, rows from the top.
struct Screenshot {
    unsigned width = 0, height = 0;
    std::vector<uint32_t> pixels;

    // 0 outside the picture.
    uint32_t at(unsigned x, unsigned y) const;
};

// An empty screenshot when the file cannot be read.
Screenshot read_screenshot(const std::string& file);

// Runs scene-play over the data folder with the script.
Played play(const std::string& script, const std::string& data = KX_DATA_DIR);

// A copy of the game's data to which tests add scenes: each is the fixture
// scene's description changed by a piece of Lua working on the table `d`
// (which it may replace).
class DataCopy {
public:
    DataCopy();
    const std::string& path() const { return folder.Path(); }
    // Opened as the window type (the driver knows "StandardScreen" and
    // "FixtureCafScreen").
    void add_scene(const std::string& name, const std::string& change,
                   const std::string& window = "StandardScreen") const;
    // Adds rows of label and text to the copy's string table.
    void add_strings(const std::vector<std::pair<std::string, std::string>>& rows) const;

private:
    KxTempFolder folder{"kx-scene"};
};

// Lua helpers for changes: drop(items, name) removes every item of that
// name from an item table.
extern const char* const LUA_HELPERS;

} // namespace scenetest

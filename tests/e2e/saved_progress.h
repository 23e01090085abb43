#pragma once
// The profiles a run of the game left in its home folder, read through the
// engine's preferences store with the key of the data folder's settings:
// what the next start of the game will find.

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct SavedProfile {
    std::string name;
    // The profile's progress record; empty when it has none.
    std::vector<uint8_t> record;

    // The progress of the scene's record (0 without one).
    unsigned scene_progress(const std::string& scene) const;
    // Whether the gadget's part (numbered from 0 in its list) stands placed
    // in the assembly.
    bool gadget_part_placed(unsigned gadget, unsigned part) const;
};

// The profiles in their order; none when there is no preferences file.
std::vector<SavedProfile> read_saved_profiles(const std::string& data, const std::string& user_folder);

} // namespace e2e

#pragma once
// StandardScreenState: the 740-byte stored state of one scene inside the
// game-state record. The header (bytes 0 to 59) belongs to the game state:
// the prepared mask, the scene's name, which is the record's key, and the
// scene's progress. The body (bytes 60 to 739) belongs to the scene screen
// and the scene classes, which read and write it by offset.

#include "core/base/str.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace torvik_interactive {

class StandardScreenState {
public:
    static constexpr size_t SIZE = 740;
    static constexpr size_t PREPARED_MASK_OFFSET = 0;
    static constexpr size_t SCREEN_NAME_OFFSET = 4;
    static constexpr size_t SCREEN_NAME_SIZE = 52;
    // The longest name that fits with its terminator.
    static constexpr size_t MAX_SCREEN_NAME_LENGTH = SCREEN_NAME_SIZE - 1;
    static constexpr size_t PROGRESS_OFFSET = 56;
    static constexpr size_t BODY_OFFSET = 60;
    // The prepared mask of a scene that needs no preparing.
    static constexpr uint32_t PREPARED = 0xFFFFFFFFu;

    // All zero: a new scene, unprepared, without a name.
    StandardScreenState() { bytes.fill(0); }

    uint32_t get_prepared_mask() const { return get_u32(PREPARED_MASK_OFFSET); }
    void set_prepared_mask(uint32_t mask) { set_u32(PREPARED_MASK_OFFSET, mask); }
    str get_screen_name() const;
    // The name must be at most MAX_SCREEN_NAME_LENGTH characters.
    void set_screen_name(const str& name);
    uint32_t get_progress() const { return get_u32(PROGRESS_OFFSET); }
    void set_progress(uint32_t progress) { set_u32(PROGRESS_OFFSET, progress); }

    // Fields by offset, little-endian.
    uint32_t get_u32(size_t offset) const;
    void set_u32(size_t offset, uint32_t value);
    uint8_t get_u8(size_t offset) const { return bytes.at(offset); }
    void set_u8(size_t offset, uint8_t value) { bytes.at(offset) = value; }

    // Ends the name within its field, whatever was stored there.
    void terminate_screen_name() { bytes[SCREEN_NAME_OFFSET + MAX_SCREEN_NAME_LENGTH] = 0; }

    const uint8_t* data() const { return bytes.data(); }
    uint8_t* data() { return bytes.data(); }

private:
    std::array<uint8_t, SIZE> bytes;
};

} // namespace torvik_interactive

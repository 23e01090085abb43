/*
 * Reads and writes the fields of one scene's bytes through the record_bytes helpers.
 */
#include "src/game/screen_state.h"

#include "src/game/record_bytes.h"

namespace torvik_interactive {

str StandardScreenState::get_screen_name() const
{
    return record_bytes::read_name(bytes.data() + SCREEN_NAME_OFFSET, SCREEN_NAME_SIZE);
}

void StandardScreenState::set_screen_name(const str& name)
{
    record_bytes::write_name(bytes.data() + SCREEN_NAME_OFFSET, SCREEN_NAME_SIZE, name);
}

uint32_t StandardScreenState::get_u32(size_t offset) const
{
    // Checking the field's last byte covers all four: offset 736 passes as byte 739, while 737
    // asks for byte 740 and throws.
    return record_bytes::read_u32(&bytes.at(offset + 3) - 3);
}

void StandardScreenState::set_u32(size_t offset, uint32_t value)
{
    record_bytes::write_u32(&bytes.at(offset + 3) - 3, value);
}

} // namespace torvik_interactive

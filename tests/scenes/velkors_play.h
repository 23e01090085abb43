#pragma once
// The Velkors scene played through the driver: where to click. Its three
// visits to the end are tests/scenes/playthroughs/velkors.txt.

#include <string>
#include <utility>

namespace velkors {

// Every gadget assembled, no tutorials. A scene opens with the cursor at its
// top-left corner, far from the penguins: they walk at their normal speed
// until the first click.
extern const char* const PRELUDE;
extern const char* const OPEN;
extern const char* const RECORD;
// Empty snow: closes a pick-up overlay.
extern const char* const AWAY;
extern const char* const FIRST_SLOT;
extern const char* const WRONG_FLAG;
// The penguins 600 ms after the scene opened at normal speed, in the order
// of the list: each has walked about 20 pixels to the right.
extern const char* const PENGUINS[4];

std::string click(const char* point, unsigned wait = 20);
// Catches penguins from..to-1 of the list.
std::string catch_penguins(size_t from, size_t to);

} // namespace velkors

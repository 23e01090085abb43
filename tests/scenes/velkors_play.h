#pragma once
// The Velkors scene played through the driver: where to click and the
// script of its three visits to the end, shared by the Velkors tests and the
// driver's playthrough benchmark (bench/driver_playthrough.cpp).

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
extern const char* const HEAT_SENSOR;
extern const char* const CHILD;  // in the igloo, inside the shovel's target
extern const char* const SHOVEL;
extern const char* const WRONG_FLAG;
// The penguins 600 ms after the scene opened at normal speed, in the order
// of the list: each has walked about 20 pixels to the right.
extern const char* const PENGUINS[4];

std::string click(const char* point, unsigned wait = 20);
// Catches penguins from..to-1 of the list.
std::string catch_penguins(size_t from, size_t to);

// The whole game of the scene in one run: the imp visit, the far visit and
// the cafkid visit with the child's rescue, each to its end; the record is
// printed after each visit and at the steps of the hunt (six records).
std::string three_visits();

} // namespace velkors

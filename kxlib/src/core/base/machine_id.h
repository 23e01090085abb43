#pragma once
// A per-machine 32-bit value: the first eight hex digits of /etc/machine-id
// (or of the D-Bus copy), 0 when neither can be read. Stable across runs.

#include <cstdint>

uint32_t MachineValue();

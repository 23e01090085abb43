#pragma once
// The published initial state of Blowfish (the hexadecimal digits of pi),
// copied into every TBlowfish before its key schedule runs.

#include <cstdint>

extern const uint32_t kBlowfishInitP[18];
extern const uint32_t kBlowfishInitS[4][256];

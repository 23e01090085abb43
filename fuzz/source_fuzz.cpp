// Compiles arbitrary bytes as Lua source (UTF-16 when they begin with FF FE,
// a binary chunk when they begin with the escape byte) and runs what
// compiles with the libraries open, under a step budget and a memory cap.
// No input may crash, hang, or touch memory outside the state's.
#include <cstdint>

#include "script_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzscript::LoadAndRun(reinterpret_cast<const char*>(data), size);
  return 0;
}

// Feeds arbitrary bytes to the chunk loader (as a binary chunk: the first
// byte is forced to the escape byte) and runs what loads with the libraries
// open, under a step budget and a memory cap. No input may crash, hang, or
// touch memory outside the state's.
#include <cstdint>
#include <string>

#include "script_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string chunk(reinterpret_cast<const char*>(data), size);
  if (!chunk.empty()) chunk[0] = 27;
  fuzzscript::LoadAndRun(chunk.data(), chunk.size());
  return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/store/registry_text.h"

namespace velmora {

// Reads `size` bytes at `data` as the settings file of the game's key. Any bytes are
// accepted; this is the reader's entry point for fuzzing.
RegistryText ParseRegistryText(const uint8_t* data, size_t size);

// Parses the bytes and checks what the store relies on: the text comes back byte for byte,
// a second reading finds the same values, and setting a value (one present and one new)
// changes that value alone, and a reset (WithoutValues) takes the game's values out and
// leaves every other value. Returns an empty string when all hold, else what broke. A fuzz
// target aborts on a non-empty result:
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       if (!velmora::CheckRegistryText(data, size).empty()) abort();
//       return 0;
//   }
std::string CheckRegistryText(const uint8_t* data, size_t size);

}  // namespace velmora

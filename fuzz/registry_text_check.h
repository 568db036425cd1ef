#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

// Reads the bytes as the settings file of the game's key and checks what the store relies on:
// the text comes back byte for byte, a second reading finds the same values, setting a value
// (one present and one new) changes that value alone, and a reset (WithoutValues) takes the
// game's values out and leaves every other value. Returns an empty string when all hold, else
// what broke. The settings file's fuzzer stops on what broke; the store's tests run it over
// hand-picked and random texts.
std::string CheckRegistryText(const uint8_t* data, size_t size);

}  // namespace velmora

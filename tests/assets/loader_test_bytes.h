#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the loader tests build their files from, and how they read a loader's refusal.
namespace velmora::test {

using Bytes = std::vector<uint8_t>;

// Little-endian fields, as RIFF and bitmap headers store them.
inline void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// The message of the error `load` raises for the bytes, or `taken` when it takes them.
template <typename Error, typename Load>
std::string RefusalOf(Load load, const Bytes& data, const char* taken) {
    try {
        load(data);
        return taken;
    } catch (const Error& e) {
        return e.what();
    }
}

}  // namespace velmora::test

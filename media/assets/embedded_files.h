#pragma once

// The asset files compiled into the executable, by their path below assets/.

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

// The bytes of an embedded file such as "photos/level01.jpg"; they live as long as the
// program. A path that was not embedded is a programming error: std::logic_error.
std::span<const uint8_t> EmbeddedFile(std::string_view path);

// Gives the memory pages that hold the embedded files back to the system. The bytes stay
// readable: they are part of the executable's file, and a later read just loads their pages
// again. Once an asset is decoded its bytes are not read again for a long time, yet the
// system keeps whole runs of pages in the process after a single read, so without this
// every asset would stay resident for the whole run. Does nothing where the system has no
// such call.
void ReleaseEmbeddedPages();

// Decodes an embedded file, then releases the pages of the embedded files.
template <typename Decode>
auto DecodeEmbedded(std::string_view path, Decode&& decode) {
    auto decoded = decode(EmbeddedFile(path));
    ReleaseEmbeddedPages();
    return decoded;
}

}  // namespace velmora

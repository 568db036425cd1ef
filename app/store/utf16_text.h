#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Files a registry editor exports ("Windows Registry Editor Version 5.00") are UTF-16LE
// with a byte-order mark. The store reads them as UTF-8 and writes them back as they came.

// When `bytes` start with the UTF-16LE byte-order mark and hold whole 16-bit units: true,
// and `text` is their content as UTF-8, the mark left out. A unit of an unpaired surrogate
// becomes its own three-byte sequence, so EncodeUtf16 gives back the very same bytes.
bool DecodeUtf16(std::string_view bytes, std::string& text);

// `text` as UTF-16LE units, without the mark. Bytes that are no UTF-8 become U+FFFD, and so
// do three-byte sequences of surrogates unless `keepSurrogates`.
std::string Utf16Units(std::string_view text, bool keepSurrogates);

// The mark and `text` as UTF-16LE; the inverse of DecodeUtf16. Bytes that are no UTF-8
// become U+FFFD.
std::string EncodeUtf16(std::string_view text);

}  // namespace velmora

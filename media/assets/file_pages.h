#pragma once

#include <cstdint>

namespace velmora {

// Gives the whole memory pages inside [first, end) back to the system, but only where they are
// mapped read-only from the executable's file, so that a later read loads the same bytes again.
// Anywhere else (a writable or anonymous mapping, a system without file mappings) dropping them
// would lose the bytes or do nothing: then the pages stay.
void ReleaseFilePages(uintptr_t first, uintptr_t end);

}  // namespace velmora

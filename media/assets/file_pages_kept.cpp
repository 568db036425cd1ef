#include "media/assets/file_pages.h"

namespace velmora {

// Systems where the executable's pages are not dropped and read back by the program's own
// request: they stay, which costs memory and loses nothing.
void ReleaseFilePages(uintptr_t, uintptr_t) {}

}  // namespace velmora

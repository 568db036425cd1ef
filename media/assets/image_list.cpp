#include "media/assets/ascii_case.h"
#include "media/assets/asset_catalogue.h"

namespace velmora {

// Names match regardless of case, as the sound names do.
int TDXImageList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (SameTextAscii(items_[i].Name, name)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace velmora

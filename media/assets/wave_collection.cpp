#include "media/assets/wave_collection.h"

#include <utility>

#include "media/assets/ascii_case.h"

namespace velmora {

TWaveCollectionItem& TWaveCollection::Add(std::string name, TWave wave) {
    items_.push_back(std::unique_ptr<TWaveCollectionItem>(
        new TWaveCollectionItem(items_.size(), std::move(name), std::move(wave))));
    return *items_.back();
}

const TWaveCollectionItem* TWaveCollection::Find(std::string_view name) const noexcept {
    for (const auto& item : items_) {
        if (SameTextAscii(item->Name(), name)) return item.get();
    }
    return nullptr;
}

const TWaveCollectionItem& TWaveCollection::FindWave(std::string_view name) const {
    const TWaveCollectionItem* item = Find(name);
    if (item == nullptr) {
        throw EWaveCollectionError("Wave '" + std::string(name) + "' not found");
    }
    return *item;
}

TWaveCollectionItem& TWaveCollection::FindWave(std::string_view name) {
    return const_cast<TWaveCollectionItem&>(std::as_const(*this).FindWave(name));
}

}  // namespace velmora

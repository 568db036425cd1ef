#include "media/assets/wave_collection.h"

#include <algorithm>
#include <utility>

#include "media/assets/ascii_case.h"

namespace velmora {

uint8_t WaveNameHash(std::string_view name) {
    unsigned sum = 16u * static_cast<unsigned>(name.size());
    if (name.size() >= 2) {
        sum += static_cast<unsigned char>(AsciiLower(name.front()));
        sum += static_cast<unsigned char>(AsciiLower(name[name.size() - 2]));
    }
    return static_cast<uint8_t>(sum % 256);
}

void TWaveCollectionItem::SetName(std::string name) {
    owner_->Rechain(*this, std::move(name));
}

TWaveCollectionItem& TWaveCollection::Add(std::string name, TWave wave) {
    const uint8_t chain = WaveNameHash(name);
    items_.push_back(std::unique_ptr<TWaveCollectionItem>(
        new TWaveCollectionItem(*this, items_.size(), std::move(name), std::move(wave))));
    TWaveCollectionItem& item = *items_.back();
    chains_[chain].push_back(&item);
    return item;
}

void TWaveCollection::Rechain(TWaveCollectionItem& item, std::string newName) {
    auto& from = chains_[WaveNameHash(item.name_)];
    from.erase(std::find(from.begin(), from.end(), &item));
    item.name_ = std::move(newName);
    chains_[WaveNameHash(item.name_)].push_back(&item);
}

const TWaveCollectionItem* TWaveCollection::Find(std::string_view name) const noexcept {
    for (const TWaveCollectionItem* item : chains_[WaveNameHash(name)]) {
        if (SameTextAscii(item->Name(), name)) return item;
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

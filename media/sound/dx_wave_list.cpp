#include "media/sound/dx_wave_list.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

#include "i18n/translate.h"
#include "media/sound/dx_sound.h"
#include "media/sound/sound_errors.h"

namespace velmora {

namespace {

Mix_Chunk* ChunkFromWave(const TWave& wave) {
    if (wave.FileBytes.empty() || wave.FileBytes.size() > INT_MAX) return nullptr;
    SDL_RWops* source =
        SDL_RWFromConstMem(wave.FileBytes.data(), static_cast<int>(wave.FileBytes.size()));
    if (source == nullptr) return nullptr;
    // Converted to the device's format once, here, so playing costs no conversion.
    return Mix_LoadWAV_RW(source, 1);
}

}  // namespace

void TDXWaveList::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

TDXWaveList::TDXWaveList(TDXSound& sound, const TWaveCollection& items)
    : sound_(&sound), items_(items), slots_(items.Count()) {
    sound.Bind(*this);
    if (!sound.Initialized()) return;
    try {
        MakeSounds();
    } catch (...) {
        FreeSounds();
        sound.Unbind(*this);
        throw;
    }
}

TDXWaveList::~TDXWaveList() {
    FreeSounds();
    if (sound_ != nullptr) sound_->Unbind(*this);
}

void TDXWaveList::MakeSounds() {
    slots_.resize(items_.Count());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.copies.clear();
        slot.loopChannel = -1;
        slot.master.reset(ChunkFromWave(items_.Item(i).Wave()));
        if (!slot.master) throw EDirectSoundError(Tr("Sound Buffer cannot be made"));
    }
}

void TDXWaveList::FreeSounds() {
    for (Slot& slot : slots_) {
        slot.master.reset();  // also stops every channel still playing it
        slot.copies.clear();
        slot.loopChannel = -1;
    }
}

const TDXWaveList::Slot* TDXWaveList::SlotOf(const TWaveCollectionItem& item) const {
    const size_t index = item.Index();
    if (index >= slots_.size() || index >= items_.Count() || &items_.Item(index) != &item) {
        return nullptr;
    }
    return &slots_[index];
}

int TDXWaveList::ChooseCopy(const TWaveCollectionItem& item, Slot& slot) {
    for (int channel : slot.copies) {
        if (Mix_Playing(channel) == 0) return channel;
    }
    const bool mayGrow =
        item.MaxPlayingCount <= 0 || slot.copies.size() < static_cast<size_t>(item.MaxPlayingCount);
    if (mayGrow) {
        const int channel = sound_->NewChannel();
        slot.copies.push_back(channel);
        return channel;
    }
    // Every allowed copy is busy: the oldest is cut off and becomes the newest.
    std::rotate(slot.copies.begin(), slot.copies.begin() + 1, slot.copies.end());
    return slot.copies.back();
}

void TDXWaveList::PlayWave(const TWaveCollectionItem& item, bool wait) {
    const Slot* found = SlotOf(item);
    if (found == nullptr || !found->master || sound_ == nullptr) return;
    Slot& slot = slots_[item.Index()];

    if (item.Looped) {
        if (slot.loopChannel < 0) slot.loopChannel = sound_->NewChannel();
        Mix_HaltChannel(slot.loopChannel);
        Mix_Volume(slot.loopChannel, sound_->CopyVolume());
        Mix_PlayChannel(slot.loopChannel, slot.master.get(), -1);
        sound_->Wake();
        return;  // a loop never ends, so there is nothing to wait for
    }

    const int channel = ChooseCopy(item, slot);
    Mix_HaltChannel(channel);
    Mix_Volume(channel, sound_->CopyVolume());
    Mix_PlayChannel(channel, slot.master.get(), 0);
    // Started while the device may still rest, so its first mix after waking holds the start.
    sound_->Wake();
    if (!wait) return;
    while (Mix_Playing(channel) != 0)
        SDL_Delay(10);
}

void TDXWaveList::PlaySound(std::string_view name) {
    PlayWave(FindWave(name), false);
}

bool TDXWaveList::Loaded(const TWaveCollectionItem& item) const {
    const Slot* slot = SlotOf(item);
    return slot != nullptr && slot->master != nullptr;
}

size_t TDXWaveList::CopyCount(const TWaveCollectionItem& item) const {
    const Slot* slot = SlotOf(item);
    return slot == nullptr ? 0 : slot->copies.size();
}

bool TDXWaveList::CopyPlaying(const TWaveCollectionItem& item, size_t copy) const {
    const Slot* slot = SlotOf(item);
    if (slot == nullptr || !slot->master || copy >= slot->copies.size()) return false;
    return Mix_Playing(slot->copies[copy]) != 0;
}

}  // namespace velmora

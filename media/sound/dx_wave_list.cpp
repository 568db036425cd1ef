/*
 * Keeps, for each item of a wave collection, a slot holding the wave converted once to the mix
 * format, the device channels of its copies, and one channel for looping. Constructing a list
 * binds it to the TDXSound. The sounds are made at once if the device is already initialized;
 * otherwise TDXSound::Initialize calls MakeSounds later. Playing hands a pointer into a slot's
 * data to the device's audio thread. For that reason FreeSounds halts every channel of a slot
 * before dropping the data.
 */
#include "media/sound/dx_wave_list.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "i18n/translate.h"
#include "media/sound/dx_sound.h"
#include "media/sound/mix_format.h"
#include "media/sound/sound_errors.h"

namespace velmora {

namespace {

// The wave's samples converted, once, here, to the format the device mixes, so playing
// costs no conversion. Empty when they cannot be converted.
std::vector<uint8_t> MasterFromWave(const TWave& wave) {
    const WaveFormat& f = wave.Format;
    // PCM samples as the loader keeps them: 8-bit unsigned, or 16-bit signed little-endian.
    const SDL_AudioFormat stored = f.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    // A byte count, which is what SDL_AudioCVT's len takes.
    const size_t length = wave.Samples.size();
    SDL_AudioCVT cvt{};
    // Gives up on an empty wave, on a rate too large for int, on a format pair SDL cannot convert,
    // or when the converted size would overflow int. For example, with len_mult 4 the length must
    // stay at or below INT_MAX / 4. max(..., 1) keeps a zero multiplier from dividing by zero.
    if (length == 0 || f.SamplesPerSec > INT_MAX ||
        SDL_BuildAudioCVT(&cvt, stored, static_cast<Uint8>(f.Channels),
                          static_cast<int>(f.SamplesPerSec), MixFormat, MixChannels,
                          MixFrequency) < 0 ||
        length > static_cast<size_t>(INT_MAX / std::max(cvt.len_mult, 1))) {
        return {};
    }
    std::vector<uint8_t> master(wave.Samples);
    // SDL converts in place in a buffer of len * len_mult bytes: 1000 bytes with len_mult 4 need
    // 4000.
    master.resize(length * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    cvt.buf = master.data();
    cvt.len = static_cast<int>(length);
    // Without a conversion SDL_ConvertAudio is skipped, so len_cvt is set by hand for the trim
    // below.
    if (cvt.needed == 0) {
        cvt.len_cvt = cvt.len;
    } else if (SDL_ConvertAudio(&cvt) != 0) {
        return {};
    }
    // Whole frames only: a copy's end falls on a frame.
    const int frame = SDL_AUDIO_BITSIZE(MixFormat) / 8 * MixChannels;
    // Rounds down to whole frames, so with 4-byte frames a len_cvt of 4002 keeps 4000. A result of
    // 0 comes back empty, which MakeSounds treats as failure.
    master.resize(static_cast<size_t>(cvt.len_cvt - cvt.len_cvt % frame));
    master.shrink_to_fit();
    return master;
}

}  // namespace

TDXWaveList::TDXWaveList(TDXSound& sound, const TWaveCollection& items)
    : sound_(&sound), items_(items), slots_(items.Count()) {
    sound.Bind(*this);
    if (!sound.Initialized()) return;
    // If making the sounds throws, the list frees them and unbinds before rethrowing, so the
    // device keeps no pointer to a list that was never built.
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
    // sound_ is null when the device was destroyed first, since its destructor clears it.
    if (sound_ != nullptr) sound_->Unbind(*this);
}

void TDXWaveList::MakeSounds() {
    // Resized in case the collection's count has changed. Old channel numbers are dropped because
    // Initialize and Finalize clear the device's channels.
    slots_.resize(items_.Count());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.copies.clear();
        slot.loopChannel = -1;
        slot.master = MasterFromWave(items_.Item(i).Wave());
        // Masters already made stay in place; Initialize's catch calls Finalize, which frees them.
        if (slot.master.empty()) throw EDirectSoundError(Tr("Sound Buffer cannot be made"));
    }
}

void TDXWaveList::FreeSounds() {
    for (Slot& slot : slots_) {
        // Stopped before their data goes.
        if (sound_ != nullptr) {
            for (int channel : slot.copies)
                sound_->Halt(channel);
            // A loopChannel of -1 is out of range, so Halt ignores it.
            sound_->Halt(slot.loopChannel);
        }
        slot.master.clear();
        slot.master.shrink_to_fit();
        slot.copies.clear();
        slot.loopChannel = -1;
    }
}

const TDXWaveList::Slot* TDXWaveList::SlotOf(const TWaveCollectionItem& item) const {
    const size_t index = item.Index();
    // The item must be the very object at its index in this list's collection; an item of another
    // collection with the same index gives null.
    if (index >= slots_.size() || index >= items_.Count() || &items_.Item(index) != &item) {
        return nullptr;
    }
    return &slots_[index];
}

// Takes the first idle copy. If none is idle, it adds a channel while MaxPlayingCount allows (0 or
// less means no limit). Otherwise it cuts off the oldest: with a limit of 2 and copies [3, 5] both
// busy, the copies become [5, 3] and channel 3 restarts.
int TDXWaveList::ChooseCopy(const TWaveCollectionItem& item, Slot& slot) {
    for (int channel : slot.copies) {
        if (!sound_->Playing(channel)) return channel;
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
    if (found == nullptr || found->master.empty() || sound_ == nullptr) return;
    Slot& slot = slots_[item.Index()];
    const auto length = static_cast<uint32_t>(slot.master.size());

    if (item.Looped) {
        // One loop channel per item: playing it again restarts that channel instead of adding a
        // copy.
        if (slot.loopChannel < 0) slot.loopChannel = sound_->NewChannel();
        sound_->Play(slot.loopChannel, slot.master.data(), length, true);
        return;  // a loop never ends, so there is nothing to wait for
    }

    const int channel = ChooseCopy(item, slot);
    sound_->Play(channel, slot.master.data(), length, false);
    if (!wait) return;
    // Polls every 10 ms. If Play returned without starting the sound, Playing is already false and
    // the wait ends at once.
    while (sound_->Playing(channel))
        SDL_Delay(10);
}

void TDXWaveList::PlaySound(std::string_view name) {
    PlayWave(FindWave(name), false);
}

bool TDXWaveList::Loaded(const TWaveCollectionItem& item) const {
    const Slot* slot = SlotOf(item);
    return slot != nullptr && !slot->master.empty();
}

size_t TDXWaveList::CopyCount(const TWaveCollectionItem& item) const {
    const Slot* slot = SlotOf(item);
    return slot == nullptr ? 0 : slot->copies.size();
}

bool TDXWaveList::CopyPlaying(const TWaveCollectionItem& item, size_t copy) const {
    const Slot* slot = SlotOf(item);
    // copy is a position in copies, which ChooseCopy reorders when it cuts off the oldest copy.
    if (slot == nullptr || slot->master.empty() || copy >= slot->copies.size()) return false;
    return sound_ != nullptr && sound_->Playing(slot->copies[copy]);
}

}  // namespace velmora

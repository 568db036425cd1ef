#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/ports.h"
#include "media/assets/wave_collection.h"

namespace velmora {

class TDXSound;

// The named sounds as the device plays them. Each item has one master sound made from its
// wave while the device is open, already in the mix's format, and a list of copies: the
// device's channels playing the master's data, so that the same sound can sound several
// times at once.
class TDXWaveList final : public SoundPort {
  public:
    // The sound device and the items must outlive the list. When the device is open
    // already, the sounds are prepared at once (and its errors thrown).
    TDXWaveList(TDXSound& sound, const TWaveCollection& items);
    ~TDXWaveList() override;
    TDXWaveList(const TDXWaveList&) = delete;
    TDXWaveList& operator=(const TDXWaveList&) = delete;

    const TWaveCollection& Items() const { return items_; }

    // The item of that name, ignoring case; throws EWaveCollectionError when there is none.
    const TWaveCollectionItem& FindWave(std::string_view name) const {
        return items_.FindWave(name);
    }

    // Plays an item from its start: the first copy that is not playing is reused, else a
    // new copy is made (or, with a MaxPlayingCount reached, the oldest copy is cut off and
    // restarted). With wait, returns when that copy has stopped. Does nothing while the
    // item is not loaded (no sound device).
    void PlayWave(const TWaveCollectionItem& item, bool wait);

    // FindWave, then PlayWave without waiting.
    void PlaySound(std::string_view name) override;

    // Whether the item has its master sound (the device is open).
    bool Loaded(const TWaveCollectionItem& item) const;
    // The copies made so far; they last until the device closes.
    size_t CopyCount(const TWaveCollectionItem& item) const;
    bool CopyPlaying(const TWaveCollectionItem& item, size_t copy) const;

  private:
    friend class TDXSound;
    struct Slot {
        std::vector<uint8_t> master;
        std::vector<int> copies;  // the device's channels, in the order they were made
        int loopChannel = -1;     // the channel of a looped item
    };

    const Slot* SlotOf(const TWaveCollectionItem& item) const;
    // Makes every item's master sound; throws EDirectSoundError when one cannot be made.
    void MakeSounds();
    // Stops and frees every sound; the copies are gone with the device's channels.
    void FreeSounds();
    int ChooseCopy(const TWaveCollectionItem& item, Slot& slot);

    TDXSound* sound_;
    const TWaveCollection& items_;
    std::vector<Slot> slots_;  // by item index
};

}  // namespace velmora

#pragma once

// The named sounds of the game and their lookup by name. No SDL types cross this header:
// the sound player converts the samples held here to the format it mixes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The fields of a PCM "fmt " chunk.
struct WaveFormat {
    uint16_t FormatTag = 0;  // 1: PCM
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;  // bytes per sample frame
    uint16_t BitsPerSample = 0;
};

// A parsed RIFF WAVE file: its format and the bytes of its "data" chunk (little-endian
// samples, frames interleaved).
struct TWave {
    WaveFormat Format;
    std::vector<uint8_t> Samples;

    // Number of sample frames in Samples.
    size_t SampleCount() const {
        return Format.BlockAlign == 0 ? 0 : Samples.size() / Format.BlockAlign;
    }
};

// Raised by FindWave for a name that no item bears.
class EWaveCollectionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One named sound.
class TWaveCollectionItem {
  public:
    const std::string& Name() const { return name_; }
    const TWave& Wave() const { return wave_; }
    // Its 0-based position in the collection.
    size_t Index() const { return index_; }

    bool Looped = false;
    int MaxPlayingCount = 0;  // 0: as many simultaneous copies as are asked for

  private:
    friend class TWaveCollection;
    TWaveCollectionItem(size_t index, std::string name, TWave wave)
        : index_(index), name_(std::move(name)), wave_(std::move(wave)) {}

    size_t index_;
    std::string name_;
    TWave wave_;
};

// An ordered list of named sounds, found by name regardless of case; the first added of equal
// names wins. Items keep their addresses for the life of the collection; the collection itself
// does not move.
class TWaveCollection {
  public:
    TWaveCollection() = default;
    TWaveCollection(const TWaveCollection&) = delete;
    TWaveCollection& operator=(const TWaveCollection&) = delete;

    // Appends an item (Looped false, MaxPlayingCount 0).
    TWaveCollectionItem& Add(std::string name, TWave wave);

    size_t Count() const { return items_.size(); }
    TWaveCollectionItem& Item(size_t index) { return *items_.at(index); }
    const TWaveCollectionItem& Item(size_t index) const { return *items_.at(index); }

    // The first item whose name equals name ignoring case; throws EWaveCollectionError
    // "Wave '<name>' not found" when there is none.
    TWaveCollectionItem& FindWave(std::string_view name);
    const TWaveCollectionItem& FindWave(std::string_view name) const;
    // The same lookup without the error: nullptr when there is none.
    const TWaveCollectionItem* Find(std::string_view name) const noexcept;

  private:
    std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};

// Fills a collection with the game's four built-in sounds, in this order: "row", "Drop",
// "rotate", "move" (mono, 22050 Hz, 16-bit PCM).
void AddBuiltInWaves(TWaveCollection& into);

// A shared collection of the built-in sounds, made on first use.
const TWaveCollection& BuiltInWaves();

}  // namespace velmora

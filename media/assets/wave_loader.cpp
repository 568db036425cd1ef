#include "media/assets/asset_loaders.h"
#include "media/assets/byte_reader.h"

namespace velmora {
namespace {

using bytes::Tag;
using bytes::U16;
using bytes::U32;

[[noreturn]] void BadWave() {
    throw EWaveError("Wave is invalid");
}
[[noreturn]] void BadFormat() {
    throw EWaveError("Format is invalid");
}

WaveFormat ParseFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16) BadFormat();
    WaveFormat f;
    f.FormatTag = U16(chunk, 0);
    f.Channels = U16(chunk, 2);
    f.SamplesPerSec = U32(chunk, 4);
    f.AvgBytesPerSec = U32(chunk, 8);
    f.BlockAlign = U16(chunk, 12);
    f.BitsPerSample = U16(chunk, 14);
    const bool pcm = f.FormatTag == 1;
    const bool channels = f.Channels == 1 || f.Channels == 2;
    const bool bits = f.BitsPerSample == 8 || f.BitsPerSample == 16;
    const bool rate = f.SamplesPerSec >= 1000 && f.SamplesPerSec <= 192000;
    if (!pcm || !channels || !bits || !rate) BadFormat();
    // A player sizes its buffers from these two; they must agree with the sample layout.
    if (f.BlockAlign != f.Channels * f.BitsPerSample / 8) BadFormat();
    if (f.AvgBytesPerSec != f.SamplesPerSec * f.BlockAlign) BadFormat();
    return f;
}

}  // namespace

TWave LoadWave(std::span<const uint8_t> file) {
    if (file.size() < 12 || file.size() > INT32_MAX) BadWave();
    if (!Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) BadWave();
    const uint64_t riffSize = uint64_t{U32(file, 4)} + 8;
    if (riffSize < 12 || riffSize > file.size()) BadWave();
    // Every offset from here on lies within the file, under 2 GiB: it fits any size_t.
    const size_t riffEnd = static_cast<size_t>(riffSize);

    TWave wave;
    bool haveFormat = false;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t pos = 12;
    while (!haveData && pos + 8 <= riffEnd) {
        const size_t size = U32(file, pos + 4);
        if (size > riffEnd - pos - 8) BadWave();
        const auto body = file.subspan(pos + 8, size);
        if (Tag(file, pos, "fmt ")) {
            if (haveFormat) BadWave();
            wave.Format = ParseFormat(body);
            haveFormat = true;
        } else if (Tag(file, pos, "data")) {
            // The samples can only be read once their format is known.
            if (!haveFormat) BadWave();
            data = body;
            haveData = true;
        }
        pos += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat || !haveData) BadWave();
    if (data.size() % wave.Format.BlockAlign != 0) BadWave();

    // PCM's "data" chunk is the samples themselves: 8-bit unsigned or 16-bit signed
    // little-endian, frames interleaved.
    wave.Samples.assign(data.begin(), data.end());
    return wave;
}

}  // namespace velmora

// The WAV loader on any bytes: it either returns a sound whose samples fit its format or
// throws EWaveError; any other way out is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "media/assets/asset_loaders.h"

using velmora::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    try {
        const velmora::TWave wave = velmora::LoadWave(file);
        const velmora::WaveFormat& f = wave.Format;
        Check(f.FormatTag == 1, "a loaded sound is PCM");
        Check(f.Channels == 1 || f.Channels == 2, "one or two channels");
        Check(f.BitsPerSample == 8 || f.BitsPerSample == 16, "8 or 16 bits");
        Check(f.BlockAlign == f.Channels * f.BitsPerSample / 8, "frames match the layout");
        Check(wave.Samples.size() % f.BlockAlign == 0, "whole frames of samples");
        Check(wave.Samples.size() < size, "the samples lie inside the file");
        Check(
            std::search(data, data + size, wave.Samples.begin(), wave.Samples.end()) != data + size,
            "the samples are the file's own bytes");
    } catch (const velmora::EWaveError&) {
    }
    return 0;
}

#!/usr/bin/python3
"""Synthesises the four game sounds.

    /usr/bin/python3 tools/assets/make_sounds.py assets/sounds

Output: RIFF WAVE, PCM, mono, 22050 Hz, 16-bit, exactly a 16-byte "fmt " chunk and a "data"
chunk, with the sample counts the game is timed for. Every sound starts and ends at silence
through short raised-cosine fades, so none clicks when it starts or is cut off.
"""
import sys
import wave
from pathlib import Path

import numpy as np

RATE = 22050
PEAK = 0.6 * 32767


def t_axis(n):
    return np.arange(n) / RATE


def fades(n, fade_in, fade_out):
    """An envelope of ones with raised-cosine ramps, exactly 0 at the first and last sample."""
    env = np.ones(n)
    ramp_in = 0.5 - 0.5 * np.cos(np.pi * np.arange(fade_in) / fade_in)
    env[:fade_in] = ramp_in
    ramp_out = 0.5 - 0.5 * np.cos(np.pi * np.arange(fade_out) / (fade_out - 1))
    env[n - fade_out:] *= ramp_out[::-1]
    return env


def sweep(n, f0, f1):
    """A sine whose frequency glides exponentially from f0 to f1 over n samples."""
    f = f0 * (f1 / f0) ** (np.arange(n) / n)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE)


def bell(n, freq, decay):
    """A struck tone with two soft partials."""
    t = t_axis(n)
    tone = np.sin(2 * np.pi * freq * t) + 0.35 * np.sin(2 * np.pi * 2 * freq * t) \
        + 0.12 * np.sin(2 * np.pi * 3 * freq * t)
    attack = np.minimum(np.arange(n) / 40, 1.0)
    return tone * np.exp(-t / decay) * (0.5 - 0.5 * np.cos(np.pi * attack))


def row():
    """A bright two-note chime rising a fifth: a row is gone."""
    n = 3222
    out = np.zeros(n)
    split = 1300
    out[:n] += 0.55 * bell(n, 1046.5, 0.05)           # C6
    out[split:] += 0.75 * bell(n - split, 1568.0, 0.06)  # G6
    return out * fades(n, 40, 400)


def drop():
    """A short low thud with a breath of filtered noise: the piece lands hard."""
    n = 3427
    t = t_axis(n)
    body = sweep(n, 190, 55) * np.exp(-t / 0.045)
    rng = np.random.default_rng(7)
    noise = rng.standard_normal(n)
    kernel = np.hanning(24)
    noise = np.convolve(noise, kernel / kernel.sum(), mode="same")
    noise *= np.exp(-t / 0.012) * 1.6
    return (body + noise) * fades(n, 30, 500)


def rotate():
    """A quick upward swish: the piece turns."""
    n = 1415
    t = t_axis(n)
    tone = sweep(n, 520, 1250) + 0.25 * sweep(n, 1040, 2500)
    return 0.7 * tone * np.exp(-t / 0.03) * fades(n, 60, 300)


def move():
    """A tiny soft tick: the piece steps down."""
    n = 379
    t = t_axis(n)
    tone = np.sin(2 * np.pi * 820 * t)
    return 0.45 * tone * np.hanning(n)


SOUNDS = [("row", row, 3222), ("Drop", drop, 3427), ("rotate", rotate, 1415),
          ("move", move, 379)]


def write(path, samples):
    peak = np.max(np.abs(samples))
    data = np.rint(samples / peak * PEAK).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, make, count in SOUNDS:
        samples = make()
        assert len(samples) == count, name
        write(out / f"{name}.wav", samples)


if __name__ == "__main__":
    main()

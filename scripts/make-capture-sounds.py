#!/usr/bin/env python3
"""Synthesises the five capture sounds (16-bit mono WAV, 44.1 kHz) into data/sounds.

The files are checked in; run this again only to change them.
"""
import math
import os
import random
import struct
import wave

RATE = 44100


def envelope(t, attack, decay):
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tap(length, pitch, decay, noise=0.0, overtones=((1.0, 1.0),), attack=0.002, seed=1):
    rng = random.Random(seed)
    samples = []
    for i in range(int(length * RATE)):
        t = i / RATE
        tone = sum(weight * math.sin(2 * math.pi * pitch * ratio * t) for ratio, weight in overtones)
        grain = rng.uniform(-1, 1) * noise * math.exp(-t / 0.004)
        samples.append((tone + grain) * envelope(t, attack, decay))
    return samples


def mix(*parts):
    length = max(offset + len(samples) for offset, samples in parts)
    out = [0.0] * length
    for offset, samples in parts:
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


def drop(length):
    samples = []
    for i in range(int(length * RATE)):
        t = i / RATE
        pitch = 900 + 1400 * (1 - math.exp(-t / 0.03))  # the rising "plip" of a drop
        samples.append(math.sin(2 * math.pi * pitch * t) * envelope(t, 0.003, 0.045))
    return samples


SOUNDS = {
    "capture-soft-tap": tap(0.12, 520, 0.025, noise=0.4, overtones=((1, 1.0), (2.7, 0.25))),
    "capture-wood-tap": tap(0.14, 340, 0.03, noise=0.6, overtones=((1, 1.0), (2.9, 0.5), (5.4, 0.2)), seed=2),
    "capture-water-drop": drop(0.2),
    "capture-soft-chime": tap(0.6, 1046.5, 0.18, overtones=((1, 1.0), (2, 0.3), (3, 0.12)), attack=0.004),
    "capture-double-tap": mix(
        (0, tap(0.09, 600, 0.018, noise=0.5, overtones=((1, 1.0), (2.6, 0.3)))),
        (int(0.085 * RATE), tap(0.09, 680, 0.018, noise=0.5, overtones=((1, 1.0), (2.6, 0.3)), seed=3)),
    ),
}


def write(path, samples):
    peak = max(abs(s) for s in samples) or 1.0
    fade = int(0.005 * RATE)
    frames = bytearray()
    for i, value in enumerate(samples):
        if i >= len(samples) - fade:
            value *= (len(samples) - i) / fade
        frames += struct.pack("<h", int(value / peak * 0.8 * 32767))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), samples)

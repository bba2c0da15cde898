#!/usr/bin/env python3
"""Synthesises the three short notice sounds (16-bit mono WAV, 22.05 kHz).

notice1.wav: failure, two falling tones; notice2.wav: success, a rising two-note chime;
notice3.wav: a single soft tone. Run it again to rebuild the files beside it.
"""
import math
import os
import struct
import wave

RATE = 22050


def tone(freq, seconds, volume=0.45, harmonics=(1.0, 0.35, 0.12)):
    samples = []
    count = int(RATE * seconds)
    for n in range(count):
        t = n / RATE
        attack = min(1.0, t / 0.008)
        decay = math.exp(-4.0 * t / seconds)
        value = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        samples.append(volume * attack * decay * value / sum(harmonics))
    return samples


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(name, samples):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


write("notice1.wav", tone(440, 0.16) + silence(0.03) + tone(330, 0.28))
write("notice2.wav", tone(784, 0.12) + tone(1175, 0.30))
write("notice3.wav", tone(660, 0.25, volume=0.3))

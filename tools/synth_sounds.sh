#!/usr/bin/env bash
# Makes the tiny clips the engine's audio tests load, with sox, under tests/data/audio/.
# Each has an exact length so the tests can check it; the broken ones are broken on purpose.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/tests/data/audio"
mkdir -p "$out"

# 1 s of a soft 440 Hz tone: mono, 16-bit, 22.05 kHz WAV.
sox -n -r 22050 -c 1 -b 16 "$out/tone_1s_mono16.wav" synth 1 sine 440 vol 0.3
# 0.5 s, stereo, 8-bit unsigned, 11.025 kHz: the loader has to convert it.
sox -n -r 11025 -c 2 -b 8 -e unsigned-integer "$out/tone_half_stereo8.wav" synth 0.5 sine 330 sine 660 vol 0.3
# 0.2 s in four channels: mixed down to mono on load.
sox -n -r 22050 -c 4 -b 16 "$out/tone_fifth_quad.wav" synth 0.2 sine 220 vol 0.3
# 0.25 s Ogg Vorbis, mono, and 0.75 s stereo.
sox -n -r 22050 -c 1 -C 0 "$out/tone_quarter_mono.ogg" synth 0.25 sine 523 vol 0.3
sox -n -r 44100 -c 2 -C 0 "$out/tone_threequarter_stereo.ogg" synth 0.75 sine 392 sine 494 vol 0.3
# Not sounds: text with a WAV name, and an Ogg cut off after its first page.
printf 'this is not a sound\n' > "$out/not_a_sound.wav"
head -c 300 "$out/tone_quarter_mono.ogg" > "$out/cut_short.ogg"
head -c 30 "$out/tone_1s_mono16.wav" > "$out/cut_short.wav"

#!/usr/bin/env bash
# Synthesises the sounds of the title, the roaches, the story cutscenes, the vent, the final scene
# and the end screen with sox. Short, dry and a little off-key, mono 16-bit WAV at 22.05 kHz.
# Run from anywhere; writes under content/audio/story/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio/story"
mkdir -p "$out"
fx=(-r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# --- roaches ---
# Crawling: many tiny legs on a hard floor. Clicks of filtered noise under a fluttering tremolo, 2 s
# that loop without a seam (the fades meet in the middle of a flutter).
sox -R -n "${fx[@]}" "$tmp/rustle.wav" synth 2 brownnoise vol 0.9 bandpass 3200 2k tremolo 23 90 tremolo 7.3 60
sox -R -n "${fx[@]}" "$tmp/ticks.wav" synth 2 whitenoise vol 0.5 highpass 4000 tremolo 41 100 tremolo 3.1 80
sox -R -m "$tmp/rustle.wav" "$tmp/ticks.wav" "$out/crawl.wav" fade 0.02 2 0.02 norm -6
# Squash: a wet crack, a short low thud under a burst of noise that falls in pitch.
sox -R -n "${fx[@]}" "$tmp/crack.wav" synth 0.05 whitenoise vol 0.9 fade 0 0.05 0.04 highpass 900
sox -R -n "${fx[@]}" "$tmp/squish.wav" synth 0.22 pinknoise vol 0.8 lowpass 1400 fade 0.005 0.22 0.18 pitch -300
sox -R -n "${fx[@]}" "$tmp/thud.wav" synth 0.12 sine 95:45 vol 0.9 fade 0 0.12 0.1
sox -R -m "$tmp/crack.wav" "$tmp/squish.wav" "$tmp/thud.wav" "$out/splat.wav" norm -3

# --- the vent ---
# A roach drops out: a metal tick of the grille and a quick scuttle.
sox -R -n "${fx[@]}" "$tmp/tick.wav" synth 0.06 square 1830 vol 0.4 fade 0 0.06 0.05 bandpass 1800 400
sox -R -n "${fx[@]}" "$tmp/scut.wav" synth 0.35 whitenoise vol 0.6 bandpass 3500 1.5k tremolo 31 100 fade 0.01 0.35 0.2
sox -R "$tmp/tick.wav" "$tmp/scut.wav" "$out/bug_attack.wav" norm -4
# Hurt: a low dull knock under a dissonant buzz, the kind of sound a bad thought makes.
sox -R -n "${fx[@]}" "$tmp/low.wav" synth 0.3 sine 70:50 vol 0.9 fade 0 0.3 0.25
sox -R -n "${fx[@]}" "$tmp/buzz.wav" synth 0.3 sawtooth 233 sawtooth 247 remix 1,2 vol 0.35 fade 0 0.3 0.25 lowpass 1800
sox -R -m "$tmp/low.wav" "$tmp/buzz.wav" "$out/hurt.wav" norm -3

# --- the cat shop ---
# A knuckle on shop glass: a bright tap with a short ring.
sox -R -n "${fx[@]}" "$tmp/tap.wav" synth 0.02 whitenoise vol 0.8 fade 0 0.02 0.015 bandpass 2500 1k
sox -R -n "${fx[@]}" "$tmp/ring.wav" synth 0.18 sine 1320 sine 2090 remix 1,2 vol 0.25 fade 0 0.18 0.17
sox -R -n "${fx[@]}" "$tmp/body.wav" synth 0.08 sine 260:180 vol 0.7 fade 0 0.08 0.07
sox -R -m "$tmp/tap.wav" "$tmp/ring.wav" "$tmp/body.wav" "$out/knock.wav" norm -3

# --- the final scene ---
# The aim tone: a thin high hum with a slow beat between two close pitches; it loops.
sox -R -n "${fx[@]}" "$out/aim_tone.wav" synth 1 sine 880 sine 884 remix 1,2 vol 0.4 fade 0.01 1 0.01
# A press at the right moment: one dry heartbeat.
sox -R -n "${fx[@]}" "$tmp/h1.wav" synth 0.09 sine 62:40 vol 1 fade 0 0.09 0.07
sox -R -n "${fx[@]}" "$tmp/hg.wav" trim 0 0.07
sox -R "$tmp/h1.wav" "$tmp/hg.wav" "$tmp/h1.wav" "$out/right_press.wav" norm -3
# A press at the wrong moment: a flat, off-key buzz.
sox -R -n "${fx[@]}" "$out/wrong_press.wav" synth 0.16 square 147 square 139 remix 1,2 vol 0.3 \
    fade 0 0.16 0.1 lowpass 900 norm -6
# The shot: a hard crack and a long dull tail.
sox -R -n "${fx[@]}" "$tmp/snap.wav" synth 0.03 whitenoise vol 1 fade 0 0.03 0.02
sox -R -n "${fx[@]}" "$tmp/tail.wav" synth 1.4 brownnoise vol 0.9 lowpass 700 fade 0 1.4 1.35
sox -R -n "${fx[@]}" "$tmp/boom.wav" synth 0.4 sine 80:30 vol 1 fade 0 0.4 0.38
sox -R -m "$tmp/snap.wav" "$tmp/tail.wav" "$tmp/boom.wav" "$out/gunshot.wav" overdrive 8 norm -1
# After the shot: a toy trumpet's four notes going down and out of tune.
note() { sox -R -n "${fx[@]}" "$tmp/n$1.wav" synth "$2" square "$3" vol 0.3 fade 0.01 "$2" 0.05 lowpass 2000; }
note 1 0.18 523; note 2 0.18 466; note 3 0.18 415; note 4 0.6 349
sox -R "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/n4.wav" "$out/death_fanfare.wav" pitch -40 norm -4

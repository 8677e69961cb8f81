#!/usr/bin/env bash
# Synthesises the sounds of the cat shop, cat feed, cat choker, bug-eyed and focus scenes with sox.
# Short, dry, mono 22 kHz WAV files; run from anywhere, writes under content/audio/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio"
mkdir -p "$out/catshop" "$out/catfeed" "$out/catchoker" "$out/bugeyed" "$out/focus"
fmt=(-r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
tone() { sox -n "${fmt[@]}" "$@"; }
# Fixed seeds: the same script gives the same files.
noise() { sox -R -n "${fmt[@]}" "$@"; }

# --- cat shop ---
# A meow: a nasal rise and a longer fall, a little hoarse.
tone "$tmp/m1.wav" synth 0.16 sawtooth 420:760 vol 0.25
tone "$tmp/m2.wav" synth 0.34 sawtooth 760:380 vol 0.25 fade 0 0.34 0.2
sox "$tmp/m1.wav" "$tmp/m2.wav" "$tmp/m.wav" lowpass 1800 highpass 300
noise "$tmp/mh.wav" synth 0.5 pinknoise vol 0.04 bandpass 1200 600
sox -m "$tmp/m.wav" "$tmp/mh.wav" "$out/catshop/meow.wav" fade 0.02 0.5 0.1
# The door opens: a tinny three-note fanfare, the last note a shade flat.
tone "$tmp/f1.wav" synth 0.12 square 523 vol 0.18 fade 0.004 0.12 0.03
tone "$tmp/f2.wav" synth 0.12 square 659 vol 0.18 fade 0.004 0.12 0.03
tone "$tmp/f3.wav" synth 0.45 square 771 vol 0.18 fade 0.004 0.45 0.3
sox "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" "$out/catshop/fanfare.wav" lowpass 3000

# --- cat feed ---
# The peek: a short wooden blip; the game bends its pitch by where the sausage hangs.
tone "$tmp/p1.wav" synth 0.09 sine 660:520 vol 0.4 fade 0.003 0.09 0.05
noise "$tmp/p2.wav" synth 0.02 whitenoise vol 0.3 lowpass 3000 fade 0 0.02 0.015
sox -m "$tmp/p1.wav" "$tmp/p2.wav" "$out/catfeed/peek.wav"
# A sausage swallowed: a wet gulp, down in pitch.
tone "$tmp/g1.wav" synth 0.14 sine 300:120 vol 0.5 fade 0.005 0.14 0.06
noise "$tmp/g2.wav" synth 0.1 brownnoise vol 0.3 lowpass 900 fade 0.01 0.1 0.06
sox -m "$tmp/g1.wav" "$tmp/g2.wav" "$out/catfeed/gulp.wav"

# --- cat choker ---
# The cat's voice, looped: a low strained growl; the game drops its pitch as the grip tightens.
tone "$tmp/v1.wav" synth 1.2 sawtooth 180 sawtooth 187 remix 1,2 vol 0.2 tremolo 9 60 lowpass 1400
noise "$tmp/v2.wav" synth 1.2 pinknoise vol 0.05 bandpass 900 500
sox -m "$tmp/v1.wav" "$tmp/v2.wav" "$out/catchoker/voice.wav"
# A lash of the paw: a dry scratch.
noise "$out/catchoker/scratch.wav" synth 0.16 whitenoise vol 0.45 highpass 2500 fade 0 0.16 0.12
# The end: one dull low thud, then nothing.
tone "$tmp/c1.wav" synth 0.3 sine 90:40 vol 0.6 fade 0.002 0.3 0.25
noise "$tmp/c2.wav" synth 0.08 brownnoise vol 0.5 lowpass 500 fade 0 0.08 0.06
sox -m "$tmp/c1.wav" "$tmp/c2.wav" "$out/catchoker/crush.wav"

# --- bug-eyed ---
# The walk, looped: dull footsteps on pavement under a faint city hum.
noise "$tmp/s.wav" synth 0.06 brownnoise vol 0.5 lowpass 600 fade 0 0.06 0.05
sox -n "${fmt[@]}" "$tmp/sg.wav" trim 0 0.34
sox "$tmp/s.wav" "$tmp/sg.wav" "$tmp/s.wav" "$tmp/sg.wav" "$tmp/steps.wav"
noise "$tmp/hum.wav" synth 0.8 brownnoise vol 0.06 lowpass 300
sox -m "$tmp/steps.wav" "$tmp/hum.wav" "$out/bugeyed/walk.wav" trim 0 0.8
# A roach takes off: a short wing buzz.
tone "$out/bugeyed/buzz.wav" synth 0.25 square 210 vol 0.12 tremolo 40 90 lowpass 2500 fade 0.01 0.25 0.1
# A roach in the eye: a wet tick and a sharp breath.
noise "$tmp/h1.wav" synth 0.05 whitenoise vol 0.5 highpass 1500 fade 0 0.05 0.04
tone "$tmp/h2.wav" synth 0.18 sawtooth 520:300 vol 0.2 lowpass 2000 fade 0.005 0.18 0.1
sox "$tmp/h1.wav" "$tmp/h2.wav" "$out/bugeyed/hurt.wav"
# Made it through: two thin bell plings.
tone "$tmp/b1.wav" synth 0.22 sine 1175 vol 0.25 fade 0.003 0.22 0.18
tone "$tmp/b2.wav" synth 0.4 sine 1480 vol 0.25 fade 0.003 0.4 0.34
sox "$tmp/b1.wav" "$tmp/b2.wav" "$out/bugeyed/pling.wav"

# --- focus ---
# A right thought: a soft rising blip.
tone "$out/focus/right.wav" synth 0.14 sine 560:840 vol 0.35 fade 0.005 0.14 0.07
# A wrong thought: a low flat buzz.
tone "$out/focus/wrong.wav" synth 0.22 sawtooth 140 sawtooth 146 remix 1,2 vol 0.25 lowpass 1200 fade 0.005 0.22 0.08

#!/usr/bin/env bash
# Synthesises the sounds of the paper pile, door, eating, bicycle and photo scenes with sox.
# Short, dry, mono 22 kHz WAV files; run from anywhere, writes under content/audio/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio"
mkdir -p "$out/paper" "$out/door" "$out/eating" "$out/bicycle" "$out/photo"
fmt=(-r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Fixed seeds: the same script gives the same files.
noise() { sox -R -n "${fmt[@]}" "$@"; }
gap() { sox -n "${fmt[@]}" "$1" trim 0 "$2"; }

# --- paper pile ---
# A sheet lifted or landing: a short dry rustle.
noise "$out/paper/lift.wav" synth 0.16 pinknoise vol 0.5 highpass 1800 lowpass 7000 fade 0.01 0.16 0.1
# A sheet that slides back: a limp flap and a low flat tone.
noise "$tmp/flap.wav" synth 0.22 brownnoise vol 0.6 lowpass 1500 fade 0.005 0.22 0.15
sox -n "${fmt[@]}" "$tmp/flat.wav" synth 0.22 triangle 196-174 vol 0.2 fade 0.01 0.22 0.12
sox -m "$tmp/flap.wav" "$tmp/flat.wav" "$out/paper/miss.wav"

# --- door ---
# A tick of metal, the building block of the door's sounds.
noise "$tmp/tick.wav" synth 0.012 whitenoise vol 0.7 highpass 2500 fade 0 0.012 0.01
sox -n "${fmt[@]}" "$tmp/ring.wav" synth 0.05 sine 1860 vol 0.2 fade 0 0.05 0.045
sox -m "$tmp/tick.wav" "$tmp/ring.wav" "$tmp/clk.wav"
# The locked handle: three rattles.
gap "$tmp/g1.wav" 0.05
sox "$tmp/clk.wav" "$tmp/g1.wav" "$tmp/clk.wav" "$tmp/g1.wav" "$tmp/clk.wav" "$out/door/handle.wav" lowpass 6000
# The mat dragged over the floor.
noise "$out/door/mat.wav" synth 0.3 brownnoise vol 0.7 lowpass 900 tremolo 18 60 fade 0.02 0.3 0.12
# The lamp tipped: a creak that bends a little flat.
sox -n "${fmt[@]}" "$out/door/lamp.wav" synth 0.25 sawtooth 420-360 vol 0.15 lowpass 1600 tremolo 30 40 fade 0.01 0.25 0.1
# The mail slot's flap: clack, clack.
noise "$tmp/clack.wav" synth 0.03 whitenoise vol 0.8 lowpass 3000 fade 0 0.03 0.025
gap "$tmp/g2.wav" 0.09
sox "$tmp/clack.wav" "$tmp/g2.wav" "$tmp/clack.wav" "$out/door/mail.wav"
# A key picked up: a small jingle of two detuned bells.
sox -n "${fmt[@]}" "$tmp/k1.wav" synth 0.18 sine 2093 sine 2217 remix 1,2 vol 0.25 fade 0 0.18 0.16
gap "$tmp/g3.wav" 0.04
sox "$tmp/k1.wav" "$tmp/g3.wav" "$tmp/k1.wav" "$out/door/key.wav"
# A key lost: it clinks on the floor, then a low falling note.
sox -n "${fmt[@]}" "$tmp/groan.wav" synth 0.45 triangle 220-130 vol 0.25 fade 0.02 0.45 0.3
sox "$tmp/clk.wav" "$tmp/g1.wav" "$tmp/clk.wav" "$tmp/groan.wav" "$out/door/miss.wav"

# --- eating ---
# Down it goes: a low gulp.
sox -n "${fmt[@]}" "$out/eating/gulp.wav" synth 0.22 sine 260-90 vol 0.5 fade 0.01 0.22 0.1
# Too fast: a choked cough in two bursts.
noise "$tmp/c1.wav" synth 0.12 brownnoise vol 0.8 bandpass 500 300 fade 0.005 0.12 0.08
gap "$tmp/g4.wav" 0.07
sox "$tmp/c1.wav" "$tmp/g4.wav" "$tmp/c1.wav" "$out/eating/choke.wav" overdrive 4

# --- bicycle ---
# The foot slips off: a clunk and the chain's rattle.
noise "$tmp/clunk.wav" synth 0.08 brownnoise vol 0.9 lowpass 600 fade 0 0.08 0.06
noise "$tmp/chain.wav" synth 0.2 whitenoise vol 0.3 highpass 2000 tremolo 45 90 fade 0 0.2 0.15
sox "$tmp/clunk.wav" "$tmp/chain.wav" "$out/bicycle/miss.wav"
# The bell on arrival: pling, pling, a little off.
sox -n "${fmt[@]}" "$tmp/pl.wav" synth 0.3 sine 2637 sine 2700 remix 1,2 vol 0.3 fade 0 0.3 0.28
gap "$tmp/g5.wav" 0.08
sox "$tmp/pl.wav" "$tmp/g5.wav" "$tmp/pl.wav" "$out/bicycle/bell.wav"
# The tyres on the road, looped: a soft rumble with the chain ticking over it.
noise "$tmp/rumble.wav" synth 1.0 brownnoise vol 0.4 lowpass 500
noise "$tmp/ticks.wav" synth 1.0 whitenoise vol 0.12 highpass 3000 tremolo 8 100
sox -m "$tmp/rumble.wav" "$tmp/ticks.wav" "$out/bicycle/roll.wav"

# --- photo ---
# The shutter: two quick clicks.
noise "$tmp/sh.wav" synth 0.02 whitenoise vol 0.8 highpass 1500 fade 0 0.02 0.015
gap "$tmp/g6.wav" 0.06
sox "$tmp/sh.wav" "$tmp/g6.wav" "$tmp/sh.wav" "$out/photo/snap.wav"
# On target: a small rising double beep.
sox -n "${fmt[@]}" "$tmp/b1.wav" synth 0.06 square 1175 vol 0.18 fade 0.003 0.06 0.01
sox -n "${fmt[@]}" "$tmp/b2.wav" synth 0.09 square 1480 vol 0.18 fade 0.003 0.09 0.03
sox "$tmp/b1.wav" "$tmp/b2.wav" "$out/photo/aim.wav" lowpass 4000
# Sent: a soft blip.
sox -n "${fmt[@]}" "$out/photo/send.wav" synth 0.12 sine 880-1250 vol 0.35 fade 0.005 0.12 0.06

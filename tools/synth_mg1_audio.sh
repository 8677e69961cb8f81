#!/usr/bin/env bash
# Synthesises the sounds of the alarm clock, pill and cash machine scenes with sox.
# Short, dry, mono 22 kHz WAV files; run from anywhere, writes under content/audio/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio"
mkdir -p "$out/alarmclock" "$out/pill" "$out/cashmachine"
fmt=(-r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# --- alarm clock ---
# The ordinary beep: two short square pips, a little flat.
sox -n "${fmt[@]}" "$tmp/pip.wav" synth 0.07 square 988 vol 0.35 fade 0.003 0.07 0.01
sox -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.05
sox "$tmp/pip.wav" "$tmp/gap.wav" "$tmp/pip.wav" "$out/alarmclock/beep.wav"
# The other beep: a harsher falling two-tone buzz.
sox -n "${fmt[@]}" "$tmp/b1.wav" synth 0.09 sawtooth 1320 vol 0.3 fade 0.002 0.09 0.01
sox -n "${fmt[@]}" "$tmp/b2.wav" synth 0.12 sawtooth 660 vol 0.3 fade 0.002 0.12 0.02
sox "$tmp/b1.wav" "$tmp/b2.wav" "$out/alarmclock/beep_other.wav" overdrive 8
# The snooze switch: a dry plastic click.
sox -n "${fmt[@]}" "$tmp/c1.wav" synth 0.012 whitenoise vol 0.6 fade 0 0.012 0.008
sox -n "${fmt[@]}" "$tmp/c2.wav" synth 0.03 sine 180 vol 0.5 fade 0 0.03 0.025
sox -m "$tmp/c1.wav" "$tmp/c2.wav" "$out/alarmclock/switch.wav" highpass 300
# The roller blind: a ratchet of quick clicks under a rustle.
sox -n "${fmt[@]}" "$tmp/tick.wav" synth 0.008 whitenoise vol 0.5 fade 0 0.008 0.006
sox -n "${fmt[@]}" "$tmp/tgap.wav" trim 0 0.026
ratchet=()
for _ in $(seq 1 11); do ratchet+=("$tmp/tick.wav" "$tmp/tgap.wav"); done
sox "${ratchet[@]}" "$tmp/ratchet.wav"
sox -n "${fmt[@]}" "$tmp/rustle.wav" synth 0.374 brownnoise vol 0.25 fade 0.05 0.374 0.12
sox -m "$tmp/ratchet.wav" "$tmp/rustle.wav" "$out/alarmclock/curtain_roll.wav" bandpass 2500 3k

# --- pill ---
# Swallowed: a low falling gulp.
sox -n "${fmt[@]}" "$out/pill/pill_eaten.wav" synth 0.16 sine 340-110 vol 0.6 fade 0.01 0.16 0.06
# The lid: a short rising pop with a snap.
sox -n "${fmt[@]}" "$tmp/p1.wav" synth 0.05 sine 400-1400 vol 0.6 fade 0 0.05 0.02
sox -n "${fmt[@]}" "$tmp/p2.wav" synth 0.02 pinknoise vol 0.5 fade 0 0.02 0.015
sox -m "$tmp/p1.wav" "$tmp/p2.wav" "$out/pill/pill_pop.wav"
# The rattle of a flick: a few pills knocking on plastic.
sox -n "${fmt[@]}" "$tmp/k.wav" synth 0.015 whitenoise vol 0.45 fade 0 0.015 0.012 highpass 1800
sox -n "${fmt[@]}" "$tmp/k1.wav" trim 0 0.018
sox -n "${fmt[@]}" "$tmp/k2.wav" trim 0 0.031
sox -n "${fmt[@]}" "$tmp/k3.wav" trim 0 0.012
sox "$tmp/k.wav" "$tmp/k1.wav" "$tmp/k.wav" "$tmp/k2.wav" "$tmp/k.wav" "$tmp/k3.wav" "$tmp/k.wav" \
    "$out/pill/shake.wav"

# --- cash machine ---
# The key tone: a plain beep; the game raises its pitch per key.
sox -n "${fmt[@]}" "$out/cashmachine/key_tone.wav" synth 0.13 sine 697 sine 1209 remix 1,2 vol 0.4 \
    fade 0.005 0.13 0.03

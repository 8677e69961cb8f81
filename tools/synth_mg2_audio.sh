#!/usr/bin/env bash
# Synthesises the sounds of the cook, printer and TV scenes with sox.
# Short, dry, mono 22 kHz WAV files; run from anywhere, writes under content/audio/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio"
mkdir -p "$out/cook" "$out/printer" "$out/tv"
fmt=(-r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Fixed seeds: the same script gives the same files.
noise() { sox -R -n "${fmt[@]}" "$@"; }

# --- cook ---
# The frying loop: a bright hiss with crackles; noise has no seam, so it loops as it is.
noise "$tmp/hiss.wav" synth 2.0 whitenoise vol 0.12 highpass 2200 lowpass 9000
noise "$tmp/pop.wav" synth 0.006 whitenoise vol 0.7 fade 0 0.006 0.004
crackle=()
for gap in 0.13 0.31 0.07 0.22 0.41 0.11 0.18 0.09 0.27 0.05; do
    sox -n "${fmt[@]}" "$tmp/g$gap.wav" trim 0 "$gap"
    crackle+=("$tmp/g$gap.wav" "$tmp/pop.wav")
done
sox "${crackle[@]}" "$tmp/crackle.wav"
sox "$tmp/crackle.wav" "$tmp/crackle2.wav" pad 0 0.15 trim 0 2.0
sox -m "$tmp/hiss.wav" "$tmp/crackle2.wav" "$out/cook/fry_loop.wav" highpass 900
# A side done: a sharp sizzle and a small high bell.
noise "$tmp/sz.wav" synth 0.18 whitenoise vol 0.35 highpass 3000 fade 0 0.18 0.14
sox -n "${fmt[@]}" "$tmp/bell.wav" synth 0.25 sine 1318 vol 0.25 fade 0.003 0.25 0.2
sox -m "$tmp/sz.wav" "$tmp/bell.wav" "$out/cook/side_done.wav"
# A side burned: a dull puff and a low falling groan.
noise "$tmp/puff.wav" synth 0.4 brownnoise vol 0.6 lowpass 700 fade 0.01 0.4 0.3
sox -n "${fmt[@]}" "$tmp/groan.wav" synth 0.4 sawtooth 150-70 vol 0.18 lowpass 900 fade 0.02 0.4 0.25
sox -m "$tmp/puff.wav" "$tmp/groan.wav" "$out/cook/side_burned.wav"

# --- TV ---
# The hiss of bad reception, looped; the game sets its volume by the distance.
noise "$out/tv/hiss.wav" synth 2.0 whitenoise vol 0.35 lowpass 6500 highpass 200
# The programme, once the picture is clean: a short, slightly flat studio jingle.
sox -n "${fmt[@]}" "$tmp/n1.wav" synth 0.14 square 520 vol 0.2 fade 0.005 0.14 0.03
sox -n "${fmt[@]}" "$tmp/n2.wav" synth 0.14 square 651 vol 0.2 fade 0.005 0.14 0.03
sox -n "${fmt[@]}" "$tmp/n3.wav" synth 0.14 square 778 vol 0.2 fade 0.005 0.14 0.03
sox -n "${fmt[@]}" "$tmp/n4.wav" synth 0.45 square 1035 vol 0.2 fade 0.005 0.45 0.3
sox "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/n4.wav" "$out/tv/program.wav" lowpass 3500

# --- printer ---
# The desk mouse's button: a tiny plastic tick.
noise "$tmp/t1.wav" synth 0.008 whitenoise vol 0.6 fade 0 0.008 0.006
sox -n "${fmt[@]}" "$tmp/t2.wav" synth 0.02 sine 2400 vol 0.25 fade 0 0.02 0.018
sox -m "$tmp/t1.wav" "$tmp/t2.wav" "$out/printer/mouse_click.wav" highpass 1200
# The refusal of a click: the flat two-tone "no" of an old computer.
sox -n "${fmt[@]}" "$tmp/e1.wav" synth 0.09 square 440 vol 0.22 fade 0.003 0.09 0.02
sox -n "${fmt[@]}" "$tmp/e2.wav" synth 0.14 square 330 vol 0.22 fade 0.003 0.14 0.05
sox "$tmp/e1.wav" "$tmp/e2.wav" "$out/printer/click_error.wav" lowpass 2500
# A click beside a banner's close box: a harsh buzz.
sox -n "${fmt[@]}" "$out/printer/banner_error.wav" synth 0.16 sawtooth 180 sawtooth 187 remix 1,2 vol 0.3 \
    overdrive 6 fade 0.002 0.16 0.04
# A love press: a soft rising blip.
sox -n "${fmt[@]}" "$out/printer/love.wav" synth 0.16 sine 620-930 vol 0.35 fade 0.01 0.16 0.08

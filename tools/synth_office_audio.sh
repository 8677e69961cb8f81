#!/usr/bin/env bash
# Synthesises the sounds of the office scenes (report, spy, signing, stab, sniper) with sox.
# Short, dry, mono 22 kHz WAV files; run from anywhere, writes under content/audio/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio"
mkdir -p "$out/reportwriting" "$out/spy" "$out/sign" "$out/stab" "$out/sniper"
fmt=(-r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Fixed seeds: the same script gives the same files.
sox() { command sox -R "$@"; }
noise() { sox -n "${fmt[@]}" "$@"; }
tone() { sox -n "${fmt[@]}" "$@"; }

# A plastic key: a short noise tick over a low knock, tuned a little differently per key.
key() {  # key OUT KNOCK_HZ TICK_HIGHPASS
    noise "$tmp/kt.wav" synth 0.012 whitenoise vol 0.5 highpass "$3" fade 0 0.012 0.01
    tone "$tmp/kk.wav" synth 0.04 sine "$2" vol 0.35 fade 0 0.04 0.035
    sox -m "$tmp/kt.wav" "$tmp/kk.wav" "$1" pad 0 0.01
}

# --- report writing ---
key "$out/reportwriting/key_0.wav" 210 1800
key "$out/reportwriting/key_1.wav" 236 2200
key "$out/reportwriting/key_2.wav" 197 1500
key "$out/reportwriting/key_3.wav" 251 2600
# A typo: the key, then a flat little buzz.
key "$tmp/miss_key.wav" 180 1400
tone "$tmp/buzz.wav" synth 0.12 square 147 square 155 remix 1,2 vol 0.18 lowpass 1500 fade 0.002 0.12 0.04
sox "$tmp/miss_key.wav" "$tmp/buzz.wav" "$out/reportwriting/miss.wav"
# The erase key: a dry rub, falling.
noise "$tmp/rub.wav" synth 0.09 pinknoise vol 0.4 bandpass 1200 600 fade 0.005 0.09 0.05
tone "$tmp/fall.wav" synth 0.09 sine 700-420 vol 0.2 fade 0.005 0.09 0.05
sox -m "$tmp/rub.wav" "$tmp/fall.wav" "$out/reportwriting/erase.wav"

# --- spy ---
key "$out/spy/type_0.wav" 320 2600
key "$out/spy/type_1.wav" 344 3000
key "$out/spy/type_2.wav" 301 2400
# The stare: a low, uneasy hum that beats against itself; loops without a seam.
tone "$out/spy/stare.wav" synth 2.0 sine 98 sine 103 remix 1,2 vol 0.3 tremolo 3 40
# The blinds: a short rattle of slats.
rattle=()
for gap in 0.012 0.02 0.009 0.016 0.011 0.018; do
    tone "$tmp/rg$gap.wav" trim 0 "$gap"
    noise "$tmp/rc$gap.wav" synth 0.006 whitenoise vol 0.5 highpass 2500 fade 0 0.006 0.004
    rattle+=("$tmp/rc$gap.wav" "$tmp/rg$gap.wav")
done
sox "${rattle[@]}" "$out/spy/blinds.wav" lowpass 7000
# The bug is seen: a wet click and a squeaky rising chirp, off-key.
noise "$tmp/wet.wav" synth 0.05 brownnoise vol 0.6 lowpass 900 fade 0 0.05 0.04
tone "$tmp/chirp.wav" synth 0.3 sawtooth 880-1190 vol 0.12 lowpass 3000 tremolo 23 60 fade 0.01 0.3 0.1
sox "$tmp/wet.wav" "$tmp/chirp.wav" "$out/spy/bug.wav"

# --- signing ---
# The pen on paper: a scratch loop (the signer plays it while the pen moves).
noise "$out/sign/scratch.wav" synth 1.0 pinknoise vol 0.25 bandpass 3200 1400 tremolo 17 50
# A sheet slides away.
noise "$out/sign/sheet.wav" synth 0.3 pinknoise vol 0.35 highpass 900 lowpass 5000 fade 0.03 0.3 0.2

# --- stab ---
# The stab itself: a dull thud, nothing more.
noise "$tmp/thud_n.wav" synth 0.12 brownnoise vol 0.7 lowpass 400 fade 0 0.12 0.1
tone "$tmp/thud_t.wav" synth 0.12 sine 70-45 vol 0.4 fade 0 0.12 0.1
sox -m "$tmp/thud_n.wav" "$tmp/thud_t.wav" "$out/stab/stab.wav"
# The roach's shell: a crack over the same thud.
noise "$tmp/crack.wav" synth 0.05 whitenoise vol 0.6 highpass 1500 fade 0 0.05 0.045
sox -m "$tmp/crack.wav" "$tmp/thud_t.wav" "$out/stab/crack.wav"
# His cry: a short hoarse vowel, far off and flat (the game raises its pitch).
tone "$tmp/cry.wav" synth 0.55 sawtooth 260-200 vol 0.25 bandpass 800 300 tremolo 7 30 fade 0.03 0.55 0.25
noise "$tmp/breath.wav" synth 0.55 pinknoise vol 0.08 bandpass 1500 800 fade 0.03 0.55 0.3
sox -m "$tmp/cry.wav" "$tmp/breath.wav" "$out/stab/scream.wav" lowpass 2500
# The roach's cry: a dry chitter.
chit=()
for gap in 0.03 0.05 0.02 0.04 0.03 0.06 0.02; do
    tone "$tmp/cg$gap.wav" trim 0 "$gap"
    tone "$tmp/cc$gap.wav" synth 0.02 square 1800 vol 0.15 fade 0 0.02 0.015
    chit+=("$tmp/cc$gap.wav" "$tmp/cg$gap.wav")
done
sox "${chit[@]}" "$out/stab/chitter.wav" lowpass 4000

# --- sniper ---
# The shot: a flat crack with a short tail.
noise "$tmp/shot_a.wav" synth 0.03 whitenoise vol 0.9 fade 0 0.03 0.02
noise "$tmp/shot_b.wav" synth 0.35 brownnoise vol 0.6 lowpass 600 fade 0 0.35 0.32
sox -m "$tmp/shot_a.wav" "$tmp/shot_b.wav" "$out/sniper/shot.wav" overdrive 4
# No bullet left: a dry click.
noise "$out/sniper/empty.wav" synth 0.015 whitenoise vol 0.5 highpass 2000 fade 0 0.015 0.012
# A bullet back in the gun: two metal ticks.
tone "$tmp/m1.wav" synth 0.03 sine 1900 vol 0.25 fade 0 0.03 0.025
tone "$tmp/mg.wav" trim 0 0.05
tone "$tmp/m2.wav" synth 0.04 sine 1480 vol 0.25 fade 0 0.04 0.035
sox "$tmp/m1.wav" "$tmp/mg.wav" "$tmp/m2.wav" "$out/sniper/reload.wav"
# A window hit: glass gives.
noise "$tmp/glass.wav" synth 0.25 whitenoise vol 0.3 highpass 4000 fade 0 0.25 0.22
tone "$tmp/ping.wav" synth 0.25 sine 2637 vol 0.1 fade 0 0.25 0.2
sox -m "$tmp/glass.wav" "$tmp/ping.wav" "$out/sniper/hit.wav"

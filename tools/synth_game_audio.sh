#!/usr/bin/env bash
# Synthesises the game-wide sounds with sox: the text box's typing blip and three voices, the TV
# noise, the six music clips (four day themes getting slower and sparser, the ending noise and the
# thin ending theme) and the sounds of the plain cutscenes. Dry, a little off-key, mono; music is
# Ogg Vorbis at 16 kHz to stay small. Run from anywhere; writes under content/audio/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
svc="$root/content/audio/services"
music="$root/content/audio/music"
cuts="$root/content/audio/cutscenes"
mkdir -p "$svc" "$music" "$cuts"
fx=(-r 22050 -c 1 -b 16)
mu=(-r 16000 -c 1)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# --- text box ---
# Typing blip: a tiny dry tick with a hint of pitch, like a worn typewriter key.
sox -n "${fx[@]}" "$tmp/t1.wav" synth 0.018 square 1480 vol 0.25 fade 0 0.018 0.014
sox -n "${fx[@]}" "$tmp/t2.wav" synth 0.01 whitenoise vol 0.3 fade 0 0.01 0.008
sox -m "$tmp/t1.wav" "$tmp/t2.wav" "$svc/text_blip.wav" highpass 600
# Voices: one short syllable each, restarted per letter with a random pitch by the game.
# Calm: a soft low hum, a closed mouth.
sox -n "${fx[@]}" "$svc/speech_calm.wav" synth 0.11 sine 180 sine 362 remix 1,2 vol 0.5 \
    tremolo 28 40 fade 0.01 0.11 0.05 lowpass 1200
# Angry: a clipped buzzing bark.
sox -n "${fx[@]}" "$svc/speech_angry.wav" synth 0.09 sawtooth 240 vol 0.45 overdrive 12 \
    fade 0.003 0.09 0.03 lowpass 2600
# Bug: a dry insect chitter.
sox -n "${fx[@]}" "$tmp/c.wav" synth 0.012 square 2600 vol 0.35 fade 0 0.012 0.008
sox -n "${fx[@]}" "$tmp/cg.wav" trim 0 0.014
sox "$tmp/c.wav" "$tmp/cg.wav" "$tmp/c.wav" "$tmp/cg.wav" "$tmp/c.wav" "$svc/speech_bug.wav" bandpass 2600 1.5k

# --- TV noise: a burst of hiss with mains hum underneath ---
sox -n "${fx[@]}" "$tmp/hiss.wav" synth 1.2 whitenoise vol 0.35 fade 0.01 1.2 0.3
sox -n "${fx[@]}" "$tmp/hum.wav" synth 1.2 sine 50 sine 150 remix 1,2 vol 0.2 fade 0.01 1.2 0.3
sox -m "$tmp/hiss.wav" "$tmp/hum.wav" "$svc/tv_noise.wav" highpass 120

# --- music ---
# note NAME SECONDS FREQ [VOLUME]: one plucked note (or a rest for FREQ 0).
note() {
    if [ "$3" = 0 ]; then
        sox -n "${mu[@]}" -b 16 "$tmp/$1.wav" trim 0 "$2"
    else
        sox -n "${mu[@]}" -b 16 "$tmp/$1.wav" synth "$2" pluck "$3" vol "${4:-0.4}" fade 0.005 "$2" "$(echo "$2 * 0.6" | bc -l)"
    fi
}
# phrase OUT BEAT FREQ...: notes of one beat each, concatenated.
phrase() {
    local out="$1" beat="$2"
    shift 2
    local parts=() i=0
    for f in "$@"; do
        note "n$i" "$beat" "$f"
        parts+=("$tmp/n$i.wav")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$tmp/$out.wav"
}
# pad OUT SECONDS FREQ FREQ: a quiet sustained drone under a loop.
pad() {
    sox -n "${mu[@]}" -b 16 "$tmp/$1.wav" synth "$2" triangle "$3" triangle "$4" remix 1,2 vol 0.12 \
        fade 0.3 "$2" 0.3 lowpass 900
}
# Theme 0, the ordinary grey days: a small walking figure in A minor, a touch flat.
phrase m0 0.375 218 261 327 261 218 261 293 261 196 247 293 247 196 247 261 247
pad p0 6 109 164
sox -m "$tmp/m0.wav" "$tmp/p0.wav" -C 0 "$music/theme0.ogg"
# Theme 1, the same days harder: slower, a falling line with gaps.
phrase m1 0.5 218 0 196 174 0 164 174 0 146 0 130 0
pad p1 6 87 130
sox -m "$tmp/m1.wav" "$tmp/p1.wav" -C 0 "$music/theme1.ogg"
# Theme 2, the colleague: two notes a semitone apart, circling.
phrase m2 0.75 164 174 0 164 0 0 155 164
pad p2 6 82 116
sox -m "$tmp/m2.wav" "$tmp/p2.wav" -C 0 "$music/theme2.ogg"
# Theme 3, the end of the days: a single low note now and then over the drone.
phrase m3 1 110 0 0 103 0 0 0 0
pad p3 8 55 82
sox -m "$tmp/m3.wav" "$tmp/p3.wav" -C 0 "$music/theme3.ogg"
# 4, the ending noise: a low rumbling hiss, looped quietly under the ending.
sox -n "${mu[@]}" -C 0 "$music/ending_noise.ogg" synth 4 brownnoise vol 0.5 lowpass 500 fade 0.2 4 0.2
# 5, the ending theme: thin high notes, far apart.
phrase m5 1.2 440 0 392 0 0 330 0 0
sox "$tmp/m5.wav" -C 0 "$music/ending_theme.ogg" reverb 40

# --- plain cutscenes ---
# The lights going on: a switch clack, then a fluorescent tube's flicker and buzz.
sox -n "${fx[@]}" "$tmp/k1.wav" synth 0.03 whitenoise vol 0.6 fade 0 0.03 0.02
sox -n "${fx[@]}" "$tmp/bz.wav" synth 0.6 square 100 vol 0.12 tremolo 17 80 fade 0.02 0.6 0.2 lowpass 1800
sox "$tmp/k1.wav" "$tmp/bz.wav" "$cuts/lights_on.wav"
# The glasses arriving: a short off-key three-note fanfare.
note f1 0.12 523 0.35
note f2 0.12 659 0.35
note f3 0.35 770 0.4
sox "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" -r 22050 "$cuts/fanfare.wav" overdrive 4

#!/bin/sh
# Synthesises the seven effects into the current directory. Each is a sox effects chain, with ":"
# between notes. Every note fades in and out, or it would click.
set -eu

effect() {
    name=$1
    shift
    sox -R -D -r 44100 -n -c 1 -b 16 "$name.wav" "$@"
}

# A small hand bell. It rings every 270 ms for minutes on end, so it is short and soft.
effect bellring \
    synth 0.22 sine D6 sine 2820 sine 4110 remix 1v0.7,2v0.2,3v0.1 fade t 0.003 0.22 0.21 \
    fade q 0 0.22 0.2 gain -14

# "Nom-nom". It is played at half speed: an octave lower and twice as long as it is here.
effect eat \
    synth 0.032 triangle 1500-700 fade h 0.002 0.032 0.02 gain -4 : \
    synth 0.045 triangle 900-1900 fade h 0.003 0.045 0.03 gain -4

# A gulp and a sparkle.
effect eatfruit \
    synth 0.07 sine 520-220 fade h 0.004 0.07 0.03 gain -4 : \
    synth 0.06 triangle A5 fade h 0.004 0.06 0.02 gain -4 : \
    synth 0.06 triangle D6 fade h 0.004 0.06 0.02 gain -4 : \
    synth 0.22 triangle A6 tremolo 28 50 fade h 0.004 0.22 0.2 gain -4

# The keeper's pea whistle. Played at double speed, four times, about 330 ms apart.
effect caught \
    synth 0.54 sine 1010-1090 sine 1130-1200 remix 1v0.6,2v0.4 tremolo 17 70 \
    fade h 0.03 0.54 0.1 gain -3

# A sagging "wah-waah". Played at one and a half times the speed and at half volume, five times,
# about 330 ms apart.
effect gameend \
    synth 0.16 sawtooth 294-277 gain -6 lowpass 1300 fade h 0.015 0.16 0.04 gain 4 : \
    synth 0.31 sawtooth 233-175 gain -6 lowpass 1000 tremolo 14 30 fade h 0.015 0.31 0.1 gain 4

# A keeper gets a bump and flies off.
effect keeper \
    synth 0.09 sine 260-70 fade h 0.003 0.09 0.05 gain -3 : \
    synth 0.42 square 196-1175 gain -6 lowpass 2600 tremolo 24 80 fade h 0.01 0.42 0.2 gain -2

# Burrowing down and up again, for as long as the hero is out of sight.
effect tunnel \
    synth 0.35 triangle 880-165 tremolo 22 75 fade h 0.01 0.35 0.05 gain -4 : \
    synth 0.35 triangle 165-1047 tremolo 22 75 fade h 0.05 0.35 0.05 gain -4

# What the recipes play on; sourced by render.sh. Pitches are semitones from the A at 440 Hz, times
# are seconds. A recipe lays notes on a track and ends it with `save`.

readonly kRate=22050
track=()

# sox made repeatable, so that rendering twice gives the same bytes.
sound() {
  sox -R -V1 "$@"
}

# lay START LEVEL EFFECT...: adds what sox synthesises to the track.
lay() {
  local start=$1 level=$2 file=$scratch/note${#track[@]}.wav
  shift 2
  sound -r $kRate -c 2 -n -c 1 -b 16 "$file" "$@" vol "$level" pad "$start"
  track+=("$file")
}

# bell START PITCH [LENGTH] [LEVEL]: a music-box note.
bell() {
  local length=${3:-0.5}
  lay "$1" "${4:-0.25}" synth "$length" sine "%$2" sine "%$(($2 + 12))" remix 1v0.8,2v0.15 \
    fade t 0.004 "$length" "$length" fade t 0 "$length" "$length"
}

# hum START PITCH [LENGTH] [LEVEL]: a soft, round note for the bass.
hum() {
  local length=${3:-0.5}
  lay "$1" "${4:-0.2}" synth "$length" triangle "%$2" remix 1 lowpass 700 fade t 0.015 "$length" "$length"
}

# slide START FROM_HZ TO_HZ LENGTH [LEVEL]: a pop or a boing.
slide() {
  lay "$1" "${5:-0.3}" synth "$4" sine "$2/$3" remix 1 fade h 0.006 "$4" "$4"
}

# rustle START CENTRE_HZ LENGTH [LEVEL]: a swish of noise.
rustle() {
  lay "$1" "${4:-0.5}" synth "$3" pinknoise remix 1 bandpass "$2" 1q fade h 0.02 "$3" "$3"
}

# tune INSTRUMENT STEP LENGTH LEVEL PITCH...: one note every STEP; "." is a rest.
tune() {
  local instrument=$1 step=$2 length=$3 level=$4 beat=0 pitch
  shift 4
  for pitch; do
    if [[ $pitch != . ]]; then
      "$instrument" "$(awk "BEGIN { print $beat * $step }")" "$pitch" "$length" "$level"
    fi
    beat=$((beat + 1))
  done
}

# save PATH PEAK_DB [EFFECT...]: mixes the track into PATH.ogg and starts a new one.
save() {
  local ogg=$1.ogg peak=$2 mix=()
  shift 2
  ((${#track[@]} == 1)) || mix=(-m)
  mkdir -p "$(dirname "$ogg")"
  sound "${mix[@]}" "${track[@]}" -C 2 "$ogg" "$@" norm "$peak"
  track=()
}

# say PATH VOICE WORDS
say() {
  espeak-ng -v "$2+f4" -p 72 -s 150 -w "$scratch/voice.wav" "$3"
  track=("$scratch/voice.wav")
  save "$1" -7 gain -6 highpass 160 lowpass 4200 reverb 12 reverse silence 1 0.01 0.1% reverse
}

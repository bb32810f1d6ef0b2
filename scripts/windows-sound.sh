#!/usr/bin/env bash
# Checks that the Windows build plays a whole Morse message through a real audio device:
# under wine, the program's player (bin/play_morse.exe) plays into a PulseAudio null sink
# whose monitor is recorded; the recording is read back with talvirance-cli ecoute and must
# give every letter, the last one too.
#   windows-sound.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run WINEPREFIX=$build/wineprefix WINEDEBUG=-all
mkdir -m 700 "$XDG_RUNTIME_DIR"
pulse= recorder=
cleanup() {
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A sound server of our own, whose only output is the null sink "t".
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    -L "module-null-sink sink_name=t" -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pulse=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink t || { echo "PulseAudio n'a pas démarré : $(cat "$work/pulse.log")" >&2; exit 1; }

message="SOS NOEL"
code=$(printf '%s' "$message" | "$build/wine-run.sh" "$build/bin/talvirance-cli.exe" morse)
# A short latency for the recording: the sink then renders little ahead, and the start of a
# new stream, mixed in by rewinding the sink, is not lost to the monitor.
parec --latency-msec=20 -d t.monitor --format=s16le --rate=22050 --channels=1 >"$work/rec.raw" &
recorder=$!
# Played once the recording runs, which takes a moment to start.
for _ in $(seq 100); do [ "$(stat -c %s "$work/rec.raw")" -ge 22050 ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/rec.raw")" -ge 22050 ] || { echo "parec n'enregistre rien" >&2; exit 1; }
"$build/wine-run.sh" "$build/bin/play_morse.exe" "$code" 20
sleep 0.3
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=
sox -t raw -r 22050 -e signed -b 16 -c 1 "$work/rec.raw" "$work/rec.wav"
heard=$("$build/wine-run.sh" "$build/bin/talvirance-cli.exe" ecoute 'Z:'"${work//\//\\}"'\rec.wav' 2>/dev/null)
if [ "$heard" != "$message" ]; then
    echo "Le lecteur de Morse sous wine a fait entendre « $heard » au lieu de « $message »." >&2
    exit 1
fi
echo "Le lecteur de Morse sous wine a joué « $message » en entier."

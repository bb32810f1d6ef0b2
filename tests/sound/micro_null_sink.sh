#!/usr/bin/env bash
# "ecoute --micro" through a real device path without a sound card: a private PulseAudio
# server with a null sink whose monitor is remapped as a microphone (Qt lists no monitor as an
# input), fed in real time with a WAV file that "son" wrote. Skipped (77) without PulseAudio.
set -euo pipefail
cli=$1
for tool in pulseaudio pactl paplay; do
    command -v "$tool" >/dev/null || exit 77
done
dir=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$dir HOME=$dir PULSE_SERVER=unix:$dir/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr --log-level=0 \
    -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    -L "module-null-sink sink_name=t" \
    -L "module-remap-source master=t.monitor source_name=micro" 2>"$dir/server.log" &
server=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-source micro

# Two sentence gaps of silence first, so that a device slow to start loses no sign.
code=$(printf 'Rendez-vous au camp' | "$cli" morse)
printf '%s%s' '\\\\\\' "$code" | "$cli" son --mots-minute 25 -o "$dir/message.wav"
"$cli" ecoute --micro >"$dir/out" 2>"$dir/err" &
listener=$!
# Played once the microphone is open, and a little after: the device starts.
for _ in $(seq 100); do grep -q "^Écoute du micro" "$dir/err" && break; sleep 0.1; done
sleep 0.5
paplay -d t "$dir/message.wav"
# The server may still hold part of the sound when paplay returns: wait for the last word
# (a busy machine delays it), at most ten seconds.
for _ in $(seq 100); do grep -q "CAMP" "$dir/out" && break; sleep 0.1; done
sleep 0.5
kill -INT "$listener"
status=0
wait "$listener" || status=$?
if [ "$status" -ne 0 ] || [ "$(cat "$dir/out")" != "RENDEZVOUS AU CAMP" ]; then
    echo "code $status, lu : « $(cat "$dir/out") »" >&2
    cat "$dir/err" >&2
    exit 1
fi
echo "ecoute --micro : $(cat "$dir/out")"

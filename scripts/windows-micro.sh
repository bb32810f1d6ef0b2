#!/usr/bin/env bash
# Checks the Windows build's microphone (winmm's waveIn) on a real device path: under wine,
# talvirance-cli ecoute --micro records from PulseAudio's default source, a null sink's
# monitor remapped as a microphone, into which a message written by the Windows son is played
# in real time. Every word must be read, the last one too, once Ctrl+C (SIGINT) stops it.
# Then, with no sound server at all, the tool must say that there is no microphone.
#   windows-micro.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run WINEPREFIX=$build/wineprefix WINEDEBUG=-all
mkdir -m 700 "$XDG_RUNTIME_DIR"
pulse= listener=
cleanup() {
    [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cli() { "$build/wine-run.sh" "$build/bin/talvirance-cli.exe" "$@"; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# A sound server of our own: the null sink "t", its monitor as the default source "micro".
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    -L "module-null-sink sink_name=t" -L "module-remap-source master=t.monitor source_name=micro" \
    -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pulse=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-source micro ||
    { echo "PulseAudio n'a pas démarré : $(cat "$work/pulse.log")" >&2; exit 1; }

message="RENDEZVOUS AU CAMP"
# Two sentence gaps of silence first, so that a device slow to start loses no sign.
code=$(printf 'Rendez-vous au camp' | cli morse)
printf '%s%s' '\\\\\\' "$code" | cli son --mots-minute 25 -o "$(windows_path "$work/message.wav")"

cli ecoute --micro >"$work/out" 2>"$work/err" &
listener=$!
for _ in $(seq 200); do grep -q "^Écoute du micro" "$work/err" && break; sleep 0.1; done
grep -q "^Écoute du micro" "$work/err" ||
    { echo "ecoute --micro n'a pas commencé : $(cat "$work/err")" >&2; exit 1; }
sleep 0.5
paplay -d t "$work/message.wav"
# The tool runs its listening in talvirance-fiche, a Windows process of its own (not a Unix
# child of the tool's): Ctrl+C is its SIGINT.
helper=
for process in /proc/[0-9]*; do
    line=$(tr '\0' ' ' 2>/dev/null <"$process/cmdline") || continue
    [[ "$line" == "$(windows_path "$build/bin/talvirance-fiche.exe") ecoute --micro"* ]] &&
        helper=${process#/proc/}
done
[ -n "$helper" ] || { echo "talvirance-fiche.exe introuvable" >&2; exit 1; }
# The server may still hold part of the sound when paplay returns.
sleep 1
kill -INT "$helper"
status=0
wait "$listener" || status=$?
listener=
heard=$(cat "$work/out")
# The tone as played: samples taken at another rate than the one said would move it.
if [ "$status" -ne 0 ] || [ "$heard" != "$message" ] ||
    ! grep -Eq "^Tonalité : (69[0-9]|70[0-9]|710) Hz" "$work/err"; then
    echo "Le micro sous wine a entendu « $heard » au lieu de « $message » à 700 Hz (code $status) :" >&2
    cat "$work/err" >&2
    exit 1
fi
echo "Le micro sous wine a entendu « $message » en entier ($(tail -n 1 "$work/err"))."

# No sound device: wine's drivers left out, as on a computer without a microphone.
said=$(WINEDLLOVERRIDES="winepulse.drv,winealsa.drv,wineoss.drv=d" cli ecoute --micro 2>&1 \
    </dev/null) && status=0 || status=$?
if [ "$status" -ne 3 ] ||
    [ "$said" != "talvirance-cli : Aucun micro n'est disponible sur cet ordinateur." ]; then
    echo "Sans micro, ecoute --micro a dit « $said » (code $status)." >&2
    exit 1
fi
echo "Sans micro : $said"

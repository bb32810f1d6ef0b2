#!/usr/bin/env bash
# The main window on large messages under a real X server with a window manager
# (Xvfb and openbox): for each size, a second probe_large holds the message on
# the clipboard as another program would; for each code, probe_large pastes it,
# clicks "Valider >>", then clicks, scrolls and types in the coded text, and
# prints the delays, the longest pause of the event loop and the peak memory.
# Last, the decoding dialog opens on a 16 MB Morse code (a 6 MB message).
#
#   bench/large_messages.sh [BUILD_DIR] [SIZES_MB...]     (default: build, 20 100)
#
# Build first in Release: cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
sizes=("${@:-20 100}")
probe=$build/bench/app/probe_large
[ -x "$probe" ] || { echo "probe_large introuvable dans $build" >&2; exit 2; }

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp &
xvfb=$!
trap 'kill "$wm" 2>/dev/null; sleep 0.2; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox 2>/dev/null &
wm=$!
sleep 1

for size in ${sizes[*]}; do
    ready=$(mktemp)
    "$probe" "$size" presse-papiers >"$ready" 2>/dev/null &
    holder=$!
    for _ in $(seq 600); do grep -q ready "$ready" && break; sleep 0.1; done
    for code in 0 1 2 3 4; do
        "$probe" "$size" "$code" autre 2>/dev/null
    done
    kill "$holder"
    rm -f "$ready"
done
"$probe" 6 0 decodage 2>/dev/null | head -n 1

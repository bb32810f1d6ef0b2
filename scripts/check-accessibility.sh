#!/usr/bin/env bash
# What a screen reader hears: runs the real program under Xvfb with a session
# bus, the accessibility bus and a window manager, and checks through AT-SPI
# the names, roles, states and focus events that the program gives.
# Usage: check-accessibility.sh PROGRAM
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:?usage: $0 PROGRAM}")

if [ "${TALVIRANCE_A11Y_SESSION:-}" != 1 ]; then
    # A bus of our own, ended with everything started under it.
    export TALVIRANCE_A11Y_SESSION=1
    exec timeout -k 5 300 dbus-run-session -- "$0" "$program"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    local status=$?
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
    [ "$status" -eq 0 ] || echo "Vérification de l'accessibilité : échec (code $status)" >&2
}
trap cleanup EXIT

# A free display, chosen by the server itself.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb n'a pas démarré" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/atspi.log" 2>&1 &
pids+=($!)
# The window manager decides which window is active, and gives the focus back when a dialog
# closes: the checks mean nothing without it. It is waited for, started again once if it does
# not come, and its log shown when it fails.
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW'
}
for attempt in 1 2; do
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    wm=$!
    pids+=($wm)
    for _ in $(seq 300); do
        wm_ready && break 2
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    echo "openbox n'a pas démarré en 30 s ou s'est arrêté (essai $attempt) :" >&2
    cat "$work/openbox.log" >&2
    kill "$wm" 2>/dev/null || true
done
wm_ready || { echo "Le gestionnaire de fenêtres n'a pas démarré" >&2; exit 1; }

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout -k 5 240 /usr/bin/python3 "${TALVIRANCE_A11Y_SCRIPT:-$root/tests/accessibility/check_accessibility.py}" "$program"

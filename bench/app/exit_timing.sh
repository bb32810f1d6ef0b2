#!/usr/bin/env bash
# Times the end of the program as a user sees it, under Xvfb with the openbox window manager:
# from Alt+F4 on the main window, how long the exit screen stays on screen and how long the
# process lives after it has gone. With a size, that many bytes of French text are pasted
# (Ctrl+V) and coded in Morse before quitting.
#   bench/app/exit_timing.sh BUILD_DIR [SIZE]
# BUILD_DIR holds app/talvirance and, for a size, bench/app/hold_clipboard and
# bench/engine/make_text. The screen's appearance and disappearance are read from the window
# manager's client list (_NET_CLIENT_LIST), each change stamped as it comes.
set -euo pipefail
build=$(cd "$1" && pwd)
size=${2:-0}
. "$(dirname "$0")/../../scripts/xvfb-openbox.sh"

xprop -spy -root _NET_CLIENT_LIST 2>/dev/null | while read -r line; do
    echo "$EPOCHREALTIME ${line#*# }"
done >"$work/clients" &
pids+=($!)

# With EXIT_TIMING_SHOTS set to a folder, the screen is saved there at each step.
shot() {
    [ -z "${EXIT_TIMING_SHOTS:-}" ] || import -window root "$EXIT_TIMING_SHOTS/$1.png"
}

# Waits until the program has used no CPU for half a second: its work is done.
wait_idle() {
    local before after
    after=$(awk '{print $14 + $15}' "/proc/$1/stat")
    while :; do
        before=$after
        sleep 0.5
        after=$(awk '{print $14 + $15}' "/proc/$1/stat")
        [ "$before" = "$after" ] && return
    done
}

"$build/app/talvirance" >/dev/null 2>&1 &
program=$!
pids+=($program)
main=$(xdotool search --sync --name '^Talvirance - La Tramiche$' | head -n 1)
wait_idle "$program"

if [ "$size" -gt 0 ]; then
    "$build/bench/engine/make_text" "$size" | "$build/bench/app/hold_clipboard" >"$work/holder" 2>/dev/null &
    pids+=($!)
    until [ -s "$work/holder" ]; do sleep 0.05; done
    xdotool windowactivate --sync "$main" key ctrl+v
    wait_idle "$program"
    shot 1-colle
    # "Valider >>" of the Morse panel: 1800 × 400 twips, 60 twips from the client's corner.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove --window "$main" $((WIDTH - 4 - 60)) $((HEIGHT - 4 - 13)) click 1
    wait_idle "$program"
    shot 2-code
fi

closed=$EPOCHREALTIME
xdotool windowactivate --sync "$main" key alt+F4
if [ -n "${EXIT_TIMING_SHOTS:-}" ]; then
    sleep 1
    shot 3-sortie
fi
wait "$program" || true
ended=$EPOCHREALTIME
sleep 0.2

# The exit screen is the window that joins the client list after the close and is not the main
# window; it has gone when it leaves the list.
main_hex=$(printf '0x%x' "$main")
awk -v closed="$closed" -v ended="$ended" -v main="$main_hex" '
    $1 >= closed {
        delete now
        for (i = 2; i <= NF; ++i) { id = $i; sub(",", "", id); now[id] = 1 }
        if (!screen) for (id in now) if (id != main && !(id in before)) { screen = id; shown = $1 }
        if (screen && !gone && !(screen in now)) gone = $1
    }
    { delete before; for (i = 2; i <= NF; ++i) { id = $i; sub(",", "", id); before[id] = 1 } }
    END {
        if (!screen) { print "écran de sortie introuvable"; exit 1 }
        if (!gone) gone = ended
        printf "écran de sortie affiché %.3f s après Alt+F4\n", shown - closed
        printf "écran de sortie visible %.3f s\n", gone - shown
        printf "fin du processus %.3f s après la disparition de l'\''écran\n", ended - gone
        printf "de Alt+F4 à la fin du processus : %.3f s\n", ended - closed
    }' "$work/clients"

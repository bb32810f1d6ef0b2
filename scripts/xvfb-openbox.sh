# Sourced by the scripts that look at the program as a user would: starts Xvfb (1600 × 1000)
# with the openbox window manager in a private runtime folder, and stops them on exit.
# Leaves DISPLAY exported, the scratch folder in $work and the processes to stop in pids.
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
while [ ! -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
until xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "#"; do sleep 0.05; done

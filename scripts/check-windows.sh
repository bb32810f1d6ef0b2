#!/usr/bin/env bash
# Checks, under Xvfb with the openbox window manager, what only a window manager shows: the
# main window and the key dialog centred on their outer frames, the key dialog, a message box
# and the progress window with a close box alone (no minimise or maximise), the key dialog with
# the keyboard, and the code strip of a 330-pixel window scrolled by its right arrow until the
# selected tab shows; then the main window's tests of another X11 program's clipboard.
# Screenshots go to the folder given.
#   scripts/check-windows.sh BUILD_DIR SCREENSHOT_DIR
# BUILD_DIR holds app/talvirance, tests/app/test_app_form1 and, for the progress window,
# bench/app/hold_clipboard.
set -euo pipefail
build=$(cd "$1" && pwd)
shots=$(mkdir -p "$2" && cd "$2" && pwd)
. "$(dirname "$0")/xvfb-openbox.sh"
failures=0

check() {
    if [ "$2" = "$3" ]; then
        echo "ok   $1 : $2"
    else
        echo "ÉCHEC $1 : $2, attendu $3"
        failures=$((failures + 1))
    fi
}

# A window's client area on the screen: x, y, width and height.
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}

# The outer frame of a window: the client's place and size with openbox's frame extents.
outer_margins() {
    local id=$1 left right top bottom X Y WIDTH HEIGHT
    read -r X Y WIDTH HEIGHT < <(client_geometry "$id")
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    local x0=$((X - left)) y0=$((Y - top)) w=$((WIDTH + left + right)) h=$((HEIGHT + top + bottom))
    echo "marges $x0 / $((1600 - x0 - w)) / $y0 / $((1000 - y0 - h)) (gauche / droite / haut / bas)"
}

centred() {
    local m
    m=$(outer_margins "$1")
    read -r _ l _ r _ t _ b _ <<<"$m"
    [ $((l - r)) -ge -1 ] && [ $((l - r)) -le 1 ] && [ $((t - b)) -ge -1 ] && [ $((t - b)) -le 1 ] &&
        echo oui || echo "non ($m)"
}

"$build/app/talvirance" >/dev/null 2>&1 &
pids+=($!)
main=$(xdotool search --sync --name '^Talvirance - La Tramiche$' | head -n 1)
sleep 1.5
import -window root "$shots/fenetre-principale.png"
check "fenêtre principale centrée sur son cadre" "$(centred "$main")" oui

# To the key dialog by the keyboard: the code strip, the shift code, its key button (after the
# advice box and "Valider >>").
xdotool windowactivate --sync "$main"
xdotool key Tab Tab Right Tab Tab Tab space
dialog=$(xdotool search --sync --onlyvisible --name '^Détermination du décalage$' | head -n 1)
sleep 1
import -window root "$shots/dialogue-cle.png"
check "dialogue de la clé centré sur son cadre" "$(centred "$dialog")" oui
actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
check "dialogue de la clé réductible" "$(grep -c MINIMIZE <<<"$actions" || true)" 0
check "dialogue de la clé agrandissable" "$(grep -c MAXIMIZE <<<"$actions" || true)" 0
check "dialogue de la clé redimensionnable" "$(grep -c RESIZE <<<"$actions" || true)" 0
check "dialogue de la clé fermable" "$(grep -c CLOSE <<<"$actions" || true)" 1
# The dialog has the keyboard: K -> 7 in the two boxes, Enter, and it closes.
xdotool key Tab K Tab 7 Return
sleep 0.5
check "dialogue de la clé fermé par Entrée" \
    "$(xdotool search --onlyvisible --name '^Détermination du décalage$' | wc -l)" 0

# The close box alone on a window of the program that is not its main one.
close_box_only() {
    local actions
    actions=$(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS)
    check "$1 réductible" "$(grep -c MINIMIZE <<<"$actions" || true)" 0
    check "$1 agrandissable" "$(grep -c MAXIMIZE <<<"$actions" || true)" 0
    check "$1 fermable" "$(grep -c CLOSE <<<"$actions" || true)" 1
}

# A shift that is no number, from the shift box back to "Valider >>" and Enter: the message box.
xdotool key Tab ctrl+a a b c shift+Tab shift+Tab Return
box=$(xdotool search --sync --onlyvisible --name '^Erreur$' | head -n 1)
sleep 0.5
import -window root "$shots/message-erreur.png"
close_box_only "message d'erreur" "$box"
xdotool key Return

# The code strip of a window 330 pixels wide, from "Décalages et Nombres" by its right arrow to
# "Alphabet inversé", then to "Texte renversé", which must be drawn.
xdotool windowsize --sync "$main" 330 600
sleep 0.5
read -r X Y WIDTH HEIGHT < <(client_geometry "$main")
# The strip lies under the menu bar (20 pixels), the message strip, the message box (a quarter
# of the client area under the menu bar) and the advice box (735 twips).
strip_top=$((20 + 22 + (HEIGHT - 20) / 4 + 49))
for tab in alphabet texte; do
    xdotool mousemove --window "$main" $((WIDTH - 24)) $((strip_top + 10)) click 1
    sleep 0.5
    import -window root -crop "${WIDTH}x22+${X}+$((Y + strip_top))" "$shots/onglets-330-$tab.png"
done
echo "voir $shots/onglets-330-texte.png : « Texte renversé » doit y être choisi et dessiné"

# The progress window: 8 MB pasted by Ctrl+V from another program, then "Écouter et voir le
# Morse..." (the last item of "Outils"), whose code takes a second or two to make ready.
holder=$build/bench/app/hold_clipboard
if [ -x "$holder" ]; then
    kill "${pids[-1]}"
    yes 'Les scouts partent en randonnée demain matin.' | head -c 8000000 |
        "$holder" >"$work/holder" 2>/dev/null &
    pids+=($!)
    until grep -q prêt "$work/holder"; do sleep 0.1; done
    "$build/app/talvirance" >/dev/null 2>&1 &
    pids+=($!)
    main=$(xdotool search --sync --name '^Talvirance - La Tramiche$' | head -n 1)
    sleep 1.5
    xdotool windowactivate --sync "$main" key ctrl+v
    sleep 1
    # "Outils" is the sixth menu of the bar.
    xdotool mousemove --window "$main" 230 10 click 1
    sleep 0.5
    xdotool key Up Return
    progress=
    for _ in $(seq 100); do
        progress=$(xdotool search --onlyvisible --name '^Talvirance - La Tramiche$' |
            grep -vx "$main" | head -n 1 || true)
        [ -n "$progress" ] && break
        sleep 0.05
    done
    # Read first: the window goes once the work is done.
    if [ -n "$progress" ]; then
        close_box_only "fenêtre de progression" "$progress"
        import -window root "$shots/progression.png"
        echo "voir $shots/progression.png : le titre « Talvirance - La Tramiche » doit y être entier"
    else
        check "fenêtre de progression montrée" non oui
    fi
else
    echo "omis : fenêtre de progression ($holder introuvable)"
fi

# Another program on the clipboard, from the main window's tests: its text read on the worker,
# a picture never taken for text.
if QT_QPA_PLATFORM=xcb "$build/tests/app/test_app_form1" --gtest_brief=1 \
    --gtest_filter='OtherProgramsClipboard.*' >"$work/clipboard" 2>&1; then
    check "presse-papiers d'un autre programme" oui oui
else
    check "presse-papiers d'un autre programme" non oui
    cat "$work/clipboard"
fi

[ "$failures" -eq 0 ]

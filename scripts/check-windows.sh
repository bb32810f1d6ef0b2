#!/usr/bin/env bash
# Checks, under Xvfb with the openbox window manager, what only a window manager shows: the
# main window and the key dialog centred on their outer frames, the key dialog, a message box
# and the progress window with a close box alone (no minimise or maximise), the key dialog with
# the keyboard, and the code strip of a 330-pixel window scrolled by its right arrow until the
# selected tab shows; then the main window's tests of another X11 program's clipboard.
# Screenshots go to the folder given. Nothing is timed: each step waits for what it needs (a
# window shown, active, drawn, the screen still), so that a loaded machine only makes it slower,
# and a step that never comes stops the check with its name.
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

# Whether a window's client area is that many pixels wide.
as_wide() {
    local width
    read -r _ _ width _ < <(client_geometry "$1")
    [ "$width" = "$2" ]
}

# The outer frame of a window: the client's place and size with openbox's frame extents.
outer_margins() {
    local id=$1 left right top bottom X Y WIDTH HEIGHT
    read -r X Y WIDTH HEIGHT < <(client_geometry "$id")
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    local x0=$((X - left)) y0=$((Y - top)) w=$((WIDTH + left + right)) h=$((HEIGHT + top + bottom))
    echo "marges $x0 / $((1600 - x0 - w)) / $y0 / $((1000 - y0 - h)) (gauche / droite / haut / bas)"
}

# Waits until the command given succeeds, looking again every tenth of a second, for at most
# `seconds`. Under load each step of the program can take seconds: nothing here is timed.
wait_for() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A step the rest depends on: the check stops, saying which, when it does not come.
need() {
    local what=$1
    shift
    wait_for "$@" >/dev/null || {
        echo "ÉCHEC $what : pas au bout de $1 s"
        exit 1
    }
}

# Whether a window is on the screen in its frame.
framed() {
    xwininfo -id "$1" | grep -q 'Map State: IsViewable' &&
        xprop -id "$1" _NET_FRAME_EXTENTS | grep -q =
}

# Whether a window has the keyboard.
active() {
    [ "$(xdotool getactivewindow)" = "$1" ]
}

# The first window on the screen whose name matches, once there is one. xdotool fails when a
# window goes while it looks through them (the start screen's, a menu's): it is asked again.
shown_window() {
    local found deadline=$((SECONDS + 60))
    until found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) &&
        [ -n "$found" ]; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "ÉCHEC fenêtre « $1 » : pas au bout de 60 s" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "$found"
}

# Whether no window of that name is on the screen: xdotool finds none and says nothing.
none_shown() {
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>&1)" ]
}

# Whether a window shows what the program drew: a window not drawn yet is of one colour.
drawn() {
    [ "$(import -window "$1" -format %k info:)" -gt 8 ]
}

# A fingerprint of the screen, or of its part given as WIDTHxHEIGHT+X+Y.
pixels() {
    import -window root ${1:+-crop "$1"} rgb:- | md5sum
}

# Waits for the screen (or its part) to be the same at two looks in a row: the drawing is over.
settle() {
    local area=${1:-} last now deadline=$((SECONDS + 30))
    last=$(pixels "$area")
    while sleep 0.2 && now=$(pixels "$area") && [ "$now" != "$last" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        last=$now
    done
}

# Waits for a window to be framed, drawn and still, then takes the screen into `file`.
screenshot_of() {
    local id=$1 file=$2
    need "$(basename "$file") : fenêtre montrée" 30 framed "$id"
    need "$(basename "$file") : fenêtre dessinée" 30 drawn "$id"
    settle || echo "(l'écran bougeait encore pour $(basename "$file"))"
    import -window root "$file"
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
# After the start screen's five seconds.
main=$(shown_window '^Talvirance - La Tramiche$')
need "fenêtre principale active" 60 active "$main"
screenshot_of "$main" "$shots/fenetre-principale.png"
check "fenêtre principale centrée sur son cadre" "$(centred "$main")" oui

# To the key dialog by the keyboard: the code strip, the shift code, its key button (after the
# advice box and "Valider >>").
xdotool windowactivate --sync "$main"
xdotool key Tab Tab Right Tab Tab Tab space
dialog=$(shown_window '^Détermination du décalage$')
need "dialogue de la clé actif" 30 active "$dialog"
screenshot_of "$dialog" "$shots/dialogue-cle.png"
check "dialogue de la clé centré sur son cadre" "$(centred "$dialog")" oui
actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
check "dialogue de la clé réductible" "$(grep -c MINIMIZE <<<"$actions" || true)" 0
check "dialogue de la clé agrandissable" "$(grep -c MAXIMIZE <<<"$actions" || true)" 0
check "dialogue de la clé redimensionnable" "$(grep -c RESIZE <<<"$actions" || true)" 0
check "dialogue de la clé fermable" "$(grep -c CLOSE <<<"$actions" || true)" 1
# The dialog has the keyboard: K -> 7 in the two boxes, Enter, and it closes.
xdotool key Tab K Tab 7 Return
wait_for 30 none_shown '^Détermination du décalage$' && closed=oui || closed=non
check "dialogue de la clé fermé par Entrée" "$closed" oui
need "fenêtre principale active après le dialogue" 30 active "$main"

# The close box alone on a window of the program that is not its main one. The window may
# have gone meanwhile: then it has no actions, and the check says so.
close_box_only() {
    local actions
    actions=$(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS 2>/dev/null) || actions="(partie)"
    check "$1 réductible" "$(grep -c MINIMIZE <<<"$actions" || true)" 0
    check "$1 agrandissable" "$(grep -c MAXIMIZE <<<"$actions" || true)" 0
    check "$1 fermable" "$(grep -c CLOSE <<<"$actions" || true)" 1
}

# A shift that is no number, from the shift box back to "Valider >>" and Enter: the message box.
xdotool key Tab ctrl+a a b c shift+Tab shift+Tab Return
box=$(shown_window '^Erreur$')
need "message d'erreur actif" 30 active "$box"
screenshot_of "$box" "$shots/message-erreur.png"
close_box_only "message d'erreur" "$box"
xdotool key Return
need "message d'erreur fermé" 30 none_shown '^Erreur$'

# The code strip of a window 330 pixels wide, from "Décalages et Nombres" by its right arrow to
# "Alphabet inversé", then to "Texte renversé", which must be drawn.
xdotool windowsize --sync "$main" 330 600
need "fenêtre principale à 330 pixels" 30 as_wide "$main" 330
settle || true
read -r X Y WIDTH HEIGHT < <(client_geometry "$main")
# The strip lies under the menu bar (20 pixels), the message strip, the message box (a quarter
# of the client area under the menu bar) and the advice box (735 twips).
strip_top=$((20 + 22 + (HEIGHT - 20) / 4 + 49))
strip="${WIDTH}x22+${X}+$((Y + strip_top))"
for tab in alphabet texte; do
    before=$(pixels "$strip")
    xdotool mousemove --window "$main" $((WIDTH - 24)) $((strip_top + 10)) click 1
    wait_for 30 eval '[ "$(pixels "$strip")" != "$before" ]' ||
        echo "(le bandeau n'a pas changé après le clic vers $tab)"
    settle "$strip" || true
    import -window root -crop "$strip" "$shots/onglets-330-$tab.png"
done
echo "voir $shots/onglets-330-texte.png : « Texte renversé » doit y être choisi et dessiné"

# The progress window: on the screen with the main window's name.
progress_window() {
    xdotool search --onlyvisible --name '^Talvirance - La Tramiche$' | grep -vx "$main" | head -n 1
}

# Whether a menu of the program is open.
menu_open() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1"); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _MENU && return
    done
    return 1
}

# The message box holds text: a box with no text is of one or two colours (the caret).
message_shown() {
    local x y w h
    read -r x y w h < <(client_geometry "$main")
    [ "$(import -window root -crop "$((w - 40))x$(((h - 20) / 4 - 20))+$((x + 20))+$((y + 52))" \
        -format %k info:)" -gt 8 ]
}

# The progress window: 24 MB pasted by Ctrl+V from another program, then "Écouter et voir le
# Morse..." (the last item of "Outils"), whose code takes a second or two to make ready.
holder=$build/bench/app/hold_clipboard
if [ -x "$holder" ]; then
    kill "${pids[-1]}"
    need "première fenêtre principale fermée" 30 none_shown '^Talvirance - La Tramiche$'
    yes 'Les scouts partent en randonnée demain matin.' | head -c 24000000 |
        "$holder" >"$work/holder" 2>/dev/null &
    pids+=($!)
    need "presse-papiers tenu" 60 grep -q prêt "$work/holder"
    "$build/app/talvirance" >/dev/null 2>&1 &
    app=$!
    pids+=("$app")
    main=$(shown_window '^Talvirance - La Tramiche$')
    need "fenêtre principale active" 60 active "$main"
    need "fenêtre principale dessinée" 30 drawn "$main"
    # The paste ends when the text shows and its own progress window, if any, has gone: the
    # window takes no input before.
    xdotool windowactivate --sync "$main" key ctrl+v
    need "message collé" 120 eval 'message_shown && [ -z "$(progress_window)" ]'
    # "Outils" is the sixth menu of the bar.
    xdotool mousemove --window "$main" 230 10 click 1
    need "menu « Outils » ouvert" 30 menu_open "$app"
    xdotool key Up Return
    progress=
    wait_for 120 eval 'progress=$(progress_window) && [ -n "$progress" ]' || true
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

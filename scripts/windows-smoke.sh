#!/usr/bin/env bash
# Tries the Windows installer under wine on a virtual display: installs it silently into a
# new wine prefix, starts the installed program, waits for its start screen and then its main
# window, and saves a screenshot of each beside the installer.
#   windows-smoke.sh INSTALLER
set -euo pipefail
installer=$(realpath "$1")
work=$(dirname "$installer")/smoke
wine=/usr/lib/wine/wine64 # where Debian's wine64 puts it
rm -rf "$work" && mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
openbox >/dev/null 2>&1 &

# Waits up to $2 seconds for a visible window whose name matches $1.
wait_for_window() {
    local tries=$(($2 * 2))
    while [ $tries -gt 0 ]; do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep . && return 0
        sleep 0.5
        tries=$((tries - 1))
    done
    echo "Aucune fenêtre « $1 » après $2 s" >&2
    return 1
}

echo "Installation silencieuse de $(basename "$installer")"
"$wine" "$installer" /S
"/usr/lib/wine/wineserver" -w
installed="$WINEPREFIX/drive_c/Program Files/Talvirance/bin/talvirance.exe"
[ -f "$installed" ] || { echo "Programme installé introuvable : $installed" >&2; exit 1; }
[ -f "$WINEPREFIX/drive_c/Program Files/Talvirance/Uninstall.exe" ] ||
    { echo "Programme de désinstallation introuvable" >&2; exit 1; }
compgen -G "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/*/Talvirance.lnk" \
    >/dev/null || { echo "Pas d'entrée dans le menu Démarrer" >&2; exit 1; }

# The tool and the program it starts for the sheets are installed beside the window's.
bin="$WINEPREFIX/drive_c/Program Files/Talvirance/bin"
for program in talvirance-cli.exe talvirance-fiche.exe platforms/qoffscreen.dll; do
    [ -f "$bin/$program" ] || { echo "Fichier installé introuvable : $bin/$program" >&2; exit 1; }
done
echo "Fiche de jeu par l'outil installé"
printf 'Rendez-vous au vieux chêne' > "$work/message.txt"
"$wine" "$bin/talvirance-cli.exe" fiche morse --titre "Les Castors" -o 'C:\fiche.pdf' \
    "Z:$work/message.txt" </dev/null
[ -s "$WINEPREFIX/drive_c/fiche.pdf" ] ||
    { echo "L'outil installé n'a pas écrit la fiche" >&2; exit 1; }

echo "Démarrage du programme installé"
"$wine" "$installed" >/dev/null 2>&1 &
program=$!
# The start screen is the program's first window, Talvirance in its name or not.
wait_for_window '.' 60 >/dev/null
sleep 1
import -window root "$work/ecran-de-demarrage.png"
main=$(wait_for_window '^Talvirance - La Tramiche$' 60)
sleep 2
import -window "$main" -frame "$work/fenetre-principale.png" 2>/dev/null ||
    import -window root "$work/fenetre-principale.png"
echo "Essai réussi ; captures dans $work"

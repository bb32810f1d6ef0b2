#!/usr/bin/env bash
# Tries the Windows installer under wine on a virtual display. It walks the installer's pages
# once by the keyboard, in a prefix of their own, saving a screenshot of each; then installs it
# silently into a new wine prefix, checks the shortcuts and the licences, starts the installed
# program (start screen, then main window, a screenshot of each), runs the installed
# talvirance-cli (a coding command, "fiche" read back with pdftotext, "son" read back with
# "ecoute"), and uninstalls it silently. Screenshots go to smoke/ beside the installer.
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

fail() {
    echo "$1" >&2
    exit 1
}

# The pages, by the keyboard: Enter takes each page's default button. The last page's
# "Lancer Talvirance" is left ticked, and "Fermer" must start the program.
echo "Pages du programme d'installation"
(
    export WINEPREFIX=$work/pages-prefix
    "$wine" "$installer" >/dev/null 2>&1 &
    window=$(wait_for_window '^Installation de Talvirance' 60)
    sleep 2
    for page in 1-accueil 2-licence 3-composants 4-dossier 5-menu-demarrer; do
        import -window root "$work/installation-$page.png"
        xdotool windowactivate --sync "$window" key Return
        sleep 1.5
    done
    sleep 5
    import -window root "$work/installation-6-fin.png"
    xdotool windowactivate --sync "$window" key Return
    wait_for_window '^Talvirance - La Tramiche$' 60 >/dev/null ||
        fail "« Lancer Talvirance » n'a pas lancé le programme"
    /usr/lib/wine/wineserver -k
)

echo "Installation silencieuse de $(basename "$installer")"
"$wine" "$installer" /S
"/usr/lib/wine/wineserver" -w
folder="$WINEPREFIX/drive_c/Program Files/Talvirance"
installed="$folder/bin/talvirance.exe"
[ -f "$installed" ] || fail "Programme installé introuvable : $installed"
[ -f "$folder/Uninstall.exe" ] || fail "Programme de désinstallation introuvable"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Talvirance"
[ -f "$menu/Talvirance.lnk" ] || fail "Pas de Talvirance dans le menu Démarrer"
[ -f "$menu/Désinstaller Talvirance.lnk" ] || fail "Pas de « Désinstaller Talvirance » au menu Démarrer"
[ -f "$WINEPREFIX/drive_c/users/Public/Desktop/Talvirance.lnk" ] || fail "Pas de raccourci sur le bureau"
grep -q "GNU GENERAL PUBLIC LICENSE" "$folder/LICENCE.txt" || fail "LICENCE.txt ne contient pas la GPL"
grep -q "^License: LGPL-3" "$folder/copyright.txt" || fail "copyright.txt ne dit pas la licence de Qt"
grep -qa '"EstimatedSize"=dword:' "$WINEPREFIX/system.reg" || fail "Pas de taille installée"

# The installed command-line tool, with only what the installer put beside it.
cli="$folder/bin/talvirance-cli.exe"
code=$(printf 'SOS' | "$wine" "$cli" morse) || fail "talvirance-cli morse a échoué"
[ "$code" = '...\---\...\' ] || fail "talvirance-cli morse donne « $code »"
public="$WINEPREFIX/drive_c/users/Public"
printf 'Rendez-vous au chêne' | "$wine" "$cli" fiche morse --titre 'Essai de fiche' \
    -o 'C:\users\Public\fiche.pdf' || fail "talvirance-cli fiche a échoué"
pdftotext "$public/fiche.pdf" - | grep -q 'Essai de fiche' || fail "La fiche n'a pas son titre"
printf 'SOS NOEL' | "$wine" "$cli" son --texte -o 'C:\users\Public\son.wav' ||
    fail "talvirance-cli son a échoué"
heard=$("$wine" "$cli" ecoute 'C:\users\Public\son.wav' 2>/dev/null) || fail "ecoute a échoué"
[ "$heard" = "SOS NOEL" ] || fail "Le son écrit se relit « $heard »"
echo "talvirance-cli installé : morse, fiche et son"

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
kill "$program" 2>/dev/null || true
/usr/lib/wine/wineserver -k 2>/dev/null || true
program=

# Uninstalled silently: the answer to the question about the settings is then "keep them".
"$wine" "$folder/Uninstall.exe" /S _?="C:\\Program Files\\Talvirance"
"/usr/lib/wine/wineserver" -w
rm -f "$folder/Uninstall.exe" # run in place (_?=), it cannot remove itself
[ ! -e "$installed" ] || fail "Le programme est encore là après la désinstallation"
[ ! -e "$folder" ] || rmdir "$folder" 2>/dev/null || fail "Des fichiers restent après la désinstallation : $(ls -R "$folder")"
[ ! -e "$menu" ] || fail "Le menu Démarrer garde Talvirance"
! grep -qa 'Software\\\\La Tramiche' "$WINEPREFIX/system.reg" ||
    fail "La clé Software\\La Tramiche reste dans le registre"
echo "Essai réussi ; captures dans $work"

#!/usr/bin/env bash
# Fails when an include runs the wrong way between the program's folders.
# Inside engine/, each folder may include only itself and the folders its CMakeLists.txt
# names after USES; between the top folders, the table below says who may use whom.
# Includes of a folder's own files (without a folder) and of system headers are not looked at.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# What each top folder may include, besides itself.
declare -A top_uses=(
    [engine]=""
    [tabstrip]=""
    [sheet]="engine"
    [sound]="engine"
    [soundfile]="engine"
    [app]="engine tabstrip sheet sound soundfile"
    [cli]="engine sheet soundfile sound"
)

faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

# Folders an engine part may use: itself and its USES line.
engine_uses() {
    local part=$1
    local list
    list=$(sed -n 's/^ *USES //p' "engine/$part/CMakeLists.txt")
    echo "$part $list"
}

while IFS= read -r file; do
    top=${file%%/*}
    [ -n "${top_uses[$top]+set}" ] || continue
    while IFS= read -r included; do
        folder=${included%%/*}
        [ "$folder" = "$included" ] && continue # a file of the same folder
        [ -n "${top_uses[$folder]+set}" ] || continue
        if [ "$folder" != "$top" ] && [[ " ${top_uses[$top]} " != *" $folder "* ]]; then
            fault "$file: $top/ ne doit pas inclure $included"
            continue
        fi
        if [ "$top" = engine ] && [ "$folder" = engine ]; then
            part=$(echo "$file" | cut -d/ -f2)
            used=$(echo "$included" | cut -d/ -f2)
            [[ " $(engine_uses "$part") " == *" $used "* ]] ||
                fault "$file: engine/$part/ ne doit pas inclure $included"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files '*.h' '*.cpp' '*.inc')

if [ "$faults" -gt 0 ]; then
    echo "$faults inclusion(s) dans le mauvais sens." >&2
    exit 1
fi
echo "Inclusions : toutes dans le bon sens."

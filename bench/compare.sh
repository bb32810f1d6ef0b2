#!/usr/bin/env bash
# Measures talvirance-cli against the practical limit, a streaming `tr` over the same bytes, its
# peak memory, and the engine's growth from 10 MB to 100 MB; prints each figure beside its
# target and exits 1 when one is missed.
#
#   bench/compare.sh [BUILD_DIR]
#
# BUILD_DIR must hold a Release build with cli/talvirance-cli, bench/engine/make_text and
# bench/engine/bench_engine; without it the script builds them in build-bench.
# TAILLE (bytes of the timed text, default 100000000), RUNS (paired runs per ratio, default 11)
# and TAILLE_MEMOIRE (bytes of the text whose peak memory is measured, default 1000000000) can
# be set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=${TAILLE:-100000000}
runs=${RUNS:-11}
memory_size=${TAILLE_MEMOIRE:-1000000000}
# Times are read and computed with a decimal point.
export LC_NUMERIC=C

"$root/scripts/install-deps.sh" --bench

build=${1:-}
if [ -z "$build" ]; then
    build="$root/build-bench"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTALVIRANCE_GUI=OFF -DBUILD_TESTING=OFF > /dev/null
    cmake --build "$build" --target talvirance-cli make_text bench_engine
fi
cli="$build/cli/talvirance-cli"
make_text="$build/bench/engine/make_text"
bench_engine="$build/bench/engine/bench_engine"
for program in "$cli" "$make_text" "$bench_engine"; do
    [ -x "$program" ] || { echo "Programme introuvable : $program" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/francais.txt"
"$make_text" "$size" > "$input"
"$cli" morse < "$input" > "$work/morse.txt"
"$cli" binaire < "$input" > "$work/binaire.txt"
echo "Texte d'essai : $size octets ; Morse $(stat -c %s "$work/morse.txt") octets," \
    "binaire $(stat -c %s "$work/binaire.txt") octets"

missed=0
# check CONDITION: sets verdict to OK or ÉCHEC (an awk expression decides) and remembers a miss.
check() {
    if awk "BEGIN { exit !($1) }"; then
        verdict="OK"
    else
        verdict="ÉCHEC"
        missed=1
    fi
}

# seconds COMMAND: the wall time of COMMAND, run by this shell, in seconds.
seconds() {
    local start=$EPOCHREALTIME
    eval "$1"
    awk "BEGIN { print $EPOCHREALTIME - $start }"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# paired REFERENCE OURS: the median over RUNS pairs of OURS' time divided by REFERENCE's, the
# two run back to back in alternating order, so that a busy machine weighs on both alike; also
# the median of each time. Prints "RATIO REFERENCE_SECONDS OUR_SECONDS".
paired() {
    local reference=$1 ours=$2 i a b
    eval "$reference"
    eval "$ours" # warm-up: the files in the page cache
    for ((i = 0; i < runs; i++)); do
        if ((i % 2 == 0)); then
            a=$(seconds "$reference")
            b=$(seconds "$ours")
        else
            b=$(seconds "$ours")
            a=$(seconds "$reference")
        fi
        echo "$a $b"
    done > "$work/pairs"
    printf '%s %s %s\n' "$(awk '{ print $2 / $1 }' "$work/pairs" | median)" \
        "$(awk '{ print $1 }' "$work/pairs" | median)" "$(awk '{ print $2 }' "$work/pairs" | median)"
}

# Where the output goes: straight to /dev/null, or through a pipe to a reader, as a script does.
sinks=("> /dev/null" "| cat > /dev/null")
sink_names=("/dev/null" "| cat")

# ratio NAME BOUND REFERENCE OURS: OURS' time over REFERENCE's, for each sink, at most BOUND.
ratio() {
    local name=$1 bound=$2 reference=$3 ours=$4 s result
    for s in 0 1; do
        result=$(paired "$reference ${sinks[s]}" "$ours ${sinks[s]}")
        read -r r reference_time our_time <<< "$result"
        check "$r <= $bound"
        printf '%-36s %-9s %7.3f s %7.3f s %6.2f (cible <= %s)  %s\n' "$name" "${sink_names[s]}" \
            "$reference_time" "$our_time" "$r" "$bound" "$verdict"
    done
}

# added NAME BOUND COMMAND: what --rapport adds to COMMAND, as a share of its time, for each sink.
added() {
    local name=$1 bound=$2 command=$3 s result
    for s in 0 1; do
        result=$(paired "$command ${sinks[s]}" "$command --rapport 2> /dev/null ${sinks[s]}")
        read -r r plain_time report_time <<< "$result"
        local extra
        extra=$(awk "BEGIN { print $r - 1 }")
        check "$extra <= $bound"
        printf '%-36s %-9s %7.3f s %7.3f s %+6.2f (cible <= +%s)  %s\n' "$name" "${sink_names[s]}" \
            "$plain_time" "$report_time" "$extra" "$bound" "$verdict"
    done
}

mirror="tr 'A-Za-z' 'ZYXWVUTSRQPONMLKJIHGFEDCBAzyxwvutsrqponmlkjihgfedcba'"
rotate="tr 'A-Za-z' 'W-ZA-Vw-za-v'"
header='%-36s %-9s %9s %9s %6s\n'

echo
echo "== Temps de talvirance-cli ÷ temps de tr sur les mêmes octets (médianes de $runs paires) =="
printf "$header" "commande" "sortie" "tr" "cli" "ratio"
ratio "inverse" 1.2 "$mirror < '$input'" "'$cli' inverse < '$input'"
ratio "decalage" 1.2 "$rotate < '$input'" "'$cli' decalage --decalage -4 < '$input'"
ratio "decalage --nombres" 1.5 "$rotate < '$input'" \
    "'$cli' decalage --decalage -4 --nombres < '$input'"
# Their output is 2.7 times their input: tr writes the same bytes when it runs over it.
ratio "morse (tr sur sa sortie)" 1.2 "tr '.-' '-.' < '$work/morse.txt'" "'$cli' morse < '$input'"
ratio "binaire (tr sur sa sortie)" 1.2 "tr '01' '10' < '$work/binaire.txt'" \
    "'$cli' binaire < '$input'"
ratio "renverse" 1.5 "$mirror < '$input'" "'$cli' renverse < '$input'"
ratio "demorse" 2 "tr '.-' '-.' < '$work/morse.txt'" "'$cli' demorse < '$work/morse.txt'"
ratio "debinaire" 2 "tr '01' '10' < '$work/binaire.txt'" "'$cli' debinaire < '$work/binaire.txt'"

echo
echo "== Apparence automatique : temps ÷ temps avec l'apparence donnée =="
printf "$header" "commande" "sortie" "donnée" "--auto" "ratio"
ratio "demorse --auto" 1.2 "'$cli' demorse 2> /dev/null < '$work/morse.txt'" \
    "'$cli' demorse --auto 2> /dev/null < '$work/morse.txt'"
ratio "debinaire --auto" 1.2 "'$cli' debinaire 2> /dev/null < '$work/binaire.txt'" \
    "'$cli' debinaire --auto 2> /dev/null < '$work/binaire.txt'"

echo
echo "== --rapport : temps ajouté, en part du temps de la commande =="
printf "$header" "commande" "sortie" "seule" "rapport" "ajout"
added "morse --rapport" 0.3 "'$cli' morse < '$input'"
added "decalage --rapport" 0.3 "'$cli' decalage --decalage -4 < '$input'"
added "decalage --nombres --rapport" 0.3 "'$cli' decalage --decalage -4 --nombres < '$input'"
added "inverse --rapport" 0.3 "'$cli' inverse < '$input'"
added "binaire --rapport" 0.3 "'$cli' binaire < '$input'"

echo
echo "== Mémoire de pointe (/usr/bin/time -v), entrée de $memory_size octets par fichier et par tube =="
big="$work/grand.txt"
"$make_text" "$memory_size" > "$big"
# Codes of about the same size, for the decoders.
head -c $((memory_size * 10 / 27)) "$big" | "$cli" morse > "$work/grand-morse.txt"
head -c $((memory_size * 10 / 27)) "$big" | "$cli" binaire > "$work/grand-binaire.txt"
rm -f "$work/morse.txt" "$work/binaire.txt"
# peak COMMAND FILE: the peak resident memory of talvirance-cli COMMAND in KB, by file and by pipe.
peak() {
    local command=$1 file=$2
    # shellcheck disable=SC2086
    /usr/bin/time -v "$cli" $command < "$file" 2>&1 > /dev/null |
        awk -F': ' '/Maximum resident set size/ { print $2 }'
    # shellcheck disable=SC2086
    cat "$file" | /usr/bin/time -v "$cli" $command 2>&1 > /dev/null |
        awk -F': ' '/Maximum resident set size/ { print $2 }'
}
printf '%-36s %9s %9s\n' "commande" "fichier" "tube"
limit_kb=$((64 * 1024))
while IFS='|' read -r command file; do
    mapfile -t peaks < <(peak "$command" "$file")
    check "${peaks[0]} <= $limit_kb && ${peaks[1]} <= $limit_kb"
    printf '%-36s %6d Mo %6d Mo (cible <= %d Mo)  %s\n' "$command" $((peaks[0] / 1024)) \
        $((peaks[1] / 1024)) $((limit_kb / 1024)) "$verdict"
done <<EOF
morse|$big
morse --intervertir --binaire|$big
decalage --decalage -4|$big
decalage --decalage -4 --nombres|$big
inverse --chiffres|$big
binaire|$big
binaire --intervertir --morse|$big
demorse|$work/grand-morse.txt
debinaire|$work/grand-binaire.txt
demorse --auto|$work/grand-morse.txt
debinaire --auto|$work/grand-binaire.txt
trouver-cle|$big
renverse|$big
EOF
rm -f "$big" "$work"/grand-*.txt

echo
echo "== Moteur : 100 Mo d'un message ÷ les mêmes 100 Mo en dix messages de 10 Mo (bench_engine, cible <= 1.2) =="
# Both touch the same memory, so the ratio tells the growth of the work from 10 MB to 100 MB
# and not the size of the caches, which a busy machine shares; nine repetitions of each,
# interleaved at random so that a busy spell weighs on both alike, and their medians.
"$bench_engine" --benchmark_filter='/(100MB|10x10MB)$' --benchmark_format=json \
    --benchmark_min_time=0.2 --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true > "$work/engine.json" 2> /dev/null
# The medians are named PIPELINE/TEXT/10x10MB_median and PIPELINE/TEXT/100MB_median.
ratios=$(awk -F'"' '
    /"name":/ { name = $4; sub(/_median$/, "", name); median = ($4 ~ /_median$/) }
    /"real_time":/ && median { split($0, f, ": "); sub(/,$/, "", f[2]); time[name] = f[2] }
    END {
        for (n in time) if (n ~ /\/10x10MB$/) {
            base = substr(n, 1, length(n) - 8)
            printf "%-32s %8.2f ms %8.2f ms %6.2f\n", base, time[n], time[base "/100MB"],
                   time[base "/100MB"] / time[n]
        }
    }' "$work/engine.json" | sort)
printf '%-32s %11s %11s %6s\n' "pipeline/texte" "10 × 10 Mo" "100 Mo" "ratio"
while read -r base time10 _ time100 _ growth; do
    check "$growth <= 1.2"
    printf '%-32s %8s ms %8s ms %6s  %s\n' "$base" "$time10" "$time100" "$growth" "$verdict"
done <<< "$ratios"

echo
if [ "$missed" -eq 0 ]; then
    echo "Toutes les cibles sont atteintes."
else
    echo "Au moins une cible est manquée."
fi
exit "$missed"

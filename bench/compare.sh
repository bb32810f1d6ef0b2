#!/usr/bin/env bash
# Measures talvirance-cli on a large French-like text against common tools doing similar work,
# its peak memory, and the engine's growth from 1 MB to 10 MB; prints each figure beside its
# target and exits 1 when one is missed.
#
#   bench/compare.sh [BUILD_DIR]
#
# BUILD_DIR must hold a Release build with cli/talvirance-cli, bench/engine/make_text and
# bench/engine/bench_engine; without it the script builds them in build-bench.
# TAILLE (bytes, default 100000000) and RUNS (hyperfine runs, default 3) can be set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=${TAILLE:-100000000}
runs=${RUNS:-3}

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
echo "Texte d'essai : $size octets ($input)"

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

# Mean time in seconds of each command of a hyperfine JSON export, one per line, in order.
means() { awk -F': ' '/"mean":/ { sub(/,$/, "", $2); print $2 }' "$1"; }

# compare NAME PEER_COMMAND OUR_COMMAND KIND BOUND
#   KIND "fois-plus-rapide": ours must be at least BOUND times faster than the peer;
#   KIND "au-plus": ours must take at most BOUND times the peer's time.
compare() {
    local name=$1 peer=$2 ours=$3 kind=$4 bound=$5
    local json="$work/$name.json"
    hyperfine --style none --warmup 1 --runs "$runs" --export-json "$json" \
        --command-name "pair" "$peer" --command-name "talvirance-cli" "$ours" > /dev/null 2>&1 ||
        { echo "hyperfine a échoué sur : $peer / $ours" >&2; exit 2; }
    local times peer_time our_time
    times=$(means "$json")
    peer_time=$(sed -n 1p <<< "$times")
    our_time=$(sed -n 2p <<< "$times")
    if [ "$kind" = "fois-plus-rapide" ]; then
        local speedup
        speedup=$(awk "BEGIN { printf \"%.1f\", $peer_time / $our_time }")
        check "$peer_time / $our_time >= $bound"
        printf '%-10s pair %7.3f s  talvirance-cli %7.3f s  %6s fois plus rapide (cible >= %s)  %s\n' \
            "$name" "$peer_time" "$our_time" "$speedup" "$bound" "$verdict"
    else
        local ratio
        ratio=$(awk "BEGIN { printf \"%.2f\", $our_time / $peer_time }")
        check "$our_time / $peer_time <= $bound"
        printf '%-10s pair %7.3f s  talvirance-cli %7.3f s  %6s fois le temps du pair (cible <= %s)  %s\n' \
            "$name" "$peer_time" "$our_time" "$ratio" "$bound" "$verdict"
    fi
}

echo
echo "== Vitesse de talvirance-cli face aux outils courants (hyperfine, $runs passages) =="
compare inverse "tr 'A-Za-z' 'ZYXWVUTSRQPONMLKJIHGFEDCBAzyxwvutsrqponmlkjihgfedcba' < '$input'" \
    "'$cli' inverse < '$input'" au-plus 2
compare decalage "/usr/games/caesar 3 < '$input'" \
    "'$cli' decalage --decalage 3 < '$input'" fois-plus-rapide 10
compare morse "/usr/games/morse -s < '$input'" "'$cli' morse < '$input'" fois-plus-rapide 10
compare binaire "/usr/games/morse -s < '$input'" "'$cli' binaire < '$input'" fois-plus-rapide 10
compare renverse "tac '$input' | rev" "'$cli' renverse < '$input'" fois-plus-rapide 5

echo
echo "== Mémoire de talvirance-cli (/usr/bin/time -v, Maximum resident set size) =="
input_kb=$(( $(stat -c %s "$input") / 1024 ))
for command in "morse" "morse --intervertir --binaire" "decalage --decalage -4" \
    "decalage --decalage -4 --nombres" "inverse --chiffres" "renverse" "binaire" \
    "binaire --intervertir --morse"; do
    # shellcheck disable=SC2086
    peak_kb=$(/usr/bin/time -v "$cli" $command < "$input" 2>&1 > /dev/null |
        awk -F': ' '/Maximum resident set size/ { print $2 }')
    limit_kb=$(( input_kb + 64 * 1024 ))
    [ "$command" = "renverse" ] && limit_kb=$(( 2 * input_kb + 64 * 1024 ))
    check "$peak_kb <= $limit_kb"
    printf '%-34s %6d Mo (limite %6d Mo)  %s\n' "$command" $(( peak_kb / 1024 )) \
        $(( limit_kb / 1024 )) "$verdict"
done

echo
echo "== Moteur : temps à 10 Mo / temps à 1 Mo (bench_engine, cible <= 12) =="
# The median of five runs of each, so that a busy machine does not decide the ratio.
"$bench_engine" --benchmark_format=json --benchmark_min_time=0.1 --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true > "$work/engine.json" 2> /dev/null
# The medians are named PIPELINE/TEXT/1MB_median and PIPELINE/TEXT/10MB_median.
ratios=$(awk -F'"' '
    /"name":/ { name = $4; sub(/_median$/, "", name); median = ($4 ~ /_median$/) }
    /"real_time":/ && median { split($0, f, ": "); sub(/,$/, "", f[2]); time[name] = f[2] }
    END {
        for (n in time) if (n ~ /\/1MB$/) {
            base = substr(n, 1, length(n) - 4)
            printf "%-32s %8.2f ms %8.2f ms %6.2f\n", base, time[n], time[base "/10MB"],
                   time[base "/10MB"] / time[n]
        }
    }' "$work/engine.json" | sort)
printf '%-32s %11s %11s %6s\n' "pipeline/texte" "1 Mo" "10 Mo" "ratio"
while read -r base time1 _ time10 _ ratio; do
    check "$ratio <= 12"
    printf '%-32s %8s ms %8s ms %6s  %s\n' "$base" "$time1" "$time10" "$ratio" "$verdict"
done <<< "$ratios"

echo
if [ "$missed" -eq 0 ]; then
    echo "Toutes les cibles sont atteintes."
else
    echo "Au moins une cible est manquée."
fi
exit "$missed"

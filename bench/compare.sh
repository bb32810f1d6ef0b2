#!/usr/bin/env bash
# Measures talvirance-cli against the practical limit, a streaming `tr` over the same bytes, on
# 1, 2 and 4 cores (the tool seeing only those, as on a leader's laptop), its start-up on a short
# message, its peak memory, and the engine's growth from 10 MB to 100 MB; prints each figure
# beside its target and exits 1 when one is missed.
#
#   bench/compare.sh [BUILD_DIR]
#
# BUILD_DIR must hold a Release build with cli/talvirance-cli, bench/engine/make_text and
# bench/engine/bench_engine; without it the script builds them in build-bench.
# TAILLE (bytes of the timed text, default 100000000), RUNS (paired runs per ratio, default 11),
# COEURS (the numbers of cores of the tables, default "1 2 4") and TAILLE_MEMOIRE (bytes of the
# text whose peak memory is measured, default 1000000000) can be set. Each table runs on the
# cores that were the most idle just before it, pinned with taskset, among those the script
# was started on (taskset -c 11-14 bash bench/compare.sh keeps it to those four).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=${TAILLE:-100000000}
runs=${RUNS:-11}
core_counts=${COEURS:-1 2 4}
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

# The cores this script may use, one a line: all of them, or those it was started on
# (taskset -c 11-14 bash bench/compare.sh ... on a machine shared with others).
allowed_cores=$(awk '/^Cpus_allowed_list/ { n = split($2, parts, ",")
                     for (i = 1; i <= n; i++) { m = split(parts[i], r, "-")
                         for (c = r[1]; c <= (m > 1 ? r[2] : r[1]); c++) print c } }' \
                    /proc/$$/status)

# idle_cores N: the N cores among allowed_cores that were the most idle over the last half
# second, as taskset takes them ("3,7"); the tool then sees only those.
idle_cores() {
    local before after
    before=$(grep '^cpu[0-9]' /proc/stat)
    sleep 0.5
    after=$(grep '^cpu[0-9]' /proc/stat)
    paste <(echo "$before") <(echo "$after") |
        awk '{ n = NF / 2; total = 0; for (i = 2; i <= n; i++) total += $(i + n) - $i
               idle = $(n + 5) + $(n + 6) - $5 - $6
               print (total ? idle / total : 1), substr($1, 4) }' |
        awk 'NR == FNR { allowed[$1] = 1; next } $2 in allowed' <(echo "$allowed_cores") - |
        sort -k1,1gr -k2,2n | head -n "$1" | awk '{ print $2 }' | sort -n | paste -sd,
}
pinned=

# seconds COMMAND: the wall time of COMMAND, run by a shell pinned to the cores of the table, and
# the CPU time of everything it ran, in seconds: "WALL CPU".
seconds() {
    local TIMEFORMAT='%R %U %S' times
    times=$({ time taskset -c "$pinned" bash -c "$1" 2> /dev/null; } 2>&1)
    awk '{ print $1, $2 + $3 }' <<< "$times"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# paired REFERENCE OURS: the median over RUNS pairs of OURS' time divided by REFERENCE's, the
# two run back to back in alternating order, so that a busy machine weighs on both alike; also
# the median of each time, and of the pairs' ratios of CPU time. Prints "RATIO REFERENCE_SECONDS
# OUR_SECONDS CPU_RATIO".
paired() {
    local reference=$1 ours=$2 i a b
    seconds "$reference" > /dev/null
    seconds "$ours" > /dev/null # warm-up: the files in the page cache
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
    printf '%s %s %s %s\n' "$(awk '{ print $3 / $1 }' "$work/pairs" | median)" \
        "$(awk '{ print $1 }' "$work/pairs" | median)" "$(awk '{ print $3 }' "$work/pairs" | median)" \
        "$(awk '{ print ($2 > 0 ? $4 / $2 : 1) }' "$work/pairs" | median)"
}

# Where the output goes: straight to /dev/null, or through a pipe to a reader, as a script does.
sinks=("> /dev/null" "| cat > /dev/null")
sink_names=("/dev/null" "| cat")

# ratio NAME BOUND REFERENCE OURS: OURS' time over REFERENCE's, for each sink, at most BOUND;
# with several cores, its CPU time at most 1.5 times REFERENCE's too.
ratio() {
    local name=$1 bound=$2 reference=$3 ours=$4 s result cpu_verdict
    for s in 0 1; do
        result=$(paired "$reference ${sinks[s]}" "$ours ${sinks[s]}")
        read -r r reference_time our_time cpu <<< "$result"
        if ((cores > 1)); then
            check "$cpu <= 1.5"
            cpu_verdict=$verdict
            check "$r <= $bound && $cpu <= 1.5"
        else
            check "$r <= $bound"
            cpu_verdict="-"
        fi
        printf '%-36s %-9s %7.3f s %7.3f s %6.2f (cible <= %s) %5.2f %-5s  %s\n' "$name" \
            "${sink_names[s]}" "$reference_time" "$our_time" "$r" "$bound" "$cpu" "$cpu_verdict" \
            "$verdict"
    done
}

# added NAME BOUND COMMAND: what --rapport adds to COMMAND, as a share of its time, for each sink.
added() {
    local name=$1 bound=$2 command=$3 s result
    for s in 0 1; do
        result=$(paired "$command ${sinks[s]}" "$command --rapport 2> /dev/null ${sinks[s]}")
        read -r r plain_time report_time _ <<< "$result"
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

# one_core_or BOUND: the bound of a row, 1.2 on one core, where the tool must keep up with tr.
one_core_or() {
    if ((cores == 1)); then echo 1.2; else echo "$1"; fi
}

for cores in $core_counts; do
    if ((cores > $(nproc))); then
        echo
        echo "== $cores cœurs : la machine n'en a que $(nproc), table sautée =="
        continue
    fi
    pinned=$(idle_cores "$cores")
    echo
    echo "== Sur $cores cœur(s) (taskset -c $pinned) : temps de talvirance-cli ÷ temps de tr sur les mêmes octets (médianes de $runs paires) =="
    printf '%-36s %-9s %9s %9s %6s %12s %5s\n' "commande" "sortie" "tr" "cli" "ratio" "" "CPU÷tr"
    ratio "inverse" 1.2 "$mirror < '$input'" "'$cli' inverse < '$input'"
    ratio "decalage" 1.2 "$rotate < '$input'" "'$cli' decalage --decalage -4 < '$input'"
    ratio "decalage --nombres" "$(one_core_or 1.5)" "$rotate < '$input'" \
        "'$cli' decalage --decalage -4 --nombres < '$input'"
    # Their output is 2.7 times their input: tr writes the same bytes when it runs over it.
    ratio "morse (tr sur sa sortie)" 1.2 "tr '.-' '-.' < '$work/morse.txt'" "'$cli' morse < '$input'"
    ratio "binaire (tr sur sa sortie)" 1.2 "tr '01' '10' < '$work/binaire.txt'" \
        "'$cli' binaire < '$input'"
    ratio "renverse" "$(one_core_or 1.5)" "$mirror < '$input'" "'$cli' renverse < '$input'"
    ratio "demorse" "$(one_core_or 2)" "tr '.-' '-.' < '$work/morse.txt'" \
        "'$cli' demorse < '$work/morse.txt'"
    ratio "debinaire" "$(one_core_or 2)" "tr '01' '10' < '$work/binaire.txt'" \
        "'$cli' debinaire < '$work/binaire.txt'"

    echo
    echo "== Sur $cores cœur(s) : apparence automatique, temps ÷ temps avec l'apparence donnée =="
    printf '%-36s %-9s %9s %9s %6s %12s %5s\n' "commande" "sortie" "donnée" "--auto" "ratio" "" "CPU÷"
    ratio "demorse --auto" 1.2 "'$cli' demorse < '$work/morse.txt'" \
        "'$cli' demorse --auto < '$work/morse.txt'"
    ratio "debinaire --auto" 1.2 "'$cli' debinaire < '$work/binaire.txt'" \
        "'$cli' debinaire --auto < '$work/binaire.txt'"

    echo
    echo "== Sur $cores cœur(s) : --rapport, temps ajouté en part du temps de la commande =="
    printf "$header" "commande" "sortie" "seule" "rapport" "ajout"
    added "morse --rapport" 0.3 "'$cli' morse < '$input'"
    added "decalage --rapport" 0.3 "'$cli' decalage --decalage -4 < '$input'"
    added "decalage --nombres --rapport" 0.3 "'$cli' decalage --decalage -4 --nombres < '$input'"
    added "inverse --rapport" 0.3 "'$cli' inverse < '$input'"
    added "binaire --rapport" 0.3 "'$cli' binaire < '$input'"
done

echo
echo "== Démarrage sur un message court, sur un cœur (hyperfine -N, médianes de 5 paires de 200 lancements) =="
# A sentence and a letter of 2 KB; tr's start on an empty input is the reference.
printf '%s' "Rendez-vous au vieux chêne à midi, avec une lampe." > "$work/phrase.txt"
"$make_text" 2048 > "$work/lettre.txt"
"$cli" morse "$work/lettre.txt" > "$work/lettre-morse.txt"
pinned=$(idle_cores 1)
# started COMMAND: the medians of hyperfine's runs of tr and of COMMAND, five times in turn, and
# the median of the pairs' ratios. Prints "RATIO TR_SECONDS COMMAND_SECONDS".
started() {
    local i
    for ((i = 0; i < 5; i++)); do
        taskset -c "$pinned" hyperfine -N --warmup 20 --runs 200 --style none \
            --export-json "$work/start.json" "tr a-z b-za" "$1" > /dev/null 2>&1
        awk -F': ' '/"median"/ { sub(/,$/, "", $2); printf "%s ", $2 } END { print "" }' \
            "$work/start.json"
    done > "$work/starts"
    printf '%s %s %s\n' "$(awk '{ print $2 / $1 }' "$work/starts" | median)" \
        "$(awk '{ print $1 }' "$work/starts" | median)" "$(awk '{ print $2 }' "$work/starts" | median)"
}
printf '%-44s %8s %8s %6s %24s\n' "commande" "tr" "cli" "ratio" "pointe"
# The coding commands are judged; the others are shown beside them.
while IFS='|' read -r name judged command; do
    read -r r tr_time our_time <<< "$(started "$cli $command")"
    # shellcheck disable=SC2086
    peak_kb=$(/usr/bin/time -f %M "$cli" $command 2>&1 > /dev/null | tail -n 1)
    ratio_target= peak_target= verdict=
    if [ "$judged" = oui ]; then
        check "$r <= 1.5 && $peak_kb <= 5120"
        ratio_target="(cible <= 1.5)" peak_target="(cible <= 5)"
    fi
    printf '%-44s %5.2f ms %5.2f ms %6.2f %-14s %6.1f Mo %-12s  %s\n' "$name" \
        "$(awk "BEGIN { print $tr_time * 1000 }")" "$(awk "BEGIN { print $our_time * 1000 }")" "$r" \
        "$ratio_target" "$(awk "BEGIN { print $peak_kb / 1024 }")" "$peak_target" "$verdict"
done <<EOF
morse (une phrase)|oui|morse $work/phrase.txt
morse (une lettre de 2 Ko)|oui|morse $work/lettre.txt
decalage --nombres (une lettre de 2 Ko)|oui|decalage --decalage -4 --nombres $work/lettre.txt
binaire (une lettre de 2 Ko)|oui|binaire $work/lettre.txt
demorse --auto (le Morse de la lettre)|non|demorse --auto $work/lettre-morse.txt
--version|non|--version
EOF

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

#!/usr/bin/env bash
# Usage: run.sh SECONDS BINARY...
# Fuzzes every target within SECONDS, as many at a time as there are cores (a fuzzer uses one),
# the time shared equally between the turns that takes: on 2 cores, four targets run two at a
# time for SECONDS/2 each. Each starts from its committed seed corpus (corpus/<target name>,
# copied, so the corpus in the repository stays as it is) with its dictionary:
# <target name>.dict where there is one, else codes.dict of the characters the codes treat
# apart. Fails on any crash or broken invariant, and then keeps the input that caused it.
set -uo pipefail
if [ $# -lt 2 ]; then
    echo "Usage : $0 SECONDES BINAIRE..." >&2
    exit 2
fi
seconds=$1
shift
at_once=$(nproc)
if [ "$at_once" -gt $# ]; then
    at_once=$#
fi
turns=$((($# + at_once - 1) / at_once))
share=$((seconds / turns))
if [ "$share" -lt 1 ]; then
    share=1
fi
here=$(cd "$(dirname "$0")" && pwd)

# Starts the fuzzer `binary` in the background in a folder of its own, named by `work`.
start() {
    local binary=$1 name
    name=$(basename "$binary")
    work=$(mktemp -d)
    mkdir "$work/corpus" "$work/artifacts"
    cp "$here/corpus/$name"/* "$work/corpus/"
    local dictionary="$here/$name.dict"
    if [ ! -f "$dictionary" ]; then
        dictionary="$here/codes.dict"
    fi
    "$binary" -max_total_time="$share" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
        -dict="$dictionary" \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" \
        >"$work/log" 2>&1 &
}

failed=0
targets=("$@")
for ((first = 0; first < ${#targets[@]}; first += at_once)); do
    pids=()
    works=()
    for binary in "${targets[@]:first:at_once}"; do
        start "$binary"
        pids+=($!)
        works+=("$work")
    done
    # Each log whole, one after the other, rather than their lines mixed.
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}"
        status=$?
        name=$(basename "${targets[$((first + i))]}")
        echo "== $name"
        cat "${works[$i]}/log"
        if [ $status -ne 0 ]; then
            echo "Échec du fuzzing de $name (code $status) ; entrée en cause dans ${works[$i]}/artifacts" >&2
            failed=$status
        else
            rm -rf "${works[$i]}"
        fi
    done
    if [ $failed -ne 0 ]; then
        exit $failed
    fi
done

#!/usr/bin/env bash
# Usage: run.sh SECONDS BINARY...
# Fuzzes each target in turn, sharing SECONDS between them, each from its committed seed corpus
# (corpus/<target name>, copied, so the corpus in the repository stays as it is) and with the
# dictionary codes.dict of the characters the codes treat apart. Fails on any
# crash or broken invariant, and then keeps the input that caused it.
set -uo pipefail
if [ $# -lt 2 ]; then
    echo "Usage : $0 SECONDES BINAIRE..." >&2
    exit 2
fi
seconds=$1
shift
share=$((seconds / $#))
if [ "$share" -lt 1 ]; then
    share=1
fi
here=$(cd "$(dirname "$0")" && pwd)
for binary in "$@"; do
    name=$(basename "$binary")
    work=$(mktemp -d)
    mkdir "$work/corpus" "$work/artifacts"
    cp "$here/corpus/$name"/* "$work/corpus/"
    "$binary" -max_total_time="$share" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
        -dict="$here/codes.dict" \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus"
    status=$?
    if [ $status -ne 0 ]; then
        echo "Échec du fuzzing de $name (code $status) ; entrée en cause dans $work/artifacts" >&2
        exit $status
    fi
    rm -rf "$work"
done

#!/usr/bin/env bash
# Usage: run.sh BINARY SECONDS
# Fuzzes the pipelines for a bounded time, starting from the committed seed corpus (copied, so
# the corpus in the repository stays as it is). Fails on any crash or broken invariant, and
# then keeps the input that caused it.
set -uo pipefail
if [ $# -ne 2 ]; then
    echo "Usage : $0 BINAIRE SECONDES" >&2
    exit 2
fi
binary=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
mkdir "$work/corpus" "$work/artifacts"
cp "$here"/corpus/* "$work/corpus/"

"$binary" -max_total_time="$seconds" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus"
status=$?
if [ $status -ne 0 ]; then
    echo "Échec du fuzzing (code $status) ; entrée en cause dans $work/artifacts" >&2
    exit $status
fi
rm -rf "$work"

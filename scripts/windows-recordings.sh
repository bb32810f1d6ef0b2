#!/usr/bin/env bash
# Checks that the Windows build reads the recordings people have, through Windows' own
# decoders (Media Foundation; under wine, winegstreamer): a message written by the Windows
# talvirance-cli son, made into each format by GStreamer on the Linux side, read back by the
# Windows talvirance-cli ecoute, from a file and from standard input. A file that cannot be
# read must still say what it is and how to convert it, and a Windows without Media Foundation
# must still start the program.
#   windows-recordings.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The encoders here, and under wine the decoders, are GStreamer's (scripts/install-deps.sh).
for element in wavparse wavenc flacenc vorbisenc opusenc oggmux lamemp3enc avenc_aac mp4mux \
    flacdec vorbisdec opusdec mpg123audiodec avdec_aac qtdemux; do
    gst-inspect-1.0 --exists "$element" || {
        echo "GStreamer n'a pas « $element » : lancez scripts/install-deps.sh" >&2
        exit 1
    }
done

cli() { "$build/wine-run.sh" "$build/bin/talvirance-cli.exe" "$@"; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

message="RENDEZVOUS AU CAMP"
printf 'Rendez-vous au camp' | cli morse | cli son --mots-minute 18 -o "$(windows_path "$work/message.wav")"

# The format's name, then the GStreamer pipeline from the decoded WAV to its encoder and muxer.
formats=(
    "wav24.wav|audioconvert ! audio/x-raw,format=S24LE ! wavenc"
    "float-stereo.wav|audioconvert ! audio/x-raw,format=F32LE,channels=2 ! wavenc"
    "son.flac|audioconvert ! flacenc"
    "son.ogg|audioconvert ! vorbisenc ! oggmux"
    "message.opus|audioconvert ! audioresample ! opusenc ! oggmux"
    "son.mp3|audioconvert ! lamemp3enc ! id3v2mux"
    "telephone.m4a|audioconvert ! audioresample ! avenc_aac ! mp4mux"
)
failures=0
for entry in "${formats[@]}"; do
    name=${entry%%|*}
    # shellcheck disable=SC2086 # the pipeline's words
    gst-launch-1.0 -q filesrc location="$work/message.wav" ! wavparse ! ${entry#*|} ! \
        filesink location="$work/$name"
    from_file=$(cli ecoute "$(windows_path "$work/$name")" 2>"$work/err") || true
    from_input=$(cli ecoute - <"$work/$name" 2>>"$work/err") || true
    if [ "$from_file" = "$message" ] && [ "$from_input" = "$message" ]; then
        echo "ok   $name"
    else
        echo "ÉCHEC $name : « $from_file » / « $from_input » au lieu de « $message »"
        cat "$work/err"
        failures=$((failures + 1))
    fi
done

# A file no decoder reads: what it is, and how to convert it.
head -c 20000 "$work/telephone.m4a" >"$work/coupe.m4a"
said=$(cli ecoute "$(windows_path "$work/coupe.m4a")" 2>&1) && status=0 || status=$?
if [ "$status" -eq 2 ] && grep -q "format M4A/AAC" <<<"$said" && grep -q "ffmpeg -i" <<<"$said"; then
    echo "ok   coupe.m4a : $said"
else
    echo "ÉCHEC coupe.m4a (code $status) : $said"
    failures=$((failures + 1))
fi
# A Windows without Media Foundation (the N editions): the program still starts, reads its own
# WAV files, and says what the others need.
no_mf() { WINEDLLOVERRIDES="mfplat=d" cli "$@"; }
heard=$(no_mf ecoute "$(windows_path "$work/message.wav")" 2>/dev/null) || true
said=$(no_mf ecoute "$(windows_path "$work/telephone.m4a")" 2>&1) || true
if [ "$heard" = "$message" ] && grep -q "Media Feature Pack" <<<"$said"; then
    echo "ok   sans Media Foundation : WAV lu ; $said"
else
    echo "ÉCHEC sans Media Foundation : « $heard » ; $said"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]

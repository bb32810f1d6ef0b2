#!/usr/bin/env bash
# Builds Talvirance for 64-bit Windows on Debian and makes its installer:
# installs the cross tools, cross-builds Qt from Debian's own qt6-base source
# into a cache folder (reused by later runs), builds the program, the
# command-line tool and the tests, runs the tests under wine, then makes
# build-windows/Talvirance-<version>-win64.exe with CPack's NSIS generator, and
# tries it under wine (windows-smoke.sh).
#   TALVIRANCE_WIN_CACHE  cache folder (default ~/.cache/talvirance-windows)
#   TALVIRANCE_WIN_BUILD  build folder (default build-windows in the source tree)
#   JOBS                  parallel jobs (default: every core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${TALVIRANCE_WIN_CACHE:-$HOME/.cache/talvirance-windows}
jobs=${JOBS:-$(nproc)}
build=${TALVIRANCE_WIN_BUILD:-$root/build-windows}
prefix=$cache/win64
toolchain=$root/cmake/windows/mingw-toolchain.cmake
wineserver=/usr/lib/wine/wineserver # where Debian's wine64 puts it

# On any exit: the wine server of the build's prefix ends (left running, the next run could
# not start its own), and a failure says which step it was.
step="préparation"
on_exit() {
    local status=$?
    if [ -n "${WINEPREFIX:-}" ] && [ -x "$wineserver" ]; then
        "$wineserver" -k 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ]; then
        echo "windows.sh : échec de l'étape « $step » (code $status)" >&2
    fi
}
trap on_exit EXIT

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# wine64-preloader: without it, about one wine start in a few thousand ends at once with code 1
# and no word (the heap took the place of Windows' shared page), which fails a test at random.
install_packages() {
    step="installation des paquets"
    local packages=(g++-mingw-w64-x86-64-posix wine64 wine64-preloader nsis dpkg-dev cmake
        ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest xvfb openbox
        xdotool imagemagick poppler-utils pulseaudio pulseaudio-utils sox)
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installation des paquets manquants : ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# apt-get source needs the source lists beside the binary ones.
enable_deb_src() {
    local sources=/etc/apt/sources.list.d/debian.sources
    grep -q '^Types:.*deb-src' "$sources" && return
    echo "Activation des sources Debian (deb-src)"
    "${sudo_cmd[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
    "${sudo_cmd[@]}" apt-get update -qq
}

# Qt for Windows from Debian's qt6-base source: only the modules the program
# and its tests use, with Qt's bundled image, font and regex libraries.
build_qt() {
    [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] && return
    step="construction de Qt pour Windows"
    enable_deb_src
    local src=$cache/src
    rm -rf "$src" && mkdir -p "$src"
    # Debian's patches are for its Linux build; the upstream source is used as it is.
    (cd "$src" && apt-get source --download-only qt6-base &&
        dpkg-source -x --skip-patches qt6-base_*.dsc qtbase)
    echo "== Construction de Qt pour Windows =="
    cmake -S "$src/qtbase" -B "$cache/qt-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    cmake --build "$cache/qt-build" -j "$jobs"
    cmake --install "$cache/qt-build"
    rm -rf "$cache/qt-build" "$src"
}

# GoogleTest for MinGW from Debian's googletest sources.
build_gtest() {
    [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ] && return
    step="construction de GoogleTest pour Windows"
    echo "== Construction de GoogleTest pour Windows =="
    cmake -S /usr/src/googletest -B "$cache/gtest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON
    cmake --build "$cache/gtest-build" -j "$jobs"
    cmake --install "$cache/gtest-build"
    rm -rf "$cache/gtest-build"
}

# The program, the command-line tool and the tests, with Qt's toolchain file (which finds
# the cross-built Qt) loading ours. No benchmarks: Debian has no MinGW Google Benchmark.
build_program() {
    step="construction de Talvirance pour Windows"
    echo "== Construction de Talvirance pour Windows =="
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DTALVIRANCE_BENCH=OFF
    cmake --build "$build" -j "$jobs"
}

# Under wine, in the build's own prefix. Its wine server and system processes are started
# first, apart: started by the first test they would hold its output pipe open, and test
# discovery would wait for them until its time-out. A server left by an interrupted run is
# ended first: `wineserver -p` fails, without a word, while one is running.
run_tests() {
    step="tests sous wine"
    echo "== Tests sous wine =="
    export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
    local runtime
    mkdir -p "$WINEPREFIX"
    "$wineserver" -k 2>/dev/null && "$wineserver" -w || true
    "$wineserver" -p
    "$build/wine-run.sh" wineboot --init </dev/null >/dev/null 2>&1
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    local status=0
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime \
        ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$runtime"
    return $status
}

# The player on a real audio device: a PulseAudio null sink, recorded and read back.
check_sound() {
    step="son sous wine"
    echo "== Son sous wine =="
    "$root/scripts/windows-sound.sh" "$build"
}

# Listening on Windows: the microphone through a null sink, and the recordings' formats read
# by Windows' own decoders.
check_listening() {
    step="écoute sous wine"
    echo "== Écoute sous wine =="
    "$root/scripts/windows-micro.sh" "$build"
    "$root/scripts/windows-recordings.sh" "$build"
}

make_installer() {
    step="programme d'installation"
    echo "== Programme d'installation =="
    (cd "$build" && cpack -G NSIS)
    # Its licence page shows the GPL, after the French sentence.
    local page=$build/licence-installateur.txt
    grep -qF "MUI_PAGE_LICENSE \"$page\"" "$build/_CPack_Packages/win64/NSIS/project.nsi" &&
        grep -q "GNU GENERAL PUBLIC LICENSE" "$page" && grep -q "logiciel libre" "$page" || {
        echo "La page de licence du programme d'installation ne montre pas la GPL" >&2
        return 1
    }
}

install_packages
mkdir -p "$cache"
build_qt
build_gtest
build_program
run_tests
check_sound
check_listening
make_installer
installer=$(ls "$build"/Talvirance-*-win64.exe)
step="essai du programme d'installation sous wine"
"$root/scripts/windows-smoke.sh" "$installer"
step="fin"
echo "Programme d'installation : $installer"

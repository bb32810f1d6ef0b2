#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the plain build, its install and the Debian package checked, what a screen
# reader hears of the program through AT-SPI, every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the engine and CLI tests under
# ThreadSanitizer, a bounded fuzzing run, and on 8
# cores or more the Windows build with its tests under wine and its installer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/check-includes.sh"
jobs=$(nproc)

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

echo "== Construction et tests =="
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== Installation et paquet Debian =="
"$root/scripts/deb.sh"
"$root/scripts/check-package.sh" "$root/build-test" "$root"/build-deb/talvirance_*.deb

echo "== Accessibilité (AT-SPI, sous Xvfb) =="
"$root/scripts/check-accessibility.sh" "$root/build-test/app/talvirance"

echo "== Tests sous AddressSanitizer et UndefinedBehaviorSanitizer =="
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTALVIRANCE_BENCH=OFF -DTALVIRANCE_SANITIZE=ON
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

# The parallel paths of the engine and of the tool (side workers, parts coded at once):
# engine and CLI tests only, Qt's own threads are not built for ThreadSanitizer.
echo "== Tests du moteur et de l'outil sous ThreadSanitizer =="
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALVIRANCE_GUI=OFF -DTALVIRANCE_BENCH=OFF -DTALVIRANCE_TSAN=ON
cmake --build "$root/build-tsan" -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs"

echo "== Fuzzing (durée bornée) =="
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALVIRANCE_GUI=OFF -DTALVIRANCE_BENCH=OFF -DTALVIRANCE_FUZZ=ON
fuzzers=(fuzz_pipelines fuzz_decoders fuzz_arguments fuzz_input fuzz_pictures)
cmake --build "$root/build-fuzz" --target "${fuzzers[@]}" -j "$jobs"
"$root/tests/fuzz/run.sh" "${FUZZ_SECONDS:-60}" "${fuzzers[@]/#/$root/build-fuzz/tests/fuzz/}"

# Qt cross-built from source makes the Windows build long: on 2 cores it alone took 53
# minutes, which with the rest does not fit in CI's 90 (see the README).
if [ "$jobs" -ge 8 ]; then
    echo "== Construction pour Windows, tests sous wine, programme d'installation =="
    "$root/scripts/windows.sh"
else
    echo "== Construction pour Windows omise : $jobs cœurs, il en faut au moins 8 =="
fi

echo "Tous les tests sont passés."

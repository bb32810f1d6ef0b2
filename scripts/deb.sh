#!/usr/bin/env bash
# Installs what is missing and makes the Debian package of the program in build-deb/:
# a Release build with Debian's hardening flags, packaged by CPack, whose dependencies
# dpkg-shlibdeps reads from the binaries.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=$root/build-deb
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DTALVIRANCE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
echo "Paquet : $(ls "$build"/*.deb)"

#!/usr/bin/env bash
# Checks what the Linux install and the Debian package deliver:
#   check-package.sh BUILD-DIR PACKAGE.deb
# installs BUILD-DIR into a temporary prefix and compares its files with
# packaging/linux/installed-files.txt, validates the desktop entry and the AppStream
# metadata installed there, runs lintian on the package (errors fail) and codes a
# message with the packaged talvirance-cli.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
package=$2
prefix=$(mktemp -d)
unpacked=$(mktemp -d)
trap 'rm -rf "$prefix" "$unpacked"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
if ! diff -u "$root/packaging/linux/installed-files.txt" \
        <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
    echo "Les fichiers installés diffèrent de packaging/linux/installed-files.txt." >&2
    exit 1
fi
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
lintian --fail-on error --display-info "$package"

dpkg-deb -x "$package" "$unpacked"
if [ "$(printf SOS | "$unpacked/usr/bin/talvirance-cli" morse)" != '...\---\...\' ]; then
    echo "Le talvirance-cli du paquet ne code pas « SOS » en Morse." >&2
    exit 1
fi

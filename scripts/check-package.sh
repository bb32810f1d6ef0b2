#!/usr/bin/env bash
# Checks what the Linux install and the Debian package deliver:
#   check-package.sh BUILD-DIR PACKAGE.deb
# installs BUILD-DIR into a temporary prefix and compares its files with
# packaging/linux/installed-files.txt, validates the desktop entry and the AppStream
# metadata installed there, runs lintian on the package (errors fail), codes a
# message with the packaged talvirance-cli and asks its bash completion for options.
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

# The bash completion reads the commands and their options in the tool's help.
completion=$(PATH="$unpacked/usr/bin:$PATH" bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    COMP_WORDS=(talvirance-cli demorse --); COMP_CWORD=2
    COMP_LINE="talvirance-cli demorse --"; COMP_POINT=${#COMP_LINE}
    _talvirance_cli; echo "${COMPREPLY[*]}"' - \
    "$unpacked/usr/share/bash-completion/completions/talvirance-cli")
if [ "$completion" != "--intervertir --binaire --auto --help" ]; then
    echo "La complétion bash de « talvirance-cli demorse -- » donne « $completion »." >&2
    exit 1
fi

#!/bin/sh
# Installs the Debian packages the build needs, when any is missing; with "fuzz", those
# of the fuzz targets as well. Non-root users get the exact command to run instead.
set -eu

packages="cmake make g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev xvfb xauth x11-utils fonts-dejavu-core \
desktop-file-utils appstream"
# The Debian package: CPack needs dpkg-shlibdeps and file, and its test runs lintian.
packages="$packages dpkg-dev file lintian"
# The manual's HTML page, made from its Markdown at build time.
packages="$packages cmark-gfm"
# The 6502 assembler and linker for the view's Atari executable.
packages="$packages cc65"
# The emulator the tests check that executable on: its source tree links automake's
# helper scripts and needs zlib.
packages="$packages automake zlib1g-dev"
# The keyboard smoke test types into the real editor through the X server.
packages="$packages xdotool"
# The start-up benchmark sees the windows map through the X server's own protocol.
packages="$packages libxcb1-dev"
# The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
if [ "${1:-}" = fuzz ]; then
    packages="$packages clang libclang-rt-14-dev"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

command="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages:$missing" >&2
    echo "Install them as root with:" >&2
    echo "  sudo sh -c '$command'" >&2
    exit 1
fi

echo "Installing:$missing"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing

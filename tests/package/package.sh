#!/bin/sh
# Packs the current build with the CPack rules that `make package` applies to its Release
# build, and checks the .deb: it holds the install tree plus what Debian asks for, its
# programs run from an unpacked copy, and lintian finds nothing. Nothing is installed on
# this machine.
set -eu
cpack=$1
cmake=$2
build=$3
version=$4
built_tool=$5

for tool in dpkg-deb dpkg-shlibdeps file lintian; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (tools/ensure-deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Packed as from a checkout made under umask 002, or from a tarball of 0664 files: the
# package's modes must come from the rules, never from the umask or the checkout.
mkdir "$work/data"
cp "$(dirname "$0")/../../data/copyright" "$work/data/"
chmod 0664 "$work/data/copyright"
(umask 002 && "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" \
    -D CPACK_GLYPHOR_DATA_DIR="$work/data") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/out/atari-glyphor_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; }

# The package's files are the install tree's, with the man pages compressed, plus the
# changelog and the copyright file.
DESTDIR=$work/stage "$cmake" --install "$build" --prefix /usr >/dev/null
doc=./usr/share/doc/atari-glyphor
(cd "$work/stage" && find . ! -type d | sed 's|^\(\./usr/share/man/man[1-9]/.*\.[1-9]\)$|\1.gz|'
    echo "$doc/changelog.gz"
    echo "$doc/copyright") | sort >"$work/expected"
dpkg-deb -x "$deb" "$work/root"
(cd "$work/root" && find . ! -type d) | sort >"$work/packed"
diff -u "$work/expected" "$work/packed" >"$work/diff" || {
    cat "$work/diff"; fail "the package's files differ from the install tree's"; }

# Without xdg-open the manual does not open from the editor.
dpkg-deb -f "$deb" Recommends | grep -qw xdg-utils || fail "the package does not recommend xdg-utils"

usr=$work/root/usr
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$usr/bin/glyphor" \
    --version) || fail "the packed glyphor --version failed"
[ "$out" = "glyphor $version" ] || fail "the packed glyphor --version printed \"$out\""
out=$("$usr/bin/glyphor-tool" --version) || fail "the packed glyphor-tool --version failed"
[ "$out" = "glyphor-tool $version" ] || fail "the packed glyphor-tool --version printed \"$out\""
font=$(dirname "$0")/../fixtures/standard-charset.fnt
"$usr/bin/glyphor-tool" export "$font" --type mads --hex -o "$work/packed.asm" ||
    fail "the packed glyphor-tool export failed"
"$built_tool" export "$font" --type mads --hex -o "$work/built.asm"
[ -s "$work/packed.asm" ] && cmp -s "$work/built.asm" "$work/packed.asm" ||
    fail "the packed glyphor-tool exports other data than the built one"

# Warnings fail too: README lists none that the package has to live with.
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || {
    cat "$work/lintian"; fail "lintian finds fault with the package"; }
echo "the package holds the install tree, runs unpacked and passes lintian"

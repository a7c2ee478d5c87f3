#!/bin/sh
# Installs the build into an empty staging folder as a package build would, validates the
# desktop entry and the metainfo, checks that every file a desktop looks for is in place,
# and runs the installed editor's --help and --version without any display.
set -eu
cmake=$1
build=$2
version=$3

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (tools/ensure-deps.sh installs it)"
        exit 77
    fi
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
share=$usr/share
fail() { echo "FAIL: $*"; exit 1; }

desktop-file-validate "$share/applications/atari-glyphor.desktop"
for metainfo in "$share"/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" >/dev/null || {
        appstreamcli validate --no-net "$metainfo"; fail "$metainfo does not validate"; }
done
# The tree check also follows the launchable to the desktop entry.
appstreamcli validate-tree --no-net "$stage" >/dev/null || {
    appstreamcli validate-tree --no-net "$stage"; fail "the installed tree does not validate"; }

icon=$(sed -n 's/^Icon=//p' "$share/applications/atari-glyphor.desktop")
[ -s "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -s "$png" ] || fail "no $png"
    # Width and height are the big-endian words at bytes 16 and 20 of the PNG header.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dims" = "${size}x$size" ] || fail "$png is $dims"
done

if command -v update-mime-database >/dev/null 2>&1; then
    update-mime-database "$share/mime" >/dev/null 2>&1
    for glob in \
        application/x-atari-font:\*.fnt \
        application/x-atari-dual-font:\*.fn2 \
        application/x-atari-glyphor-view:\*.atrview \
        application/x-atari-glyphor-old-view:\*.vf2 \
        application/x-atari-glyphor-old-view:\*.vfn; do
        grep -qxF "50:$glob" "$share/mime/globs2" || fail "the mime database lacks $glob"
    done
else
    [ -s "$share/mime/packages/atari-glyphor.xml" ] || fail "no mime types"
fi
# Every type the desktop entry claims must be one the installed mime file defines.
for type in $(sed -n 's/^MimeType=//p' "$share/applications/atari-glyphor.desktop" | tr ';' ' '); do
    grep -qF "type=\"$type\"" "$share/mime/packages/atari-glyphor.xml" ||
        fail "the desktop entry claims $type, which no mime file defines"
done

programs=glyphor
[ -e "$usr/bin/glyphor-tool" ] && programs="$programs glyphor-tool"
for program in $programs; do
    [ -x "$usr/bin/$program" ] || fail "$program is not installed"
    [ -s "$share/man/man1/$program.1" ] || fail "no man page for $program"
    if command -v groff >/dev/null 2>&1; then
        warnings=$(groff -ww -man -z "$share/man/man1/$program.1" 2>&1)
        [ -z "$warnings" ] || fail "$program.1: $warnings"
    fi
done
cmp -s "$share/doc/atari-glyphor/README.md" "$(dirname "$0")/../../README.md" ||
    fail "README.md is not installed"
# The about picture and F1 open the manual at <bin>/../share/doc/atari-glyphor.
manual=$usr/bin/../share/doc/atari-glyphor/manual.html
[ -s "$manual" ] || fail "no manual.html where the about picture and F1 open it"
grep -q '<table>' "$manual" || fail "the manual's tables are not HTML tables"
pictures=$(sed -n 's/.*<img src="\([^"]*\)".*/\1/p' "$manual")
[ -n "$pictures" ] || fail "the manual shows no picture"
for picture in $pictures; do
    [ -s "$(dirname "$manual")/$picture" ] || fail "the manual's picture $picture is not installed"
done

# A platform that cannot exist: the options must answer before Qt looks for one, and any
# other command line must be refused as a usage error or reach the window system (and fail
# there) instead.
editor=$usr/bin/glyphor
cd "$stage"
ulimit -c 0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$editor" --version) ||
    fail "--version failed"
[ "$out" = "glyphor $version" ] || fail "--version printed \"$out\""
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$editor" --help) ||
    fail "--help failed"
case $out in "Usage: glyphor [--data-folder] [FILE]"*) ;; *) fail "--help printed \"$out\"" ;; esac
for args in "--help extra" "--version --help" "-h" "-v" "--HELP"; do
    # shellcheck disable=SC2086
    if env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$editor" $args \
        >/dev/null 2>&1; then
        fail "glyphor $args did not start the editor"
    fi
done
echo "installed tree validates; --help and --version answer"

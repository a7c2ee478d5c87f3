#!/bin/sh
# The editor's command line without any display: an option it does not know, or one out of
# its place, is a usage error, answered before Qt looks for a window system.
set -eu
editor=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for args in "--bogus" "a.fnt --bogus" "--data-folder --bogus" "--help a.fnt" \
    "--platform offscreen --bogus"; do
    status=0
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$editor" $args \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 2 ] || { echo "glyphor $args exited with $status, not 2"; exit 1; }
    [ ! -s "$work/out" ] || { echo "glyphor $args wrote to standard output"; exit 1; }
    option=${args##* }
    [ "$args" = "--help a.fnt" ] && option=--help
    grep -qF "option $option" "$work/err" ||
        { echo "glyphor $args did not name $option"; cat "$work/err"; exit 1; }
    grep -q "^Usage: glyphor" "$work/err" || { echo "glyphor $args gave no usage"; exit 1; }
done
# Qt's own options, which Qt takes with two dashes too, are left to Qt: the editor starts.
status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 "$editor" --platform offscreen \
    >"$work/out" 2>"$work/err") || status=$?
[ "$status" = 124 ] || { echo "glyphor --platform offscreen exited with $status"; cat "$work/err"; exit 1; }
echo "unknown options are usage errors"

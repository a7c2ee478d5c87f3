#!/bin/sh
# Qt decodes the editor's arguments as UTF-8: a file name that is not would open another
# file, so the editor refuses it before it needs a display, with status 2 and the name's
# bytes escaped.
set -eu
editor=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'font' >"$(printf 'lat\351.fnt')"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$editor" "$(printf 'lat\351.fnt')" >out 2>err || status=$?
[ "$status" = 2 ] || { echo "the editor ended with status $status, not 2"; cat err; exit 1; }
expected='glyphor: the argument "lat\xe9.fnt" is not UTF-8, so no file of that name can be read or written'
[ "$(cat err)" = "$expected" ] || { echo "unexpected message:"; cat err; exit 1; }
[ ! -s out ] || { echo "standard output not empty"; exit 1; }
[ "$(ls)" = "$(printf 'err\nlat\351.fnt\nout')" ] || { echo "files were written:"; ls; exit 1; }
echo "a name that is not UTF-8 was refused"

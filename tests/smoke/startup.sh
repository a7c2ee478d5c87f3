#!/bin/sh
# Starts the real editor under Xvfb in an empty folder: the window must come up with its
# caption and the working files must be written, and SIGTERM (as a logout sends) must end it
# the normal way.
set -eu
editor=$1
caption='Atari Glyphor64 v1.5.3.66 - Default.fnt/Default.fnt'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$1" & pid=$!
    found=""
    for i in $(seq 1 150); do
        if xwininfo -root -tree 2>/dev/null | grep -qF "$2"; then found=yes; break; fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    [ -n "$found" ] || { echo "no window captioned \"$2\""; exit 1; }
    [ "$status" = 0 ] || { echo "SIGTERM ended the editor with status $status"; exit 1; }
' smoke "$editor" "$caption"

for f in default.atrview kesu.act Default.fnt; do
    [ -s "$f" ] || { echo "working file $f was not written"; exit 1; }
done
echo "editor came up and wrote its working files"

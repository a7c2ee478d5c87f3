#!/bin/sh
# Drives the real editor under Xvfb with real X input: with the focus on a button the arrow
# keys move the selected character (right, right, down, left: from 0 to 33), so the invert
# key and Save 1 change exactly that character in Default.fnt; Ctrl+Q answered No keeps the
# editor running, answered Yes ends it without asking again.
set -eu
editor=$1
command -v xdotool >/dev/null 2>&1 || {
    echo "SKIP: xdotool is missing (tools/ensure-deps.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    set -u
    fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
    # The first visible window whose whole caption matches, waited for up to 15 s.
    window() {
        for i in $(seq 1 150); do
            w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
            [ -n "$w" ] && { echo "$w"; return 0; }
            sleep 0.1
        done
        return 1
    }
    question="^Atari Glyphor\$"

    "$1" & pid=$!
    main=$(window "^Atari Glyphor64 v") || fail "the editor showed no window"
    xdotool windowfocus --sync "$main"
    cp Default.fnt before.fnt
    xdotool key Tab Right Right Down Left i
    # Save 1 in the file panel, which lies at the top left of the window.
    xdotool mousemove --window "$main" 30 82 click 1
    for i in $(seq 1 50); do cmp -s before.fnt Default.fnt || break; sleep 0.1; done
    changed=$(cmp -l before.fnt Default.fnt | awk "{ printf \"%s \", \$1 }")
    [ "$changed" = "265 266 267 268 269 270 271 272 " ] ||
        fail "the arrow keys did not select character 33: bytes changed: $changed"

    xdotool windowfocus --sync "$main"
    xdotool key ctrl+q
    box=$(window "$question") || fail "Ctrl+Q asked nothing"
    xdotool windowfocus --sync "$box"
    xdotool key n
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "No ended the editor"
    xdotool search --onlyvisible --name "$question" >/dev/null 2>&1 && fail "No left a question open"

    xdotool windowfocus --sync "$main"
    xdotool key ctrl+q
    box=$(window "$question") || fail "the second Ctrl+Q asked nothing"
    xdotool windowfocus --sync "$box"
    xdotool key y
    for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        xdotool search --onlyvisible --name "$question" >/dev/null 2>&1 &&
            fail "Yes was answered by a second question"
        fail "Yes did not end the editor"
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" = 0 ] || { echo "FAIL: the editor ended with status $status"; exit 1; }
' keyboard "$editor"
echo "the arrow keys moved the selection and Quit asked once"

#!/bin/sh
# Pictures for the README: the real editor's main window under Xvfb, the font panel as
# glyphor-tool renders it, and the view beside the emulated Atari's screen of it.
set -eu
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

for tool in xwd convert xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing; install it with: apt-get install x11-apps imagemagick xvfb" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$1" & pid=$!
    for i in $(seq 1 150); do
        xwininfo -root -tree 2>/dev/null | grep -q "Atari Glyphor64" && break
        sleep 0.1
    done
    # The about picture hides itself after five seconds.
    sleep 6
    xwd -root -silent | convert xwd:- -crop 1048x465+0+0 +repage "$2/main-window.png"
    kill "$pid"
' screenshot "$bin/glyphor" "$out"
"$bin/glyphor-tool" render "$work/default.atrview" -o "$out/font-panel.png"
# The emulator is a test tool: built from its own source into the build tree, run as a
# program.
a8screen=${GLYPHOR_A8SCREEN:-$bin/../a8screen/a8screen}
[ -x "$a8screen" ] || sh "$here/../../shared/emulator/build.sh" "$bin/../a8screen" >/dev/null
"$bin/glyphor-emulator-picture" "$a8screen" "$out/view-on-atari.png" "$work/default.atrview"
echo "wrote $out/main-window.png, $out/font-panel.png and $out/view-on-atari.png"

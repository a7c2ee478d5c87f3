#!/bin/sh
# Pictures for the README: the real editor's main window under Xvfb, and the font panel as
# glyphor-tool renders it.
set -eu
bin=$1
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
echo "wrote $out/main-window.png and $out/font-panel.png"

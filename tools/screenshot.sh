#!/bin/sh
# Pictures for the README and the manual: the real editor's main window under Xvfb (also
# with its regions numbered, and with its usage map on), the font panel as glyphor-tool
# renders it, and the view beside the emulated Atari's screen of it.
set -eu
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

for tool in xwd convert xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing; install it with: apt-get install x11-apps imagemagick xvfb xdotool" >&2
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
# The manual's picture: the window's regions framed and numbered as the manual lists them.
# Each region: left, top, right, bottom in window pixels, then the badge's centre.
badges=""
frames=""
labels=""
number=0
for region in "1,0,106,177 96,12" "113,0,402,177 392,12" "409,0,514,177 504,12" \
    "0,179,514,204 357,192" "2,208,514,464 504,218" "520,0,535,416 527,400" \
    "536,0,1047,416 1036,12" "520,416,1047,464 1036,452"; do
    number=$((number + 1))
    set -- $region
    frames="$frames rectangle $(echo "$1" | sed 's/,\([0-9]*\),/,\1 /')"
    x=${2%,*}
    y=${2#*,}
    badges="$badges circle $x,$y $((x + 10)),$y"
    labels="$labels -annotate +$((x - 4))+$((y + 5)) $number"
done
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
# shellcheck disable=SC2086
convert "$out/main-window.png" -fill none -stroke '#ffb000' -strokewidth 2 -draw "$frames" \
    -fill '#ffb000' -stroke black -strokewidth 1 -draw "$badges" \
    -fill black -stroke none -font "$font" -pointsize 14 $labels \
    "$out/main-window-labelled.png"
# The usage map: "Usage" ticked, the pointer on the panel's "e", its cells framed in the view.
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$1" & pid=$!
    for i in $(seq 1 150); do
        window=$(xdotool search --onlyvisible --name "Atari Glyphor64" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 6
    xdotool mousemove --window "$window" 624 430 click 1
    # Panel cell 101, the "e": column 5, row 3 of the panel at (2, 208).
    xdotool mousemove --window "$window" 90 264
    sleep 1
    xwd -root -silent | convert xwd:- -crop 1048x465+0+0 +repage "$2/usage-map.png"
    kill "$pid"
' screenshot "$bin/glyphor" "$out"
"$bin/glyphor-tool" render "$work/default.atrview" -o "$out/font-panel.png"
# The emulator is a test tool: built from its own source into the build tree, run as a
# program.
a8screen=${GLYPHOR_A8SCREEN:-$bin/../a8screen/a8screen}
[ -x "$a8screen" ] || sh "$here/../../shared/emulator/build.sh" "$bin/../a8screen" >/dev/null
"$bin/glyphor-emulator-picture" "$a8screen" "$out/view-on-atari.png" "$work/default.atrview"
echo "wrote $out/main-window.png, $out/main-window-labelled.png, $out/usage-map.png," \
    "$out/font-panel.png and $out/view-on-atari.png"

#!/bin/sh
# Starts the installed editor the way the desktop menu does, from the Exec line of the
# installed desktop entry, under Xvfb: its working files must go to the user's data folder
# (created when missing), none to the folder it was started in, and a file argument given
# relative to that folder must still be the file that opens.
set -eu
cmake=$1
build=$2
version=$3

for tool in Xvfb xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (tools/ensure-deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$work"' EXIT
DESTDIR=$work/stage "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$work/stage/usr
exec_line=$(sed -n 's/^Exec=//p' "$usr/share/applications/atari-glyphor.desktop")
fail() { echo "FAIL: $*"; exit 1; }

# The server picks a free display itself: xvfb-run -a can race other tests for one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for i in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
DISPLAY=:$(cat "$work/display")
export DISPLAY

# Runs the Exec line as the desktop expands it (the program from the stage, %f the file
# or nothing) in the current folder, and waits for the window's caption.
start_from_menu() {
    caption=$1
    file=$2
    set --
    for word in $exec_line; do
        case $word in
            glyphor) set -- "$@" "$usr/bin/glyphor" ;;
            %f) [ -z "$file" ] || set -- "$@" "$file" ;;
            *) set -- "$@" "$word" ;;
        esac
    done
    "$@" &
    pid=$!
    found=""
    for i in $(seq 1 150); do
        if xwininfo -root -tree 2>/dev/null | grep -qF "$caption"; then found=yes; break; fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$found" ] || fail "no window captioned \"$caption\""
}

caption="Atari Glyphor64 v$version -"
# XDG_DATA_HOME (empty: unset), the file argument, the fonts the caption names, and the
# working files the data folder must then hold.
while IFS='|' read -r data_home argument fonts files; do
    home=$work/home
    cwd=$work/cwd
    rm -rf "$home" "$cwd" "$work/data"
    mkdir -p "$home" "$cwd"
    [ -z "$argument" ] || cp "$(dirname "$0")/../fixtures/standard-charset.fnt" "$cwd/$argument"
    if [ -n "$data_home" ]; then data=$work/$data_home/atari-glyphor
    else data=$home/.local/share/atari-glyphor; fi
    (
        cd "$cwd"
        export HOME="$home"
        if [ -n "$data_home" ]; then export XDG_DATA_HOME="$work/$data_home"
        else unset XDG_DATA_HOME; fi
        start_from_menu "$caption $fonts" "$argument"
    )
    for f in $files; do
        [ -s "$data/$f" ] || fail "a start with \"$argument\" did not write $data/$f"
    done
    left=$(ls -A "$cwd")
    [ "$left" = "$argument" ] || fail "a start with \"$argument\" wrote into its folder: $left"
done <<'EOF'
||Default.fnt/Default.fnt|default.atrview kesu.act Default.fnt
data/new|mine.fnt|mine.fnt/Default.fnt|default.atrview kesu.act
EOF
echo "the desktop entry starts the editor in its data folder"

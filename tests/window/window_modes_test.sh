#!/bin/sh
# Full screen and moving the window, under a real window manager (openbox): F11 and Alt+Enter
# fill the screen with the game at the largest whole multiple that fits, centred on black,
# the mouse pointer hidden, and switch back to the window at its size and place; a drag with
# the left button anywhere on the window moves it by the drag's distance, but not in full
# screen; and the game plays on in both.
set -eu
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
# Twice the window fits in full screen, centred with 52 and 47 spare pixels each side.
screen=1000x1200
. "$here/under_xvfb.sh"
. "$here/window_lib.sh"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
poll wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"

# X Y WIDTH HEIGHT of the window on the screen.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

geometry_is() {
  [ "$(geometry)" = "$1" ]
}

# await_geometry "X Y W H" WHAT: the window manager may take a moment.
await_geometry() {
  poll geometry_is "$1" || fail "$2: the window is at $(geometry), not $1"
  echo "$2: ok ($1)"
}

pointer_is() {
  [ "$(python3 "$here/pointer.py")" = "$1" ]
}

# pointer shown|hidden WHAT
pointer() {
  poll pointer_is "$1" || fail "$2: the mouse pointer is not $1"
  echo "$2: pointer $1"
}

# drag DX DY: the left button pressed in the window, the pointer moved by DX DY, let go.
# While the button is down the pointer twitches until the window manager follows it (it
# takes over the drag a moment after the press).
drag() {
  xdotool mousemove --window "$wid" 200 300 mousedown 1
  xdotool mousemove_relative -- $(($1 / 2)) $(($2 / 2))
  sleep 0.1
  xdotool mousemove_relative -- $(($1 - $1 / 2)) $(($2 - $2 / 2))
}
let_go() {
  xdotool mouseup 1
}

full="0 0 1000 1200"
open_window env NOMLET_SCALE=1 "$game"
await attract attract
start=$(geometry)
set -- $start
[ "$3x$4" = "448x553" ] || fail "the window is $3x$4"
pointer shown "window"

# Full screen on the attract screen, in 2 x 2 blocks, the pointer hidden.
press F11
await_geometry "$full" "F11 fills the screen"
scale=2 centred=1
await attract full_attract
python3 "$here/screen_check.py" --scale 2 --centred blocks "$work/full_attract.xwd" ||
  fail "full screen is not in 2 x 2 blocks"
pointer hidden "full screen"

# A game in full screen: coins, a start, the player steered.
press i i
await credits full_coins full_attract
press 1
await game full_game
xdotool keydown Left
await moved full_moved full_game
xdotool keyup Left

# No drag in full screen.
drag 120 70
sleep 0.3
let_go
await_geometry "$full" "a drag in full screen"

# Back to the window, where it was, playing on.
press F11
await_geometry "$start" "F11 again: the window at its size and place"
scale=1 centred=0
pointer shown "window again"
await playing window_back attract
xdotool keydown Right
await moved window_moved window_back
xdotool keyup Right

# A drag moves the window by its distance.
set -- $start
moved_to="$(($1 + 120)) $(($2 + 70)) 448 553"
drag 120 70
i=0
until [ "$(geometry)" = "$moved_to" ]; do
  [ $i -lt $((patience * 10)) ] || break
  xdotool mousemove_relative -- 1 0 mousemove_relative -- -1 0
  sleep 0.1
  i=$((i + 1))
done
let_go
await_geometry "$moved_to" "a drag of 120, 70"
await playing window_dragged window_moved

# Alt+Enter: full screen and back to the window's new place.
press alt+Return
await_geometry "$full" "Alt+Enter fills the screen"
scale=2 centred=1
await playing full_again full_moved
pointer hidden "full screen again"
press alt+Return
await_geometry "$moved_to" "Alt+Enter again: the window at its size and new place"
scale=1 centred=0
await playing window_again window_dragged

quit_with_esc

# A recording shown with --play switches too, though it takes no other key of the player's.
work=$(mktemp -d "${TMPDIR:-/tmp}/nomlet-window.XXXXXX")
printf 'wait 100\n' >"$work/attract.script"
open_window env NOMLET_SCALE=1 "$game" --play "$work/attract.script"
await attract play_attract
placed=$(geometry)
press F11
await_geometry "$full" "F11 while a recording plays"
press F11
await_geometry "$placed" "F11 again while a recording plays"
quit_with_esc
echo "window modes test passed"

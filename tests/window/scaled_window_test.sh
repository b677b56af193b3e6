#!/bin/sh
# The window on a screen more than twice its size: shown at twice the size, each pixel of
# the game a 2 x 2 block, the keys still working; and at its own size when NOMLET_SCALE=1
# says so.
set -eu
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
screen=1000x1200
. "$here/under_xvfb.sh"
unset NOMLET_SCALE
scale=2
. "$here/window_lib.sh"

open_window "$game"
[ "$(window_size)" = "896x1106" ] || fail "window is $(window_size), not 896x1106"
await attract attract
python3 "$here/screen_check.py" --scale 2 blocks "$work/attract.xwd" || fail "not in 2 x 2 blocks"
echo "blocks: ok (attract)"
press i i
await credits coins attract
press 1
await game game
python3 "$here/screen_check.py" --scale 2 blocks "$work/game.xwd" || fail "not in 2 x 2 blocks"
echo "blocks: ok (game)"
xdotool keydown Left
await moved moved game
xdotool keyup Left
quit_with_esc

# Forced back to the window's own size.
scale=1
. "$here/window_lib.sh"
open_window env NOMLET_SCALE=1 "$game"
[ "$(window_size)" = "448x553" ] || fail "NOMLET_SCALE=1: window is $(window_size)"
await attract attract1
quit_with_esc
echo "scaled window test passed"

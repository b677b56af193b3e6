#!/bin/sh
# The game in a real window under a virtual X server, played as a person would: the attract
# screen, coins, a one-player game, some steering, and Esc. Each screen is checked by the
# colours in the regions where its lines and pictures belong.
set -eu
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
. "$here/under_xvfb.sh"
. "$here/window_lib.sh"

open_window "$game"
size=$(window_size)
[ "$size" = "448x553" ] || fail "window is $size, not 448x553"

await attract attract
# The insert-coin line blinks every half second: lit in some shots, dark in others.
for n in 1 2 3 4 5 6; do
  shot "blink$n"
  sleep 0.2
done
python3 "$here/screen_check.py" blink "$work"/blink?.xwd || fail "the insert-coin line does not blink"
echo "blink: ok"

press i i
await credits coins attract

press 1
await game game

# Steer: hold Left until the player has left his start point, then wander about.
xdotool keydown Left
await moved moved game
xdotool keyup Left
for key in Up Right Down Left; do
  xdotool keydown $key
  sleep 0.4
  xdotool keyup $key
done
await playing wandered moved

quit_with_esc
echo "window test passed"

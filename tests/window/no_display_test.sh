#!/bin/sh
# Without a display the game says so clearly and exits with status 1.
set -u
game="$1"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$game" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1: $out"; exit 1; }
echo "$out" | grep -q "display" || { echo "unclear message: $out"; exit 1; }
echo "no-display test passed: $out"

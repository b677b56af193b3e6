#!/bin/sh
# The game in a real window under a virtual X server: the window opens at its size, takes
# a coin and a start, plays, and Esc ends it at once with status 0.
set -eu
game="$1"
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
export SDL_AUDIODRIVER=dummy

exec xvfb-run -a -s "-screen 0 800x700x24" sh -eu -c '
game="$1"
"$game" & pid=$!
wid=""
for i in $(seq 100); do
  wid=$(xdotool search --name "^Nomlet$" 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "the window did not open"; kill $pid; exit 1; }
size=$(xwininfo -id "$wid" | awk "/Width:/{w=\$2} /Height:/{h=\$2} END{print w \"x\" h}")
[ "$size" = "448x553" ] || { echo "window is $size, not 448x553"; kill $pid; exit 1; }

# Keys go to the window under the pointer.
xdotool mousemove --window "$wid" 224 276
xdotool key i i 1
sleep 1
xdotool keydown Left; sleep 0.3; xdotool keyup Left
kill -0 $pid || { echo "the game ended by itself"; exit 1; }

xdotool key Escape
for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "Esc did not end the game"; kill $pid; exit 1; fi
wait $pid
echo "window test passed"
' sh "$game"

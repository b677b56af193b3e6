#!/bin/sh
# Figures for recordings: records SECONDS (60 unless given) of play in the real window under
# a virtual X server, with a change of arrow keys every quarter second and coins and a new
# game whenever one ends, then prints the recording's size per minute and how fast the
# replay tool plays it back (with its trace, and with the trace thrown away).
#   sh bench/recording_figures.sh [BUILD-DIR] [SECONDS]
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
if [ -z "${NOMLET_UNDER_XVFB:-}" ]; then
  NOMLET_UNDER_XVFB=1 SDL_AUDIODRIVER=dummy exec xvfb-run -a -s "-noreset -screen 0 800x700x24" \
    sh "$0" "$build" "$seconds"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/nomlet-recording-figures.XXXXXX")
"$build/nomlet" --record "$work/game.script" --trace "$work/game.trace" &
pid=$!
i=0
until wid=$(xdotool search --name "^Nomlet$" 2>/dev/null | head -n 1) && [ -n "$wid" ]; do
  sleep 0.1
  i=$((i + 1))
  [ $i -lt 100 ] || { echo "the window did not open"; kill "$pid"; exit 1; }
done
xdotool mousemove --window "$wid" 10 10
end=$(($(date +%s) + seconds))
n=0
while [ "$(date +%s)" -lt "$end" ]; do
  # Every few seconds coins and a start, which do nothing while a game runs.
  [ $((n % 16)) -eq 0 ] && xdotool key i 1
  set -- Left Up Right Down
  shift $((n % 4))
  xdotool keydown "$1"
  sleep 0.25
  xdotool keyup "$1"
  n=$((n + 1))
done
xdotool key Escape
wait "$pid"

bytes=$(wc -c <"$work/game.script")
lines=$(wc -l <"$work/game.script")
ticks=$(wc -l <"$work/game.trace")
echo "recording: $bytes bytes, $lines lines for $seconds s ($ticks game ticks)"
echo "per minute of play: $((bytes * 60 / seconds)) bytes"
gzip -9 <"$work/game.script" | wc -c | awk -v s="$seconds" '{printf "gzipped: %d bytes per minute\n", $1 * 60 / s}'
for run in 1 2 3; do
  /usr/bin/time -f "%e %M" -o "$work/time" "$build/nomlet-replay" "$work/game.script" >"$work/replayed"
  cmp -s "$work/replayed" "$work/game.trace" || echo "the replay's trace differs from the live one"
  read -r s kb <"$work/time"
  echo "replay with trace: $s s, peak RSS $kb KB"
done
rm -rf "$work"

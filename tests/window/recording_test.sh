#!/bin/sh
# A live session recorded in the real window, as a person plays it, its trace written as it
# goes: coins, a game with steering and a death, the process stopped for 50 ms now and then
# so that the timers miss grid points, and Esc. The replay tool plays the recording back to
# the very trace the live session wrote. Then the recording, cut at a few points, is shown
# with --play: at each cut the window shows what the replay tool's shot of that moment does.
# A second session plays a two-player game; two more end with a close of the window and with
# SIGTERM.
#   recording_test.sh GAME REPLAY-TOOL
set -eu
game="$1"
replay="$2"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/under_xvfb.sh"
. "$here/window_lib.sh"
files=$(mktemp -d "${TMPDIR:-/tmp}/nomlet-recording.XXXXXX")

# Holds the game still for 50 ms, as a busy machine might.
stall() {
  kill -STOP "$pid"
  sleep 0.05
  kill -CONT "$pid"
}

# Stalls the game until its recording (written every second) shows a missed grid point: a
# stall while a game plays makes one, but not one in a pause between rounds.
stall_until_missed() {
  i=0
  until grep -Eq '^late [0-9]{5,}$' "$1"; do
    [ $i -ge 10 ] && fail "no missed grid point in $1"
    stall
    sleep 1.2
    i=$((i + 1))
  done
}

# Waits (up to `patience` seconds) until the live trace, flushed every second, has a death.
died() {
  alive
  grep -q '\["killed",' "$1" 2>/dev/null
}
await_death() {
  poll died "$1" || fail "no death in the live trace"
  echo "death: ok"
}

# record NAME: ends the session with Esc and checks the replay of its recording.
check_replay() {
  quit_with_esc
  work=$(mktemp -d "${TMPDIR:-/tmp}/nomlet-window.XXXXXX")
  head -n 1 "$files/$1.script" | grep -qx "nomlet-script 1" || fail "$1: no version line"
  tail -n 1 "$files/$1.script" | grep -qx "down 27 0" || fail "$1: the recording does not end with Esc"
  # The stalls made the timers miss grid points, which the recording says.
  grep -Eq '^late [0-9]{5,}$' "$files/$1.script" || fail "$1: no missed grid point was recorded"
  "$replay" "$files/$1.script" >"$files/$1.replayed" || fail "$1: the replay tool failed"
  lines=$(wc -l <"$files/$1.live")
  [ "$lines" -ge 200 ] || fail "$1: only $lines game ticks"
  cmp "$files/$1.live" "$files/$1.replayed" || fail "$1: the replay's trace differs from the live one"
  echo "$1: the replay's trace equals the live one ($lines ticks)"
}

# One player.
open_window "$game" --record "$files/one.script" --trace "$files/one.live"
await attract attract
press i i
await credits coins attract
press 1
await game game
stall
xdotool keydown Left
await moved moved game
xdotool keyup Left
stall_until_missed "$files/one.script"
for key in Up Right Down; do
  xdotool keydown $key
  sleep 0.3
  stall
  xdotool keyup $key
done
await_death "$files/one.live"
stall
sleep 0.5
check_replay one

# Two players, each taking a turn after the first one's death.
open_window "$game" --record "$files/two.script" --trace "$files/two.live"
await attract attract
press i i 2
await game game
xdotool keydown Right
await moved moved game
xdotool keyup Right
stall_until_missed "$files/two.script"
await_death "$files/two.live"
# The second player's turn, after the "ready" pause.
sleep 3
xdotool keydown Up
sleep 0.5
stall
xdotool keyup Up
check_replay two

# A close of the window and SIGTERM end the recording properly too.
for ending in close term; do
  open_window "$game" --record "$files/$ending.script" --trace "$files/$ending.live"
  await attract attract
  press i 1
  await game game
  # Until the game has ticked, after its "ready" pause.
  poll test -s "$files/$ending.live" || fail "$ending: no live trace"
  if [ $ending = close ]; then
    python3 "$here/close_window.py" "$wid"
  else
    kill -TERM "$pid"
  fi
  status=0
  wait "$pid" || status=$?
  pid=""
  [ $status -eq 0 ] || fail "$ending: the game ended with status $status"
  "$replay" "$files/$ending.script" >"$files/$ending.replayed" || fail "$ending: replay failed"
  cmp "$files/$ending.live" "$files/$ending.replayed" || fail "$ending: the traces differ"
  echo "$ending: the recording and the trace were closed properly"
done

# The recording shown: cut where a line of it holds `fraction` of its way through, the
# window shows at the end what the replay tool's shot there does, and stays until Esc.
lines=$(wc -l <"$files/one.script")
for fraction in 30 60 90; do
  cut=$((lines * fraction / 100))
  head -n "$cut" "$files/one.script" >"$files/cut$fraction.script"
  (cd "$files" && printf 'shot cut%s.bmp\n' "$fraction" >>"cut$fraction.script" &&
    "$replay" "cut$fraction.script" >/dev/null) || fail "the replay tool could not take the shot"
  sed -i '$d' "$files/cut$fraction.script"
  open_window "$game" --play "$files/cut$fraction.script"
  i=0
  until python3 "$here/screen_check.py" same "$work/play.xwd" "$files/cut$fraction.bmp" \
    >"$work/same.out" 2>&1; do
    [ $i -ge $((patience * 4)) ] && fail "--play at ${fraction}%: $(cat "$work/same.out")"
    sleep 0.25
    shot play
    i=$((i + 1))
  done
  echo "play at $fraction%: ok"
  quit_with_esc
  work=$(mktemp -d "${TMPDIR:-/tmp}/nomlet-window.XXXXXX")
done
rm -rf "$files" "$work"
echo "recording test passed"

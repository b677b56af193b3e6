#!/bin/sh
# The real game with a damaged sprite sheet beside it: the attract screen comes up, and the
# start of a game, which loads the sheet, ends the program at once with one line naming the
# file and status 1.
set -eu
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$game" ] || { echo "no game at $game"; exit 1; }
. "$here/under_xvfb.sh"
. "$here/window_lib.sh"

# A copy of the game's directory whose sheet stops half-way through its pixels.
copy="$work/game"
mkdir "$copy"
cp "$game" "$copy/"
for f in "$(dirname "$game")"/*.bmp "$(dirname "$game")"/*.wav; do ln -s "$f" "$copy/"; done
rm "$copy/nomletpics.bmp"
head -c 30000 "$(dirname "$game")/nomletpics.bmp" >"$copy/nomletpics.bmp"

open_window sh -c "exec '$copy/$(basename "$game")' 2>'$work/stderr'"
await attract attract
press i 1
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
kill -0 "$pid" 2>/dev/null && fail "the game went on with a damaged sprite sheet"
status=0
wait "$pid" || status=$?
pid=""
message=$(cat "$work/stderr")
echo "status $status: $message"
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line: $message"
echo "$message" | grep -q "/nomletpics.bmp\"" || fail "the message does not name the file"
rm -rf "$work"
echo "damaged picture test passed"

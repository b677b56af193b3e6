# Helpers for playing the game in a real window under a virtual X server, sourced by the
# window tests. The caller sets `here` (this directory) and runs under an X display.
#
#   open_window GAME      starts the game and waits for its window: sets pid and wid
#   shot NAME             saves the window as $work/NAME.xwd
#   await CHECK NAME...   takes shots as NAME until `screen_check.py CHECK` holds for them
#   press KEY...          types keys into the window
#   quit_with_esc         Esc must end the game at once, with status 0
#   poll COMMAND...       runs the command every tenth of a second until it succeeds;
#                         false after `patience` seconds
#   fail MESSAGE          stops the game, keeps the shots, and fails the test

# `scale`: the window's picture is read at that multiple of its size; with `centred=1` the
# shots are of the whole screen, the picture in its middle on black (full screen).
: "${scale:=1}"
: "${centred:=0}"
# Polls for up to this many seconds; the game needs far less, but a loaded machine or a
# sanitizer build may be slow.
: "${patience:=30}"
work=$(mktemp -d "${TMPDIR:-/tmp}/nomlet-window.XXXXXX")
pid=""
wid=""

fail() {
  echo "FAILED: $*"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  for f in "$work"/*.xwd; do
    [ -f "$f" ] && python3 "$here/screen_check.py" png "$f" "${f%.xwd}.png"
  done
  echo "shots kept in $work"
  exit 1
}

poll() {
  tries=0
  until "$@"; do
    [ $tries -lt $((patience * 10)) ] || return 1
    sleep 0.1
    tries=$((tries + 1))
  done
}

alive() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
}

open_window() {
  "$@" &
  pid=$!
  i=0
  while [ $i -lt $((patience * 10)) ]; do
    alive
    wid=$(xdotool search --name "^Nomlet$" 2>/dev/null | head -n 1) || true
    if [ -n "$wid" ] && xwininfo -id "$wid" | grep -q "IsViewable"; then break; fi
    wid=""
    sleep 0.1
    i=$((i + 1))
  done
  [ -n "$wid" ] || fail "the window did not open"
  # Keys go to the window under the pointer.
  xdotool mousemove --window "$wid" 10 10
}

window_size() {
  xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

shot() {
  alive
  xwd -id "$wid" -silent >"$work/$1.xwd" || fail "no screenshot of the window"
}

# await CHECK NAME [EARLIER...]: the check runs on the earlier shots and the new one.
await() {
  check=$1
  name=$2
  shift 2
  earlier=""
  for e in "$@"; do earlier="$earlier $work/$e.xwd"; done
  i=0
  while :; do
    shot "$name"
    opts="--scale $scale"
    [ "$centred" = 1 ] && opts="$opts --centred"
    # shellcheck disable=SC2086
    if out=$(python3 "$here/screen_check.py" $opts "$check" $earlier "$work/$name.xwd"); then
      echo "$check: ok ($name)"
      return 0
    fi
    [ $i -ge $((patience * 4)) ] && fail "$out"
    sleep 0.25
    i=$((i + 1))
  done
}

press() {
  alive
  xdotool key --delay 50 "$@"
}

quit_with_esc() {
  alive
  xdotool key Escape
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then fail "Esc did not end the game"; fi
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status after Esc"
  rm -rf "$work"
}

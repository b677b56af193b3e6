#!/bin/sh
# `cmake --install` into a temporary prefix whose name holds spaces, quotes, $ and %: the
# game with its pictures and sounds in one directory, a launcher in bin, a valid menu entry
# and an icon; the game started through the launcher, from elsewhere, opens its window, loads
# its maze, and quits on Esc; and the menu entry, started as a desktop starts it, opens the
# game too.
set -eu
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/under_xvfb.sh"
. "$here/window_lib.sh"

prefix="$work/my \"games\" 'at' \$HOME 100% \`here\`"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install failed: $(cat "$work/install.log")"

dir="$prefix/lib/nomlet"
[ -x "$dir/nomlet" ] && [ ! -L "$dir/nomlet" ] || fail "no game at $dir/nomlet"
for f in nomletpics.bmp nomletpicsold.bmp level1.bmp levelold.bmp startMusic.wav \
  startMusicold.wav eatpill.wav fruiteat.wav ghosteat.wav killed.wav extralife.wav; do
  cmp -s "$build/$f" "$dir/$f" || fail "$f is not installed beside the game"
done
[ -L "$prefix/bin/nomlet" ] || fail "no launcher link at $prefix/bin/nomlet"
[ "$(readlink -f "$prefix/bin/nomlet")" = "$(readlink -f "$dir/nomlet")" ] ||
  fail "the launcher does not lead to the game"

entry="$prefix/share/applications/nomlet.desktop"
[ -f "$entry" ] || fail "no menu entry"
out=$(desktop-file-validate "$entry" 2>&1) || fail "invalid menu entry: $out"
[ -z "$out" ] || fail "menu entry warnings: $out"
grep -q "^Name\[zh_CN\]=" "$entry" || fail "the menu entry has no Chinese name"
grep -qx "Icon=nomlet" "$entry" || fail "the menu entry names no icon"
icon="$prefix/share/icons/hicolor/scalable/apps/nomlet.svg"
grep -q "<svg" "$icon" || fail "no icon at $icon"

# The menu entry as a desktop reads it (GLib's parsing of Exec) starts the game, which Esc
# closes.
gio launch "$entry" || fail "gio cannot start the menu entry: $(grep ^Exec "$entry")"
i=0
while [ -z "$wid" ] && [ $i -lt $((patience * 10)) ]; do
  wid=$(xdotool search --name "^Nomlet$" 2>/dev/null | head -n 1) || true
  sleep 0.1
  i=$((i + 1))
done
[ -n "$wid" ] || fail "the menu entry did not open the game"
xdotool key --window "$wid" Escape
i=0
while xdotool search --name "^Nomlet$" >/dev/null 2>&1 && [ $i -lt 50 ]; do
  sleep 0.1
  i=$((i + 1))
done
xdotool search --name "^Nomlet$" >/dev/null 2>&1 && fail "Esc did not close the game started from the menu"
wid=""

# The installed game, started through the launcher from another directory, finds its files.
cd /
open_window "$prefix/bin/nomlet"
[ "$(window_size)" = "448x553" ] || fail "window is $(window_size)"
await attract attract
press i 1
await game game
quit_with_esc
echo "installed game test passed"

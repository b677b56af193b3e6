#!/bin/sh
# `cmake --install` into a temporary prefix: the game with its pictures and sounds in one
# directory, a launcher in bin, a valid menu entry and an icon; and the game started through
# the launcher, from elsewhere, opens its window, loads its maze, and quits on Esc.
set -eu
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/under_xvfb.sh"
. "$here/window_lib.sh"

prefix="$work/prefix"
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
grep -qx "Exec=\"$prefix/bin/nomlet\"" "$entry" || fail "the menu entry does not start the launcher"
grep -q "^Name\[zh_CN\]=" "$entry" || fail "the menu entry has no Chinese name"
grep -qx "Icon=nomlet" "$entry" || fail "the menu entry names no icon"
icon="$prefix/share/icons/hicolor/scalable/apps/nomlet.svg"
grep -q "<svg" "$icon" || fail "no icon at $icon"

# The installed game, started through the launcher from another directory, finds its files.
cd /
open_window "$prefix/bin/nomlet"
[ "$(window_size)" = "448x553" ] || fail "window is $(window_size)"
await attract attract
press i 1
await game game
quit_with_esc
echo "installed game test passed"

#!/bin/sh
# The Debian package, made by cpack without root: lintian finds no error in it; it needs
# SDL2, SDL2_ttf and the two font packages; it holds what `cmake --install` puts under /usr
# (the launcher in /usr/games, where Debian keeps the games), owned by root; and the game
# unpacked from it into a temporary root starts there, shows its attract screen and quits
# on Esc.
set -eu
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/under_xvfb.sh"
. "$here/window_lib.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/pkg/nomlet_*.deb)
[ -f "$deb" ] || fail "no package made: $(cat "$work/cpack.log")"

lintian "$deb" >"$work/lintian.log" 2>&1 || true
grep -q "^E:" "$work/lintian.log" && fail "lintian finds errors: $(grep "^E:" "$work/lintian.log")"
grep "^[WE]:" "$work/lintian.log" || echo "lintian: no error, no warning"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 fonts-wine fonts-wqy-microhei; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$p\b" || fail "the package does not depend on $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"

owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files owned by $owners"

root="$work/root"
dpkg-deb -x "$deb" "$root"
DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"
(cd "$root" && find . ! -type d | sort) >"$work/packaged.txt"
(cd "$work/installed" && find . ! -type d | sed 's|^\./usr/bin/|./usr/games/|' | sort) >"$work/installed.txt"
diff "$work/installed.txt" "$work/packaged.txt" >"$work/diff.txt" ||
  fail "the package holds other files than cmake --install: $(cat "$work/diff.txt")"
while read -r f; do
  case "$f" in
    ./usr/lib/nomlet/nomlet | ./usr/games/nomlet | */nomlet.desktop) ;;
    *) cmp -s "$root/$f" "$work/installed/$f" || fail "$f differs from the installed one" ;;
  esac
done <"$work/packaged.txt"
[ "$(readlink "$root/usr/games/nomlet")" = ../lib/nomlet/nomlet ] || fail "the launcher leads elsewhere"
grep -qx 'Exec="/usr/games/nomlet"' "$root/usr/share/applications/nomlet.desktop" ||
  fail "the menu entry starts $(grep ^Exec "$root/usr/share/applications/nomlet.desktop")"
gzip -t "$root/usr/share/doc/nomlet/changelog.gz" "$root/usr/share/man/man6/nomlet.6.gz" ||
  fail "a compressed document is damaged"
echo "package contents: ok"

# The game as unpacked, started through its launcher from elsewhere.
cd /
open_window "$root/usr/games/nomlet"
await attract attract
quit_with_esc
echo "package test passed"

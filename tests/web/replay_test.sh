#!/bin/sh
# The replay tool built for the web (nomlet-replay.js, run with node) against the native one:
# on the same scripts both must print the same trace and messages byte for byte, end with
# the same status, and write the same shots. Scripts cover one- and two-player games at all
# three speeds with both picture sets. Skipped (status 77) when there is no web build.
#
#   sh tests/web/replay_test.sh NATIVE_TOOL WEB_TOOL
set -u
native=$1
web=$2
if [ ! -f "$web" ]; then
  echo "no web build at $web (make web builds it): skipped"
  exit 77
fi
if ! command -v node >/dev/null; then
  echo "node is missing: skipped"
  exit 77
fi
web=$(cd "$(dirname "$web")" && pwd)/$(basename "$web")

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir native web
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# One-player game, normal speed, new pictures, played to its end.
cat >one.txt <<'EOF'
key 73
key 49
hold L
ticks 300
hold U
ticks 200
hold R
ticks 400
shot one-playing.bmp
hold D
ticks 300
hold -
ticks 20000
EOF
# Two-player game, super-fast, old pictures; a coin left over.
cat >two.txt <<'EOF'
key 83
key 69
key 73
key 73
key 73
key 50
hold R
ticks 250
hold UR
ticks 400
shot two-playing.bmp
hold DL
ticks 500
hold -
ticks 30000
shot two-over.bmp
EOF
# Crazy speed, the pictures switched twice; S and E in a game; a refused two-player start;
# the attract screen after the game; keys after Esc.
cat >crazy.txt <<'EOF'
key 83
key 83
key 69
key 69
key 73
key 49
hold L
ticks 150
hold D
ticks 200
hold R
ticks 300
key 83
key 69
shot crazy-playing.bmp
hold -
ticks 20000
key 73
key 50
key 73
wait 700
shot crazy-attract.bmp
key 27
key 73
EOF
# The attract screen of a fresh start, after a full turn of the speeds and a picture switch.
cat >attract.txt <<'EOF'
wait 1300
shot attract-start.bmp
key 83
key 83
key 83
key 69
key 73
wait 450
shot attract-old.bmp
EOF
printf 'key 73\nwarp 9\n' >bad.txt

# run NAME ARGS...: both tools in their own folder (where the shots go); stdout, stderr and
# the exit status compared.
run() {
  name=$1
  shift
  (cd native && "$native" "$@" >"../$name.n.out" 2>"../$name.n.err"; echo $? >"../$name.n.rc")
  (cd web && node "$web" "$@" >"../$name.w.out" 2>"../$name.w.err"; echo $? >"../$name.w.rc")
  for part in out err rc; do
    if ! cmp -s "$name.n.$part" "$name.w.$part"; then
      fail "$name: standard $part differs ($(cmp "$name.n.$part" "$name.w.$part" 2>&1 | head -1))"
      diff "$name.n.$part" "$name.w.$part" | head -c 1500
    fi
  done
}

for s in one two crazy attract; do
  run "$s" "../$s.txt"
done
run bad ../bad.txt
run missing ../no-such-script.txt
run extra ../one.txt ../two.txt
# The script on standard input.
(cd native && "$native" <../two.txt >../stdin.n.out 2>&1)
(cd web && node "$web" <../two.txt >../stdin.w.out 2>&1)
cmp -s stdin.n.out stdin.w.out || fail "two.txt on standard input: the traces differ"

# The games really ran: many ticks each, and the tools agree on every shot.
for s in one two; do
  lines=$(wc -l <"$s.n.out")
  [ "$lines" -ge 1000 ] || fail "$s: only $lines trace lines"
done
[ "$(cat bad.n.rc)" = 2 ] || fail "a bad script line: exit status $(cat bad.n.rc), expected 2"
shots=0
for shot in native/*.bmp; do
  name=$(basename "$shot")
  shots=$((shots + 1))
  cmp -s "$shot" "web/$name" || fail "the shot $name differs ($(cmp "$shot" "web/$name" 2>&1))"
done
[ "$shots" -eq 7 ] || fail "$shots shots written, expected 7"

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "web replay test passed: $(cat ./*.n.out | wc -l) trace lines and $shots shots the same"

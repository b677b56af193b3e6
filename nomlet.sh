#!/bin/sh
# sh nomlet.sh run   installs what playing needs, builds the game, and starts it
# sh nomlet.sh test  installs what the tests need, builds everything, and runs every test
set -eu
cd "$(dirname "$0")"
case "${1:-run}" in
  run | test) ;;
  *) echo "usage: sh nomlet.sh [run|test]" >&2; exit 2 ;;
esac
sh tools/install-deps.sh "${1:-run}"
exec make "${1:-run}"

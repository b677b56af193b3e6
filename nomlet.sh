#!/bin/sh
# sh nomlet.sh run   installs what is missing, builds, and starts the game
# sh nomlet.sh test  installs what is missing, builds, and runs every test
set -eu
cd "$(dirname "$0")"
case "${1:-run}" in
  run | test) ;;
  *) echo "usage: sh nomlet.sh [run|test]" >&2; exit 2 ;;
esac
sh tools/install-deps.sh
exec make "${1:-run}"

#!/bin/sh
# sh tools/tidy.sh BUILD [JOBS]: clang-tidy with the checked-in .clang-tidy over every source
# file compiled in BUILD (its compile_commands.json); fails on any finding.
set -eu
build="$1"
jobs="${2:-$(nproc)}"
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if run-clang-tidy -p "$build" -j "$jobs" -quiet \
  "$top/(src|tools|tests|bench|fuzz)/" >"$out" 2>&1; then
  echo "clang-tidy: no findings"
else
  sed "s/\x1b\[[0-9;]*m//g" "$out" | grep -E "(warning|error):" | sort -u || cat "$out"
  echo "clang-tidy: findings above (sh tools/tidy.sh $build to repeat)"
  exit 1
fi

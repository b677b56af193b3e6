#!/bin/sh
# Installs what the web build needs beyond the desktop's packages, when any is missing; with
# --test also what its page test drives it with. The lists are in tools/install-deps.sh.
set -eu
if [ "${1:-}" = "--test" ]; then set -- web-test; else set -- web; fi
exec sh "$(dirname "$0")/../install-deps.sh" "$1"

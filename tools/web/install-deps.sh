#!/bin/sh
# Installs the Debian packages the web build needs beyond the desktop ones (tools/install-deps.sh),
# when any is missing: emscripten (with node), fonttools for the bundled Chinese font, and
# dpkg-dev, which unpacks the libraries' source packages. With --test also what the page's
# test drives it with: headless Chromium and python3-websocket. Quick when all is there.
set -eu

PACKAGES="emscripten nodejs fonttools dpkg-dev xz-utils"
if [ "${1:-}" = "--test" ]; then PACKAGES="$PACKAGES chromium python3-websocket"; fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing

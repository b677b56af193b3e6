#!/bin/sh
# Installs the Debian packages the game, its tests and its benchmarks need, when any is
# missing. Quick when everything is there already.
set -eu

PACKAGES="g++ make cmake pkg-config
libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libfreetype-dev fontconfig
fonts-wine fonts-wqy-microhei
googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev libpng-dev zlib1g-dev
xvfb xauth xdotool x11-utils
x11-apps python3 desktop-file-utils
clang libclang-rt-14-dev"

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

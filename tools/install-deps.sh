#!/bin/sh
# Installs the Debian packages one kind of work needs, when any is missing; quick when
# everything is there already.
#   sh tools/install-deps.sh run    building and playing the game
#   sh tools/install-deps.sh package  also what the Debian package is made with
#   sh tools/install-deps.sh test   also the tests, the checks of the tree and the benchmarks
#   sh tools/install-deps.sh fuzz   also clang, for the libFuzzer builds
#   sh tools/install-deps.sh web    the web build's tools (web-test: and its page test's)
set -eu

RUN="g++ make cmake pkg-config
libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libfreetype-dev fontconfig
fonts-wine fonts-wqy-microhei"
TEST="googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev libpng-dev zlib1g-dev
clang-format clang-tidy
xvfb xauth xdotool x11-utils x11-apps python3 desktop-file-utils libglib2.0-bin openbox
dpkg-dev lintian"
# dpkg-shlibdeps finds the packages of the libraries the game links.
PACKAGE="dpkg-dev"
FUZZ="clang libclang-rt-14-dev"
# The web build: emscripten (with node), fonttools for the bundled Chinese font, dpkg-dev to
# unpack the libraries' source packages; its page test drives headless Chromium.
WEB="emscripten nodejs fonttools dpkg-dev xz-utils"
WEB_TEST="chromium python3-websocket"

case "${1:-run}" in
  run) PACKAGES="$RUN" ;;
  package) PACKAGES="$RUN $PACKAGE" ;;
  test) PACKAGES="$RUN $TEST" ;;
  fuzz) PACKAGES="$RUN $FUZZ" ;;
  web) PACKAGES="$WEB" ;;
  web-test) PACKAGES="$WEB $WEB_TEST" ;;
  *) echo "usage: sh tools/install-deps.sh [run|package|test|fuzz|web|web-test]" >&2; exit 2 ;;
esac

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

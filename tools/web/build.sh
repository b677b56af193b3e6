#!/bin/sh
# Builds the web version into build-web (`make web` runs it): installs what is missing,
# paints the pictures and sounds with the native build's generator, builds the libraries
# once (tools/web/build-libs.sh) and then the program with emscripten's CMake toolchain.
# Leaves build-web/nomlet-replay.js, run as `node build-web/nomlet-replay.js [SCRIPT]`.
set -eu
cd "$(dirname "$0")/../.."
JOBS=${JOBS:-2}
export JOBS
# Debian's emscripten finds its JavaScript modules (acorn) there, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sh tools/web/install-deps.sh
[ -f build/CMakeCache.txt ] || cmake --preset default
cmake --build --preset default --target nomlet_asset_files -j "$JOBS"
sh tools/web/build-libs.sh build-web/libs
[ -f build-web/CMakeCache.txt ] || emcmake cmake -S tools/web -B build-web
cmake --build build-web -j "$JOBS"

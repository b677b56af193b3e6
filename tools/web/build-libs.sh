#!/bin/sh
# Builds SDL2, FreeType and SDL2_ttf for WebAssembly from Debian's own source packages, the
# same versions as the desktop libraries installed here, into a folder that later web builds
# reuse:
#
#   sh tools/web/build-libs.sh [DIR]      (DIR defaults to build-web/libs)
#
# leaves DIR/include/SDL2 (SDL2 and SDL_ttf headers), DIR/include/freetype2 and
# DIR/lib/lib{SDL2,freetype,SDL2_ttf}.a. Quick when they are there already.
#
# The sources come with `apt-get source` through a private list of deb-src entries made from
# the machine's own Debian sources; the machine's apt configuration is left alone. The
# libraries' source files are compiled directly with emcc (their own configure steps under
# emscripten take minutes): SDL2 with its emscripten video, audio, joystick and timer code
# and without OpenGL, FreeType with its standard module set, SDL_ttf without harfbuzz.
set -eu

TOP=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$TOP/build-web/libs}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
JOBS=${JOBS:-2}
# Debian's emscripten finds its JavaScript modules (acorn) there, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

CFLAGS="-O2 -DNDEBUG"

# The source package and version of the desktop library, so that both draw the same.
source_of() {
  wanted=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$1" 2>/dev/null || true)
  echo "${wanted:-$2}"
}
SDL_SRC=$(source_of libsdl2-dev libsdl2)
FT_SRC=$(source_of libfreetype-dev freetype)
TTF_SRC=$(source_of libsdl2-ttf-dev libsdl2-ttf)
STAMP="$OUT/built $SDL_SRC $FT_SRC $TTF_SRC"
if [ -f "$OUT/.stamp" ] && [ "$(cat "$OUT/.stamp")" = "$STAMP" ]; then
  exit 0
fi
echo "Building the web libraries from $SDL_SRC $FT_SRC $TTF_SRC"

for tool in emcc emar dpkg-source; do
  if ! command -v $tool >/dev/null; then
    echo "build-libs.sh: $tool is missing: run sh tools/web/install-deps.sh" >&2
    exit 1
  fi
done

# ---- sources ----
APT="$OUT/apt"
rm -rf "$APT" "$OUT/src"
mkdir -p "$APT/parts" "$APT/lists/partial" "$APT/cache/archives/partial" "$OUT/src"
# deb-src twins of the machine's Debian entries, in both formats apt reads.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$APT/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$APT/parts/$(basename "$f" .list).list"
done
APT_OPTS="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$APT/parts
  -o Dir::State::Lists=$APT/lists -o Dir::Cache=$APT/cache"
# A source without deb-src entries only warns; the fetch below says whether all is there.
apt-get $APT_OPTS update -q >"$APT/update.log" 2>&1 || cat "$APT/update.log" >&2
fetch() {
  (cd "$OUT/src" && apt-get $APT_OPTS source -q "$@" >"$APT/source.log" 2>&1)
}
if ! fetch "$SDL_SRC" "$FT_SRC" "$TTF_SRC"; then
  # The desktop's versions are gone from the archive: the current ones may draw a little
  # differently.
  echo "build-libs.sh: the desktop's versions are not there; taking the current ones" >&2
  rm -rf "$OUT/src" && mkdir -p "$OUT/src"
  fetch "${SDL_SRC%%=*}" "${FT_SRC%%=*}" "${TTF_SRC%%=*}" || { cat "$APT/source.log" >&2; exit 1; }
fi
rm -f "$OUT"/src/*.tar.* "$OUT"/src/*.dsc  # unpacked, with Debian's patches applied
SDL=$(ls -d "$OUT"/src/libsdl2-2*/)
FT=$(ls -d "$OUT"/src/freetype-2*/)
TTF=$(ls -d "$OUT"/src/libsdl2-ttf-2*/)

rm -rf "$OUT/include" "$OUT/lib" "$OUT/obj"
mkdir -p "$OUT/include/SDL2" "$OUT/include/freetype2" "$OUT/lib"

# Compiles the files listed on standard input into OBJDIR with the flags given after it
# (object names must be unique there).
compile() {
  objdir=$1
  shift
  mkdir -p "$objdir"
  list=$(cat)
  echo "$list" >>"$objdir/files"
  dups=$(sed 's|.*/||' "$objdir/files" | sort | uniq -d)
  if [ -n "$dups" ]; then
    echo "build-libs.sh: two sources named $dups" >&2
    exit 1
  fi
  # shellcheck disable=SC2016
  echo "$list" | (cd "$objdir" && xargs -P "$JOBS" -n 12 sh -c 'emcc -c "$@" || exit 255' emcc "$@")
}

# archive LIB OBJDIR
archive() {
  rm -f "$1"
  emar rcs "$1" "$2"/*.o
}

# ---- SDL2 ----
cp "$SDL"/include/*.h "$OUT/include/SDL2/"
rm -f "$OUT"/include/SDL2/SDL_config_*.h "$OUT"/include/SDL2/SDL_config.h
# The emscripten configuration without OpenGL (the game draws in software) and without
# loading shared objects.
sed -e '/SDL_VIDEO_RENDER_OGL_ES2/d' -e '/SDL_VIDEO_OPENGL_ES2/d' -e '/SDL_VIDEO_OPENGL_EGL/d' \
  -e '/HAVE_DLOPEN/d' -e 's/SDL_LOADSO_DLOPEN/SDL_LOADSO_DISABLED/' \
  "$SDL/include/SDL_config_emscripten.h" >"$OUT/include/SDL2/SDL_config.h"
{
  cd "$SDL/src"
  for d in . atomic audio cpuinfo dynapi events file joystick libm locale misc power render \
    render/software sensor stdlib thread timer video video/yuv2rgb \
    audio/dummy audio/disk audio/emscripten filesystem/emscripten haptic/dummy hidapi \
    joystick/emscripten loadso/dummy locale/emscripten misc/emscripten power/emscripten \
    sensor/dummy thread/generic timer/unix video/emscripten; do
    ls "$PWD/$d"/*.c
  done
} | compile "$OUT/obj/sdl2" $CFLAGS -I"$OUT/include/SDL2" -I"$SDL/src"
archive "$OUT/lib/libSDL2.a" "$OUT/obj/sdl2"

# ---- FreeType ----
cp -r "$FT/include/." "$OUT/include/freetype2/"
{
  for f in ftsystem ftinit ftdebug ftbase ftbbox ftbdf ftbitmap ftcid ftfstype ftgasp ftglyph \
    ftgxval ftmm ftotval ftpatent ftpfr ftstroke ftsynth fttype1 ftwinfnt; do
    echo "$FT/src/base/$f.c"
  done
  for f in autofit/autofit bdf/bdf cff/cff cid/type1cid gzip/ftgzip lzw/ftlzw pcf/pcf pfr/pfr \
    psaux/psaux pshinter/pshinter psnames/psnames raster/raster sdf/sdf sfnt/sfnt \
    svg/svg truetype/truetype type1/type1 type42/type42 winfonts/winfnt cache/ftcache; do
    echo "$FT/src/$f.c"
  done
} | compile "$OUT/obj/freetype" $CFLAGS -DFT2_BUILD_LIBRARY -I"$FT/include"
# The anti-aliasing rasterizer flattens curves one way where SSE2 is there (as on the x86-64
# desktop) and another way elsewhere, a grey level apart here and there. Built with SSE2 (on
# WebAssembly's SIMD), it draws the glyphs exactly as the desktop does.
echo "$FT/src/smooth/smooth.c" |
  compile "$OUT/obj/freetype" $CFLAGS -msimd128 -msse2 -DFT2_BUILD_LIBRARY -I"$FT/include"
archive "$OUT/lib/libfreetype.a" "$OUT/obj/freetype"

# ---- SDL2_ttf ----
cp "$TTF/SDL_ttf.h" "$OUT/include/SDL2/"
echo "$TTF/SDL_ttf.c" | compile "$OUT/obj/sdl2_ttf" $CFLAGS -DTTF_USE_HARFBUZZ=0 \
  -I"$OUT/include/SDL2" -I"$OUT/include/freetype2"
archive "$OUT/lib/libSDL2_ttf.a" "$OUT/obj/sdl2_ttf"

# The licences go with the libraries.
mkdir -p "$OUT/licenses"
cp "$SDL/LICENSE.txt" "$OUT/licenses/SDL2.txt"
cp "$TTF/LICENSE.txt" "$OUT/licenses/SDL2_ttf.txt"
cp "$FT/docs/FTL.TXT" "$OUT/licenses/FreeType.txt"

echo "$STAMP" >"$OUT/.stamp"
echo "Web libraries ready in $OUT"

#!/bin/sh
# Puts the label fonts of the web builds in OUT_DIR, with their licences beside them:
#
#   sh tools/web/make-fonts.sh OUT_DIR SOURCE_DIR...
#
# They are the faces the desktop game draws its labels with: Tahoma from fonts-wine, and
# WenQuanYi Micro Hei (fonts-wqy-microhei) cut down to the characters outside ASCII found
# in the string literals of the C++ files under SOURCE_DIR (the game's screen texts).
set -eu

OUT=$1
shift
TAHOMA=/usr/share/wine/fonts/tahoma.ttf
WQY=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
for f in "$TAHOMA" "$WQY"; do
  if [ ! -f "$f" ]; then
    echo "make-fonts.sh: $f is missing: run sh tools/install-deps.sh" >&2
    exit 1
  fi
done
if ! command -v pyftsubset >/dev/null; then
  echo "make-fonts.sh: pyftsubset is missing: run sh tools/web/install-deps.sh" >&2
  exit 1
fi

mkdir -p "$OUT"
python3 - "$OUT/chinese-characters.txt" "$@" <<'EOF'
import pathlib, re, sys
chars = set()
for top in sys.argv[2:]:
    for path in sorted(pathlib.Path(top).rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        text = path.read_text(encoding="utf-8")
        for literal in re.findall(r'"(?:\\.|[^"\\\n])*"', text):
            chars.update(c for c in literal if ord(c) > 0x7F)
pathlib.Path(sys.argv[1]).write_text("".join(sorted(chars)) + "\n", encoding="utf-8")
EOF

cp "$TAHOMA" "$OUT/tahoma.ttf"
# Face 0 of the collection is the one fontconfig picks for Simplified Chinese. Every table
# but a font editor's time stamp is kept, hinting included, so that the glyphs come out as
# on the desktop.
pyftsubset "$WQY" --font-number=0 --text-file="$OUT/chinese-characters.txt" \
  --drop-tables=FFTM --hinting --notdef-outline --name-IDs='*' --name-languages='*' \
  --output-file="$OUT/wqy-microhei-subset.ttf"

cp /usr/share/doc/fonts-wine/copyright "$OUT/tahoma.copyright.txt"
cp /usr/share/common-licenses/LGPL-2.1 "$OUT/LGPL-2.1.txt"
cp /usr/share/doc/fonts-wqy-microhei/copyright "$OUT/wqy-microhei.copyright.txt"
cp /usr/share/common-licenses/Apache-2.0 "$OUT/Apache-2.0.txt"
cp /usr/share/common-licenses/GPL-3 "$OUT/GPL-3.txt"

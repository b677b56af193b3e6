// Label text through SDL_ttf, with the faces chosen by fontconfig: Tahoma (or the best
// sans-serif face without it) for every character it has, and for each other character
// the best Simplified Chinese face that has it. Glyphs are laid out one by one on the
// primary face's baseline, advancing by their hinted advance widths; the line's height and
// baseline follow the primary face's Windows metrics, as a label on the desktop has them.
#include "platform/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <compare>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/platform.h"

namespace plat {
namespace {

// fonts-wine puts a Tahoma-compatible face here, outside fontconfig's usual directories.
constexpr const char* kWineFontDir = "/usr/share/wine/fonts";
constexpr const char* kNoFont = "no usable font: install fonts-wine and fonts-wqy-microhei";

// The ideographs and the punctuation of Chinese text.
bool IsChinese(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Without a Chinese face the labels still show, with boxes for their characters; the player
// is told why, once.
void ReportNoChineseFont() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr,
               "%s: no font has the Chinese characters of the labels, so they show as boxes; "
               "install the package fonts-wqy-microhei\n",
               program_invocation_short_name);
}

struct FaceFile {
  std::string path;
  int index = 0;
  // A named result type orders the strings with <, for standard libraries without <=> on them.
  std::strong_ordering operator<=>(const FaceFile&) const = default;
};

// One rendered glyph: its coverage, placed relative to the pen on the baseline.
struct Glyph {
  int left = 0, top = 0;  // top-left of the mask from the pen position
  int w = 0, h = 0;
  int advance = 0;
  std::vector<std::uint8_t> alpha;
};

std::optional<FaceFile> FaceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return std::nullopt;
  }
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FaceFile{reinterpret_cast<const char*>(file), index};
}

bool HasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  }
  return false;
}

Glyph RenderGlyph(TTF_Font* font, char32_t c) {
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0;
  TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &g.advance);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
  if (s == nullptr) return g;  // nothing to draw, such as a zero-width glyph
  // SDL_ttf starts the surface at the pen's left and the line's top, widened left by a
  // negative left bearing and upwards by a glyph reaching above the ascent.
  const int xstart = std::max(0, -minx);
  const int ystart = std::max(0, maxy - TTF_FontAscent(font));
  g.left = -xstart;
  g.top = -TTF_FontAscent(font) - ystart;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (argb == nullptr) return g;
  g.w = argb->w;
  g.h = argb->h;
  g.alpha.resize(static_cast<std::size_t>(g.w) * g.h);
  const auto* pixels = static_cast<const std::uint8_t*>(argb->pixels);
  for (int y = 0; y < g.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * argb->pitch);
    for (int x = 0; x < g.w; ++x) g.alpha[static_cast<std::size_t>(y) * g.w + x] = row[x] >> 24;
  }
  SDL_FreeSurface(argb);
  return g;
}

// The face's line as the desktop lays out a label: ascent and descent from the font's
// Windows metrics (OS/2 table) in units of the em, or nothing when the face has none.
struct LineMetrics {
  double ascent = 0, descent = 0;
};

std::optional<LineMetrics> WindowsMetricsOf(const FaceFile& face) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  std::optional<LineMetrics> metrics;
  FT_Face ft = nullptr;
  if (FT_New_Face(library, face.path.c_str(), face.index, &ft) == 0) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2 != nullptr && ft->units_per_EM > 0 && os2->usWinAscent > 0) {
      metrics = LineMetrics{static_cast<double>(os2->usWinAscent) / ft->units_per_EM,
                            static_cast<double>(os2->usWinDescent) / ft->units_per_EM};
    }
    FT_Done_Face(ft);
  }
  FT_Done_FreeType(library);
  return metrics;
}

class FontLibrary {
 public:
  FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      throw FatalError(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    config_ = FcInitLoadConfigAndFonts();
    if (config_ == nullptr) throw FatalError(kNoFont);
    std::error_code ec;
    if (std::filesystem::is_directory(kWineFontDir, ec)) {
      FcConfigAppFontAddDir(config_, reinterpret_cast<const FcChar8*>(kWineFontDir));
    }
    primary_ = PickPrimary();
    line_ = WindowsMetricsOf(primary_);
  }

  TTF_Font* Primary(int px) { return Open(primary_, px); }

  // The line's height and its baseline from the top, in pixels, for an em of px pixels.
  std::pair<int, int> Line(int px) {
    if (!line_) {
      TTF_Font* font = Primary(px);
      return {TTF_FontHeight(font), TTF_FontAscent(font)};
    }
    const int ascent = static_cast<int>(std::lround(line_->ascent * px));
    const int descent = static_cast<int>(std::lround(line_->descent * px));
    return {ascent + descent, ascent};
  }

  // The font for c: the primary one when it has c (or when no Chinese face has it).
  TTF_Font* FontFor(char32_t c, int px) {
    auto it = face_of_char_.find(c);
    if (it == face_of_char_.end()) {
      FaceFile face = primary_;
      if (!TTF_GlyphIsProvided32(Primary(px), c)) {
        const std::optional<FaceFile> chinese = ChineseFaceWith(c);
        if (!chinese && IsChinese(c)) ReportNoChineseFont();
        face = chinese.value_or(primary_);
      }
      it = face_of_char_.emplace(c, std::move(face)).first;
    }
    TTF_Font* font = Open(it->second, px);
    return font != nullptr ? font : Primary(px);
  }

  const Glyph& GlyphOf(TTF_Font* font, char32_t c) {
    auto key = std::make_pair(font, c);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) it = glyphs_.emplace(key, RenderGlyph(font, c)).first;
    return it->second;
  }

 private:
  // Tahoma when fontconfig really has it, otherwise its best sans-serif face.
  FaceFile PickPrimary() {
    for (const char* family : {"Tahoma", "sans-serif"}) {
      FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
      FcConfigSubstitute(config_, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(config_, pattern, &result);
      FcPatternDestroy(pattern);
      if (match == nullptr) continue;
      const bool wanted = family != std::string_view("Tahoma") || HasFamily(match, "Tahoma");
      std::optional<FaceFile> face = FaceOf(match);
      FcPatternDestroy(match);
      if (wanted && face && Open(*face, 24) != nullptr) return *face;
    }
    throw FatalError(kNoFont);
  }

  // The best Simplified Chinese face that has c. Fontconfig ranks the faces that have every
  // character asked for first, and orders them among themselves as it orders all faces: so
  // one list of the faces in their order for Chinese text, asked for once, gives for each
  // character the face that a match for that character alone would give. The list leaves
  // out each face that has no character the faces before it lack, never the first with c.
  std::optional<FaceFile> ChineseFaceWith(char32_t c) {
    if (!chinese_sorted_) {
      chinese_sorted_ = true;
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
      FcConfigSubstitute(config_, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      chinese_faces_ = FcFontSort(config_, pattern, FcTrue, nullptr, &result);
      FcPatternDestroy(pattern);
    }
    for (int i = 0; chinese_faces_ != nullptr && i < chinese_faces_->nfont; ++i) {
      FcCharSet* charset = nullptr;
      if (FcPatternGetCharSet(chinese_faces_->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
          !FcCharSetHasChar(charset, c)) {
        continue;
      }
      std::optional<FaceFile> found = FaceOf(chinese_faces_->fonts[i]);
      if (found && Open(*found, 24) != nullptr) return found;
    }
    return std::nullopt;
  }

  // The face opened with an em of px pixels (SDL_ttf's point size is at 72 dpi).
  TTF_Font* Open(const FaceFile& face, int px) {
    auto key = std::make_pair(face, px);
    auto it = open_.find(key);
    if (it == open_.end()) {
      TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), px, face.index);
      if (font != nullptr) TTF_SetFontKerning(font, 0);
      it = open_.emplace(std::move(key), font).first;
    }
    return it->second;
  }

  FcConfig* config_ = nullptr;
  bool chinese_sorted_ = false;
  FcFontSet* chinese_faces_ = nullptr;  // every face, the best for Chinese text first
  FaceFile primary_;
  std::optional<LineMetrics> line_;
  std::map<char32_t, FaceFile> face_of_char_;
  std::map<std::pair<FaceFile, int>, TTF_Font*> open_;  // kept open for the whole run
  std::map<std::pair<TTF_Font*, char32_t>, Glyph> glyphs_;
};

FontLibrary& Fonts() {
  // Never destroyed: the fonts stay open until the program ends.
  static FontLibrary* fonts = new FontLibrary();
  return *fonts;
}

// The next character of a UTF-8 string; a malformed sequence gives U+FFFD.
char32_t NextChar(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return U'\uFFFD';
  char32_t c = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

}  // namespace

void LoadFonts() {
  Fonts();
}

TextMask RenderText(const std::string& utf8, int font_px) {
  FontLibrary& fonts = Fonts();
  font_px = std::max(font_px, 1);
  TTF_Font* primary = fonts.Primary(font_px);
  if (primary == nullptr) throw FatalError(kNoFont);

  struct Placed {
    const Glyph* glyph;
    int pen;
  };
  std::vector<Placed> placed;
  int pen = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextChar(utf8, i);
    const Glyph& g = fonts.GlyphOf(fonts.FontFor(c, font_px), c);
    placed.push_back({&g, pen});
    pen += g.advance;
  }

  TextMask mask;
  mask.w = pen;
  const auto [height, baseline] = fonts.Line(font_px);
  mask.h = height;
  mask.alpha.assign(static_cast<std::size_t>(mask.w) * mask.h, 0);
  for (const auto& [g, x0] : placed) {
    for (int gy = 0; gy < g->h; ++gy) {
      const int y = baseline + g->top + gy;
      if (y < 0 || y >= mask.h) continue;
      for (int gx = 0; gx < g->w; ++gx) {
        const int x = x0 + g->left + gx;
        if (x < 0 || x >= mask.w) continue;
        std::uint8_t& out = mask.alpha[static_cast<std::size_t>(y) * mask.w + x];
        out = std::max(out, g->alpha[static_cast<std::size_t>(gy) * g->w + gx]);
      }
    }
  }
  return mask;
}

}  // namespace plat

/*
 * Stands in for fontconfig using only the fonts in the program's "fonts" folder.
 * FcInitLoadConfigAndFonts reads the faces of each .ttf, .ttc and .otf file there with FreeType,
 * once, into a config kept for the run. Patterns are plain structs that serve both as queries and
 * as faces. FcFontMatch and FcFontSort hand back copies of config faces, which the caller frees
 * with FcPatternDestroy or FcFontSetDestroy. Strings and character sets read from a pattern point
 * into it and live as long as it does.
 */
#include "fontconfig/fontconfig.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"

// A std::set keeps code points sorted and unique, so adding one twice is harmless.
struct FcCharSet {
  std::set<FcChar32> chars;
};

struct FcPattern {
  std::vector<std::string> families;
  std::string file;
  int index = -1;  // -1 when the pattern names no face
  std::vector<std::string> langs;
  FcCharSet charset;
  bool has_charset = false;
};

struct FcConfig {
  std::vector<FcPattern> faces;  // in the order of their file names, then face indexes
};

namespace {

// The faces of one font file (a collection holds several), with the characters they map.
void ReadFaces(FT_Library library, const std::string& path, std::vector<FcPattern>& out) {
  // Starts at 1 so face 0 is opened; its num_faces then sets how many to read, e.g. indexes 0, 1
  // and 2 for a collection of three.
  FT_Long count = 1;
  for (FT_Long i = 0; i < count; ++i) {
    FT_Face face = nullptr;
    // A face that fails to open ends this file's read, keeping the faces already read; failing at
    // face 0 adds nothing.
    if (FT_New_Face(library, path.c_str(), i, &face) != 0) return;
    count = face->num_faces;
    FcPattern p;
    if (face->family_name != nullptr) p.families.emplace_back(face->family_name);
    p.file = path;
    p.index = static_cast<int>(i);
    // Without a Unicode charmap the face keeps an empty charset, so FcFontSort puts it after the
    // faces that cover a non-empty request.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
      FT_UInt glyph = 0;
      // FreeType reports glyph 0 once the charmap's characters run out, which ends the loop.
      for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0;
           c = FT_Get_Next_Char(face, c, &glyph)) {
        p.charset.chars.insert(static_cast<FcChar32>(c));
      }
      p.has_charset = true;
    }
    FT_Done_Face(face);
    out.push_back(std::move(p));
  }
}

// Folds only ASCII letters, through FcStrCmpIgnoreCase below.
bool SameText(const std::string& a, const std::string& b) {
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a.c_str()),
                            reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

bool HasAll(const FcPattern& face, const FcCharSet& wanted) {
  return std::all_of(wanted.chars.begin(), wanted.chars.end(),
                     [&](FcChar32 c) { return face.charset.chars.count(c) != 0; });
}

}  // namespace

// Only a successful load is cached; after a failure (FreeType not starting, or no faces), the next
// call tries again.
FcConfig* FcInitLoadConfigAndFonts() {
  static FcConfig* config = nullptr;
  if (config != nullptr) return config;
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code form yields no entries for a missing folder instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(plat::AppPath() + "/fonts", ec)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") files.push_back(entry.path().string());
  }
  // Sorting by path fixes the face order, and with it which face is "first" in FcFontMatch's
  // fallback.
  std::sort(files.begin(), files.end());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  auto* loaded = new FcConfig;
  for (const std::string& file : files) ReadFaces(library, file, loaded->faces);
  // Patterns keep only the file path and face index, so no FreeType handle outlives this.
  FT_Done_FreeType(library);
  if (loaded->faces.empty()) {
    delete loaded;
    return nullptr;
  }
  config = loaded;  // kept for the whole run, as fontconfig keeps its own
  return config;
}

FcBool FcConfigAppFontAddDir(FcConfig*, const FcChar8*) {
  return FcTrue;
}

FcPattern* FcPatternCreate() {
  return new FcPattern;
}

// The whole string becomes one family, e.g. "Sans:bold" is looked up as that literal name.
FcPattern* FcNameParse(const FcChar8* name) {
  auto* p = new FcPattern;
  p->families.emplace_back(reinterpret_cast<const char*>(name));
  return p;
}

void FcPatternDestroy(FcPattern* p) {
  delete p;
}

// Family and language append, file replaces; any other object returns FcFalse and changes nothing.
FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s) {
  const std::string value = reinterpret_cast<const char*>(s);
  const std::string name = object;
  if (name == FC_FAMILY) {
    p->families.push_back(value);
  } else if (name == FC_FILE) {
    p->file = value;
  } else if (name == FC_LANG) {
    p->langs.push_back(value);
  } else {
    return FcFalse;
  }
  return FcTrue;
}

// The set is copied, so the caller may destroy its own afterwards.
FcBool FcPatternAddCharSet(FcPattern* p, const char* object, const FcCharSet* c) {
  if (std::string(object) != FC_CHARSET || c == nullptr) return FcFalse;
  p->charset = *c;
  p->has_charset = true;
  return FcTrue;
}

// `n` indexes families and languages; a file exists only at n 0, and only once set.
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
  const std::string name = object;
  const std::string* value = nullptr;
  if (name == FC_FAMILY && n >= 0 && static_cast<std::size_t>(n) < p->families.size()) {
    value = &p->families[n];
  } else if (name == FC_FILE && n == 0 && !p->file.empty()) {
    value = &p->file;
  } else if (name == FC_LANG && n >= 0 && static_cast<std::size_t>(n) < p->langs.size()) {
    value = &p->langs[n];
  }
  if (value == nullptr) return FcResultNoMatch;
  *s = reinterpret_cast<FcChar8*>(const_cast<char*>(value->c_str()));
  return FcResultMatch;
}

// Patterns from FcPatternCreate or FcNameParse keep index -1 and report no match.
FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
  if (std::string(object) != FC_INDEX || n != 0 || p->index < 0) return FcResultNoMatch;
  *i = p->index;
  return FcResultMatch;
}

FcResult FcPatternGetCharSet(const FcPattern* p, const char* object, int n, FcCharSet** c) {
  if (std::string(object) != FC_CHARSET || n != 0 || !p->has_charset) return FcResultNoMatch;
  *c = const_cast<FcCharSet*>(&p->charset);
  return FcResultMatch;
}

// Patterns are matched exactly as given.
FcBool FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) {
  return FcTrue;
}

void FcDefaultSubstitute(FcPattern*) {}

// Families are tried in the order added, each against every face. For example, {"Foo", "Arial"}
// with no Foo face gives the first Arial face. With no family found, the first face is returned.
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
  *result = FcResultNoMatch;
  if (config == nullptr || config->faces.empty()) return nullptr;
  const FcPattern* best = &config->faces.front();
  for (const std::string& family : p->families) {
    const auto it = std::find_if(config->faces.begin(), config->faces.end(), [&](const auto& f) {
      return std::any_of(f.families.begin(), f.families.end(),
                         [&](const std::string& name) { return SameText(name, family); });
    });
    if (it != config->faces.end()) {
      best = &*it;
      break;
    }
  }
  *result = FcResultMatch;
  return new FcPattern(*best);
}

FcFontSet* FcFontSort(FcConfig* config, FcPattern* p, FcBool, FcCharSet**, FcResult* result) {
  *result = FcResultNoMatch;
  if (config == nullptr || config->faces.empty()) return nullptr;
  std::vector<const FcPattern*> order;
  for (const FcPattern& face : config->faces) order.push_back(&face);
  // The partition is stable, so name order holds within both groups; a pattern without a charset
  // keeps every face in name order.
  std::stable_partition(order.begin(), order.end(), [&](const FcPattern* face) {
    return !p->has_charset || HasAll(*face, p->charset);
  });
  auto* set = new FcFontSet;
  set->nfont = set->sfont = static_cast<int>(order.size());
  set->fonts = new FcPattern*[order.size()];
  for (std::size_t i = 0; i < order.size(); ++i) set->fonts[i] = new FcPattern(*order[i]);
  *result = FcResultMatch;
  return set;
}

// Accepts null, and frees each copied pattern with the array.
void FcFontSetDestroy(FcFontSet* s) {
  if (s == nullptr) return;
  for (int i = 0; i < s->nfont; ++i) delete s->fonts[i];
  delete[] s->fonts;
  delete s;
}

FcCharSet* FcCharSetCreate() {
  return new FcCharSet;
}

void FcCharSetDestroy(FcCharSet* c) {
  delete c;
}

FcBool FcCharSetAddChar(FcCharSet* c, FcChar32 ucs4) {
  c->chars.insert(ucs4);
  return FcTrue;
}

FcBool FcCharSetHasChar(const FcCharSet* c, FcChar32 ucs4) {
  return c->chars.count(ucs4) != 0 ? FcTrue : FcFalse;
}

// Returns negative, zero or positive as strcmp does, stopping at the first difference or at both
// terminators. Bytes are compared unsigned.
int FcStrCmpIgnoreCase(const FcChar8* s1, const FcChar8* s2) {
  for (;; ++s1, ++s2) {
    const int a = (*s1 >= 'A' && *s1 <= 'Z') ? *s1 - 'A' + 'a' : *s1;
    const int b = (*s2 >= 'A' && *s2 <= 'Z') ? *s2 - 'A' + 'a' : *s2;
    if (a != b || a == 0) return a - b;
  }
}

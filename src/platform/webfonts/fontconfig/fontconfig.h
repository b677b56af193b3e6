// The part of fontconfig's interface that the label renderer uses, for the WebAssembly
// builds, where there is no fontconfig: it knows only the font files bundled in the folder
// "fonts" of the program's directory. Matching follows fontconfig's outcome for those faces:
// a family asked for by name gives the face of that family (else the first face), and a
// sort for a character set puts the faces that have those characters first.
#pragma once

#include <cstdint>

using FcChar8 = unsigned char;
using FcChar32 = std::uint32_t;
using FcBool = int;

constexpr FcBool FcFalse = 0;
constexpr FcBool FcTrue = 1;

enum FcResult {
  FcResultMatch,
  FcResultNoMatch,
  FcResultTypeMismatch,
  FcResultNoId,
  FcResultOutOfMemory
};
enum FcMatchKind { FcMatchPattern, FcMatchFont, FcMatchScan };

#define FC_FAMILY "family"
#define FC_FILE "file"
#define FC_INDEX "index"
#define FC_LANG "lang"
#define FC_CHARSET "charset"

struct FcConfig;
struct FcPattern;
struct FcCharSet;
struct FcFontSet {
  int nfont;
  int sfont;
  FcPattern** fonts;
};

// Reads the faces of the bundled fonts folder; nothing when it holds none.
FcConfig* FcInitLoadConfigAndFonts();
// The bundled faces are all there is: other folders are not read.
FcBool FcConfigAppFontAddDir(FcConfig* config, const FcChar8* dir);

FcPattern* FcPatternCreate();
FcPattern* FcNameParse(const FcChar8* name);  // a family name
void FcPatternDestroy(FcPattern* p);
FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s);
FcBool FcPatternAddCharSet(FcPattern* p, const char* object, const FcCharSet* c);
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s);
FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i);
FcResult FcPatternGetCharSet(const FcPattern* p, const char* object, int n, FcCharSet** c);
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind);
void FcDefaultSubstitute(FcPattern* p);

FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result);
FcFontSet* FcFontSort(FcConfig* config, FcPattern* p, FcBool trim, FcCharSet** csp,
                      FcResult* result);
void FcFontSetDestroy(FcFontSet* s);

FcCharSet* FcCharSetCreate();
void FcCharSetDestroy(FcCharSet* c);
FcBool FcCharSetAddChar(FcCharSet* c, FcChar32 ucs4);
FcBool FcCharSetHasChar(const FcCharSet* c, FcChar32 ucs4);

int FcStrCmpIgnoreCase(const FcChar8* s1, const FcChar8* s2);

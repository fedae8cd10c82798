/*
 * Turns a language into a font file, and that file into an open SDL_ttf font of the wanted pixel
 * size. Get() asks FindFace(), which searches the resource roots, then fontconfig, and remembers
 * the answer, even when nothing was found. Open fonts are kept by file and index and resized in
 * place, so a returned pointer has its size only until the next Get() for the same face.
 * CloseAll() drops the open fonts but keeps the remembered faces.
 */
#include "platform/text/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/resources/ResourceRoots.h"

namespace engine {
namespace {

// English shares the Japanese family, so both draw from one face; only Korean has its own.
const char* FamilyOf(TextLanguage l) {
  switch (l) {
    case TextLanguage::Korean: return "Noto Sans CJK KR";
    case TextLanguage::Japanese:
    case TextLanguage::English: break;
  }
  return "Noto Sans CJK JP";
}

const char* LangOf(TextLanguage l) {
  switch (l) {
    case TextLanguage::Korean: return "ko";
    case TextLanguage::Japanese: return "ja";
    case TextLanguage::English: break;
  }
  return "en";
}

// The first root that holds the file wins, so the order of the roots decides. The error_code form
// of the test makes an unreadable path count as absent instead of throwing.
std::optional<FontFace> ShippedSubset(TextLanguage l) {
  for (const std::string& root : ResourceRoots::roots()) {
    const std::filesystem::path file = std::filesystem::path(root) / FontLibrary::SubsetResource(l);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return FontFace{file.string(), 0};
  }
  return std::nullopt;
}

#ifdef __EMSCRIPTEN__
std::optional<FontFace> SystemFace(TextLanguage) { return std::nullopt; }
#else
std::optional<FontFace> SystemFace(TextLanguage l) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(FamilyOf(l)));
  FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
  FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(LangOf(l)));
  // fontconfig expects both substitutions before a match: they apply the configured rules and fill
  // in what the pattern leaves open.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  std::optional<FontFace> face;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    // fontconfig always answers with something; accept only the family asked for, since
    // another family would draw the other scripts as boxes.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)).rfind("Noto Sans CJK", 0) == 0) {
      // A match without an index leaves 0, the first face. The strings belong to the match, so
      // FontFace copies the path before the match is destroyed.
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      face = FontFace{reinterpret_cast<char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return face;
}
#endif

// The family cut to the game's own glyphs, which the build ships: a small file to open and map
// where the system's collection is some 20 MB. The system's family only where it is missing.
std::optional<FontFace> Lookup(TextLanguage l) {
  if (auto shipped = ShippedSubset(l)) return shipped;
  return SystemFace(l);
}

}  // namespace

const char* FontLibrary::SubsetResource(TextLanguage language) {
  return language == TextLanguage::Korean ? "Fonts/NotoSansCJK-KR-Subset.otf" : "Fonts/NotoSansCJK-JP-Subset.otf";
}

std::optional<FontFace> FontLibrary::FindShippedSubset(TextLanguage language) { return ShippedSubset(language); }

std::optional<FontFace> FontLibrary::FindSystemFace(TextLanguage language) { return SystemFace(language); }

TextLanguage FontLibrary::language() { return s_language; }

void FontLibrary::SetLanguage(TextLanguage language) { s_language = language; }

std::optional<FontFace> FontLibrary::FindFace(TextLanguage language) {
  const int key = static_cast<int>(language);
  auto it = s_faces.find(key);
  if (it != s_faces.end()) return it->second;
  auto face = Lookup(language);
#ifdef __EMSCRIPTEN__
  if (!face)
    Log::Write(LogLevel::Error, std::string("[FontLibrary] no ") + SubsetResource(language) + " in the resources");
#else
  if (!face)
    Log::Write(LogLevel::Error, std::string("[FontLibrary] no ") + SubsetResource(language) +
                                    " in the resources, and fontconfig finds no " + FamilyOf(language) +
                                    " (install fonts-noto-cjk)");
#endif
  else
    Log::Write(LogLevel::Info, std::string("[FontLibrary] ") + LangOf(language) + " text: " + FamilyOf(language) +
                                   ", " + face->file + " face " + std::to_string(face->index));
  // A miss is stored too, so the search and its error happen once per language; a font installed
  // later is not noticed while the program runs.
  s_faces[key] = face;
  return face;
}

TTF_Font* FontLibrary::Get(TextLanguage language, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  const auto face = FindFace(language);
  if (!face) return nullptr;
  // The key is the face, not the language: with the shipped file, English and Japanese text use
  // the same open font.
  const auto key = std::make_pair(face->file, face->index);
  auto it = s_fonts.find(key);
  if (it == s_fonts.end()) {
    // A failed start of SDL_ttf stores nothing, so the next call tries again, unlike a file that
    // will not open.
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Log::Write(LogLevel::Error, std::string("[FontLibrary] TTF_Init: ") + TTF_GetError());
      return nullptr;
    }
    OpenFace open;
    open.font = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
    if (!open.font) {
      Log::Write(LogLevel::Error, "[FontLibrary] cannot open " + face->file + ": " + TTF_GetError());
    } else {
      TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
      open.size = pixelSize;
    }
    it = s_fonts.emplace(key, open).first;
  }
  OpenFace& f = it->second;
  // A font just opened already has its size. Asking for 16, 24 and 16 again opens the file once
  // and resizes it twice.
  if (f.font && f.size != pixelSize) {
    if (TTF_SetFontSize(f.font, pixelSize) != 0) {
      Log::Write(LogLevel::Error, "[FontLibrary] cannot size " + face->file + ": " + TTF_GetError());
      return nullptr;
    }
    f.size = pixelSize;
  }
  return f.font;
}

int FontLibrary::openFaceCount() {
  int n = 0;
  for (const auto& [k, f] : s_fonts) n += f.font != nullptr;
  return n;
}

// Pointers handed out earlier are dead after this. Entries for files that would not open go as
// well, so the next Get() tries them again.
void FontLibrary::CloseAll() {
  for (auto& [k, f] : s_fonts)
    if (f.font) TTF_CloseFont(f.font);
  s_fonts.clear();
}

}  // namespace engine

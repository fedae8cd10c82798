// The font the build ships (the web build's only one) must hold every character of the string
// tables and draw each text exactly as the full family found through fontconfig does.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

namespace {

using engine::FontLibrary;
using engine::TextLanguage;

// Compares the shipped subset faces with the string tables and with the system's full faces.
// FontLibrary only locates the font files; the tests open them directly with SDL_ttf and close
// them again. A file that cannot be read comes back as an empty string, so tests that loop over a
// table's characters also check that there were enough of them.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each distinct character of a table once. The whole XML file is decoded, so characters of
// the markup count too. Control characters such as line ends and the byte order mark U+FEFF are
// left out, as they need no glyph.
std::set<char32_t> TableCharacters(const char* table) {
  std::set<char32_t> out;
  for (const auto& cp : engine::DecodeUtf8(ReadFile(std::string(FIRELANE_SOURCE_DIR) + "/resources/String/" + table)))
    if (cp.value >= 0x20 && cp.value != 0xFEFF) out.insert(cp.value);
  return out;
}

class FontSubset : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override {
    // Faces must be closed while SDL_ttf is still up, so this comes before TTF_Quit.
    FontLibrary::CloseAll();
    TTF_Quit();
  }
};

TEST_F(FontSubset, EveryCharacterOfTheStringTablesIsInItsFace) {
  struct Case {
    const char* table;
    TextLanguage face;
  } cases[] = {{"StringInfo_Eng.xml", TextLanguage::English},
               {"StringInfo_Jp.xml", TextLanguage::Japanese},
               {"StringInfo_Kor.xml", TextLanguage::Korean}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const auto face = FontLibrary::FindShippedSubset(c.face);
    ASSERT_TRUE(face) << FontLibrary::SubsetResource(c.face) << " is not in the built resources";
    TTF_Font* font = TTF_OpenFont(face->file.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const auto chars = TableCharacters(c.table);
    // Guards the loop below, which would pass without checking anything if the table were missing
    // or nearly empty.
    EXPECT_GT(chars.size(), 40u);
    for (char32_t ch : chars) EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << "U+" << std::hex << uint32_t(ch);
    EXPECT_FALSE(TTF_GlyphIsProvided32(font, 0x9F98));  // a kanji no text uses: the cut did cut
    TTF_CloseFont(font);
  }
}

// Each face carries only the tables it draws: the Japanese face lacks some of the Korean table's
// syllables (those no source text and no other table has).
TEST_F(FontSubset, AFaceLeavesOutTheOtherFacesTable) {
  const auto face = FontLibrary::FindShippedSubset(TextLanguage::Japanese);
  ASSERT_TRUE(face);
  TTF_Font* font = TTF_OpenFont(face->file.c_str(), 32);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  int hangul = 0, missing = 0;
  for (char32_t ch : TableCharacters("StringInfo_Kor.xml")) {
    // U+AC00 to U+D7A3 is the block of precomposed Hangul syllables; markup, digits and
    // punctuation do not count.
    if (ch < 0xAC00 || ch > 0xD7A3) continue;
    ++hangul;
    if (!TTF_GlyphIsProvided32(font, ch)) ++missing;
  }
  TTF_CloseFont(font);
  EXPECT_GT(hangul, 40);
  // More than a quarter must be missing: with 100 syllables, at least 26.
  EXPECT_GT(missing, hangul / 4) << "of " << hangul << " syllables";
}

TEST_F(FontSubset, DrawsTextAsTheFullFamilyDoes) {
  struct Case {
    TextLanguage face;
    const char* text;
  } cases[] = {{TextLanguage::English, "Link the roads, save the town! 3/3"},
               {TextLanguage::Japanese, "消防車が出動を待っています！"},
               {TextLanguage::Korean, "길을 이어 마을을 구하세요!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto full = FontLibrary::FindSystemFace(c.face);
    const auto cut = FontLibrary::FindShippedSubset(c.face);
    ASSERT_TRUE(full && cut);
    // A system font file may be a collection of several faces, so the index is needed to open the
    // right one.
    TTF_Font* a = TTF_OpenFontIndex(full->file.c_str(), 40, full->index);
    TTF_Font* b = TTF_OpenFontIndex(cut->file.c_str(), 40, cut->index);
    ASSERT_TRUE(a && b) << TTF_GetError();
    // Hinting changes the rendered pixels, so both fonts must use the same setting for the
    // comparison to mean anything.
    TTF_SetFontHinting(a, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(b, TTF_HINTING_LIGHT);
    SDL_Surface* sa = TTF_RenderUTF8_Blended(a, c.text, SDL_Color{255, 255, 255, 255});
    SDL_Surface* sb = TTF_RenderUTF8_Blended(b, c.text, SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(sa && sb);
    // The pixel loop takes its bounds from the first surface and reads both, so equal sizes must
    // be settled first.
    ASSERT_EQ(sa->w, sb->w);
    ASSERT_EQ(sa->h, sb->h);
    int differing = 0;
    for (int y = 0; y < sa->h; ++y)
      for (int x = 0; x < sa->w; ++x) {
        // Pitch is in bytes and a blended pixel takes four, so a pitch of 256 puts row 2 at pixel
        // 128. Rows may be padded, so each surface uses its own pitch.
        const auto* pa = static_cast<const Uint32*>(sa->pixels) + y * sa->pitch / 4 + x;
        const auto* pb = static_cast<const Uint32*>(sb->pixels) + y * sb->pitch / 4 + x;
        if (*pa != *pb) ++differing;
      }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    TTF_CloseFont(a);
    TTF_CloseFont(b);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include "platform/text/FontLibrary.h"

namespace {

// Every size of a language's text is the one open face set to that size; English and
// Japanese share the same face of the CJK family.
TEST(FontLibrary, OneFacePerFontFileWhateverTheSizes) {
  engine::FontLibrary::CloseAll();
  if (!engine::FontLibrary::FindFace(engine::TextLanguage::English)) GTEST_SKIP() << "no CJK font installed";
  int previousHeight = 0;
  for (int size : {12, 30, 64}) {
    TTF_Font* en = engine::FontLibrary::Get(engine::TextLanguage::English, size);
    ASSERT_TRUE(en);
    const int height = TTF_FontHeight(en);
    EXPECT_GT(height, previousHeight) << "the face is set to " << size;
    previousHeight = height;
    EXPECT_EQ(engine::FontLibrary::Get(engine::TextLanguage::Japanese, size), en);
  }
  EXPECT_LT(TTF_FontHeight(engine::FontLibrary::Get(engine::TextLanguage::English, 12)), previousHeight);
  EXPECT_EQ(engine::FontLibrary::openFaceCount(), 1);
  engine::FontLibrary::CloseAll();
}

}  // namespace

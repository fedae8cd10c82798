// The shipped string files: well-formed, the same keys in every language, texts that format,
// a key list that matches, and glyphs the game's font has.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <set>
#include <sstream>

#include "TestSupport.h"
#include "common/Format.h"
#include "localization/ResourceStringInfo.h"

using namespace firelane;

namespace {

const char* const kFiles[] = {"StringInfo_Eng", "StringInfo_Jp", "StringInfo_Kor"};

class ShippedStrings : public testsupport::EngineTest {
 protected:
  ResourceStringInfo::Table Read(const char* file) {
    ResourceStringInfo info;
    EXPECT_TRUE(info.Load(file, false)) << file;
    return info.Data();
  }
};

std::set<std::string> Keys(const ResourceStringInfo::Table& t) {
  std::set<std::string> keys;
  for (auto& [k, v] : t) keys.insert(k);
  return keys;
}

TEST_F(ShippedStrings, ReadCleanlyWithTheSameKeysInEveryLanguage) {
  const auto english = Keys(Read(kFiles[0]));
  for (const char* file : kFiles) {
    const auto table = Read(file);
    EXPECT_EQ(Keys(table), english) << file;
    for (auto& [key, text] : table) {
      EXPECT_FALSE(text.empty()) << file << " key " << key;
      EXPECT_EQ(std::to_string(std::stoll(key)), key) << file << ": keys are plain decimal numbers";
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ShippedStrings, HoldTheKeysTheGameAsksFor) {
  for (const char* file : kFiles) {
    const auto table = Read(file);
    EXPECT_EQ(table.at("1"), "{0}") << file;
    for (const char* key : {"126", "127", "300", "442"}) EXPECT_TRUE(table.count(key)) << file << " lacks " << key;
  }
}

TEST_F(ShippedStrings, HoldEveryPackNameOfTheChannelTable) {
  std::ifstream in(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/ChannelInfo.csv");
  ASSERT_TRUE(in);
  std::vector<std::string> nameKeys;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() > 3) nameKeys.push_back(cells[3]);
  }
  EXPECT_EQ(nameKeys.size(), 8u);
  for (const char* file : kFiles) {
    const auto table = Read(file);
    for (const std::string& key : nameKeys) EXPECT_TRUE(table.count(key)) << file << " lacks pack name " << key;
  }
}

TEST_F(ShippedStrings, EveryTextFormatsWithSixParameters) {
  const std::vector<FormatArg> params{"p0", 1, 2, 3, 4, 5};
  for (const char* file : kFiles)
    for (auto& [key, text] : Read(file))
      EXPECT_NO_THROW(Format(text, params)) << file << " key " << key << ": " << text;
}

TEST_F(ShippedStrings, TheKeyListMatchesTheFiles) {
  std::ifstream in(std::string(FIRELANE_SOURCE_DIR) + "/resources/String/KEYS.md");
  ASSERT_TRUE(in);
  std::set<std::string> listed;
  // Table rows "| 126 | what it is for | text |".
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::string key = line.substr(2, line.find(' ', 2) - 2);
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) continue;
    EXPECT_TRUE(listed.insert(key).second) << "listed twice: " << key;
  }
  EXPECT_EQ(listed, Keys(Read(kFiles[0])));
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += cp;
    i += len;
  }
  return out;
}

// The file and face fontconfig gives for a family; empty when it falls back to another family.
std::pair<std::string, int> FindFace(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::pair<std::string, int> face{"", 0};
  FcChar8* file = nullptr;
  FcChar8* got = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
      std::string(reinterpret_cast<char*>(got)) == family &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    face.first = reinterpret_cast<char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.second);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return face;
}

TEST_F(ShippedStrings, EveryTextHasItsGlyphsInTheFont) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
  const std::pair<const char*, const char*> faces[] = {
      {kFiles[0], "Noto Sans CJK JP"}, {kFiles[1], "Noto Sans CJK JP"}, {kFiles[2], "Noto Sans CJK KR"}};
  for (auto [file, family] : faces) {
    const auto [path, index] = FindFace(family);
    ASSERT_FALSE(path.empty()) << family << " is not installed";
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 32, index);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int checked = 0;
    for (auto& [key, text] : Read(file)) {
      for (char32_t cp : Decode(text)) {
        ++checked;
        EXPECT_NE(TTF_GlyphIsProvided32(font, cp), 0)
            << file << " key " << key << ": U+" << std::hex << static_cast<unsigned>(cp) << " missing in " << family;
      }
    }
    EXPECT_GT(checked, 500) << file;
    TTF_CloseFont(font);
  }
  TTF_Quit();
  FcFini();  // drops fontconfig's caches, so leak checkers see only our own allocations
}

}  // namespace

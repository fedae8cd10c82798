// The shipped string files: well-formed, the same keys in every language, texts that format,
// a key list that matches, and glyphs the game's font has.
#include <fstream>
#include <set>
#include <sstream>

#include "TestSupport.h"
#include "common/Format.h"
#include "localization/ResourceStringInfo.h"
#include "platform/text/TextRenderer.h"

using namespace firelane;

namespace {

// The order matters: index 0 is the English file that other tests take as the reference, and the
// font test pairs each index with a language.
const char* const kFiles[] = {"StringInfo_Eng", "StringInfo_Jp", "StringInfo_Kor"};

class ShippedStrings : public testsupport::EngineTest {
 protected:
  // Loads into a fresh ResourceStringInfo each time, since one object reads its file once until it
  // is reset. The table is returned by value and so outlives the local object. The false asks for
  // the real texts instead of keys mapped to themselves.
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
      // The round trip rejects leading zeros, signs and trailing characters: "007" comes back as
      // "7" and "12x" as "12". A key that does not start with a number makes stoll throw, which
      // fails the test as well.
      EXPECT_EQ(std::to_string(std::stoll(key)), key) << file << ": keys are plain decimal numbers";
    }
  }
  // Load still returns true for a file with a duplicate key or a missing attribute and just logs
  // an error, so this count is what catches those mistakes in the shipped files.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ShippedStrings, HoldTheKeysTheGameAsksFor) {
  for (const char* file : kFiles) {
    const auto table = Read(file);
    // Key 1 passes its parameter straight through, so the text must be the bare placeholder in
    // each language. at() throws if the key is absent, which also fails the test.
    EXPECT_EQ(table.at("1"), "{0}") << file;
    for (const char* key : {"126", "127", "300", "442"}) EXPECT_TRUE(table.count(key)) << file << " lacks " << key;
  }
}

TEST_F(ShippedStrings, HoldEveryPackNameOfTheChannelTable) {
  std::ifstream in(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/ChannelInfo.csv");
  ASSERT_TRUE(in);
  std::vector<std::pair<std::string, std::string>> packs;  // name column, nameKey
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    // Splits on plain commas and knows nothing of quoted cells. An empty last cell yields nothing,
    // so "a,b,c," gives three cells and the row is skipped below for want of a fourth.
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() > 3) packs.emplace_back(cells[1], cells[3]);
  }
  // A fixed count shows when rows were skipped or the table was not read, cases in which the loops
  // below would pass with nothing to check.
  EXPECT_EQ(packs.size(), 8u);
  for (const char* file : kFiles) {
    const auto table = Read(file);
    for (const auto& [name, key] : packs) EXPECT_TRUE(table.count(key)) << file << " lacks pack name " << key;
  }
  // The table's name column is only read by people editing it; it must not name an old pack.
  const auto english = Read(kFiles[0]);
  for (const auto& [name, key] : packs) {
    // at() would throw on an absent key. The loop above has already reported that case, so it is
    // passed over here and the other packs are still compared.
    if (english.count(key)) {
      EXPECT_EQ(name, english.at(key)) << "pack " << key;
    }
  }
}

// Words the translations avoid: a pronoun that reads as translated, a bare adverb on a button,
// an abbreviation that reads clipped, a swap prompt that sounds like it asks for a person.
TEST_F(ShippedStrings, WordingAvoidsPhrasesThatReadAsTranslated) {
  // A rule with whole set fails a text that equals the phrase but allows it inside a longer text.
  // The others fail on the phrase anywhere in the text.
  const struct {
    const char* file;
    const char* avoid;
    bool whole;  // only the whole text is wrong
  } rules[] = {{"StringInfo_Kor", "당신", false},
               {"StringInfo_Kor", "새로", true},
               {"StringInfo_Kor", "상대", false},
               {"StringInfo_Jp", "読込", false}};
  for (const auto& r : rules)
    for (auto& [key, text] : Read(r.file))
      EXPECT_FALSE(r.whole ? text == r.avoid : text.find(r.avoid) != std::string::npos)
          << r.file << " key " << key << ": " << text;
}

TEST_F(ShippedStrings, EveryTextFormatsWithSixParameters) {
  // Six values fill the placeholders {0} to {5}, one string and five integers, so a text may use
  // any of them in any order.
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
    // rfind with position 0 tests the prefix alone. Prose lines of the document are skipped here.
    if (line.rfind("| ", 0) != 0) continue;
    // The key runs from column 2 to the next space. For "| 126 | what" that space is at 5, so
    // substr(2, 3) gives "126".
    const std::string key = line.substr(2, line.find(' ', 2) - 2);
    // Skips table rows whose first cell is not a number, such as a heading or a "---" separator.
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) continue;
    EXPECT_TRUE(listed.insert(key).second) << "listed twice: " << key;
  }
  // Comparing with the English file is enough, because another test holds the key sets of the
  // three files equal.
  EXPECT_EQ(listed, Keys(Read(kFiles[0])));
}

TEST_F(ShippedStrings, EveryTextRendersWithItsLanguagesFace) {
  const std::pair<const char*, engine::TextLanguage> faces[] = {{kFiles[0], engine::TextLanguage::English},
                                                                {kFiles[1], engine::TextLanguage::Japanese},
                                                                {kFiles[2], engine::TextLanguage::Korean}};
  // The layout is done on the formatted text, so the Latin letters and digits put in by the
  // parameters must have glyphs in the Japanese and Korean faces too.
  const std::vector<FormatArg> params{"Country Road", 12, 75, 3, 4, 5};
  for (auto [file, language] : faces) {
    ASSERT_TRUE(engine::FontLibrary::FindFace(language)) << file << ": no font face";
    for (auto& [key, text] : Read(file)) {
      engine::TextStyle style;
      style.text = Format(text, params);
      style.fontSize = 40;
      style.language = language;
      const engine::TextLayout layout = engine::TextRenderer::Layout(style);
      EXPECT_TRUE(layout.fontAvailable) << file;
      // The streamed message is evaluated only when the check fails. The list is then not empty,
      // so reading its first element is valid.
      EXPECT_TRUE(layout.missingGlyphs.empty())
          << file << " key " << key << ": " << layout.missingGlyphs.size() << " glyphs missing, first U+" << std::hex
          << static_cast<unsigned>(layout.missingGlyphs[0]);
      EXPECT_GT(layout.printedSize.x, 0) << file << " key " << key;
    }
  }
  // The font library is reached through static functions and is not tied to this fixture, so the
  // faces opened here are closed by hand.
  engine::FontLibrary::CloseAll();
}

}  // namespace

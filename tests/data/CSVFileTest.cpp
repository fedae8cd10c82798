/*
 * Checks the path from table text to rows: CSVFile's row rules, the number parsers behind the
 * integer check, and BaseCSVHelper, which finds a plain or encrypted resource and hands back a
 * parsed file or none. Fixed examples pin down single rules, and seeded random texts then test the
 * promise that holds for every kept row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TableFixture.h"
#include "common/NumberParse.h"
#include "data/BaseCSVHelper.h"
#include "rules/CSVFile.h"

using namespace firelane;
using Rows = std::vector<std::vector<std::string>>;

namespace {

TEST(CSVFileTest, RowRules) {
  // A heading has no special treatment: it goes because its first field is not a positive integer,
  // the same rule that drops 0, -1 and 2147483648. A heading that began with a number would be
  // kept as data.
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
  } cases[] = {
      {"heading dropped, CRLF", "key,name\r\n1,a\r\n", {{"1", "a"}}},
      {"number without comma", "5\n", {}},
      {"zero, negative, word, empty first field", "0,a\n-1,b\nx,c\n,d\n", {}},
      {"out of range", "2147483648,a\n2147483647,b\n", {{"2147483647", "b"}}},
      {"blank around the number kept as written", " 3 ,a\n+4,b\n", {{" 3 ", "a"}, {"+4", "b"}}},
      {"empty fields stay in place", "1,,b,\n", {{"1", "", "b", ""}}},
      {"carriage return inside a line joins", "1,a\rb,c\n", {{"1", "ab", "c"}}},
      {"last line without line feed", "1,a\n2,b", {{"1", "a"}, {"2", "b"}}},
      {"empty text", "", {}},
      {"only a lone carriage return is no line end", "1,a\r2,b\n", {{"1", "a2", "b"}}},
      {"no quoting", "1,\"a,b\"\n", {{"1", "\"a", "b\""}}},
  };
  for (auto& c : cases) {
    CSVFile f;
    f.Load(c.text);
    EXPECT_EQ(f.Data(), c.rows) << c.name;
  }
}

TEST(CSVFileTest, LoadsAppendAndRememberLineNumbers) {
  CSVFile f;
  f.Load("head,er\n\n1,a\n# comment\n2,b\n");
  f.Load("3,c\n");
  ASSERT_EQ(f.Data().size(), 3u);
  // LineOf takes a row index and gives the line in the source text, counting from 1 and including
  // dropped lines: the heading, the blank and the comment push the rows to 3 and 5. Counting
  // restarts with each Load.
  EXPECT_EQ(f.LineOf(0), 3);
  EXPECT_EQ(f.LineOf(1), 5);
  EXPECT_EQ(f.LineOf(2), 1);
}

// Random texts of the characters that matter: nothing crashes and every kept row keeps the
// table's promise (two fields or more, a positive integer first).
TEST(CSVFileTest, RandomTextsKeepTheRowInvariant) {
  std::mt19937 rng(99);
  const char alphabet[] = {',', '\n', '\r', '0', '1', '9', '-', '+', ' ', 'a', '\xEF'};
  size_t kept = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string text(rng() % 60, ' ');
    // The array is built from single characters and has no terminating zero, so sizeof is exactly
    // the number of choices.
    for (char& c : text) c = alphabet[rng() % sizeof alphabet];
    CSVFile f;
    f.Load(text);
    // Text after the last line feed can be a row too, hence the extra one.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    ASSERT_LE(f.Data().size(), lines) << text;
    for (size_t i = 0; i < f.Data().size(); ++i) {
      const auto& row = f.Data()[i];
      ASSERT_GE(row.size(), 2u) << text;
      const auto first = TryParseInt(row[0]);
      ASSERT_TRUE(first && *first > 0) << text;
      ASSERT_GE(f.LineOf(i), 1);
      for (auto& field : row) ASSERT_EQ(field.find_first_of(",\r\n"), std::string::npos) << text;
    }
    kept += f.Data().size();
  }
  // Without this the loop could pass by keeping no rows at all, since the checks above run only on
  // kept rows.
  EXPECT_GT(kept, 100u) << "the alphabet should produce rows now and then";
}

TEST(NumberParseTest, IntegersAndDecimals) {
  struct IntCase {
    const char* text;
    std::optional<int32_t> value;
  } ints[] = {{"12", 12},  {" 12\t", 12},       {"-7", -7},     {"+7", 7},          {"", std::nullopt},
              {"-", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"-2147483648", INT32_MIN},
              {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt}, {"1.0", std::nullopt}};
  for (auto& c : ints) EXPECT_EQ(TryParseInt(c.text), c.value) << "'" << c.text << "'";
  struct FloatCase {
    const char* text;
    std::optional<float> value;
  } floats[] = {{"0.6", 0.6f}, {" 1 ", 1.f}, {"+0.5", 0.5f}, {"-1e-1", -0.1f}, {"abc", std::nullopt},
                {"0.5x", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"", std::nullopt}};
  // Floats are compared exactly, so the parser must give the same nearest float as the compiler's
  // literal.
  for (auto& c : floats) EXPECT_EQ(TryParseFloat(c.text), c.value) << "'" << c.text << "'";
}

using BaseCSVHelperTest = testsupport::TableFixture;

TEST_F(BaseCSVHelperTest, EncryptedTableIsDecryptedAndParsed) {
  // The two-byte line ends count towards the size logged below: 7 + 5 + 5 = 17 bytes of text.
  WriteEncrypted("Sample", "key,v\r\n1,a\r\n2,b\r\n");
  auto f = BaseCSVHelper::LoadEncInResource("CSV/Sample");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Data(), (Rows{{"1", "a"}, {"2", "b"}}));
  // Header (29) and MAC (16) around the 17 bytes of text.
  EXPECT_TRUE(log.Contains("[debug] encData File Size [CSV/Sample] : 62"));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(BaseCSVHelperTest, MissingOrUndecryptableTablesGiveNone) {
  EXPECT_FALSE(BaseCSVHelper::LoadEncInResource("CSV/Nothing"));
  EXPECT_EQ(log.Count("[csv] Invalid enc Path : CSV/Nothing"), 1);
  EXPECT_FALSE(BaseCSVHelper::LoadInResource("CSV/Nothing"));
  EXPECT_EQ(log.Count("[csv] Invalid csv Path : CSV/Nothing"), 1);

  // The file exists but holds plain text, so the encrypted load gets past the path check and fails
  // at decryption. The plain load of the same file then succeeds.
  std::ofstream(dir / "res/CSV/Plain.bytes") << "1,a\n";
  EXPECT_FALSE(BaseCSVHelper::LoadEncInResource("CSV/Plain"));
  EXPECT_EQ(log.Count("[csv] Decrypt failed : CSV/Plain"), 1);
  auto plain = BaseCSVHelper::LoadInResource("CSV/Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Data(), (Rows{{"1", "a"}}));

  // Comes last because the store stays removed for the rest of the test, and decryption depends on
  // it.
  engine::SettingsStore::SetCurrent(nullptr);
  WriteEncrypted("Sample", "1,a\n");
  EXPECT_FALSE(BaseCSVHelper::LoadEncInResource("CSV/Sample"));
  EXPECT_TRUE(log.Contains("[csv] No settings store to decrypt : CSV/Sample"));
}

}  // namespace

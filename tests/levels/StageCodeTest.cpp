// Stage codes: every shipped stage goes to its code and back unchanged, and a code that was
// damaged in any way is refused with its reason, never read as another board.
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "levels/LevelPacks.h"
#include "levels/StageCode.h"
#include "rules/CSVChannelInfo.h"

using namespace firelane;

namespace {

const std::string Excels = std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/";

struct Stage {
  BoardState answer, quiz;
};

Stage Shipped(int channel, int idx) {
  Stage s;
  std::string error;
  const auto layout = StageFiles::ReadLayout(Excels + CSVChannelInfo::GetStageTileInfoFileName(channel, idx) + ".csv");
  EXPECT_TRUE(ReadStageBoards(layout, levelstest::Catalogue().lookup(), s.answer, s.quiz, error)) << error;
  return s;
}

bool SameBoards(const BoardState& a, const BoardState& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.size(); ++y)
    for (int x = 0; x < a.size(); ++x)
      if (!(a.At({x, y}) == b.At({x, y}))) return false;
  return true;
}

std::string Refusal(const std::string& code) {
  BoardState answer, quiz;
  std::string error;
  if (StageCode::Decode(code, levelstest::Catalogue(), answer, quiz, error)) return "";
  return error;
}

TEST(StageCode, EveryShippedStageRoundTrips) {
  size_t longest = 0;
  for (int c = 1; c <= LevelPacks::PackCount; ++c)
    for (int i = 0; i < LevelPacks::StagesPerPack; ++i) {
      const Stage s = Shipped(c, i);
      const auto code = StageCode::Encode(s.answer, s.quiz);
      ASSERT_TRUE(code) << c << "/" << i;
      longest = std::max(longest, code->size());
      BoardState answer, quiz;
      std::string error;
      ASSERT_TRUE(StageCode::Decode(*code, levelstest::Catalogue(), answer, quiz, error)) << *code << ": " << error;
      EXPECT_TRUE(SameBoards(quiz, s.quiz)) << c << "/" << i;
      EXPECT_TRUE(SameBoards(answer, s.answer)) << c << "/" << i;
      // Either case and hand-made grouping read the same.
      std::string lower = *code;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      lower.insert(4, "-");
      EXPECT_EQ(Refusal(lower), "") << lower;
    }
  EXPECT_LE(longest, StageCode::MaxLength);
}

TEST(StageCode, ALargeStagePassesTheSolverWhenDecodedToPlay) {
  const Stage s = Shipped(8, 0);
  BoardState answer, quiz;
  std::string error;
  EXPECT_TRUE(StageCode::DecodePlayable(*StageCode::Encode(s.answer, s.quiz), levelstest::Catalogue(),
                                        LevelPacks::ShippedLimits(), answer, quiz, error))
      << error;
}

// One character changed anywhere, to any other symbol, and every cut: never a board.
TEST(StageCode, EveryOneCharacterChangeAndEveryCutIsRefused) {
  const Stage s = Shipped(2, 7);
  const std::string code = *StageCode::Encode(s.answer, s.quiz);
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  for (size_t i = 0; i < code.size(); ++i)
    for (char c : alphabet) {
      if (c == code[i]) continue;
      std::string bad = code;
      bad[i] = c;
      ASSERT_NE(Refusal(bad), "") << "changed at " << i << " to " << c;
    }
  for (size_t n = 0; n < code.size(); ++n) ASSERT_NE(Refusal(code.substr(0, n)), "") << "cut to " << n;
  EXPECT_NE(Refusal(code + "0"), "");
  EXPECT_NE(Refusal(code + code), "");
}

TEST(StageCode, RefusalsSayWhy) {
  const Stage s = Shipped(1, 3);
  const std::string code = *StageCode::Encode(s.answer, s.quiz);
  std::string changed = code;
  changed[10] = changed[10] == '7' ? '8' : '7';
  struct Case {
    std::string code, reason;
  } cases[] = {
      {"", "the code is empty"},
      {code.substr(0, 5) + "U" + code.substr(5), "a character that no code uses: 'U'"},
      {std::string(StageCode::MaxLength + 1, '0'), "too long"},
      {changed, "damaged or mistyped"},
      {code.substr(0, code.size() - 3), "damaged"},
  };
  for (const Case& c : cases) EXPECT_NE(Refusal(c.code).find(c.reason), std::string::npos) << c.code << ": " << Refusal(c.code);
}

// Codes whose check matches but whose fields are wrong: made by hand here, as a program could.
TEST(StageCode, ACheckedCodeWithBadFieldsIsRefused) {
  const Stage s = Shipped(1, 3);
  // A catalogue without one of the tiles the stage uses: the tile table decides what exists.
  std::vector<std::shared_ptr<const CSVTileInfo>> some;
  const int used = s.quiz.At({0, 0}).key;
  for (int key : {100, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 31, 32, 33, 34})
    if (key != used) some.push_back(levelstest::Catalogue().Get(key));
  BoardState answer, quiz;
  std::string error;
  EXPECT_FALSE(StageCode::Decode(*StageCode::Encode(s.answer, s.quiz), TileCatalogue(some), answer, quiz, error));
  EXPECT_NE(error.find("the tile table lacks"), std::string::npos) << error;

  // A board that passes the editor's checks but can never move: every road piece fixed.
  auto holdAll = [](BoardState& b) {
    for (int y = 0; y < b.size(); ++y)
      for (int x = 0; x < b.size(); ++x)
        if (const int key = b.At({x, y}).key; key >= 1 && key <= 6)
          b.Set({x, y}, BoardCell::Of(*levelstest::Catalogue().Get(key + 10), b.At({x, y}).star));
  };
  Stage stuck = s;
  holdAll(stuck.answer);
  holdAll(stuck.quiz);
  const auto code = StageCode::Encode(stuck.answer, stuck.quiz);
  ASSERT_TRUE(code);
  EXPECT_TRUE(StageCode::Decode(*code, levelstest::Catalogue(), answer, quiz, error)) << error;
  EXPECT_FALSE(
      StageCode::DecodePlayable(*code, levelstest::Catalogue(), LevelPacks::ShippedLimits(), answer, quiz, error));
  EXPECT_NE(error.find("cannot be cleared with three stars"), std::string::npos) << error;
  // The editor's checks come first: a quiz whose road is already complete.
  EXPECT_FALSE(StageCode::DecodePlayable(*StageCode::Encode(s.answer, s.answer), levelstest::Catalogue(),
                                         LevelPacks::ShippedLimits(), answer, quiz, error));
  EXPECT_NE(error.find("breaks the stage rules"), std::string::npos) << error;
  // A board with four stars has no code at all.
  Stage four = s;
  for (int x = 0; x < four.quiz.size(); ++x) four.quiz.Set({x, 0}, four.quiz.At({x, 0}).WithStar(1));
  four.quiz.Set({0, 1}, four.quiz.At({0, 1}).WithStar(1));
  four.quiz.Set({1, 1}, four.quiz.At({1, 1}).WithStar(1));
  EXPECT_EQ(StageCode::Encode(four.answer, four.quiz), std::nullopt);
}

}  // namespace

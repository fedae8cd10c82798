// The shipped tables: read as a device reads them (encrypted by the build) and as the editor
// reads them (plain development files), both clean; every stage valid, its answer road
// complete, its quiz not, and the quiz the same tiles with hold tiles in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "TestSupport.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "rules/BoardRules.h"
#include "platform/core/Application.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/storage/MemorySettingsStore.h"

using namespace firelane;
using Dir = GameValue::Direction;
using TT = GameValue::TileType;

namespace {

// Each test loads tables into its own CSVManager m instead of the shared Inst(), so one test's
// tables can't reach another. The settings store and the editor flag are still process-wide, which
// is why the constructor and destructor set and undo them.
class ContentTest : public testsupport::EngineTest {
 protected:
  ContentTest() {
    engine::SettingsStore::SetCurrent(&store);
    engine::ResourceRoots::ResetRoots();
  }
  // Runs before the members are destroyed, so the global store pointer is cleared while store
  // still exists. The editor flag is put back because the last test turns it on.
  ~ContentTest() override {
    engine::SettingsStore::SetCurrent(nullptr);
    engine::Application::SetEditor(false);
  }
  // Error lines other than the missing sound clips (the clips and their loader are the audio
  // layer's; without them the sound rows load without clip, as designed).
  std::vector<std::string> UnexpectedErrors() const { return log.Errors({"[CSV] Invalid AudioClip : "}); }

  using Grid = std::vector<std::vector<int>>;
  // Takes the row count as the column count too, since boards are square: a layout of 5 rows gives
  // a 5x5 grid, and the row's columns from the sixth on are left out.
  static Grid Keys(const StageLayout& layout, bool quiz) {
    Grid g;
    for (auto& row : layout) {
      g.emplace_back();
      for (size_t x = 0; x < layout.size(); ++x) g.back().push_back(quiz ? row.colQuiz()[x] : row.colAnswer()[x]);
    }
    return g;
  }
  engine::MemorySettingsStore store;
  CSVManager m;
};

TEST_F(ContentTest, CatalogueFollowsTheArtNames) {
  engine::Application::SetEditor(false);
  m.Load();
  const char* shapes[] = {"ud", "lr", "ul", "ur", "dl", "dr"};
  const Dir sides[6][2] = {{Dir::Up, Dir::Down},  {Dir::Left, Dir::Right}, {Dir::Up, Dir::Left},
                           {Dir::Up, Dir::Right}, {Dir::Down, Dir::Left},  {Dir::Down, Dir::Right}};
  // Roads are keyed 1 + shape, plus 10 for the hold version: shape 3 (ur) is key 4, and 14 when
  // held. The order of shapes and sides must stay in step with these keys.
  for (int i = 0; i < 6; ++i)
    for (int hold = 0; hold < 2; ++hold) {
      auto t = m.GetTileInfo(1 + i + 10 * hold);
      // Stops the test here, because the checks below dereference t.
      ASSERT_TRUE(t) << 1 + i + 10 * hold;
      EXPECT_EQ(t->type(), TT::Road);
      EXPECT_EQ(t->isHold(), hold == 1);
      EXPECT_EQ(t->inDirection(), sides[i][0]);
      EXPECT_EQ(t->outDirection(), sides[i][1]);
      // The table stores a pattern with a number slot, so it has to go through Format first: key
      // 14 with number 1 gives "tile01_hold_ur". The hint name has no slot and is the same for
      // both versions.
      EXPECT_EQ(Format(t->spriteName(), 1), std::string("tile01_") + (hold ? "hold_" : "road_") + shapes[i]);
      EXPECT_EQ(t->hintSpriteName(), std::string("hint_") + shapes[i]);
    }
  for (int d = 0; d < 4; ++d) {
    auto s = m.GetTileInfo(21 + d);
    auto e = m.GetTileInfo(31 + d);
    ASSERT_TRUE(s && e);
    EXPECT_EQ(s->type(), TT::Start);
    EXPECT_EQ(e->type(), TT::End);
    // The direction is taken from the last digit of the key, so this also ties the first four
    // values of Direction to the key order 21 to 24 and 31 to 34.
    EXPECT_EQ(s->inDirection(), static_cast<Dir>(d));
    EXPECT_EQ(e->inDirection(), static_cast<Dir>(d));
    EXPECT_EQ(s->outDirection(), Dir::None);
    EXPECT_TRUE(s->isHold() && e->isHold());
    EXPECT_EQ(Format(s->spriteName(), 0), "tile00_start");
    EXPECT_EQ(e->hintSpriteName(), "hint_end");
  }
  auto empty = m.GetTileInfo(CSVTileInfo::TileEmptyKey);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->type(), TT::Empty);
  EXPECT_EQ(empty->hintSpriteName(), "");
  // 12 roads, 4 starts, 4 ends and the empty tile make 21, so a key beyond those looked up above
  // would show here.
  EXPECT_EQ(m.tileInfo().size(), 21u);
  std::vector<int> orders;
  for (auto& [k, t] : m.tileInfo()) orders.push_back(t->mapToolOrder());
  // adjacent_find sees only neighbours, so equal orders must first be brought together by sorting.
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end()) << "palette orders are distinct";

  for (int type = 1; type < static_cast<int>(CSVSoundInfo::SoundType::Max); ++type) {
    auto* s = m.soundInfo().Find(type);
    ASSERT_TRUE(s) << type;
    EXPECT_TRUE((*s)->clipPath.starts_with("Sound/"));
    EXPECT_GT((*s)->volumn, 0.f);
  }
  EXPECT_TRUE((*m.soundInfo().Find(1))->loop);

  ASSERT_EQ(m.channelInfo().size(), 8u);
  // Stage files counted per channel from their names: characters 6 and 7 of "Stage_03_07.csv" are
  // "03", which adds one to channel 3.
  std::map<int, int> stageFiles;
  for (auto& f : std::filesystem::directory_iterator(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels"))
    if (const std::string name = f.path().filename().string(); name.starts_with("Stage_"))
      ++stageFiles[std::stoi(name.substr(6, 2))];
  for (auto& [c, ch] : m.channelInfo()) {
    // Two channels share an atlas: channel 3 has atlas (3 - 1) / 2 = 1 and sprite 0, channel 4 has
    // atlas 1 and sprite 1.
    EXPECT_EQ(ch->tileAtlasIdx(), (c - 1) / 2);
    EXPECT_EQ(ch->tileSpriteIdx(), (c - 1) % 2);
    EXPECT_EQ(ch->nameKey(), 1000 + c);
    EXPECT_EQ(ch->stageCount(), stageFiles[c]) << "only stages that exist are listed";
    EXPECT_EQ(ch->stageCount(), 25) << c;
  }
  // Looking up a listed channel above adds it to the map even when it has no files, so 8 here also
  // means that no stage file belongs to an unlisted channel.
  EXPECT_EQ(stageFiles.size(), 8u);
}

TEST_F(ContentTest, EveryStageIsValidItsAnswerSolvedAndItsQuizOpen) {
  engine::Application::SetEditor(false);
  m.Load();
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
  EXPECT_EQ(m.stageTileInfo().size(), 200u);
  // Drops what Load wrote, so that the next check sees the lines of CheckCSV alone.
  log.Clear();
  m.CheckCSV();
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  // Carries the board size from one stage to the next; the comparison means something only because
  // the table is walked in stage order.
  size_t lastSize = 4;
  for (auto& [num, layout] : m.stageTileInfo()) {
    // Boards grow from 4x4 in the first channel to 8x8 in the last, never shrinking.
    const size_t n = layout->size();
    ASSERT_GE(n, lastSize) << num;
    lastSize = n;
    // A stage number is channel * 100 + stage - 1, so channel 1 holds 100 to 124 and dividing by
    // 100 gives the channel.
    if (num / 100 == 1) {
      EXPECT_EQ(n, 4u) << num;
    }
    if (num / 100 == 8) {
      EXPECT_EQ(n, 8u) << num;
    }
    const Grid answer = Keys(*layout, false), quiz = Keys(*layout, true);
    BoardState answerBoard, quizBoard;
    std::string error;
    // Turns the keys into boards through the catalogue. A stage that can't be read ends the whole
    // test, since the boards checked next would not be filled.
    ASSERT_TRUE(ReadStageBoards(*layout, [&](int key) { return m.GetTileInfo(key); }, answerBoard, quizBoard, error))
        << num << ": " << error;
    EXPECT_TRUE(BoardRules::Status(answerBoard).solved) << num;
    EXPECT_FALSE(BoardRules::Status(quizBoard).solved) << num << ": the quiz must not start solved";
    // Counts per tile key, once for all cells and once for starred cells. Equal counts mean that
    // no tile was lost, added or swapped for another kind.
    std::map<int, int> answerKeys, quizKeys, answerStarKeys, quizStarKeys;
    for (size_t y = 0; y < n; ++y)
      for (size_t x = 0; x < n; ++x) {
        ++answerKeys[answer[y][x]];
        ++quizKeys[quiz[y][x]];
        // Stars are counted under the key of the tile they lie on, so a star that went from a tile
        // 1 to a tile 2 shows up even though the total stays the same.
        if ((*layout)[y].colAnswerStar()[x]) ++answerStarKeys[answer[y][x]];
        if ((*layout)[y].colQuizStar()[x]) ++quizStarKeys[quiz[y][x]];
        // Hold, start and end tiles never move, so they stand where the answer has them.
        if (m.GetTileInfo(answer[y][x])->isHold()) {
          // Checked from the answer's side only; with the equal key counts below, the quiz can't
          // have a further hold tile elsewhere either.
          EXPECT_EQ(quiz[y][x], answer[y][x]) << num;
        }
      }
    EXPECT_EQ(answerKeys, quizKeys) << num << ": slides only move tiles";
    EXPECT_EQ(answerStarKeys, quizStarKeys) << num << ": stars travel with their tiles";
    int answerStarsOnRoad = 0;
    for (auto& [k, count] : answerStarKeys) answerStarsOnRoad += count;
    EXPECT_EQ(answerStarsOnRoad, GameValue::StarCount);
  }
}

TEST_F(ContentTest, DevelopmentTablesMatchTheEncryptedOnes) {
  engine::Application::SetEditor(false);
  m.Load();
  // Shows that the first load really took the encrypted path; without it the test could compare
  // the plain files with themselves.
  EXPECT_TRUE(log.Contains("[debug] encData File Size [CSV/Stage_01_01]"));
  log.Clear();
  CSVManager dev;
  // The flag must be set before Load, which picks its source by it.
  engine::Application::SetEditor(true);
  dev.Load();
  EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
  EXPECT_FALSE(log.Contains("[debug] encData")) << "the editor reads the plain files";
  // With equal sizes, finding each stage of m in dev below proves that both hold the same stage
  // numbers.
  ASSERT_EQ(dev.stageTileInfo().size(), m.stageTileInfo().size());
  for (auto& [num, layout] : m.stageTileInfo()) {
    auto other = dev.GetStageTileInfo(num);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->size(), layout->size());
    // Compares rows in their written form, so keys and stars of both boards are covered at once.
    for (size_t r = 0; r < layout->size(); ++r) EXPECT_EQ((*other)[r].ToRow(), (*layout)[r].ToRow());
  }
  EXPECT_EQ(dev.tileInfo().size(), m.tileInfo().size());
}

}  // namespace

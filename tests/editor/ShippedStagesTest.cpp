// Every shipped stage as the editor and the solver see it: the table check silent, the
// editor's save checks passed, the rules of its place met over its reachable positions (or as
// far as the shipped bound lets the search go), each pack's curve as the rules want it, and the
// measures in docs/levels.md and the curves in docs/level-curves.md the search's own figures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "common/Format.h"
#include "levels/BoardCheck.h"
#include "levels/LevelPacks.h"
#include "levels/LevelReport.h"
#include "levels/PackShape.h"
#include "levels/StageFiles.h"
#include "editor/MapToolEditor.h"
#include "platform/core/Application.h"

using namespace firelane;

namespace {

// Holds the shipped stage files to the rules of the game and to the published figures. The fixture
// turns editor mode on and then loads the tables from the source tree. The first test goes from
// cheap to costly: table check, save checks on each stage, then a measuring search whose rows feed
// the stage rules, the two documents and the pack curves. The second lets the editor's own range
// check walk the stages frame by frame and reads the log it leaves.
class ShippedStages : public testsupport::EngineTest {
 protected:
  ShippedStages() {
    engine::Application::SetEditor(true);
    CSVManager::Inst().Load();
  }
  ~ShippedStages() override { engine::Application::SetEditor(false); }
  // Lines about missing audio clips are left out, as the tests have no sound files.
  std::vector<std::string> Errors() const { return log.Errors({"[CSV] Invalid AudioClip : "}); }
  testsupport::ResourceRootScope roots{{}, FIRELANE_SOURCE_DIR};
};

// Binary mode keeps line ends as they are, so a document can be compared byte for byte. A file
// that cannot be opened gives an empty string, which then fails the comparison.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(ShippedStages, EveryStagePassesTheChecksAndTheRulesOfItsPlace) {
  const CSVManager& m = CSVManager::Inst();
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  log.Clear();
  m.CheckCSV();
  EXPECT_EQ(Errors(), std::vector<std::string>{});

  ASSERT_EQ(m.channelInfo().size(), static_cast<size_t>(LevelPacks::PackCount));
  int lastSize = 0;
  for (auto& [c, ch] : m.channelInfo()) {
    ASSERT_EQ(ch->stageCount(), LevelPacks::StagesPerPack) << c;
    const int n = LevelPacks::BoardSize(c);
    // Board sizes may repeat from one pack to the next but must not shrink.
    EXPECT_GE(n, lastSize);
    lastSize = n;
    for (int i = 0; i < ch->stageCount(); ++i) {
      const std::string name = CSVChannelInfo::GetStageTileInfoFileName(c, i);
      auto layout = m.GetStageTileInfo(GameValue::GetStageNum(c, i));
      ASSERT_TRUE(layout && static_cast<int>(layout->size()) == n) << name;
      BoardState answer, quiz;
      std::string error;
      ASSERT_TRUE(ReadStageBoards(*layout, [&](int k) { return m.GetTileInfo(k); }, answer, quiz, error)) << error;
      // A pass carries no message, so it is turned into an empty string; a failure then prints its
      // reason in the test output.
      EXPECT_EQ(BoardCheck::Check(answer, quiz).value_or(""), "") << name;
    }
  }

  // The same files as the level tools read them, measured until the rules are settled.
  const std::string excels = std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels";
  const auto cat = StageFiles::ReadCatalogue(excels + "/TileInfo.csv");
  ASSERT_TRUE(cat);
  const int threads = std::max(2, LevelReport::UsableCores());
  const auto rows = LevelReport::MeasureFolder(excels, *cat, LevelPacks::ShippedAnalysisLimits(), threads,
                                               [](int c, int i, const StageMeasures& sm) {
                                                 // Lets the measuring of a stage end once its
                                                 // requirements are settled, instead of going on to
                                                 // the limits every time.
                                                 return StageRules::Decided(sm, LevelPacks::ShippedRequirements(c, i));
                                               });
  const std::string doc = ReadText(std::string(FIRELANE_SOURCE_DIR) + "/docs/levels.md");
  std::map<int, std::vector<StageMeasures>> packs;
  for (auto& r : rows) {
    ASSERT_TRUE(r.loaded) << r.name << ": " << r.error;
    const auto problems = StageRules::Check(r.measures, LevelPacks::ShippedRequirements(r.channel, r.stageIdx));
    EXPECT_EQ(problems, std::vector<std::string>{}) << r.name;
    const std::string cells = LevelReport::ExactCells(r);
    EXPECT_NE(doc.find(cells), std::string::npos) << "docs/levels.md lacks " << cells;
    packs[r.channel].push_back(r.measures);
  }
  for (auto& [c, pack] : packs) {
    EXPECT_EQ(StageRules::CheckPack(pack, LevelPacks::PackCurveRules()), std::vector<std::string>{}) << "channel " << c;
    double first = 0, last = 0;
    // Compares the sums of the first five and last five stages; in a pack of 20 these would be
    // indices 0 to 4 and 19 down to 15. A pack needs at least five stages, or the indices run out
    // of range.
    for (size_t i = 0; i < 5; ++i) {
      first += pack[i].difficulty();
      last += pack[pack.size() - 1 - i].difficulty();
    }
    EXPECT_GT(last, first) << "channel " << c << ": the curve climbs through the pack";
  }
  // The whole document must match, so a stage change that alters its figures also needs the
  // document written anew.
  EXPECT_EQ(ReadText(std::string(FIRELANE_SOURCE_DIR) + "/docs/level-curves.md"), LevelReport::CurvesDocument(rows));

  // Packs chosen by search shape: difficulty from search, not length, over the pack before.
  std::vector<LevelReport::Row> shaped;
  // Keeps each pack chosen among several candidates and the pack just before it, which serves as
  // its yardstick. If only pack 3 were chosen so, packs 2 and 3 would be kept. The last pack asks
  // about a number one past the end, so Candidates must accept that.
  for (auto& r : rows)
    if (LevelPacks::Candidates(r.channel) > 1 || LevelPacks::Candidates(r.channel + 1) > 1) shaped.push_back(r);
  PackShape::MeasureStructure(shaped, excels, *cat, LevelPacks::ShippedAnalysisLimits(), threads);
  const auto ruled = [](int c) { return LevelPacks::Candidates(c) > 1; };
  for (auto& [c, problems] : PackShape::PackProblems(shaped, ruled)) {
    // A pack kept only as a yardstick is not judged itself.
    if (!ruled(c)) continue;
    EXPECT_EQ(problems, std::vector<std::string>{}) << "channel " << c;
  }
}

TEST_F(ShippedStages, EditorsRangeCheckReportsOnlyItsStartAndStop) {
  auto* tool = scene().CreateNode("MapTool")->AddComponent<MapToolEditor>();
  tool->Init();
  tool->CheckFileStageNumMin = GameValue::InitStageNum;
  tool->CheckFileStageNumMax = GameValue::GetStageNum(LevelPacks::PackCount, LevelPacks::StagesPerPack - 1);
  log.Clear();
  tool->OnClickedCheckFileAll();
  // The counter goes up only while the check is running, so it ends as the number of frames used.
  // The limit of 1000 turns a check that does not finish into a failure instead of a hang.
  int frames = 0;
  while (tool->isCheckingFiles() && frames++ < 1000) Step();
  // The start and stop notices are themselves logged as errors, so a clean run leaves exactly
  // these two, in this order.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[Stage_01_01] [CheckFileAll] Start --------------------",
                                                "[Stage_00_01] [CheckFileAll] Stop --------------------"}));
  EXPECT_GE(frames, 200) << "one file per frame";
  EXPECT_EQ(log.Count("[CheckFileAll] Check File:"), 0) << "progress is not an error line";
}

}  // namespace

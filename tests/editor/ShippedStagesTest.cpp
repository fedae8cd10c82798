// Every shipped stage as the editor and the solver see it: the table check silent, the
// editor's save checks passed, a three-star solution found within the shipped bound, pars
// rising through each pack with an easier stage after each hard one, and the par table in
// docs/levels.md the solver's own figures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "common/Format.h"
#include "editor/BoardCheck.h"
#include "editor/LevelPacks.h"
#include "editor/MapToolEditor.h"
#include "platform/core/Application.h"
#include "platform/resources/ResourceRoots.h"

using namespace firelane;

namespace {

// Loads the project's real tables and checks the stages in two ways. The first test rebuilds the
// boards of each stage, runs the save checks and the solver on them, and compares the pars with
// the neighbouring stages and with the document. The second lets the editor's own range check walk
// the files, one per frame. Both judge by the log's error lines, so the log is cleared between
// phases to keep earlier errors out of the next comparison.
class ShippedStages : public testsupport::EngineTest {
 protected:
  ShippedStages() {
    engine::Application::SetEditor(true);
    // The tables are read from this folder, so it has to be set before Load().
    engine::ResourceRoots::SetProjectFolder(FIRELANE_SOURCE_DIR);
    CSVManager::Inst().Load();
  }
  ~ShippedStages() override { engine::Application::SetEditor(false); }
  // Missing sound clips are left out; other lines of error level are returned in log order, so a
  // failed comparison prints them.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (auto& l : log.lines())
      if (l.level == engine::LogLevel::Error && l.text.find("[CSV] Invalid AudioClip : ") == std::string::npos)
        out.push_back(l.text);
    return out;
  }
};

TEST_F(ShippedStages, EveryStagePassesTheChecksAndHasAThreeStarSolution) {
  const CSVManager& m = CSVManager::Inst();
  // Errors from the fixture's Load() are looked at before the log is cleared for CheckCSV().
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  log.Clear();
  m.CheckCSV();
  EXPECT_EQ(Errors(), std::vector<std::string>{});

  std::ifstream docFile(std::string(FIRELANE_SOURCE_DIR) + "/docs/levels.md");
  std::stringstream doc;
  // If the file can't be opened the text stays empty, and no par row will be found in it.
  doc << docFile.rdbuf();
  ASSERT_EQ(m.channelInfo().size(), static_cast<size_t>(LevelPacks::PackCount));
  int lastSize = 0;
  for (auto& [c, ch] : m.channelInfo()) {
    ASSERT_EQ(ch->stageCount(), LevelPacks::StagesPerPack) << c;
    const int n = LevelPacks::BoardSize(c);
    EXPECT_GE(n, lastSize);
    lastSize = n;
    std::vector<int> par3;
    for (int i = 0; i < ch->stageCount(); ++i) {
      const std::string name = CSVChannelInfo::GetStageTileInfoFileName(c, i);
      auto layout = m.GetStageTileInfo(GameValue::GetStageNum(c, i));
      ASSERT_TRUE(layout && static_cast<int>(layout->size()) == n) << name;
      EditorBoard answer, quiz;
      std::string error;
      ASSERT_TRUE(ReadStageBoards(*layout, [&](int k) { return m.GetTileInfo(k); }, answer, quiz, error)) << error;
      // No value means the boards passed; turning that into an empty string lets a failure print
      // the complaint itself.
      EXPECT_EQ(BoardCheck::Check(answer, quiz).value_or(""), "") << name;
      const SolveResult r = StageSolver::Solve(quiz, LevelPacks::ShippedLimits());
      ASSERT_GE(r.parThreeStars, 1) << name << " has no three-star solution within the bound";
      EXPECT_GE(r.parAnyRoad, 1) << name;
      par3.push_back(r.parThreeStars);
      // The row must match to the space: a hard stage Stage_01_05 with pars 6 and 9 would read "|
      // Stage_01_05 * | 6 | 9 |".
      const std::string row = Format("| {0}{1} | {2} | {3} |", name, LevelPacks::IsHardStage(i) ? " *" : "",
                                     r.parAnyRoad, r.parThreeStars);
      EXPECT_NE(doc.str().find(row), std::string::npos) << "docs/levels.md lacks " << row;
    }
    // Sums of the first five and last five stages are compared, because single pars may fall from
    // one stage to the next after a hard one.
    int first = 0, last = 0;
    for (int i = 0; i < 5; ++i) {
      first += par3[static_cast<size_t>(i)];
      last += par3[par3.size() - 1 - static_cast<size_t>(i)];
    }
    EXPECT_GT(last, first) << "channel " << c << ": pars grow through the pack";
    // The last stage has no follower and is skipped. The index counts from 0, so the message adds
    // 1.
    for (size_t i = 0; i + 1 < par3.size(); ++i)
      if (LevelPacks::IsHardStage(static_cast<int>(i))) {
        EXPECT_LT(par3[i + 1], par3[i]) << "channel " << c << ": an easier stage follows hard stage " << i + 1;
      }
  }
}

TEST_F(ShippedStages, EditorsRangeCheckReportsOnlyItsStartAndStop) {
  auto* tool = scene().CreateNode("MapTool")->AddComponent<MapToolEditor>();
  tool->Init();
  tool->CheckFileStageNumMin = GameValue::InitStageNum;
  // Channels count from 1 but stages within a channel from 0, hence the - 1 on the stage alone.
  tool->CheckFileStageNumMax = GameValue::GetStageNum(LevelPacks::PackCount, LevelPacks::StagesPerPack - 1);
  log.Clear();
  tool->OnClickedCheckFileAll();
  // The click only starts the check and Step() carries it on. The limit of 1000 frames turns a
  // check that never ends into a failure instead of a hang.
  int frames = 0;
  while (tool->isCheckingFiles() && frames++ < 1000) Step();
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[Stage_01_01] [CheckFileAll] Start --------------------",
                                                "[Stage_00_01] [CheckFileAll] Stop --------------------"}));
  EXPECT_GE(frames, 200) << "one file per frame";
  EXPECT_EQ(log.Count("[CheckFileAll] Check File:"), 0) << "progress is not an error line";
}

}  // namespace

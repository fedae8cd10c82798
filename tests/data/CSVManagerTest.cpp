/*
 * Checks how CSVManager turns table files into sounds, tiles, channels and stages, and what it
 * logs when they are wrong. The channel table drives the stages: its key and stage count decide
 * which stage files are looked for and how stages are numbered. Tests write tables into the
 * fixture's folder, call Load and then compare lookups and log lines. Load drops bad rows and
 * carries on, while CheckCSV is a separate, later pass over the loaded stages. As one manager is
 * often loaded several times in a test, the log is cleared wherever earlier lines would blur the
 * result.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "StageText.h"
#include "TableFixture.h"
#include "data/CSVManager.h"
#include "common/Const.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

using namespace firelane;
using testsupport::StageText;
using testsupport::ValidStage;

namespace {

class CSVManagerTest : public testsupport::TableFixture {
 protected:
  // Writes the three tables that a load needs besides the stages. SoundInfo gets a heading and no
  // rows, so loading it logs an "Empty!" line that tests have to allow for. channels holds whole
  // rows, each ending in a line feed.
  void WriteBasics(const std::string& channels) {
    WriteTable("SoundInfo", "key,name,vol,loop,clip\n");
    WriteTable("TileInfo", testsupport::TestCatalogue());
    WriteTable("ChannelInfo", "key,name,count,nameKey,atlas,sprite,bg\n" + channels);
  }
  CSVManager m;
};

TEST_F(CSVManagerTest, LoadsEveryStageOfEveryChannelInTableOrder) {
  WriteBasics("2,Second,2,1002,0,1,1\n1,First,3,1001,0,0,0\n");
  for (const char* name : {"Stage_01_01", "Stage_01_02", "Stage_01_03", "Stage_02_01"}) WriteTable(name, ValidStage());
  m.Load();
  EXPECT_EQ(log.lines().front().text, "[CSVManager] Load!!");
  std::vector<int> order;
  for (auto& [num, layout] : m.stageTileInfo()) order.push_back(num);
  // A stage number is channel * 100 plus a zero-based index, while file names count from 1: stage
  // 101 is Stage_01_02. Channel 2 stands first in the table, so its stages come first.
  EXPECT_EQ(order, (std::vector<int>{200, 201, 100, 101, 102}));
  EXPECT_EQ(m.GetStageTileInfo(101)->size(), 4u);
  ASSERT_TRUE(m.GetStageTileInfo(201));  // missing file: an empty layout, not none
  EXPECT_TRUE(m.GetStageTileInfo(201)->empty());
  // Channel 1 lists three stages, 100 to 102. A number outside the table gives null, unlike a
  // listed stage whose file is missing.
  EXPECT_EQ(m.GetStageTileInfo(103), nullptr);
  EXPECT_TRUE(log.Contains("[CSVManager] LoadCSVFile Empty! Check UTF-8! fileName:Stage_02_02"));
  EXPECT_TRUE(log.Contains("Invalid csv Path : " + (dir / "DevResources/Excels/Stage_02_02.csv").string()));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadCSVFile Empty! Check UTF-8! fileName:SoundInfo"));
  EXPECT_EQ(m.GetChannelInfo(2)->tileSpriteIdx(), 1);
  EXPECT_EQ(m.GetTileInfo(24)->type(), GameValue::TileType::Start);
  EXPECT_EQ(m.GetTileInfo(99), nullptr);

  // A second load replaces everything, with no duplicates.
  auto held = m.GetTileInfo(24);
  m.Reload();
  EXPECT_EQ(m.tileInfo().size(), 6u);
  EXPECT_EQ(m.channelInfo().size(), 2u);
  EXPECT_EQ(m.stageTileInfo().size(), 5u);
  EXPECT_EQ(held->key(), 24) << "a record kept by a caller outlives the reload";
}

TEST(CSVChannelInfoTest, StageFileNames) {
  struct Case {
    int channel, idx;
    const char* name;
  } cases[] = {{1, 0, "Stage_01_01"}, {12, 24, "Stage_12_25"}, {1, 99, "Stage_01_100"}, {100, 8, "Stage_100_09"}};
  // The index is raised by one, and both numbers are padded to at least two digits but never cut:
  // index 99 becomes 100.
  for (auto& c : cases) EXPECT_EQ(CSVChannelInfo::GetStageTileInfoFileName(c.channel, c.idx), c.name);
}

// Stage 0 means no stage yet and leads to the first one. 124 is the 25th and last stage of channel
// 1, so the next is 200 if channel 2 has stages, and otherwise 0. 905 also gives 0 but is logged,
// because channel 9 is not in the table.
TEST_F(CSVManagerTest, NextStage) {
  struct Case {
    const char* channels;
    int stage, next;
    bool logs;
  } cases[] = {
      {"1,a,25,0,0,0,0\n2,b,25,0,0,0,0\n", 0, 100, false},
      {"1,a,25,0,0,0,0\n2,b,25,0,0,0,0\n", 105, 106, false},
      {"1,a,25,0,0,0,0\n2,b,25,0,0,0,0\n", 124, 200, false},
      {"1,a,25,0,0,0,0\n", 124, 0, false},
      {"1,a,25,0,0,0,0\n2,b,0,0,0,0,0\n", 124, 0, false},  // a listed pack without stages yet
      {"1,a,25,0,0,0,0\n", 905, 0, true},
  };
  for (auto& c : cases) {
    WriteBasics(c.channels);
    m.Load();
    // No stage files are written, so loading logs a complaint for each. The next stage is worked
    // out from the channel table's counts alone.
    log.Clear();
    EXPECT_EQ(m.GetNextStageNum(c.stage), c.next) << c.stage << " with " << c.channels;
    EXPECT_EQ(log.Contains("[GameStage] GameResultReturn.Next, Invalid StageNum:905, ChannelNum:9"), c.logs);
  }
}

TEST_F(CSVManagerTest, BadRowsAreReportedByFileAndRowAndTheRestLoads) {
  WriteTable("TileInfo", std::string(testsupport::TestCatalogue()) +
                             "40,Short,1,Up,Down,0,s,h,0\n"     // line 8
                             "41,BadType,x,Up,Down,0,s,h,0,1\n"  // line 9
                             "2,Again,1,Up,Down,0,s,h,0,1\n");   // line 10
  // There is no heading here, so rows count from 1. Channel 3 is kept with its count cut from 150
  // to 100: a stage with index 100 would be numbered 3 * 100 + 100 = 400, which belongs to channel
  // 4.
  WriteTable("ChannelInfo", "1,a,2,0,0,0,0\n1,dup,5,0,0,0,0\n2,b,x,0,0,0,0\n3,c,150,0,0,0,0\n");
  // Just the first row survives. Its clip can't be found, which leaves the clip null but keeps the
  // row. The repeated key names the same clip, yet one clip error is logged, so a duplicate is
  // refused before its clip is looked up.
  WriteTable("SoundInfo", "1,a,0.5,1,Sound/None\n1,b,0.5,0,Sound/None\n2,c,loud,0,Sound/None\n3,d,1\n");
  WriteTable("Stage_01_01", StageText({"S> lr lr E<", "ud .. .. ..", "ud .. .."}));
  std::string nine;
  // Nine rows are one more than a board may have. The count is reported, but the rows stay loaded,
  // as the size of 9 below shows.
  for (int y = 0; y < 9; ++y) nine += StageText({".. .. .. .. .. .. .. .."});
  WriteTable("Stage_01_02", nine);
  WriteTable("Stage_03_01", "1,0,24,2,2,33\n" + ValidStage() + "1,0,24,2,2,33,0,0,0,0,x\n");
  // StageText puts the same board into the answer and the quiz columns, so one unknown key is
  // reported twice. Answer cells start at column 2 and quiz cells at column 18, so the second cell
  // is column 3 and column 19.
  WriteTable("Stage_03_02", StageText({"S> #55 lr E<", "ud .. .. ..", "ud .. .. ..", ".. .. .. .."}));
  m.Load();

  EXPECT_TRUE(log.Contains("[CSVManager] LoadTileInfo Invalid Row! fileName:TileInfo, row:8, columns:9/10"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadTileInfo Invalid Row! fileName:TileInfo, row:9, column[2] is not a number: 'x'"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadTileInfo Duplicate Key:2, fileName:TileInfo, row:10"));
  EXPECT_EQ(m.tileInfo().size(), 6u);
  EXPECT_EQ(m.GetTileInfo(2)->name(), "LR") << "the first row with a key wins";

  EXPECT_TRUE(log.Contains("[CSVManager] LoadChannelInfo Duplicate Key:1, fileName:ChannelInfo, row:2"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadChannelInfo Invalid Row! fileName:ChannelInfo, row:3, column[2]"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadChannelInfo Invalid StageCount:150, fileName:ChannelInfo, row:4"));
  EXPECT_EQ(m.GetChannelInfo(1)->stageCount(), 2);
  EXPECT_EQ(m.GetChannelInfo(3)->stageCount(), 100);

  EXPECT_TRUE(log.Contains("[CSVManager] LoadSoundInfo Duplicate Key:1, fileName:SoundInfo, row:2"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadSoundInfo Invalid Row! fileName:SoundInfo, row:3, column[2] is not a number: 'loud'"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadSoundInfo Invalid Row! fileName:SoundInfo, row:4, columns:3/5"));
  EXPECT_EQ(log.Count("[CSV] Invalid AudioClip : Sound/None"), 1);
  ASSERT_EQ(m.soundInfo().size(), 1u);
  EXPECT_FLOAT_EQ(m.soundInfo().Find(1)->get()->volumn, 0.5f);
  EXPECT_TRUE(m.soundInfo().Find(1)->get()->loop);
  EXPECT_EQ(m.soundInfo().Find(1)->get()->clip, nullptr);

  EXPECT_TRUE(log.Contains("[CSVManager] LoadStageTileInfo Invalid Row Count! fileName:Stage_01_01, rows:3 (4 to 8), row:3"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadStageTileInfo Invalid Row Count! fileName:Stage_01_02, rows:9 (4 to 8), row:9"));
  EXPECT_EQ(m.GetStageTileInfo(101)->size(), 9u);
  EXPECT_TRUE(log.Contains("[CSVManager] LoadStageTileInfo Invalid Row! fileName:Stage_03_01, row:1, columns:6/34"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadStageTileInfo Invalid Row! fileName:Stage_03_01, row:6, columns:11/34"));
  EXPECT_EQ(m.GetStageTileInfo(300)->size(), 4u);
  EXPECT_TRUE(log.Contains("[CSVManager] LoadStageTileInfo Unknown TileKey:55, fileName:Stage_03_02, row:1, column[3]"));
  EXPECT_TRUE(log.Contains("[CSVManager] LoadStageTileInfo Unknown TileKey:55, fileName:Stage_03_02, row:1, column[19]"));
  EXPECT_EQ(m.GetStageTileInfo(301)->size(), 4u);
}

TEST_F(CSVManagerTest, MissingAndEmptyTables) {
  // A table with no usable rows and a missing one give the same "Empty!" line. The path error that
  // comes with a missing file is what tells them apart.
  WriteTable("TileInfo", "key,name\n# nothing yet\n");
  m.Load();
  for (const char* name : {"SoundInfo", "TileInfo", "ChannelInfo"})
    EXPECT_EQ(log.Count(std::string("[CSVManager] LoadCSVFile Empty! Check UTF-8! fileName:") + name), 1) << name;
  EXPECT_TRUE(log.Contains("[csv] Invalid csv Path : " + (dir / "DevResources/Excels/ChannelInfo.csv").string()));
  EXPECT_TRUE(m.tileInfo().empty());
  EXPECT_TRUE(m.stageTileInfo().empty());
  EXPECT_EQ(m.GetNextStageNum(100), 0);
}

TEST_F(CSVManagerTest, EncryptedTablesOnADeviceAndWhenTheSceneAsksForThem) {
  // The plain and encrypted channel tables differ in the name, "a" against "enc", so the name
  // shows which one was read.
  WriteBasics("1,a,1,0,0,0,0\n");
  WriteEncrypted("TileInfo", testsupport::TestCatalogue());
  WriteEncrypted("ChannelInfo", "1,enc,1,0,0,0,0\n");
  WriteEncrypted("SoundInfo", "");
  WriteEncrypted("Stage_01_01", ValidStage());
  for (int mode = 0; mode < 2; ++mode) {
    engine::Node* n = scene().CreateNode("Const");
    if (mode == 0) {
      // Encrypted tables are chosen in either of two ways: by running outside the editor, or
      // inside it with useCSVEnc set. The second pass switches the editor back on, so the flag
      // alone decides there.
      engine::Application::SetEditor(false);
    } else {
      engine::Application::SetEditor(true);
      n->AddComponent<Const>()->useCSVEnc = true;
      ASSERT_TRUE(Const::Inst());
      Const::Inst()->useCSVEnc = true;
    }
    m.Load();
    EXPECT_EQ(m.GetChannelInfo(1)->name(), "enc") << mode;
    EXPECT_EQ(m.GetStageTileInfo(100)->size(), 4u) << mode;
    EXPECT_TRUE(log.Contains("[debug] encData File Size [CSV/Stage_01_01] : "));
    scene().DestroyImmediate(n);
  }
}

// Stands in for a sound: it reports the audio type and keeps its path, so no audio has to be
// decoded.
class FakeClip : public engine::Asset {
 public:
  using engine::Asset::Asset;
  engine::AssetType type() const override { return engine::AssetType::AudioClip; }
};

TEST_F(CSVManagerTest, SoundRowsLoadTheirClips) {
  // The table names clips without an extension, and the list given here lets the lookup find the
  // .wav file. The loader ignores the bytes, so "RIFF" is enough content.
  engine::Resources::RegisterLoader(engine::AssetType::AudioClip, {".wav"},
                                    [](const std::string& path, std::vector<uint8_t>) {
                                      return std::make_shared<FakeClip>(path);
                                    });
  std::filesystem::create_directories(dir / "res/Sound");
  std::ofstream(dir / "res/Sound/Bgm_Main.wav") << "RIFF";
  WriteBasics("");
  WriteTable("SoundInfo", "1,GameBgm,0.6,1,Sound/Bgm_Main\n2,Button,1,0,Sound/Missing\n");
  m.Load();
  // Loaders are registered for the whole process. Removing this one before the first ASSERT
  // matters, because a failed ASSERT leaves the test at once and would leave the loader in place.
  engine::Resources::UnregisterLoader(engine::AssetType::AudioClip);
  ASSERT_EQ(m.soundInfo().size(), 2u);
  auto bgm = *m.soundInfo().Find(1);
  ASSERT_NE(bgm->clip, nullptr);
  EXPECT_EQ(bgm->clip->filePath(), (dir / "res/Sound/Bgm_Main.wav").string());
  EXPECT_EQ(m.soundInfo().Find(2)->get()->clip, nullptr);
  EXPECT_EQ(log.Count("[CSV] Invalid AudioClip : "), 1);
  EXPECT_TRUE(log.Contains("[CSV] Invalid AudioClip : Sound/Missing"));
}

// The number of rows sets the board size, so five rows make a 5x5 board and three rows are no
// valid size. A sound stage has one start, one end and three stars. Positions are column then row
// from 0, while Key is the row's own number from 1: Key:4 with Pos(3,3) is the last cell of the
// fourth row.
TEST_F(CSVManagerTest, CheckCSVFindings) {
  using V = std::vector<std::string>;
  const V valid = {"S> lr lr E<", "ud .. .. ..", "ud .. .. ..", ".. .. .. .."};
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // expected finding lines (substrings), nothing else
  } cases[] = {
      {"valid", ValidStage(), {}},
      {"keys beyond a 5x5 board",
       StageText({"S> lr* lr* E< .. ud ud ud", "ud* .. .. .. ..", "ud .. .. .. ..", ".. .. .. .. ..", ".. .. .. .. .."}),
       {"Key:1, StageNum:100, column[5] != 0", "Key:1, StageNum:100, column[6] != 0",
        "Key:1, StageNum:100, column[7] != 0"}},
      {"star on a one-ended tile still counts",
       StageText({"S> lr* #7* E<", "ud* .. .. ..", "ud .. .. ..", ".. .. .. .."}),
       {"[CSVManager] Error StageTileInfo Star Pos Error Key:1 StageNum:100 Pos(2,0)"}},
      {"two stars, two starts, no end",
       StageText({"S> lr* lr* S>", "ud .. .. ..", "ud .. .. ..", ".. .. .. .."}),
       {"[CSVManager] Error StageTileInfo Start,End! StageNum:100, StartCnt:2/1, EndCnt:0/1",
        "[CSVManager] Error StageTileInfo Star Count! StageNum:100, StarCnt:2/3"}},
      {"row index out of place", [&] {
         // The line feed in the search text makes sure the match is at the start of a row. It is
         // skipped before replacing, so "2,1," becomes "2,5," and the row with key 2 claims index
         // 5 where 1 is expected.
         std::string t = ValidStage();
         t.replace(t.find("\n2,1,") + 1, 4, "2,5,");
         return t;
       }(),
       {"[CSVManager] Error StageTileInfo Idx Key:2, StageNum:100 idx:(5/1)"}},
      {"three rows", StageText({"S> lr E<", "ud .. ..", "ud .. .."}),
       {"[CSVManager] Error StageTileInfo Invalid MapType StageNum:100, list.Count:3",
        "[CSVStageInfo] Invalid MapType! width,height(3,3)"}},
      {"missing file", "",
       {"[CSVManager] Error StageTileInfo Invalid MapType StageNum:100, list.Count:0",
        "[CSVStageInfo] Invalid MapType! width,height(0,0)"}},
      {"key the catalogue lacks",
       StageText({"S> lr* lr* E<", "ud* .. .. ..", "ud .. .. ..", ".. .. .. #44"}),
       {"[CSVManager] Error StageTileInfo Unknown TileKey:44 Key:4 StageNum:100 Pos(3,3)"}},
  };
  for (auto& c : cases) {
    WriteBasics("1,a,1,0,0,0,0\n");
    // Cases share one folder, so the stage written by the case before has to be deleted for the
    // file to count as missing.
    if (c.text.empty())
      std::filesystem::remove(dir / "DevResources/Excels/Stage_01_01.csv");
    else
      WriteTable("Stage_01_01", c.text);
    m.Load();
    // Loading reports some of the same faults itself, so its lines are removed to leave what
    // CheckCSV finds.
    log.Clear();
    m.CheckCSV();
    std::vector<std::string> got;
    for (auto& l : log.lines()) got.push_back(l.text);
    // The equal count together with one match for each expected line rules out extra findings.
    EXPECT_EQ(got.size(), c.lines.size()) << c.name;
    for (auto& want : c.lines) EXPECT_EQ(log.Count(want), 1) << c.name << ": " << want;
  }
}

}  // namespace

namespace {

// Stages without exactly one start and one end loaded without a word.
TEST_F(CSVManagerTest, StagesWithoutOneStartAndOneEndAreLoggedWhenTheTablesLoad) {
  struct Case {
    const char* name;
    // An empty quiz means that the answer board serves as both boards, so its fault is expected
    // once for each.
    std::vector<std::string> answer, quiz;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> good = {"S> lr lr E<", "ud .. .. ..", "ud .. .. ..", ".. .. .. .."};
  const Case cases[] = {
      {"valid", good, good, {}},
      {"no start", {".. lr lr E<", "ud .. .. ..", "ud .. .. ..", ".. .. .. .."}, {},
       {"fileName:Stage_01_01, board:Answer, StartCnt:0/1, EndCnt:1/1",
        "fileName:Stage_01_01, board:Quiz, StartCnt:0/1, EndCnt:1/1"}},
      {"no end", {"S> lr lr ..", "ud .. .. ..", "ud .. .. ..", ".. .. .. .."}, {},
       {"board:Answer, StartCnt:1/1, EndCnt:0/1", "board:Quiz, StartCnt:1/1, EndCnt:0/1"}},
      {"two starts on the quiz only", good,
       {"S> lr lr E<", "ud .. .. ..", "ud .. .. ..", ".. .. .. S>"},
       {"board:Quiz, StartCnt:2/1, EndCnt:1/1"}},
      {"two ends", {"S> lr lr E<", "ud .. .. ..", "ud .. .. ..", "E< .. .. .."}, {},
       {"board:Answer, StartCnt:1/1, EndCnt:2/1", "board:Quiz, StartCnt:1/1, EndCnt:2/1"}},
  };
  for (const auto& c : cases) {
    WriteBasics("1,a,1,0,0,0,0\n");
    std::string text = StageText(c.answer);
    if (!c.quiz.empty()) {
      // The quiz columns of each row come from the second board.
      const std::string quiz = StageText(c.quiz);
      std::istringstream a(text), q(quiz);
      std::string out, la, lq;
      while (std::getline(a, la) && std::getline(q, lq)) {
        // Gives the byte range of columns from up to but not including to, with the comma after
        // the last one. For "a,b,c,d" with 1 and 3 it skips one comma to reach 2, then passes two
        // more to reach 6, which covers "b,c,". The line needs at least to commas: a failed find
        // gives npos, and adding 1 wraps it to 0.
        auto cut = [](const std::string& l, int from, int to) {
          size_t b = 0;
          for (int i = 0; i < from; ++i) b = l.find(',', b) + 1;
          size_t e = b;
          for (int i = from; i < to; ++i) e = l.find(',', e) + 1;
          return std::pair{b, e};
        };
        const auto [b, e] = cut(la, 18, 26);
        // The same columns can start at different bytes in the two lines, because tile keys vary
        // in length, so the quiz line is measured separately.
        const auto [qb, qe] = cut(lq, 18, 26);
        out += la.substr(0, b) + lq.substr(qb, qe - qb) + la.substr(e) + "\n";
      }
      text = out;
    }
    WriteTable("Stage_01_01", text);
    // Cleared before the load, not after it, because the lines written while loading are the ones
    // under test.
    log.Clear();
    m.Load();
    int found = 0;
    // Loading also logs the empty sound table, so just the errors about starts and ends are
    // counted.
    for (const auto& l : log.lines())
      if (l.level == engine::LogLevel::Error && l.text.find("LoadStageTileInfo Start,End!") != std::string::npos) ++found;
    EXPECT_EQ(found, static_cast<int>(c.lines.size())) << c.name;
    for (const auto& want : c.lines) EXPECT_EQ(log.Count(want), 1) << c.name << ": " << want;
    EXPECT_NE(m.GetStageTileInfo(100), nullptr) << c.name << ": the stage still loads for the map tool";
  }
}

}  // namespace

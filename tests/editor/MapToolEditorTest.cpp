/*
 * Drives MapToolEditor through its button handlers and queued keys, and checks the text it shows,
 * its log lines, its two boards and the files it leaves on disk. The main fixture sets up a
 * temporary project folder with the tile and channel tables, loads them into the shared CSVManager
 * and points the editor at that folder; a test then usually sets fileName, fills the boards and
 * calls a handler. RangeCheck adds stage files for the check that runs over several frames. The
 * editor flag, input state, settings store and environment are global, so whoever changes them
 * must put them back. The palette, tile icon and shuffle helpers are tested without an editor.
 */
#include "ResourceRootScope.h"
#include "TempDir.h"
#include "editor/MapToolEditor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "LevelsFixture.h"
#include "levels/BaseShuffle.h"
#include "editor/MapToolTileIcon.h"
#include "platform/ui/UISprite.h"
#include "TestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/storage/MemorySettingsStore.h"

using namespace firelane;
using engine::IntVec2;
using engine::Key;
namespace fs = std::filesystem;

namespace {

// Works on copies in a temporary folder, so saving never touches the project's own tables. A fresh
// editor starts with 4x4 boards.
class MapToolEditorTest : public testsupport::EngineTest {
 protected:
  // The order matters: the files and the editor flag must be in place before Load, and dataFolder
  // must be set before Init so that the editor doesn't choose a folder itself. The log is cleared
  // last, leaving a test only its own lines.
  MapToolEditorTest() {
    fs::create_directories(folder / "DevResources/Excels");
    const fs::path src = fs::path(FIRELANE_SOURCE_DIR) / "DevResources/Excels";
    // No stage files are copied, so the first save of a name always makes a new file.
    for (const char* f : {"TileInfo.csv", "ChannelInfo.csv"}) fs::copy_file(src / f, folder / "DevResources/Excels" / f);
    engine::Application::SetEditor(true);
    CSVManager::Inst().Load();
    tool = scene().CreateNode("MapTool")->AddComponent<MapToolEditor>();
    tool->dataFolder = folder.string();
    tool->Init();
    log.Clear();
  }
  ~MapToolEditorTest() override {
    engine::Application::SetEditor(false);
    engine::Input::Reset();
  }
  std::shared_ptr<const CSVTileInfo> T(int key) { return CSVManager::Inst().GetTileInfo(key); }
  // Replaces a whole board from text: a road in capitals is a hold tile, '*' marks a star and ".."
  // is an empty cell.
  void Put(BoardSession& b, const std::vector<std::string>& rows) { b.Load(levelstest::Board(rows)); }
  // Presses a key for one frame.
  void Press(Key k) {
    // Down and up go into separate frames, so pressing the same key again counts as a new press.
    engine::Input::QueueKeyDown(k);
    Step();
    engine::Input::QueueKeyUp(k);
    Step();
  }
  // Returns the bytes unchanged, line ends included; a file that can't be opened gives an empty
  // string.
  std::string FileText(const std::string& name) {
    std::ifstream in(folder / "DevResources/Excels" / (name + ".csv"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // A valid 5x5 stage: road from (0,0) right and down to the end at (4,2).
  void FillValid5x5() {
    // The size has to be chosen first, because choosing it clears the boards.
    tool->SetMapType(GameValue::MapType::Tile5x5);
    Put(tool->answerSession(), {"S> lr* lr lr* dl", ".. .. .. .. ud*", ".. UL .. .. E^", "ul .. .. .. ..",
                         ".. .. .. .. .."});
    // One slide away from the answer: the starred ud stands at (3,1) instead of (4,1), which
    // breaks the road below its corner. Both boards hold the same tiles and stars, as a valid
    // stage needs.
    Put(tool->quizSession(), {"S> lr* lr lr* dl", ".. .. .. ud* ..", ".. UL .. .. E^", "ul .. .. .. ..",
                       ".. .. .. .. .."});
  }

  // Members are initialised in the order they are declared, and each of these three uses the one
  // before it, so they must not be reordered.
  testsupport::TempDir tmp{"maptool"};
  fs::path folder = tmp.path();
  testsupport::ResourceRootScope roots{{}, folder.string()};
  MapToolEditor* tool = nullptr;
};

TEST_F(MapToolEditorTest, SaveWritesTheStageFileAndLoadRestoresBothBoards) {
  FillValid5x5();
  const BoardState answer = tool->answer(), quiz = tool->quiz();
  tool->fileName = "Stage_03_07";
  tool->OnClickedFileSave();
  EXPECT_EQ(tool->showText(), "[Save] Stage_03_07.csv 새 파일을 생성합니다.");
  EXPECT_TRUE(log.Contains("[MapTool] FileSave : Stage_03_07, " + folder.string() +
                           "/DevResources/Excels/Stage_03_07.csv"));
  const std::string text = FileText("Stage_03_07");
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    std::vector<int> v;
    std::stringstream ls(line);
    // stoi throws on an empty or non-numeric field, so this loop also requires every field to be a
    // number.
    for (std::string f; std::getline(ls, f, ',');) v.push_back(std::stoi(f));
    // Key, index and four groups of 8 columns: 2 + 4 * 8 = 34.
    ASSERT_EQ(v.size(), 34u) << line;
    EXPECT_EQ(v[0], count + 1);
    EXPECT_EQ(v[1], count);
    // A 5x5 board leaves the last three columns of each group at 0. The first group starts at
    // field 2, so its unused ones are 7, 8 and 9; the others follow 8 apart.
    for (int c : {7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33}) EXPECT_EQ(v[static_cast<size_t>(c)], 0) << c;
    ++count;
  }
  EXPECT_EQ(count, 5);
  EXPECT_EQ(text.back(), '\n');
  // The file is there by now, so the same handler reports overwriting instead of creating.
  tool->OnClickedFileSave();
  EXPECT_EQ(tool->showText(), "[Save] Stage_03_07.csv 기존 파일을 덮어씌웁니다.");

  // Changes the size and clears the boards, so the checks after loading can pass only if the file
  // brought both back.
  tool->SetMapType(GameValue::MapType::Tile8x8);
  tool->OnClickedFileLoad();
  EXPECT_EQ(tool->mapType(), GameValue::MapType::Tile5x5);
  EXPECT_EQ(tool->answer(), answer);
  EXPECT_EQ(tool->quiz(), quiz);
  EXPECT_EQ(tool->quiz().StarCells(), (std::vector<IntVec2>{{1, 0}, {3, 0}, {3, 1}}));
  EXPECT_EQ(tool->showText(), "[Load] Stage_03_07.csv 파일을 불러왔습니다.");
}

TEST_F(MapToolEditorTest, RefusedSaveWritesNothingAndBadLoadChangesNothing) {
  FillValid5x5();
  // Makes the quiz equal to the solved answer, the state in which a save must be refused because
  // the quiz road is already joined.
  tool->OnClickedCopyToQuiz();
  tool->fileName = "Stage_01_02";
  tool->OnClickedFileSave();
  EXPECT_EQ(tool->showText(), "[Quiz] 길이 이어지면 안됩니다.");
  EXPECT_TRUE(log.Contains("[Stage_01_02] [Quiz] 길이 이어지면 안됩니다."));
  EXPECT_FALSE(fs::exists(folder / "DevResources/Excels/Stage_01_02.csv"));

  const BoardState before = tool->answer();
  // The name has the right form but no such file exists, so the refusal comes from reading the
  // data and not from the name check.
  tool->fileName = "Stage_09_09";
  tool->OnClickedFileLoad();
  EXPECT_EQ(tool->showText(), "[Load] Stage_09_09.csv 데이터가 올바르지 않습니다.");
  EXPECT_EQ(tool->answer(), before);
  EXPECT_EQ(tool->mapType(), GameValue::MapType::Tile5x5);

  tool->OnClickedFileNew();
  EXPECT_EQ(tool->showText(), "[New] 보드를 초기화하였습니다.");
  // 25 empty cells: a new board keeps the chosen 5x5 size.
  EXPECT_EQ(tool->answer().GetTileKeys(), (std::map<int, int>{{CSVTileInfo::TileEmptyKey, 25}}));
}

TEST_F(MapToolEditorTest, FileNamesStepThroughTheChannels) {
  // Names step by one up to stage 25 and then go to stage 1 of the next channel; text that is no
  // stage name starts at Stage_01_01.
  const std::vector<std::pair<std::string, std::string>> steps{
      {"Stage_01_01", "Stage_01_02"}, {"Stage_01_25", "Stage_02_01"}, {"Stage_08_25", "Stage_00_01"},
      {"Stage_03_12", "Stage_03_13"}, {"nonsense", "Stage_01_01"}};
  for (auto& [from, to] : steps) {
    tool->fileName = from;
    tool->OnClickedFileNameNext();
    EXPECT_EQ(tool->fileName, to) << from;
  }
  // 3 * 100 + 12 - 1 = 311: stages count from 1 in names and from 0 in numbers.
  EXPECT_EQ(MapToolEditor::GetStageNumFromFileName("Stage_03_12"), 311);
  EXPECT_EQ(MapToolEditor::GetFileNameFromStageNum(311), "Stage_03_12");
  // 1299 is channel 12 and stage 99 + 1 = 100. Two digits are the least width, so a third one is
  // not cut off.
  EXPECT_EQ(MapToolEditor::GetFileNameFromStageNum(1299), "Stage_12_100");
}

TEST_F(MapToolEditorTest, SubmittedFileNameIsRestoredByTheNextEditor) {
  engine::MemorySettingsStore store;
  // Installed before the name is submitted, as the submit handler writes to the current store and
  // the second editor's Init reads from it.
  engine::SettingsStore::SetCurrent(&store);
  tool->fileName = "Stage_05_11";
  tool->OnClickedInputSummit();
  auto* next = scene().CreateNode("MapTool2")->AddComponent<MapToolEditor>();
  next->Init();
  EXPECT_EQ(next->fileName, "Stage_05_11");
  // The store is local to this test and the fixture doesn't reset the pointer, so it must be
  // cleared before the body ends.
  engine::SettingsStore::SetCurrent(nullptr);
}

// A release build's editor saves where it loads from: the project folder, not the player's.
TEST_F(MapToolEditorTest, AReleaseBuildLoadsTheFilesItSaves) {
  const fs::path home = folder / "player";
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied at once, because a later setenv may invalidate the pointer from getenv; afterwards
  // before only tells whether the variable was set.
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  engine::Application::SetDevelopmentBuild(false);
  auto* release = scene().CreateNode("Release")->AddComponent<MapToolEditor>();
  // dataFolder is left alone here, unlike in the fixture, so that Init has to find the folder by
  // itself.
  release->Init();
  release->SetMapType(GameValue::MapType::Tile5x5);
  Put(release->answerSession(), {"S> lr* lr lr* dl", ".. .. .. .. ud*", ".. UL .. .. E^", "ul .. .. .. ..",
                          ".. .. .. .. .."});
  Put(release->quizSession(), {"S> lr* lr lr* dl", ".. .. .. ud* ..", ".. UL .. .. E^", "ul .. .. .. ..",
                        ".. .. .. .. .."});
  const BoardState quiz = release->quiz();
  release->fileName = "Stage_02_04";
  release->OnClickedFileSave();
  // Empties the boards between save and load, so the quiz can match again only if it was read from
  // the file.
  release->OnClickedFileNew();
  release->OnClickedFileLoad();
  // Results are kept in locals so that the build flag and the variable are restored before
  // anything is checked.
  const std::string shown = release->showText();
  const bool loaded = release->quiz() == quiz;
  engine::Application::SetDevelopmentBuild(true);
  if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(shown, "[Load] Stage_02_04.csv 파일을 불러왔습니다.");
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(fs::exists(folder / "DevResources/Excels/Stage_02_04.csv"));
  EXPECT_FALSE(fs::exists(home)) << "nothing lands in the player's folder";
}

// Prepares a range with one good file, one failing file and then a gap, to tell a failure that
// lets the check go on from one that ends it.
class RangeCheck : public MapToolEditorTest {
 protected:
  // Stage_01_01 and Stage_01_02 exist (the second fails the board check); Stage_01_03 does not.
  RangeCheck() {
    FillValid5x5();
    tool->fileName = "Stage_01_01";
    tool->OnClickedFileSave();
    // From here the quiz is solved, so the normal save would refuse it; that is why the second
    // file is written directly through StageFiles.
    tool->OnClickedCopyToQuiz();
    tool->fileName = "Stage_01_02";
    // Written past the check, as a hand-edited file would be.
    StageFiles::WriteLayout((folder / "DevResources/Excels/Stage_01_02.csv").string(),
                            WriteStageBoards(tool->answer(), tool->quiz()));
    // Stage numbers, so 100 to 110 means Stage_01_01 to Stage_01_11, well past the missing third
    // file.
    tool->CheckFileStageNumMin = 100;
    tool->CheckFileStageNumMax = 110;
    // A name outside the range, which makes it visible that the start line is logged before the
    // run changes fileName.
    tool->fileName = "Stage_05_05";
    log.Clear();
  }
  int Lines(const std::string& text) const { return log.Count(text); }
};

TEST_F(RangeCheck, EndsAtTheFirstMissingFileAndLogsEveryFailure) {
  tool->OnClickedCheckFileAll();
  // The click only starts the work; the check goes on one file per frame.
  EXPECT_TRUE(tool->isCheckingFiles());
  Step(5);
  EXPECT_FALSE(tool->isCheckingFiles());
  // The editor's own error lines name the file being checked.
  const std::vector<std::string> errors = [&] {
    std::vector<std::string> out;
    for (auto& l : log.lines())
      if (l.level == engine::LogLevel::Error && l.text.starts_with("[Stage_")) out.push_back(l.text);
    return out;
  }();
  // Stage_01_01 passes without a line, Stage_01_02 fails but the run goes on, and the missing
  // Stage_01_03 stops it long before 110.
  EXPECT_EQ(errors, (std::vector<std::string>{"[Stage_05_05] [CheckFileAll] Start --------------------",
                                              "[Stage_01_02] [Quiz] 길이 이어지면 안됩니다.",
                                              "[Stage_01_03] [CheckFileAll] Invalid File:Stage_01_03",
                                              "[Stage_01_03] [CheckFileAll] Stop --------------------"}));
  EXPECT_EQ(tool->showText(), "[CheckFileAll] Stop --------------------");
}

TEST_F(RangeCheck, ARestartStopsTheRunningCheckAndStartsOver) {
  tool->OnClickedCheckFileAll();
  Step();
  // Between frames fileName holds the next file to check: the click checked the first and this
  // frame the second, so the third is still waiting.
  ASSERT_EQ(tool->fileName, "Stage_01_03") << "the first run is on its third file";
  tool->OnClickedCheckFileAll();
  EXPECT_EQ(tool->fileName, "Stage_01_02") << "the new run starts from the first file";
  Step(5);
  // Both runs log a start but only the second logs a stop, so a restart drops the old run without
  // a word.
  EXPECT_EQ(Lines("[CheckFileAll] Start"), 2);
  EXPECT_EQ(Lines("[Stage_01_02] [Quiz]"), 2) << "each run checked the second file once";
  EXPECT_EQ(Lines("[CheckFileAll] Invalid File:Stage_01_03"), 1) << "the first run never reached it";
  EXPECT_EQ(Lines("[CheckFileAll] Stop"), 1);
  EXPECT_FALSE(tool->isCheckingFiles());
}

// Both boards share one selection laid side by side: on 4x4 boards x 0 to 3 is the answer and 4 to
// 7 the quiz, where currSelectPos takes off the 4.
TEST_F(MapToolEditorTest, SelectionCrossesFromAnswerToQuizAndIsClamped) {
  for (int i = 0; i < 3; ++i) Press(Key::D);
  EXPECT_EQ(tool->selection(), (IntVec2{3, 0}));
  EXPECT_EQ(&tool->currWaterPipe(), &tool->answerSession());
  Press(Key::Right);
  EXPECT_EQ(tool->selection(), (IntVec2{4, 0}));
  EXPECT_EQ(&tool->currWaterPipe(), &tool->quizSession());
  EXPECT_EQ(tool->currSelectPos(), (IntVec2{0, 0}));
  // Six steps from x = 4 would reach 10 but stop at 7, and going up from row 0 stays there.
  for (int i = 0; i < 6; ++i) Press(Key::D);
  Press(Key::W);
  EXPECT_EQ(tool->selection(), (IntVec2{7, 0}));
  // Moves to (7,1), which is cell (3,1) of the quiz, so the tile and star below must land on that
  // board.
  Press(Key::S);
  tool->SelectTile(T(2));
  tool->OnClickedSetStar();
  EXPECT_EQ(tool->quiz().At({3, 1}).key, 2);
  EXPECT_TRUE(tool->quiz().At({3, 1}).isStar());
  tool->SelectTile(T(3));
  EXPECT_FALSE(tool->quiz().At({3, 1}).isStar()) << "a new tile comes without a star";
  Press(Key::Backspace);
  EXPECT_EQ(tool->quiz().At({3, 1}).key, CSVTileInfo::TileEmptyKey);

  tool->SetMapType(GameValue::MapType::Tile4x4);
  EXPECT_EQ(tool->selection(), (IntVec2{0, 0})) << "choosing a size, even the same one, clears";
}

TEST_F(MapToolEditorTest, ShuffleStepMovesAFreeNeighbourIntoTheEmptyCell) {
  // The seed makes the run repeatable; the checks accept either neighbour and so don't depend on
  // the number drawn.
  engine::Random::InitState(7);
  // The only empty cell is the corner (0,0); its neighbours are (1,0) and (0,1).
  Put(tool->quizSession(), {".. ud lr ul", "ur dl dr ud", "lr ul ur dl", "dr ud lr ul"});
  const auto slide = tool->MoveEmptyTileRandom();
  ASSERT_TRUE(slide);
  // The slide is a pair of cells, from and to; the target is the cell that was empty.
  EXPECT_EQ(slide->second, (IntVec2{0, 0}));
  EXPECT_TRUE(slide->first == (IntVec2{1, 0}) || slide->first == (IntVec2{0, 1}));
  EXPECT_NE(tool->quiz().At({0, 0}).key, CSVTileInfo::TileEmptyKey);
  EXPECT_EQ(tool->quiz().At(slide->first).key, CSVTileInfo::TileEmptyKey);

  // The same board with both neighbours of the gap as hold tiles: nothing can slide, so the result
  // is empty, the board stays as it was and a line is logged.
  Put(tool->quizSession(), {".. UD lr ul", "UR dl dr ud", "lr ul ur dl", "dr ud lr ul"});
  const BoardState held = tool->quiz();
  EXPECT_FALSE(tool->MoveEmptyTileRandom());
  EXPECT_TRUE(log.Contains("[MapTool] Empty Pos None!"));
  EXPECT_EQ(tool->quiz(), held);
}

TEST_F(MapToolEditorTest, ShuffleManyMakesItsStepsOverTimeAndLeavesTheAnswer) {
  FillValid5x5();
  const BoardState answer = tool->answer();
  EXPECT_EQ(tool->ShuffleTileTimes, 10);
  tool->ShuffleTileTimes = 10;
  int changes = 0;
  // Taken before the click, so a slide made by the click itself is counted too.
  BoardState last = tool->quiz();
  tool->OnClickedShuffleMany();
  for (int frame = 0; frame < 70; ++frame) {  // a little over one second
    // Compares once per frame, so the count is right only while no two slides fall into the same
    // frame.
    if (!(tool->quiz() == last)) ++changes;
    last = tool->quiz();
    Step();
  }
  // The loop compares before it steps, so a change made by the last step is picked up here.
  if (!(tool->quiz() == last)) ++changes;
  EXPECT_EQ(changes, 10);
  EXPECT_EQ(tool->answer(), answer);
  // Comparing with the answer works because FillValid5x5 puts the same tiles on both boards.
  EXPECT_EQ(tool->quiz().GetTileKeys(), answer.GetTileKeys()) << "slides only move tiles";
}

TEST(MapToolPalette, PanelsInPaletteOrder) {
  // Fills a tile through Load from text fields in the table's column order, so the palette gets
  // tiles built as a real table would build them.
  auto row = [](int key, int type, const char* in, const char* out, int hold, int order) {
    auto t = std::make_shared<CSVTileInfo>();
    std::string error;
    EXPECT_TRUE(t->Load({std::to_string(key), "t", std::to_string(type), in, out, std::to_string(hold), "s", "h", "0",
                         std::to_string(order)},
                        error));
    return std::shared_ptr<const CSVTileInfo>(t);
  };
  CSVManager::Table<CSVTileInfo> table;
  for (auto t : {row(1, 1, "Up", "Down", 0, 3), row(2, 1, "Left", "Right", 0, 1), row(100, 100, "", "", 0, 2),
                 row(11, 1, "Up", "Down", 1, 5), row(21, 2, "Left", "", 1, 9), row(31, 3, "Up", "", 1, 4)})
    table.Add(t->key(), t);
  testsupport::LogCapture log;
  // Has the lowest order, 0, so it would lead a panel if its unknown type were let in.
  table.Add(50, row(50, 7, "Up", "Down", 0, 0));
  const auto p = MapToolEditor::LoadTileList(table);
  auto keys = [](const std::vector<std::shared_ptr<const CSVTileInfo>>& v) {
    std::vector<int> k;
    for (auto& t : v) k.push_back(t->key());
    return k;
  };
  // Starts and ends go to the first panel even when marked as hold; other tiles are split into
  // free and hold. Each panel is sorted by order, here 4 before 9.
  EXPECT_EQ(keys(p[0]), (std::vector<int>{31, 21}));
  EXPECT_EQ(keys(p[1]), (std::vector<int>{2, 100, 1}));
  EXPECT_EQ(keys(p[2]), (std::vector<int>{11}));
  EXPECT_TRUE(log.Contains("[MapTool] Invalid TileType:7"));
}

using MapToolTileIconTest = testsupport::EngineTest;

TEST_F(MapToolTileIconTest, MarkersFollowTheInDirectionAndAMissingOneLeavesThemUnturned) {
  auto row = [](int key, int type, const char* in) {
    auto t = std::make_shared<CSVTileInfo>();
    std::string error;
    EXPECT_TRUE(t->Load({std::to_string(key), "t", std::to_string(type), in, "", "0", "tile{0:00}_x", "", "0", "1"},
                        error));
    return std::shared_ptr<const CSVTileInfo>(t);
  };
  auto make = [&] {
    engine::Node* n = scene().CreateNode("Icon");
    auto* icon = n->AddComponent<MapToolTileIcon>();
    icon->m_goIcon = n->AddChild("Picture")->AddComponent<engine::UISprite>();
    icon->m_goStart = n->AddChild("Start");
    icon->m_goEnd = n->AddChild("End");
    // Both markers begin turned by 45 degrees, so an angle of 0 in the cases without a direction
    // proves that Init reset it.
    icon->m_goStart->localEulerAngles = icon->m_goEnd->localEulerAngles = {0, 0, 45};
    return icon;
  };
  struct Case {
    const char* name;
    int type;
    const char* in;
    bool start, end;
    float angle;  // of the shown marker
  };
  const Case cases[] = {{"start facing left", 2, "Left", true, false, 180},
                        {"end facing up", 3, "Up", false, true, 90},
                        {"start without a direction", 2, "", true, false, 0},
                        {"end without a direction", 3, "", false, true, 0}};
  for (const Case& c : cases) {
    MapToolTileIcon* icon = make();
    icon->Init(row(21, c.type, c.in), nullptr);
    // The sprite pattern is filled with number 0 here, so "tile{0:00}_x" becomes "tile00_x".
    EXPECT_EQ(icon->m_goIcon->spriteName, "tile00_x") << c.name;
    EXPECT_EQ(icon->m_goStart->activeSelf(), c.start) << c.name;
    EXPECT_EQ(icon->m_goEnd->activeSelf(), c.end) << c.name;
    EXPECT_EQ((c.start ? icon->m_goStart : icon->m_goEnd)->localEulerAngles.z, c.angle) << c.name;
  }
  // A type that is neither start nor end hides both markers and logs the key.
  MapToolTileIcon* odd = make();
  odd->Init(row(50, 7, "Up"), nullptr);
  EXPECT_FALSE(odd->m_goStart->activeSelf());
  EXPECT_FALSE(odd->m_goEnd->activeSelf());
  EXPECT_TRUE(log.Contains("[Tile] Invalid TileType csv key:50, type:7"));
}

// Three values have 6 orders, so 60000 runs should give about 10000 each. The allowed 1000 is some
// eleven standard deviations (about 91), so a fair shuffle practically never fails by chance.
TEST(BaseShuffleTest, EveryOrderIsEquallyLikelyAndNothingIsLostOrCopied) {
  std::map<std::vector<int>, int> seen;
  const int runs = 60000;
  for (int i = 0; i < runs; ++i) {
    std::vector<int> v{1, 2, 3};
    BaseShuffle::ShuffleList(v);
    ++seen[v];
  }
  // A lost or doubled value would make a list that is none of the 6 orders and so raise this
  // count.
  ASSERT_EQ(seen.size(), 6u);
  // A draw over the whole list at every step (the usual mistake) skews these by a third.
  for (auto& [order, count] : seen) EXPECT_NEAR(count, runs / 6, runs / 60) << order[0] << order[1] << order[2];

  std::array<std::string, 5> words{"a", "b", "c", "d", "e"};
  BaseShuffle::ShuffleArray(words);
  // Sorting takes the random order away and leaves just the question whether the same words are
  // still there.
  std::sort(words.begin(), words.end());
  EXPECT_EQ(words, (std::array<std::string, 5>{"a", "b", "c", "d", "e"}));
  // Lists of no or one element have nothing to swap and must come through unchanged.
  std::vector<int> none;
  BaseShuffle::ShuffleList(none);
  std::vector<int> one{7};
  BaseShuffle::ShuffleList(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace

namespace {

// The typed or stored file name was pasted into the path: "../../victim/Stage_x" read and
// overwrote a file outside the tables folder.
TEST_F(MapToolEditorTest, OnlyStageFileNamesAreLoadedSavedOrRestored) {
  fs::create_directories(folder / "victim");
  // A file outside the tables folder whose content and neighbours show whether any of the names
  // below got through.
  const fs::path victim = folder / "victim" / "Stage_x.csv";
  std::ofstream(victim) << "keep\n";
  FillValid5x5();
  const BoardState answer = tool->answer();
  // Besides paths, these cover a one-digit stage, channel 00, a trailing space and the empty name:
  // the whole text must match the form, not just a part of it.
  for (const char* name : {"../../victim/Stage_x", "../Excels/Stage_01_01", "Stage_01_01/../../../victim/Stage_x",
                           "/tmp/Stage_01_01", "Stage_01_1", "Stage_00_01", "Stage_01_01 ", ""}) {
    // Cleared for each name, so the message found below belongs to this save and not to an earlier
    // one.
    log.Clear();
    tool->fileName = name;
    tool->OnClickedFileSave();
    EXPECT_TRUE(log.Contains("Stage_01_01 형식의 파일 이름이 아닙니다")) << name;
    tool->OnClickedFileLoad();
    // The boards must survive the refused load; the message itself is checked for the save alone.
    EXPECT_EQ(tool->answer(), answer) << name;
  }
  std::ifstream in(victim);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "keep");
  // Exactly one entry means that no new file was put beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "victim"), fs::directory_iterator()), 1);

  engine::MemorySettingsStore store;
  engine::SettingsStore::SetCurrent(&store);
  // Stored directly, past the editor, so that Init meets a name it would not accept when typed.
  store.SetString(MapToolEditor::SavedFileNameKey, "../../victim/Stage_x");
  auto* next = scene().CreateNode("MapTool2")->AddComponent<MapToolEditor>();
  next->Init();
  EXPECT_EQ(next->fileName, "Stage_01_01") << "a stored name that is no stage's is not restored";
  engine::SettingsStore::SetCurrent(nullptr);

  // The same boards save under a proper name, which shows that the names caused the refusals
  // above, not the boards.
  tool->fileName = "Stage_03_07";
  tool->OnClickedFileSave();
  EXPECT_TRUE(fs::exists(folder / "DevResources/Excels/Stage_03_07.csv"));
}

}  // namespace

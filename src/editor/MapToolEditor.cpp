/*
 * Holds the level editor's working state and carries out its commands. Init builds the palette and
 * loads empty boards; after that, tile edits and slides are played as moves on the Answer or Quiz
 * session, while resets and file loads replace both states at once. One selection spans the two
 * boards and decides which session an edit reaches. File commands and the range check all work on
 * the shared fileName and report through the one status line, so the latest message replaces the
 * one before it. The table manager must have its tables before Init runs.
 */
#include "editor/MapToolEditor.h"

#include <algorithm>
#include <filesystem>

#include "common/Debug.h"
#include "common/Format.h"
#include "levels/BoardCheck.h"
#include "levels/StageFiles.h"
#include "common/Const.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Registered.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UIInput.h"
#include "rules/MapInfo.h"

namespace firelane {
namespace {

using engine::IntVec2;
using engine::Key;
using TileType = GameValue::TileType;
engine::Registered<MapToolEditor> s_inst;

}  // namespace

MapToolEditor* MapToolEditor::Inst() { return s_inst; }
void MapToolEditor::Awake() { s_inst = this; }
void MapToolEditor::OnDestroy() {
  // Cleared only while it still points here, so destroying an old instance after a new one has
  // awoken doesn't unregister the new one.
  if (s_inst == this) s_inst = nullptr;
}

// The table manager reads the development tables from the project folder in every build, so
// saving anywhere else would write files the next load never sees.
std::string MapToolEditor::DefaultDataFolder() { return engine::ResourceRoots::projectFolder(); }

bool MapToolEditor::fileNameHasFocus() const { return m_goInputFileName && m_goInputFileName->isSelected(); }

void MapToolEditor::Init() {
  if (!m_isPaletteBuilt) {
    m_palette = LoadTileList(CSVManager::Inst().tileInfo());
    m_isPaletteBuilt = true;
  }
  // A maximum of 0 or less in Const means no range is given there, and the component's own bounds
  // stay in force.
  if (const Const* c = Const::Inst(); c && c->CheckFileStageNumMax > 0) {
    CheckFileStageNumMin = c->CheckFileStageNumMin;
    CheckFileStageNumMax = c->CheckFileStageNumMax;
  }
  if (auto* store = engine::SettingsStore::current(); store && store->HasKey(SavedFileNameKey)) {
    const std::string saved = store->GetString(SavedFileNameKey, fileName);
    if (ParseStageFileName(saved)) fileName = saved;
    else Debug::LogError(Format("[MapTool] ignoring the saved file name \"{0}\": not a stage file name", saved));
  }
  SetShowText("", false);
  m_mapType = GameValue::MapType::Tile4x4;
  InitMapType();
}

void MapToolEditor::InitMapType() {
  if (m_mapType == GameValue::MapType::None) return;
  const int n = GameValue::MapInfos[static_cast<size_t>(m_mapType)].countX;
  auto empty = CSVManager::Inst().GetTileInfo(CSVTileInfo::TileEmptyKey);
  // Without an empty tile in the table, the board is filled with default cells.
  const BoardState board(n, empty ? BoardCell::Of(*empty) : BoardCell{});
  m_answer.Load(board);
  m_quiz.Load(board);
  // The old selection could lie outside a smaller board: x = 15 is valid on an 8x8 pair, but a 4x4
  // pair ends at x = 7.
  m_posSelectedTileInMap = {0, 0};
}

void MapToolEditor::SetMapType(GameValue::MapType type) {
  if (type == GameValue::MapType::None || type == GameValue::MapType::Max) return;
  m_mapType = type;
  InitMapType();
}

void MapToolEditor::MoveSelection(IntVec2 diff) {
  const int n = size();
  const IntVec2 p = m_posSelectedTileInMap + diff;
  // With n = 4, x runs from 0 to 7 and y from 0 to 3, so a step right from x = 3 crosses onto the
  // Quiz. The size must be above 0, because std::clamp needs its upper bound not to be below the
  // lower one; HandleKeys checks this first.
  m_posSelectedTileInMap = {std::clamp(p.x, 0, 2 * n - 1), std::clamp(p.y, 0, n - 1)};
}

void MapToolEditor::SelectTile(std::shared_ptr<const CSVTileInfo> csv) {
  if (!csv || size() == 0) return;
  currWaterPipe().Play(Move::Put(currSelectPos(), BoardCell::Of(*csv)));
}

void MapToolEditor::OnClickedSetStar() {
  if (size() == 0) return;
  BoardSession& board = currWaterPipe();
  const BoardCell& c = board.state().At(currSelectPos());
  // A toggle: any starred cell gets star 0, and an unstarred one gets star 1.
  board.Play(Move::Put(currSelectPos(), c.WithStar(c.isStar() ? 0 : 1)));
}

void MapToolEditor::OnClickedCopyToQuiz() {
  for (int i = 0; i < size() * size(); ++i) {
    const BoardCell& a = answer().At(i);
    // The star is reduced to 0 or 1, whatever star value the Answer cell carries.
    const BoardCell cell = a.WithStar(a.isStar() ? 1 : 0);
    // Equal cells are skipped, so the Quiz session gets a move only where something changes. A
    // second copy in a row plays nothing.
    if (!(quiz().At(i) == cell)) m_quiz.Play(Move::Put(answer().Pos(i), cell));
  }
}

bool MapToolEditor::CheckBoard() {
  if (auto problem = BoardCheck::Check(answer(), quiz())) {
    SetShowText(*problem, true);
    return false;
  }
  return true;
}

// Each text becomes the status line; errors also go to the log, prefixed with the file name, which
// keeps them readable after the next message replaces them.
void MapToolEditor::SetShowText(const std::string& text, bool isError) {
  m_showText = text;
  if (isError) Debug::LogError(Format("[{0}] {1}", fileName, text));
}

void MapToolEditor::OnClickedInputSummit() {
  if (auto* store = engine::SettingsStore::current()) {
    store->SetString(SavedFileNameKey, fileName);
    store->Save();
  }
}

void MapToolEditor::OnClickedFileNew() {
  InitMapType();
  SetShowText("[New] 보드를 초기화하였습니다.", false);
}

void MapToolEditor::OnClickedFileLoad() {
  if (!ParseStageFileName(fileName)) {
    SetShowText(Format("[Load] {0}: Stage_01_01 형식의 파일 이름이 아닙니다.", fileName), true);
    return;
  }
  const StageLayout rows = CSVManager::Inst().LoadStageTileInfoFromFile(fileName);
  // The file is read into local boards first; the sessions are touched only once both have been
  // read.
  BoardState answer, quiz;
  std::string error;
  const auto lookup = [](int key) { return CSVManager::Inst().GetTileInfo(key); };
  // A file of no board size or with unknown keys leaves the boards as they were.
  if (rows.empty() || !ReadStageBoards(rows, lookup, answer, quiz, error)) {
    SetShowText(Format("[Load] {0}.csv 데이터가 올바르지 않습니다.", fileName), true);
    return;
  }
  // The size comes from the file, so a load can switch the editor to another map type.
  m_mapType = GameValue::GetMapType(answer.size(), answer.size());
  m_answer.Load(answer);
  m_quiz.Load(quiz);
  m_posSelectedTileInMap = {0, 0};
  SetShowText(Format("[Load] {0}.csv 파일을 불러왔습니다.", fileName), false);
}

void MapToolEditor::OnClickedFileSave() {
  if (!ParseStageFileName(fileName)) {
    SetShowText(Format("[Save] {0}: Stage_01_01 형식의 파일 이름이 아닙니다.", fileName), true);
    return;
  }
  // CheckBoard has already put the problem into the status line, so nothing more is reported here.
  if (!CheckBoard()) return;
  const std::string path = Format("{0}/DevResources/Excels/{1}.csv", dataFolder, fileName);
  Debug::LogWarning(Format("[MapTool] FileSave : {0}, {1}", fileName, path));
  // Asked before writing: afterwards the file would exist either way, and the message couldn't
  // tell an overwrite from a new file.
  const bool exists = std::filesystem::exists(path);
  if (!StageFiles::WriteLayout(path, WriteStageBoards(answer(), quiz()))) {
    SetShowText(Format("[Save] {0}.csv 파일을 쓸 수 없습니다.", fileName), true);
    return;
  }
  SetShowText(Format(exists ? "[Save] {0}.csv 기존 파일을 덮어씌웁니다." : "[Save] {0}.csv 새 파일을 생성합니다.", fileName),
              false);
}

void MapToolEditor::OnClickedFileNameNext() {
  fileName = GetFileNameFromStageNum(CSVManager::Inst().GetNextStageNum(GetStageNumFromFileName(fileName)));
}

std::string MapToolEditor::GetFileNameFromStageNum(int stageNum) {
  // Stage 203 splits into 203 / 100 = 2 and 203 % 100 = 3, so the second number has room for two
  // digits.
  return CSVChannelInfo::GetStageTileInfoFileName(stageNum / 100, stageNum % 100);
}

void MapToolEditor::OnClickedCheckFileAll() {
  // A new click restarts the check. Two runs at once would both advance the same fileName.
  if (m_checkRoutine) StopRoutine(m_checkRoutine);
  m_checkRoutine = StartRoutine(CoCheckFileAll());
}

engine::Routine MapToolEditor::CoCheckFileAll() {
  m_isCheckingFiles = true;
  int stage = CheckFileStageNumMin;
  // Start and stop are passed as errors only to get them into the log, where they bracket the
  // problems found between them.
  SetShowText("[CheckFileAll] Start --------------------", true);
  fileName = GetFileNameFromStageNum(stage);
  // Stage 0 is "no further stage": the run ends there rather than reading a file that cannot exist.
  while (stage <= CheckFileStageNumMax && stage != 0) {
    SetShowText(Format("[CheckFileAll] Check File:{0}", fileName), false);
    if (CSVManager::Inst().LoadStageTileInfoFromFile(fileName).empty()) {
      SetShowText(Format("[CheckFileAll] Invalid File:{0}", fileName), true);
      break;
    }
    OnClickedFileLoad();
    // The result is ignored on purpose of the loop: a board problem is logged and the run goes on,
    // while an empty layout above ends it.
    CheckBoard();
    OnClickedFileNameNext();
    // Loading and stepping both use fileName, so the stage number is read back from it to stay in
    // step.
    stage = GetStageNumFromFileName(fileName);
    // One file is handled per frame, so the boards and status line can be redrawn between files.
    co_await engine::NextFrame{};
  }
  SetShowText("[CheckFileAll] Stop --------------------", true);
  m_isCheckingFiles = false;
  m_checkRoutine = {};
}

// Picks the empty cell first and then the tile to move into it, so every candidate cell is equally
// likely, not every slide. If one cell has three possible slides and another has one, the single
// slide has a chance of 1/2 and the others 1/6 each.
std::optional<MapToolEditor::Slide> MapToolEditor::MoveEmptyTileRandom() {
  const BoardState& q = quiz();
  const auto legal = BoardRules::LegalSlides(q);
  auto slides = [&](IntVec2 from, IntVec2 to) { return std::find(legal.begin(), legal.end(), Slide{from, to}) != legal.end(); };
  // The empty cells in reading order that a tile may slide into, then its neighbours in direction order.
  std::vector<IntVec2> candidates;
  for (int i = 0; i < size() * size(); ++i) {
    const IntVec2 p = q.Pos(i);
    if (std::any_of(legal.begin(), legal.end(), [&](const Slide& m) { return m.second == p; })) candidates.push_back(p);
  }
  if (candidates.empty()) {
    Debug::LogError("[MapTool] Empty Pos None!");
    return std::nullopt;
  }
  const IntVec2 to = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // Each candidate is the target of some legal slide, so this list has an entry as long as legal
  // slides start from a DirectionDiff neighbour.
  std::vector<IntVec2> from;
  for (IntVec2 d : GameValue::DirectionDiff)
    if (slides(to + d, to)) from.push_back(to + d);
  const IntVec2 f = from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
  m_quiz.Play(Move::Slide(f, to));
  return Slide{f, to};
}

void MapToolEditor::OnClickedShuffleMany() { StartRoutine(CoShuffleMany()); }

engine::Routine MapToolEditor::CoShuffleMany() {
  // Each slide is drawn independently and may undo the one before it, so ten slides can leave
  // fewer than ten tiles' worth of change.
  for (int i = 0; i < ShuffleTileTimes; ++i) {
    MoveEmptyTileRandom();
    co_await engine::WaitSeconds{GameValue::MoveTileMapToolDuration};
  }
}

int MapToolEditor::SortByMapToolOrder(const CSVTileInfo& a, const CSVTileInfo& b) {
  if (a.mapToolOrder() > b.mapToolOrder()) return 1;
  if (a.mapToolOrder() < b.mapToolOrder()) return -1;
  return 0;
}

// The TileIconType value is the panel index. Road tiles split by isHold, Start and End share a
// panel, and Empty joins the plain roads; a tile of another type is logged and left out.
MapToolEditor::Palette MapToolEditor::LoadTileList(const CSVManager::Table<CSVTileInfo>& tileInfo) {
  Palette p;
  for (auto& [key, t] : tileInfo) {
    switch (t->type()) {
      case TileType::Road:
        p[static_cast<size_t>(t->isHold() ? TileIconType::RoadHold : TileIconType::Road)].push_back(t);
        break;
      case TileType::Start:
      case TileType::End:
        p[static_cast<size_t>(TileIconType::StartEnd)].push_back(t);
        break;
      case TileType::Empty:
        p[static_cast<size_t>(TileIconType::Road)].push_back(t);
        break;
      default:
        Debug::LogError(Format("[MapTool] Invalid TileType:{0}", static_cast<int>(t->type())));
    }
  }
  for (auto& list : p)
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return SortByMapToolOrder(*a, *b) < 0; });
  return p;
}

void MapToolEditor::Update() {
  if (!fileNameHasFocus()) HandleKeys();
}

// Goes through SelectTile, so clearing a cell is a recorded move, and a table without the empty
// tile leaves the cell unchanged.
void MapToolEditor::PutEmpty() { SelectTile(CSVManager::Inst().GetTileInfo(CSVTileInfo::TileEmptyKey)); }

void MapToolEditor::HandleKeys() {
  if (size() == 0) return;
  using engine::Input;
  auto down = [](Key a, Key b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); };
  // The indices rely on DirectionDiff being ordered up, down, left, right. The keys are tested
  // separately, so Up and Left pressed in one frame move the selection diagonally.
  if (down(Key::Up, Key::W)) MoveSelection(GameValue::DirectionDiff[0]);
  if (down(Key::Down, Key::S)) MoveSelection(GameValue::DirectionDiff[1]);
  if (down(Key::Left, Key::A)) MoveSelection(GameValue::DirectionDiff[2]);
  if (down(Key::Right, Key::D)) MoveSelection(GameValue::DirectionDiff[3]);
  if (down(Key::Delete, Key::Escape) || Input::GetKeyDown(Key::Backspace)) PutEmpty();
}

}  // namespace firelane

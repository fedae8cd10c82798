#pragma once
// The level editor without its pictures: the Answer and Quiz boards of the size being edited,
// the selection over both, the palette, the file name, the status line, the checks, stage
// files, shuffling and the range check. The map tool's scene draws this state and binds its
// buttons to these operations.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CSVManager.h"
#include "rules/BoardSession.h"
#include "platform/core/Component.h"

namespace engine {
class UIInput;
}

namespace firelane {

class MapToolEditor : public engine::Component {
 public:
  enum class TileIconType { StartEnd = 0, Road = 1, RoadHold = 2, Max = 3 };
  using Palette = std::array<std::vector<std::shared_ptr<const CSVTileInfo>>, 3>;
  using Slide = std::pair<engine::IntVec2, engine::IntVec2>;

  // Scene settings.
  int ShuffleTileTimes = 10;
  int CheckFileStageNumMin = 100;
  int CheckFileStageNumMax = 100;
  // The folder holding DevResources/Excels that saves go to. Loads read the project folder, so
  // the default keeps both in one place.
  std::string dataFolder = DefaultDataFolder();
  // The text field holding the file name; while it has the keyboard focus, keys type into it
  // and never reach the boards.
  engine::UIInput* m_goInputFileName = nullptr;

  static MapToolEditor* Inst();
  // The project folder that the tables, stage files included, are read from, in every build.
  static std::string DefaultDataFolder();

  // The tables must be loaded: palette built, status cleared, 4x4 boards emptied. The range
  // check's bounds come from the scene's Const when it has them.
  void Init();
  void InitMapType();
  void ResetBoard() { InitMapType(); }
  void SetMapType(GameValue::MapType type);  // the OnClickedMapType4x4 ... 8x8 buttons
  GameValue::MapType mapType() const { return m_mapType; }
  int size() const { return m_answer.state().size(); }
  // Both boards as sessions: every edit and slide goes through the rules and is recorded, and the
  // map tool's boards show them.
  BoardSession& answerSession() { return m_answer; }
  BoardSession& quizSession() { return m_quiz; }
  const BoardState& answer() const { return m_answer.state(); }
  const BoardState& quiz() const { return m_quiz.state(); }
  // Selection in the combined grid: x below n is the Answer, from n the Quiz.
  engine::IntVec2 selection() const { return m_posSelectedTileInMap; }
  void MoveSelection(engine::IntVec2 diff);
  BoardSession& currWaterPipe() { return m_posSelectedTileInMap.x < size() ? m_answer : m_quiz; }
  engine::IntVec2 currSelectPos() const { return {m_posSelectedTileInMap.x % std::max(size(), 1), m_posSelectedTileInMap.y}; }

  void SelectTile(std::shared_ptr<const CSVTileInfo> csv);
  void OnClickedSetStar();
  void OnClickedCopyToQuiz();
  bool CheckBoard();

  std::string fileName = "Stage_01_01";
  bool fileNameHasFocus() const;
  static constexpr const char* SavedFileNameKey = "MapTool.InputFileName";
  // The input field's saved value: stored by the submit button, restored by Init.
  void OnClickedInputSummit();
  void OnClickedFileNew();
  void OnClickedFileLoad();
  void OnClickedFileSave();
  void OnClickedFileNameNext();
  void OnClickedCheckFileAll();
  void OnClickedShuffle01() { MoveEmptyTileRandom(); }
  void OnClickedShuffleMany();
  // One random legal slide on the Quiz board; the slide made, or nothing with an error line.
  std::optional<Slide> MoveEmptyTileRandom();
  bool isCheckingFiles() const { return m_isCheckingFiles; }

  static int GetStageNumFromFileName(const std::string& fileName) {
    return CSVChannelInfo::GetStageNumFromFileName(fileName);
  }
  static std::optional<int> ParseStageFileName(const std::string& fileName) {
    return CSVChannelInfo::ParseStageFileName(fileName);
  }
  static std::string GetFileNameFromStageNum(int stageNum);
  // Every catalogue tile by panel, each panel in ascending palette order.
  static Palette LoadTileList(const CSVManager::Table<CSVTileInfo>& tileInfo);
  static int SortByMapToolOrder(const CSVTileInfo& a, const CSVTileInfo& b);
  const Palette& palette() const { return m_palette; }

  const std::string& showText() const { return m_showText; }
  void SetShowText(const std::string& text, bool isError);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleKeys();
  void PutEmpty();
  engine::Routine CoShuffleMany();
  engine::Routine CoCheckFileAll();

  GameValue::MapType m_mapType = GameValue::MapType::None;
  BoardSession m_answer, m_quiz;
  engine::IntVec2 m_posSelectedTileInMap;
  Palette m_palette;
  bool m_isPaletteBuilt = false;
  std::string m_showText;
  engine::RoutineHandle m_checkRoutine;
  bool m_isCheckingFiles = false;
};

}  // namespace firelane

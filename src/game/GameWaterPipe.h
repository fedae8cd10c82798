#pragma once
// The board's view and controller: it keeps a BoardState (the cells, stars, moves and undo;
// its own, or one the map tool attaches), draws it with a Tile per cell, turns the player's
// drags into its moves and animates them, traces the road, counts the collected stars, runs
// the hint and swap items and owns the truck and the star pick-up bursts. Rules that need only
// the grid are in BoardRules.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "rules/CSVChannelInfo.h"
#include "rules/BoardRules.h"
#include "rules/BoardState.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/MapInfo.h"
#include "rules/TileMoveInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace firelane {

class Tile;
class Ball;
class EffectParticle;

// The owner told when the truck sprays (the game screen).
class IGameWaterPipeParent {
 public:
  virtual ~IGameWaterPipeParent() = default;
  virtual void ShowFireTurnOff() = 0;
};

class GameWaterPipe : public engine::Component {
 public:
  enum class SwapState { None = 0, SelectA = 1, SelectB = 2, Max = 3 };
  static constexpr float SwapMoveTileTime = 0.35f;
  static constexpr int StarEffectCount = 3;
  using TileLookup = std::function<std::shared_ptr<const CSVTileInfo>(int key)>;
  using TileGrid = std::vector<std::vector<Tile*>>;

  // Scene data.
  engine::Node* m_parentTile = nullptr;
  engine::Template m_templateTile;
  engine::Node* m_parentBall = nullptr;
  engine::Template m_templateBall;
  engine::Node* m_goHint = nullptr;
  engine::Node* m_parentHint = nullptr;
  engine::Node* m_goEffectDepth = nullptr;
  engine::Template m_templateEffectAddStar;
  // The catalogue; the table manager's when not set.
  TileLookup m_tileLookup;

  const MapInfo& mapInfo() const { return m_mapInfo; }
  const TileGrid& tiles() const { return m_tiles; }
  const TileGrid& hints() const { return m_hints; }
  Tile* TileAt(engine::IntVec2 p) const;
  int32_t starValue() const { return m_starValue; }
  SwapState swapState() const { return m_swapState; }
  engine::IntVec2 swapSelectedPos() const { return m_swapSelectedPos; }
  bool isPlaying() const { return m_isPlaying; }
  bool isShowHint() const { return m_isShowHint; }
  bool isShowSwap() const { return m_swapState != SwapState::None; }
  bool isLoadMap() const { return m_csvTileStart != nullptr; }
  bool isWaitMoveTile() const { return m_isWaitMoveTile; }
  engine::IntVec2 startPos() const { return m_startPos; }
  engine::IntVec2 endPos() const { return m_endPos; }
  const std::vector<GameValue::Direction>& moveBallDirection() const { return m_moveBallDirection; }
  const std::vector<TileMoveInfo>& inputTileMoveInfo() const { return m_state->moves(); }
  const std::shared_ptr<const CSVChannelInfo>& csvChannelInfo() const { return m_csvChannelInfo; }
  Ball* ball() const { return m_ball; }
  const std::vector<EffectParticle*>& effectAddStar() const { return m_effectAddStar; }
  int effectAddStarIdx() const { return m_effectAddStarIdx; }
  // The frame tiles are placed and drags measured in: the tile parent, else the board's node.
  engine::Node* frame() const;
  // The grid as the rules read it.
  BoardRules::Grid grid() const;
  // What the board shows and plays on.
  const BoardState& state() const { return *m_state; }
  BoardState& state() { return *m_state; }
  // Plays on someone else's state from the next Init on (the map tool's boards); null goes back
  // to the board's own.
  void AttachState(BoardState* state) { m_state = state ? state : &m_ownState; }
  // Brings the tiles in line with the state after it was changed from outside: a cell whose
  // tile or star differs is drawn afresh, without animation.
  void RefreshView();
  // Slides the tiles' pictures of a move the state has already made.
  void ShowMove(engine::IntVec2 from, engine::IntVec2 to, float duration);

  void Init(const MapInfo& mapInfo, std::shared_ptr<const CSVChannelInfo> csvChannelInfo,
            std::shared_ptr<const StageLayout> csvStageTileInfo, IGameWaterPipeParent* parent);
  void PlayGame();
  bool IsEnableMoveBall();
  void EndGame();
  bool IsEmptyTile(engine::IntVec2 posInMap) const;
  bool MoveTile(engine::IntVec2 from, engine::IntVec2 to, float duration, bool isUndo, bool isSwap);
  void Undo();
  void AddStar(int idx, engine::IntVec2 posInMap);
  std::map<int, int> GetTileKeys() const;
  void SetTile(engine::IntVec2 posInMap, std::shared_ptr<const CSVTileInfo> csv);
  void InitStartForMapTool();

  void ShowHint();
  void StopHint();
  void ShowSwap();
  void SelectSwapA(engine::IntVec2 pos);
  void SelectSwapB(engine::IntVec2 pos);

  bool IsEndToMoveBall() const;
  void ShowFireTurnOff();

  // The cells the road already joins to the start tile at `start` (left by startDirection), in
  // driving order, the start first and an end tile last when reached.
  static std::vector<engine::IntVec2> ConnectedRoad(const BoardRules::Grid& g, engine::IntVec2 start,
                                                    GameValue::Direction startDirection);
  // What is lit now: the road from the truck as far as it joins, refreshed once the tiles stop.
  const std::vector<engine::IntVec2>& litRoad() const { return m_litRoad; }
  void LateUpdate() override;

 private:
  std::shared_ptr<const CSVTileInfo> Lookup(int key) const;
  void CreateObjects();
  Tile* CreateTile(engine::Node* parent, const char* prefix, int x, int y);
  void InitMap();
  void ApplySwapOverlays();
  void StopSlideWaits();
  engine::Routine CoWaitMoveTile(Tile* tile);
  engine::Routine CoShowHint();
  void RefreshLitRoad();

  IGameWaterPipeParent* m_parent = nullptr;
  MapInfo m_mapInfo;
  BoardState m_ownState;
  BoardState* m_state = &m_ownState;
  // The view: the tile drawing each cell of the state, moved along with its cell's content.
  TileGrid m_tiles;
  TileGrid m_hints;
  bool m_isWaitMoveTile = false;
  std::shared_ptr<const CSVChannelInfo> m_csvChannelInfo;
  std::shared_ptr<const StageLayout> m_csvStageTileInfo;
  std::shared_ptr<const CSVTileInfo> m_csvTileStart;
  engine::IntVec2 m_startPos, m_endPos;
  std::vector<GameValue::Direction> m_moveBallDirection;
  bool m_isShowHint = false;
  SwapState m_swapState = SwapState::None;
  engine::IntVec2 m_swapSelectedPos{-1, -1};
  int32_t m_starValue = 0;
  bool m_isPlaying = false;

  Ball* m_ball = nullptr;
  std::vector<EffectParticle*> m_effectAddStar;
  int m_effectAddStarIdx = 0;
  engine::RoutineHandle m_hintRoutine;
  std::vector<engine::RoutineHandle> m_slideWaits;
  int m_slideWaitCount = 0;
  std::vector<engine::IntVec2> m_litRoad;
  std::vector<Tile*> m_litTiles;
  bool m_litDirty = true;
};

}  // namespace firelane

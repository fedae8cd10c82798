#pragma once
// The board as the player sees it: it draws the position of a BoardSession (its own, or one the
// map tool attaches) with a Tile per cell and plays the session's events: slides and swaps glide,
// an undo glides back, a put is drawn afresh, and a complete road is handed to the owner once the
// tiles have stopped. It runs the hint's reveal and the swap's overlays, lights the road from
// the truck, and owns the truck and the star pick-up bursts. The rules live in the session.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "rules/BoardSession.h"
#include "rules/CSVChannelInfo.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/MapInfo.h"
#include "rules/TileMoveInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace firelane {

class Tile;
class Ball;
class EffectParticle;

// The owner: told when the road is complete (after the tiles stopped) and when the truck sprays.
class IGameWaterPipeParent {
 public:
  virtual ~IGameWaterPipeParent() = default;
  virtual void OnSolved(const RoadStatus& road) = 0;
  virtual void ShowFireTurnOff() = 0;
};

class GameWaterPipe : public engine::Component {
 public:
  using SwapState = BoardSession::SwapState;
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
  // The stars the truck has shown picked up so far; the score is the solved road's.
  int32_t starValue() const { return m_starValue; }
  SwapState swapState() const { return m_session->swapState(); }
  engine::IntVec2 swapSelectedPos() const { return m_session->swapSelectedPos(); }
  bool isPlaying() const { return m_session->isPlaying(); }
  bool isShowHint() const { return m_isShowHint; }
  bool isShowSwap() const { return swapState() != SwapState::None; }
  bool isLoadMap() const { return m_csvTileStart != nullptr; }
  bool isWaitMoveTile() const { return m_isWaitMoveTile; }
  engine::IntVec2 startPos() const { return m_startPos; }
  engine::IntVec2 endPos() const { return m_endPos; }
  const std::vector<GameValue::Direction>& moveBallDirection() const { return m_moveBallDirection; }
  std::vector<TileMoveInfo> inputTileMoveInfo() const { return m_session->moves(); }
  const std::shared_ptr<const CSVChannelInfo>& csvChannelInfo() const { return m_csvChannelInfo; }
  Ball* ball() const { return m_ball; }
  const std::vector<EffectParticle*>& effectAddStar() const { return m_effectAddStar; }
  int effectAddStarIdx() const { return m_effectAddStarIdx; }
  // The frame tiles are placed and drags measured in: the tile parent, else the board's node.
  engine::Node* frame() const;
  // What the board shows and plays on.
  const BoardSession& session() const { return *m_session; }
  BoardSession& session() { return *m_session; }
  const BoardState& state() const { return m_session->state(); }
  // Shows someone else's session from the next Init on (the map tool's boards); null goes back
  // to the board's own.
  void AttachSession(BoardSession* session);
  // The layout given to the last Init could not be read (a key the catalogue lacks, no board
  // size): the board is empty.
  bool isLayoutRefused() const { return m_layoutRefused; }

  void Init(const MapInfo& mapInfo, std::shared_ptr<const CSVChannelInfo> csvChannelInfo,
            std::shared_ptr<const StageLayout> csvStageTileInfo, IGameWaterPipeParent* parent);
  void PlayGame();
  // The road is complete and no tile is sliding; the route is then in moveBallDirection.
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

  // What is lit now: the road from the truck as far as it joins, refreshed once the tiles stop.
  const std::vector<engine::IntVec2>& litRoad() const { return m_litRoad; }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const CSVTileInfo> Lookup(int key) const;
  void CreateObjects();
  Tile* CreateTile(engine::Node* parent, const char* prefix, int x, int y);
  void Listen();
  void OnEvent(const BoardSession::Event& e);
  void DrawAll();
  void DrawCell(engine::IntVec2 p);
  void FindStartAndEnd();
  void ShowMove(engine::IntVec2 from, engine::IntVec2 to, float duration);
  void ApplySwapOverlays();
  void StopSlideWaits();
  engine::Routine CoWaitMoveTile(Tile* tile);
  engine::Routine CoHandOverSolved();
  engine::Routine CoShowHint();
  void RefreshLitRoad();

  IGameWaterPipeParent* m_parent = nullptr;
  MapInfo m_mapInfo;
  BoardSession m_ownSession;
  BoardSession* m_session = &m_ownSession;
  // The view: the tile drawing each cell of the state, moved along with its cell's content.
  TileGrid m_tiles;
  TileGrid m_hints;
  bool m_isWaitMoveTile = false;
  std::shared_ptr<const CSVChannelInfo> m_csvChannelInfo;
  std::shared_ptr<const CSVTileInfo> m_csvTileStart;
  engine::IntVec2 m_startPos, m_endPos;
  std::vector<GameValue::Direction> m_moveBallDirection;
  bool m_isShowHint = false;
  int32_t m_starValue = 0;
  bool m_layoutRefused = false;
  // How long the next slide the session reports takes (the requester's choice).
  float m_slideDuration = GameValue::MoveTileDuration;

  Ball* m_ball = nullptr;
  std::vector<EffectParticle*> m_effectAddStar;
  int m_effectAddStarIdx = 0;
  engine::RoutineHandle m_hintRoutine;
  engine::RoutineHandle m_solvedRoutine;
  std::vector<engine::RoutineHandle> m_slideWaits;
  int m_slideWaitCount = 0;
  std::vector<engine::IntVec2> m_litRoad;
  std::vector<Tile*> m_litTiles;
  bool m_litDirty = true;
};

}  // namespace firelane

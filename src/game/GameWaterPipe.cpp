/*
 * Runs the board: it builds the tile, hint and truck objects, fills them from a stage layout or an
 * attached state, and animates the moves that state accepts. Init has to come first, since the
 * other calls work on the grids and start tile it sets up. A move changes the BoardState first,
 * then ShowMove swaps the two Tile pointers, so a position in m_tiles again finds the tile drawing
 * that cell. Each shown move also raises m_isWaitMoveTile and m_litDirty; once the last slide has
 * ended, LateUpdate lights the joined road afresh. IsEnableMoveBall fills the direction list that
 * EndGame hands to the ball.
 */
#include "game/GameWaterPipe.h"

#include <algorithm>

#include "common/Debug.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "game/Ball.h"
#include "game/BoardSound.h"
#include "common/Const.h"
#include "game/Tile.h"
#include "effects/EffectParticle.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "rules/MapInfo.h"

namespace firelane {

using Dir = GameValue::Direction;
using TileType = GameValue::TileType;
using engine::IntVec2;

namespace {
bool IsMapTool() { return Const::Inst() && Const::Inst()->isMapTool; }
}  // namespace

std::shared_ptr<const CSVTileInfo> GameWaterPipe::Lookup(int key) const {
  return m_tileLookup ? m_tileLookup(key) : CSVManager::Inst().GetTileInfo(key);
}

engine::Node* GameWaterPipe::frame() const { return m_parentTile ? m_parentTile : node(); }

// Takes its bounds from the vectors, not from m_mapInfo, so it also returns null before
// CreateObjects has filled the grid.
Tile* GameWaterPipe::TileAt(IntVec2 p) const {
  if (p.x < 0 || p.y < 0 || p.y >= static_cast<int>(m_tiles.size())) return nullptr;
  const auto& row = m_tiles[static_cast<size_t>(p.y)];
  return p.x < static_cast<int>(row.size()) ? row[static_cast<size_t>(p.x)] : nullptr;
}

BoardRules::Grid GameWaterPipe::grid() const { return m_state->grid(); }

// Returns null when the template has no Tile component. CreateObjects stores that null in the
// grid, which is why InitMap tests each pointer before using it.
Tile* GameWaterPipe::CreateTile(engine::Node* parent, const char* prefix, int x, int y) {
  engine::Node* n = nullptr;
  if (m_templateTile) {
    n = scene()->Instantiate(m_templateTile, parent);
  } else {
    n = scene()->CreateNode("Tile", parent);
    n->AddComponent<Tile>();
  }
  n->SetName(Format("{0}_{1}_{2}", prefix, x, y));
  Tile* t = n->GetComponent<Tile>();
  if (!t) Debug::LogError("[GameWaterPipe] Tile template has no Tile component");
  return t;
}

// Builds only what is still absent, so a second Init of the same size reuses the objects of the
// first. Both grids are indexed row first, as [y][x].
void GameWaterPipe::CreateObjects() {
  const auto cx = static_cast<size_t>(m_mapInfo.countX), cy = static_cast<size_t>(m_mapInfo.countY);
  if (m_tiles.empty()) {
    m_tiles.assign(cy, std::vector<Tile*>(cx, nullptr));
    for (size_t y = 0; y < cy; ++y)
      for (size_t x = 0; x < cx; ++x)
        m_tiles[y][x] = CreateTile(frame(), "Tile", static_cast<int>(x), static_cast<int>(y));
  }
  if (m_hints.empty()) {
    engine::Node* parent = m_parentHint ? m_parentHint : (m_goHint ? m_goHint : frame());
    m_hints.assign(cy, std::vector<Tile*>(cx, nullptr));
    for (size_t y = 0; y < cy; ++y)
      for (size_t x = 0; x < cx; ++x)
        m_hints[y][x] = CreateTile(parent, "Hint", static_cast<int>(x), static_cast<int>(y));
  }
  if (!m_ball) {
    engine::Node* parent = m_parentBall ? m_parentBall : frame();
    engine::Node* n = nullptr;
    if (m_templateBall) {
      n = scene()->Instantiate(m_templateBall, parent);
    } else {
      n = scene()->CreateNode("Ball", parent);
      n->AddComponent<Ball>();
    }
    m_ball = n->GetComponent<Ball>();
  }
  // Without both the template and the depth target the list stays empty, and AddStar then scores
  // the star without a burst.
  if (m_effectAddStar.empty() && m_templateEffectAddStar && m_goEffectDepth)
    for (int i = 0; i < StarEffectCount; ++i) {
      engine::Node* n = scene()->Instantiate(m_templateEffectAddStar, frame());
      n->SetName(Format("EffectAddStar_{0}", i));
      if (auto* e = n->GetComponent<EffectParticle>()) {
        e->setGoInitTarget(m_goEffectDepth);
        e->InitRenderQ();
        m_effectAddStar.push_back(e);
      }
    }
}

void GameWaterPipe::Init(const MapInfo& mapInfo, std::shared_ptr<const CSVChannelInfo> csvChannelInfo,
                         std::shared_ptr<const StageLayout> csvStageTileInfo, IGameWaterPipeParent* parent) {
  // A board is made for one size; its tile objects cannot serve another.
  if (!m_tiles.empty() && (mapInfo.countX != m_mapInfo.countX || mapInfo.countY != m_mapInfo.countY)) {
    // Leaves before any member is written, so the board keeps its earlier size, layout and parent.
    Debug::LogError(Format("[GameWaterPipe] Init size {0}x{1} on a {2}x{3} board", mapInfo.countX, mapInfo.countY,
                           m_mapInfo.countX, m_mapInfo.countY));
    return;
  }
  m_mapInfo = mapInfo;
  m_csvChannelInfo = std::move(csvChannelInfo);
  m_csvStageTileInfo = std::move(csvStageTileInfo);
  m_parent = parent;
  m_isWaitMoveTile = false;
  m_isShowHint = false;
  m_swapState = SwapState::None;
  m_swapSelectedPos = {-1, -1};
  m_starValue = 0;

  // The objects must exist before InitMap, which writes into m_tiles and m_hints by index.
  CreateObjects();
  InitMap();
  // An attached state that InitMap kept may still hold moves; clearing them here means Undo cannot
  // go back past this Init.
  m_state->ClearMoves();
  StopHint();

  if (m_goHint) m_goHint->SetActive(false);
  m_effectAddStarIdx = 0;
  for (auto* e : m_effectAddStar) e->node()->SetActive(false);
  // A wait left over from before this Init would otherwise go on lowering the count that new
  // slides share.
  StopSlideWaits();
  if (IsMapTool() && m_ball) m_ball->node()->SetActive(false);
}

// Only the layout branch sets m_csvTileStart. A board shown from an attached state therefore
// answers false from isLoadMap() until InitStartForMapTool finds its start.
void GameWaterPipe::InitMap() {
  m_csvTileStart = nullptr;
  m_startPos = m_endPos = {0, 0};
  const auto empty = Lookup(CSVTileInfo::TileEmptyKey);
  const int n = m_mapInfo.countX;
  // An attached state of this size is shown as it is; otherwise the layout (or nothing) fills it.
  const bool keepState = !m_csvStageTileInfo && m_state != &m_ownState && m_state->size() == n;
  // Assigns through the pointer, so an attached state is itself overwritten when its size differs
  // or a layout is given.
  if (!keepState) *m_state = BoardState(n, empty);
  if (m_csvStageTileInfo) {
    const StageLayout& layout = *m_csvStageTileInfo;
    if (static_cast<int>(layout.size()) != m_mapInfo.countY)
      Debug::LogError(Format("[GameWaterPipe] InitMap rows {0} != countY {1}", static_cast<int>(layout.size()),
                             m_mapInfo.countY));
    int starCount = 0;
    for (int y = 0; y < m_mapInfo.countY; ++y)
      for (int x = 0; x < m_mapInfo.countX; ++x) {
        // Rows the layout lacks become empty cells without stars: with countY 6 and 5 rows, the
        // whole of y = 5 is filled that way.
        const bool hasRow = y < static_cast<int>(layout.size());
        const auto xi = static_cast<size_t>(x);
        const int quizKey = hasRow ? layout[static_cast<size_t>(y)].colQuiz()[xi] : CSVTileInfo::TileEmptyKey;
        const int answerKey = hasRow ? layout[static_cast<size_t>(y)].colAnswer()[xi] : CSVTileInfo::TileEmptyKey;
        const bool star = hasRow && layout[static_cast<size_t>(y)].colQuizStar()[xi];
        auto quiz = Lookup(quizKey);
        auto answer = Lookup(answerKey);
        // A key missing from the catalogue leaves the cell free, so the board stays whole.
        if (!quiz) {
          Debug::LogError(Format("[GameWaterPipe] InitMap Invalid Key:{0} ({1},{2})", quizKey, x, y));
          quiz = empty;
        }
        if (!answer) answer = empty;
        // Stars are numbered from 1 in reading order, left to right and then down, and 0 means no
        // star. The second star met gets icon 2.
        const int starIcon = star ? ++starCount : 0;
        m_state->At({x, y}) = {quiz, star};
        if (quiz && quiz->type() == TileType::End) m_endPos = {x, y};
        if (quiz && quiz->type() == TileType::Start) {
          m_startPos = {x, y};
          m_csvTileStart = quiz;
        }
        if (Tile* t = m_tiles[static_cast<size_t>(y)][xi]) t->Init(m_csvChannelInfo, quiz, {x, y}, starIcon, false, this);
        if (Tile* h = m_hints[static_cast<size_t>(y)][xi]) h->Init(m_csvChannelInfo, answer, {x, y}, 0, true, this);
      }
    if (m_ball && m_csvTileStart) m_ball->Init(m_startPos, m_csvTileStart->inDirection(), m_mapInfo.scale, this);
  } else {
    for (int y = 0; y < m_mapInfo.countY; ++y)
      for (int x = 0; x < m_mapInfo.countX; ++x) {
        const BoardCell& cell = m_state->At({x, y});
        // Every star shows icon 1 here, whereas the layout branch numbers them.
        if (Tile* t = m_tiles[static_cast<size_t>(y)][static_cast<size_t>(x)])
          t->Init(m_csvChannelInfo, cell.tile ? cell.tile : empty, {x, y}, cell.star ? 1 : 0, false, this);
        if (Tile* h = m_hints[static_cast<size_t>(y)][static_cast<size_t>(x)])
          h->Init(m_csvChannelInfo, empty, {x, y}, 0, true, this);
      }
  }
  m_isWaitMoveTile = false;
  m_moveBallDirection.clear();
  m_litRoad.clear();
  m_litTiles.clear();  // Tile::Init put every tile out
  m_litDirty = true;
}

void GameWaterPipe::PlayGame() {
  m_isPlaying = true;
  if (isLoadMap())
    if (Tile* end = TileAt(m_endPos)) end->PlayEndTileEffect();
}

// More than a query: the trace writes its directions into m_moveBallDirection, which EndGame later
// passes to the ball. While a tile slides it returns at once and leaves the earlier list as it
// was.
bool GameWaterPipe::IsEnableMoveBall() {
  if (m_isWaitMoveTile) return false;
  if (!m_csvTileStart) {
    m_moveBallDirection.clear();
    return false;
  }
  return BoardRules::TraceRoad(grid(), m_startPos, m_csvTileStart->inDirection(), m_moveBallDirection);
}

void GameWaterPipe::EndGame() {
  m_isPlaying = false;
  if (m_ball) m_ball->Move(m_moveBallDirection);
}

bool GameWaterPipe::IsEmptyTile(IntVec2 posInMap) const { return m_state->IsEmpty(posInMap); }

bool GameWaterPipe::MoveTile(IntVec2 from, IntVec2 to, float duration, bool isUndo, bool isSwap) {
  // Checked before the state is touched, because ShowMove does nothing when a tile is missing and
  // the state would then run ahead of the picture.
  if (!TileAt(from) || !TileAt(to)) return false;
  if (!m_state->Move(from, to, isSwap, !isUndo)) return false;
  ShowMove(from, to, duration);
  return true;
}

// The grid is updated at once, while the pictures are still travelling. For a move from (1,0) to
// (2,0), m_tiles[0][2] holds the dragged tile and m_tiles[0][1] the displaced one as soon as this
// returns.
void GameWaterPipe::ShowMove(IntVec2 from, IntVec2 to, float duration) {
  Tile* a = TileAt(from);
  Tile* b = TileAt(to);
  if (!a || !b) return;
  a->MoveTo(to, duration);
  b->MoveTo(from, duration);
  m_tiles[static_cast<size_t>(to.y)][static_cast<size_t>(to.x)] = a;
  m_tiles[static_cast<size_t>(from.y)][static_cast<size_t>(from.x)] = b;
  // Raised here as well as in the routine, so IsEnableMoveBall refuses from this call on, whenever
  // the routine takes its first step.
  m_isWaitMoveTile = true;
  m_litDirty = true;
  m_slideWaits.push_back(StartRoutine(CoWaitMoveTile(a)));
}

void GameWaterPipe::RefreshView() {
  // A state of another size does not fit the existing tiles.
  if (m_state->size() != m_mapInfo.countX) return;
  for (int y = 0; y < m_state->size(); ++y)
    for (int x = 0; x < m_state->size(); ++x) {
      Tile* t = TileAt({x, y});
      const BoardCell& c = m_state->At({x, y});
      if (!t || !c.tile) continue;
      // Tiles are compared by key, so a different object for the same catalogue entry causes no
      // redraw.
      if (!t->csvTileInfo() || t->csvTileInfo()->key() != c.tile->key()) {
        // Drawn with star 0 first; the star test below then adds one if the cell has it.
        t->Init(m_csvChannelInfo, c.tile, {x, y}, 0, false, this);
        m_litDirty = true;
      }
      if (t->isStar() != c.star) t->InitStar(c.star ? 1 : 0);
    }
}

// Overlapping slides (an undo right after a slide) each wait for their own tile; the flag is
// held until the last of them has stopped, so the road is never traced under a moving tile.
engine::Routine GameWaterPipe::CoWaitMoveTile(Tile* tile) {
  m_isWaitMoveTile = true;
  ++m_slideWaitCount;
  // The loop body runs before the test, so even a slide that takes no time holds the flag until
  // the next frame.
  do co_await engine::NextFrame{};
  while (tile->isMoving());
  // Handles are dropped together, at zero. With two overlapping slides the count goes from 2 to 1
  // with both handles kept, then to 0, where the flag falls and the list is emptied.
  if (--m_slideWaitCount == 0) {
    m_isWaitMoveTile = false;
    m_slideWaits.clear();
  }
}

// A stopped routine never reaches its own decrement, so the count has to be zeroed here. The
// waiting flag is left alone; during Init, InitMap has already lowered it.
void GameWaterPipe::StopSlideWaits() {
  for (auto h : m_slideWaits) StopRoutine(h);
  m_slideWaits.clear();
  m_slideWaitCount = 0;
}

void GameWaterPipe::Undo() {
  if (m_state->moves().empty()) return;
  BoardSound::PlaySfx(BoardSound::SoundType::TileMove);
  // The state steps back first and returns the move it took back, so the picture runs the other
  // way: a move from (0,1) to (0,2) is shown sliding from (0,2) to (0,1). The emptiness test above
  // guards this dereference.
  const TileMoveInfo last = *m_state->Undo();
  const float d = IsMapTool() ? GameValue::MoveTileMapToolDuration : GameValue::MoveTileDuration;
  ShowMove(last.to, last.from, d);
}

void GameWaterPipe::AddStar(int idx, IntVec2 posInMap) {
  if (idx < 0 || idx >= GameValue::StarCount) {
    Debug::LogError(Format("[GameWaterPipe] AddStar Invalid idx:{0}", idx));
    return;
  }
  // Stars are kept as bits, so adding the same idx twice leaves the value unchanged, though the
  // sound and burst play again.
  m_starValue |= GameValue::StageStarValue[static_cast<size_t>(idx)];
  BoardSound::PlaySfx(BoardSound::SoundType::FireFighterGet);
  if (m_effectAddStar.empty()) return;
  EffectParticle* e = m_effectAddStar[static_cast<size_t>(m_effectAddStarIdx)];
  e->node()->localPosition = GameValue::GetPos(posInMap, m_mapInfo);
  e->node()->SetActive(true);
  e->Play();
  // Bursts are used in turn: with three of them the index goes 0, 1, 2, 0, so the fourth star
  // reuses the first burst.
  m_effectAddStarIdx = (m_effectAddStarIdx + 1) % static_cast<int>(m_effectAddStar.size());
}

std::map<int, int> GameWaterPipe::GetTileKeys() const { return m_state->GetTileKeys(); }

void GameWaterPipe::SetTile(IntVec2 posInMap, std::shared_ptr<const CSVTileInfo> csv) {
  if (!IsMapTool()) {
    Debug::LogError("[GameWaterPipe] SetTile is for MapTool!");
    return;
  }
  if (!m_state->OnBoard(posInMap)) return;
  // Replacing the tile also removes the cell's star. csv is copied here, before the next statement
  // moves it away.
  m_state->At(posInMap) = {csv, false};
  if (Tile* t = TileAt(posInMap)) t->Init(m_csvChannelInfo, std::move(csv), posInMap, 0, false, this);
  m_litDirty = true;
}

// SetTile does not touch the start, so this has to be called after edits that place or move it. If
// the board has no start, the previous position and tile stay.
void GameWaterPipe::InitStartForMapTool() {
  if (!IsMapTool()) return;
  const IntVec2 p = BoardRules::FindStart(grid());
  if (p.x < 0) return;
  m_startPos = p;
  m_csvTileStart = m_state->At(p).tile;
}

bool GameWaterPipe::IsEndToMoveBall() const {
  // A board without a ball counts as finished, so a caller waiting for the drive is not held up.
  return !m_ball || (!m_ball->isMoving() && !m_ball->isShowTurnOffFire());
}

// Walks from cell to cell, entering each by the side opposite to the travel direction and leaving
// by its other side. Going right into a tile that joins left and down, back is left and d becomes
// down. A gap, an empty tile or one without the entry side ends the road before that cell; a start
// direction of None gives the start alone.
std::vector<IntVec2> GameWaterPipe::ConnectedRoad(const BoardRules::Grid& g, IntVec2 start, Dir startDirection) {
  std::vector<IntVec2> cells;
  if (!g.At(start)) return cells;
  cells.push_back(start);
  IntVec2 pos = start;
  Dir d = startDirection;
  // A road visits a cell once; a longer walk is a malformed catalogue entry going round.
  for (int step = 0; step < g.countX * g.countY && d != Dir::None; ++step) {
    const IntVec2 next = pos + GameValue::Diff(d);
    const CSVTileInfo* t = g.At(next);
    const Dir back = GameValue::Opposite(d);
    if (!t || BoardRules::IsEmpty(*t) || !BoardRules::HasSide(*t, back)) break;
    cells.push_back(next);
    if (t->type() == TileType::End) break;
    d = BoardRules::OtherSide(*t, back);
    pos = next;
  }
  return cells;
}

// Lit while the tiles stand still: a sliding tile lights when it lands, not on its way.
void GameWaterPipe::LateUpdate() {
  if (m_litDirty && !m_isWaitMoveTile) RefreshLitRoad();
}

void GameWaterPipe::RefreshLitRoad() {
  m_litDirty = false;
  m_litRoad.clear();
  // Without a start, or in the map tool, the road stays empty, and the loops below then put out
  // whatever was lit.
  if (m_csvTileStart && !IsMapTool()) m_litRoad = ConnectedRoad(grid(), m_startPos, m_csvTileStart->inDirection());
  // Tiles, not cells: a lit tile that slid away is put out wherever it now stands.
  std::vector<Tile*> lit;
  for (const IntVec2& p : m_litRoad)
    if (Tile* t = TileAt(p)) lit.push_back(t);
  // Only differences are applied: tiles that left the road go dark and new ones light up, while
  // those on both roads get no call to SetLit.
  for (Tile* t : m_litTiles)
    if (std::find(lit.begin(), lit.end(), t) == lit.end()) t->SetLit(false);
  for (Tile* t : lit)
    if (!t->isLit()) t->SetLit(true);
  m_litTiles = std::move(lit);
}

void GameWaterPipe::ShowFireTurnOff() {
  if (!isLoadMap()) return;
  if (Tile* end = TileAt(m_endPos)) end->ShowFireTurnOff();
  if (m_parent) m_parent->ShowFireTurnOff();
}

}  // namespace firelane

/*
 * Shows a BoardSession as tiles and answers its events: a load redraws the board, a move exchanges
 * two tiles, and a solved road is handed to the owner. MoveTile, Undo and SetTile only ask the
 * session; the tiles change when its event comes back. m_isWaitMoveTile ties the slide waits, the
 * hand-over and the lit road together, as the last two hold back while it is set. Init has to
 * build the objects before it loads the session, and EndGame later sends the truck along the road.
 */
#include "game/GameWaterPipe.h"

#include <algorithm>

#include "common/Const.h"
#include "common/Debug.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "effects/EffectParticle.h"
#include "game/Ball.h"
#include "game/BoardSound.h"
#include "game/Tile.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "rules/MapInfo.h"

namespace firelane {

using Dir = GameValue::Direction;
using TileType = GameValue::TileType;
using engine::IntVec2;
using Kind = BoardSession::Event::Kind;

namespace {
// Without a Const instance the board counts as the game's, not the editor's.
bool IsMapTool() { return Const::Inst() && Const::Inst()->isMapTool; }
float DefaultSlideTime() { return IsMapTool() ? GameValue::MoveTileMapToolDuration : GameValue::MoveTileDuration; }
}  // namespace

// A lookup set on the board replaces the global table entirely; there is no second try in
// CSVManager when it finds nothing.
std::shared_ptr<const CSVTileInfo> GameWaterPipe::Lookup(int key) const {
  return m_tileLookup ? m_tileLookup(key) : CSVManager::Inst().GetTileInfo(key);
}

engine::Node* GameWaterPipe::frame() const { return m_parentTile ? m_parentTile : node(); }

// Rows come first, as m_tiles[y][x]. A position off the board, or a board not yet built, gives
// null, so callers test the result instead of the range.
Tile* GameWaterPipe::TileAt(IntVec2 p) const {
  if (p.x < 0 || p.y < 0 || p.y >= static_cast<int>(m_tiles.size())) return nullptr;
  const auto& row = m_tiles[static_cast<size_t>(p.y)];
  return p.x < static_cast<int>(row.size()) ? row[static_cast<size_t>(p.x)] : nullptr;
}

// Serves both tiles and hints. A template without a Tile component is logged and leaves a null
// slot, which is why users of the grids check for null.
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

// Each group is built only while it is empty, so a second Init reuses the objects of the first.
// This is also why Init refuses a change of size.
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

// Null brings the board back to its own session. The session is kept as a plain pointer and used
// again in OnDestroy, so an attached one must outlive its time on the board.
void GameWaterPipe::AttachSession(BoardSession* session) {
  BoardSession* next = session ? session : &m_ownSession;
  if (next == m_session) return;
  // The old session is silenced before the switch; otherwise its later events would still draw
  // here.
  m_session->onEvent = nullptr;
  // Play stays open or closed as it was on the board.
  next->SetPlaying(m_session->isPlaying());
  m_session = next;
  Listen();
}

void GameWaterPipe::Listen() {
  m_session->onEvent = [this](const BoardSession::Event& e) { OnEvent(e); };
}

// The callback captures this, and an attached session can live longer than the board.
void GameWaterPipe::OnDestroy() { m_session->onEvent = nullptr; }

void GameWaterPipe::Init(const MapInfo& mapInfo, std::shared_ptr<const CSVChannelInfo> csvChannelInfo,
                         std::shared_ptr<const StageLayout> csvStageTileInfo, IGameWaterPipeParent* parent) {
  // A board is made for one size; its tile objects cannot serve another.
  if (!m_tiles.empty() && (mapInfo.countX != m_mapInfo.countX || mapInfo.countY != m_mapInfo.countY)) {
    Debug::LogError(Format("[GameWaterPipe] Init size {0}x{1} on a {2}x{3} board", mapInfo.countX, mapInfo.countY,
                           m_mapInfo.countX, m_mapInfo.countY));
    return;
  }
  m_mapInfo = mapInfo;
  m_csvChannelInfo = std::move(csvChannelInfo);
  m_parent = parent;
  m_isWaitMoveTile = false;
  m_isShowHint = false;
  m_starValue = 0;
  m_layoutRefused = false;
  m_csvTileStart = nullptr;
  m_startPos = m_endPos = {0, 0};
  // Routines of the previous round end before the load, so that a late hand-over or slide wait
  // cannot act on the new board.
  if (m_solvedRoutine) StopRoutine(m_solvedRoutine);
  m_solvedRoutine = {};
  StopSlideWaits();

  CreateObjects();
  // Must precede Load, because DrawAll runs only in answer to the Loaded event.
  Listen();
  const int n = m_mapInfo.countX;
  const auto emptyTile = Lookup(CSVTileInfo::TileEmptyKey);
  const BoardState empty(n, emptyTile ? BoardCell::Of(*emptyTile) : BoardCell{});
  if (csvStageTileInfo) {
    BoardState answer, quiz;
    std::string error;
    if (static_cast<int>(csvStageTileInfo->size()) != m_mapInfo.countY)
      error = Format("rows {0} != countY {1}", static_cast<int>(csvStageTileInfo->size()), m_mapInfo.countY);
    else
      ReadStageBoards(*csvStageTileInfo, [this](int key) { return Lookup(key); }, answer, quiz, error);
    // An unreadable stage is refused as a whole: an empty board the owner can tell apart.
    if (!error.empty()) {
      Debug::LogError(Format("[GameWaterPipe] InitMap {0}", error));
      m_layoutRefused = true;
      quiz = answer = empty;
    }
    m_session->Load(quiz, answer);
    // Reads the session's state, so it has to follow Load. If no start is found, m_csvTileStart
    // stays null and the truck is not placed.
    FindStartAndEnd();
    if (m_ball && m_csvTileStart) m_ball->Init(m_startPos, m_csvTileStart->inDirection(), m_mapInfo.scale, this);
  } else {
    // An attached session of this size is shown as it is; otherwise the board is emptied.
    const bool keep = m_session != &m_ownSession && m_session->state().size() == n;
    m_session->Load(keep ? m_session->state() : empty, keep ? m_session->answer() : empty);
  }
  m_slideDuration = DefaultSlideTime();
  StopHint();

  if (m_goHint) m_goHint->SetActive(false);
  m_effectAddStarIdx = 0;
  for (auto* e : m_effectAddStar) e->node()->SetActive(false);
  if (IsMapTool() && m_ball) m_ball->node()->SetActive(false);
}

// A negative x from start() means the board has none, and the values set by Init stand. If several
// cells are of type End, the last in index order is kept.
void GameWaterPipe::FindStartAndEnd() {
  const BoardState& s = state();
  const IntVec2 start = s.start();
  if (start.x >= 0) {
    m_startPos = start;
    m_csvTileStart = Lookup(s.At(start).key);
  }
  for (int i = 0; i < s.size() * s.size(); ++i)
    if (s.At(i).type() == TileType::End) m_endPos = s.Pos(i);
}

void GameWaterPipe::DrawCell(IntVec2 p) {
  Tile* t = TileAt(p);
  if (!t || !state().OnBoard(p)) return;
  const BoardCell& c = state().At(p);
  // A key without an entry is drawn as an empty tile, so the cell never keeps its former picture
  // for that reason.
  auto entry = c.exists() ? Lookup(c.key) : nullptr;
  if (!entry) entry = Lookup(CSVTileInfo::TileEmptyKey);
  // The editor marks a star without its number.
  const int star = IsMapTool() ? (c.isStar() ? 1 : 0) : c.star;
  t->Init(m_csvChannelInfo, std::move(entry), p, star, false, this);
  m_litDirty = true;
}

void GameWaterPipe::DrawAll() {
  const int n = m_mapInfo.countX;
  // A session of another size (the editor changing it) is drawn once it is attached to its board.
  if (state().size() != n || m_tiles.empty()) return;
  const BoardState& answer = m_session->answer();
  const auto emptyTile = Lookup(CSVTileInfo::TileEmptyKey);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      DrawCell({x, y});
      Tile* h = m_hints[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (!h) continue;
      // Hints show the answer, not the state of play, and carry no star. If the answer has another
      // size, they are all drawn empty.
      auto entry = answer.size() == n && answer.At({x, y}).exists() ? Lookup(answer.At({x, y}).key) : emptyTile;
      h->Init(m_csvChannelInfo, entry ? entry : emptyTile, {x, y}, 0, true, this);
    }
  m_isWaitMoveTile = false;
  m_moveBallDirection.clear();
  m_litRoad.clear();
  m_litTiles.clear();  // Tile::Init put every tile out
  m_litDirty = true;
}

void GameWaterPipe::OnEvent(const BoardSession::Event& e) {
  switch (e.kind) {
    case Kind::Loaded:
      DrawAll();
      break;
    case Kind::Slid:
    case Kind::Swapped:
      // The duration is the one MoveTile left in m_slideDuration; it serves one move and then
      // returns to the default.
      ShowMove(e.move.from, e.move.to, m_slideDuration);
      m_slideDuration = DefaultSlideTime();
      break;
    case Kind::Put:
      DrawCell(e.move.to);
      break;
    case Kind::Undone:
      BoardSound::PlaySfx(BoardSound::SoundType::TileMove);
      // An undone slide runs with its two ends exchanged. A Put has nothing to slide back, so its
      // cell is just redrawn.
      if (e.move.kind == Move::Kind::Put) DrawCell(e.move.to);
      else ShowMove(e.move.to, e.move.from, DefaultSlideTime());
      break;
    case Kind::Solved:
      // The handle keeps a second Solved event from starting another hand-over while one is still
      // waiting.
      if (!m_solvedRoutine && node()->activeInHierarchy()) m_solvedRoutine = StartRoutine(CoHandOverSolved());
      break;
  }
}

void GameWaterPipe::PlayGame() {
  // Play has to be open before the check below, since CoHandOverSolved gives up on a session that
  // is not playing.
  m_session->SetPlaying(true);
  if (isLoadMap())
    if (Tile* end = TileAt(m_endPos)) end->PlayEndTileEffect();
  // A quiz that starts solved ends play at once.
  if (m_session->solved() && !m_solvedRoutine && node()->activeInHierarchy())
    m_solvedRoutine = StartRoutine(CoHandOverSolved());
}

// The owner hears of a complete road once the tiles that made it have stopped, as long as it is
// still complete then (an undo during the slide takes it back).
engine::Routine GameWaterPipe::CoHandOverSolved() {
  // Waits at least one frame even when nothing slides, so the owner is not called from inside the
  // event that reported the road.
  do co_await engine::NextFrame{};
  while (m_isWaitMoveTile);
  // Cleared before the early exit, so that a road undone and completed again can start a new
  // hand-over.
  m_solvedRoutine = {};
  if (!m_session->isPlaying() || !m_session->solved() || !m_csvTileStart) co_return;
  m_moveBallDirection = m_session->status().Route();
  if (m_parent) m_parent->OnSolved(m_session->status());
}

// Not a pure question: it also refills m_moveBallDirection, or clears it when the road is not
// complete. While tiles move it answers false and leaves the list alone.
bool GameWaterPipe::IsEnableMoveBall() {
  if (m_isWaitMoveTile) return false;
  if (!m_csvTileStart || !m_session->solved()) {
    m_moveBallDirection.clear();
    return false;
  }
  m_moveBallDirection = m_session->status().Route();
  return true;
}

void GameWaterPipe::EndGame() {
  m_session->SetPlaying(false);
  const RoadStatus& road = m_session->status();
  std::vector<Ball::StarPickup> stars;
  if (road.solved) {
    m_moveBallDirection = road.Route();
    // The first and last cells are left out: a road of length 5 checks cells 1 to 3. Stars on
    // cells count from 1 and pick-ups from 0, so star 3 is passed as index 2.
    for (int i = 1; i + 1 < road.length; ++i)
      if (const uint8_t star = state().At(road.Cell(i)).star) stars.push_back({road.Cell(i), star - 1});
  }
  if (m_ball) m_ball->Move(m_moveBallDirection, stars);
}

bool GameWaterPipe::IsEmptyTile(IntVec2 posInMap) const { return state().IsEmpty(posInMap); }

// The duration travels through m_slideDuration to ShowMove, which runs from the session's event
// rather than from here.
bool GameWaterPipe::MoveTile(IntVec2 from, IntVec2 to, float duration, bool isUndo, bool isSwap) {
  if (!TileAt(from) || !TileAt(to)) return false;
  m_slideDuration = duration;
  const bool ok = m_session->Play(isSwap ? Move::Swap(from, to) : Move::Slide(from, to), !isUndo);
  // Put back here too, so that a move which raised no event cannot pass its duration on to a later
  // one.
  m_slideDuration = DefaultSlideTime();
  return ok;
}

// A slide and a swap look alike here, as the tile at the far end always travels the other way. The
// grid is exchanged at once, so TileAt tells where a tile is going, not where it is seen.
void GameWaterPipe::ShowMove(IntVec2 from, IntVec2 to, float duration) {
  Tile* a = TileAt(from);
  Tile* b = TileAt(to);
  if (!a || !b) return;
  a->MoveTo(to, duration);
  b->MoveTo(from, duration);
  m_tiles[static_cast<size_t>(to.y)][static_cast<size_t>(to.x)] = a;
  m_tiles[static_cast<size_t>(from.y)][static_cast<size_t>(from.x)] = b;
  m_isWaitMoveTile = true;
  m_litDirty = true;
  // Waiting for one tile of the pair is enough, since both were given the same duration.
  m_slideWaits.push_back(StartRoutine(CoWaitMoveTile(a)));
}

// Overlapping slides (an undo right after a slide) each wait for their own tile; the flag is
// held until the last of them has stopped, so the road is never handed over under a moving tile.
engine::Routine GameWaterPipe::CoWaitMoveTile(Tile* tile) {
  m_isWaitMoveTile = true;
  ++m_slideWaitCount;
  do co_await engine::NextFrame{};
  while (tile->isMoving());
  // With two slides under way the count is 2: the first to land leaves 1 and the flag stays up,
  // the second brings it to 0 and lowers it.
  if (--m_slideWaitCount == 0) {
    m_isWaitMoveTile = false;
    m_slideWaits.clear();
  }
}

// A stopped routine never reaches its own decrement, so the count is zeroed by hand. A leftover 1
// would keep later waits from reaching 0, and the flag would stay up.
void GameWaterPipe::StopSlideWaits() {
  for (auto h : m_slideWaits) StopRoutine(h);
  m_slideWaits.clear();
  m_slideWaitCount = 0;
}

void GameWaterPipe::Undo() { m_session->Undo(); }

void GameWaterPipe::AddStar(int idx, IntVec2 posInMap) {
  if (idx < 0 || idx >= GameValue::StarCount) {
    Debug::LogError(Format("[GameWaterPipe] AddStar Invalid idx:{0}", idx));
    return;
  }
  // Combined with OR, so adding the same star twice changes nothing.
  m_starValue |= GameValue::StageStarValue[static_cast<size_t>(idx)];
  BoardSound::PlaySfx(BoardSound::SoundType::FireFighterGet);
  if (m_effectAddStar.empty()) return;
  EffectParticle* e = m_effectAddStar[static_cast<size_t>(m_effectAddStarIdx)];
  e->node()->localPosition = GameValue::GetPos(posInMap, m_mapInfo);
  e->node()->SetActive(true);
  e->Play();
  // Effects are taken in turn, so pick-ups close together do not cut each other short until the
  // pool comes round: with three effects the index runs 0, 1, 2, 0.
  m_effectAddStarIdx = (m_effectAddStarIdx + 1) % static_cast<int>(m_effectAddStar.size());
}

std::map<int, int> GameWaterPipe::GetTileKeys() const { return state().GetTileKeys(); }

// Only the editor may place tiles. The session's Put event does the drawing, and a null entry is
// ignored without a message.
void GameWaterPipe::SetTile(IntVec2 posInMap, std::shared_ptr<const CSVTileInfo> csv) {
  if (!IsMapTool()) {
    Debug::LogError("[GameWaterPipe] SetTile is for MapTool!");
    return;
  }
  if (csv) m_session->Play(Move::Put(posInMap, BoardCell::Of(*csv)));
}

// An Init without a layout leaves the start unset, and IsEnableMoveBall then refuses. This takes
// the start from the edited board; with no start tile there, the former one is kept.
void GameWaterPipe::InitStartForMapTool() {
  if (!IsMapTool()) return;
  const IntVec2 p = state().start();
  if (p.x < 0) return;
  m_startPos = p;
  m_csvTileStart = Lookup(state().At(p).key);
}

// A board without a truck counts as finished, so an owner waiting on this is not held up.
bool GameWaterPipe::IsEndToMoveBall() const {
  return !m_ball || (!m_ball->isMoving() && !m_ball->isShowTurnOffFire());
}

// Lit while the tiles stand still: a sliding tile lights when it lands, not on its way.
void GameWaterPipe::LateUpdate() {
  if (m_litDirty && !m_isWaitMoveTile) RefreshLitRoad();
}

void GameWaterPipe::RefreshLitRoad() {
  m_litDirty = false;
  m_litRoad.clear();
  // In the editor, or without a start tile, the road stays empty and the loops below put out
  // whatever was lit.
  if (m_csvTileStart && !IsMapTool()) m_litRoad = m_session->status().Road();
  // Tiles, not cells: a lit tile that slid away is put out wherever it now stands.
  std::vector<Tile*> lit;
  for (const IntVec2& p : m_litRoad)
    if (Tile* t = TileAt(p)) lit.push_back(t);
  // Only the difference is touched: if A and B were lit and the road is now B and C, A goes out, C
  // lights up and B is left as it is.
  for (Tile* t : m_litTiles)
    if (std::find(lit.begin(), lit.end(), t) == lit.end()) t->SetLit(false);
  for (Tile* t : lit)
    if (!t->isLit()) t->SetLit(true);
  m_litTiles = std::move(lit);
}

void GameWaterPipe::ShowFireTurnOff() {
  // Reached from the truck when its water starts. m_endPos is (0, 0) until an end is found, so the
  // map is checked before that position is used.
  if (!isLoadMap()) return;
  if (Tile* end = TileAt(m_endPos)) end->ShowFireTurnOff();
  if (m_parent) m_parent->ShowFireTurnOff();
}

}  // namespace firelane

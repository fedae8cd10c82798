/*
 * Draws one cell of the board, or one cell of the hint, and turns finger reports into slides. Init
 * puts the tile in a known state and must come before the other calls, as it supplies the
 * catalogue entry, the position and the parent board. Press asks the board's session what a drag
 * means, lets the picture follow the finger, and requests the slide from the parent; MoveTo then
 * glides the picture to its cell. Overlay taps go to the parent in the same way, so the tile
 * itself never changes the rules' state.
 */
#include "game/Tile.h"

#include <cmath>

#include "common/AtlasManager.h"
#include "common/Debug.h"
#include "common/Format.h"
#include "game/BoardSound.h"
#include "common/Const.h"
#include "game/GameWaterPipe.h"
#include "game/IAnimationPlayer.h"
#include "game/IconHelp.h"
#include "game/IconStarAni.h"
#include "effects/EffectParticle.h"
#include "effects/TweenController.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/TweenPosition.h"
#include "platform/core/Time.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UISprite.h"
#include "rules/MapInfo.h"

namespace firelane {

using Dir = GameValue::Direction;
using TileType = GameValue::TileType;

namespace {
// Null is accepted here and in the helpers below, so callers can pass scene parts that are not
// set.
void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->node()->SetActive(on);
}
void TurnTo(engine::Node* n, float degrees) {
  if (n) n->localEulerAngles = {0, 0, degrees};
}
float Rotation(Dir d) {
  const int i = static_cast<int>(d);
  // A value outside the four table entries gives 0 degrees instead of reading past the table.
  return i >= 0 && i < 4 ? GameValue::DirectionRotation[static_cast<size_t>(i)] : 0.f;
}
// The node a template built under a parent, with the player it carries.
engine::Node* Build(engine::Scene* scene, const engine::Template& tpl, engine::Node* parent) {
  // Gives null when the template or the parent is not set, so the result has to be checked.
  return tpl && parent ? scene->Instantiate(tpl, parent) : nullptr;
}
}  // namespace

void Tile::Awake() {
  m_trans = node();
  if (m_goSwapState.size() != static_cast<size_t>(SwapState::Max))
    Debug::LogError(Format("[Tile] Error m_goSwapState.Length != (int)SwapState.Max({0}/{1})",
                           static_cast<int>(m_goSwapState.size()), static_cast<int>(SwapState::Max)));
}

// A tile with no catalogue entry does not count as empty; Init treats both alike by showing no
// icon.
bool Tile::isEmpty() const { return m_csvTileInfo && m_csvTileInfo->type() == TileType::Empty; }

engine::TweenPosition* Tile::PositionTween() { return engine::TweenPosition::Ensure(node(), m_goTweenPos); }

// Can be called again on the same tile, so everything an earlier use may have left (slide, drag,
// fire, overlay, bump, light) is reset here. The parent must not be null: its map gives the scale,
// the cell size and the position.
void Tile::Init(std::shared_ptr<const CSVChannelInfo> csvChannelInfo, std::shared_ptr<const CSVTileInfo> csvTileInfo,
                engine::IntVec2 posInMap, int starIcon, bool isHint, GameWaterPipe* parent) {
  if (!m_trans) m_trans = node();
  const MapInfo& map = parent->mapInfo();
  if (m_content) m_content->localScale = {map.scale, map.scale, 1};

  m_csvChannelInfo = std::move(csvChannelInfo);
  m_csvTileInfo = std::move(csvTileInfo);
  m_posInMap = posInMap;
  m_parent = parent;
  m_transParent = parent->node();
  m_trans->localPosition = GameValue::GetPos(posInMap, map);

  m_isMoving = false;
  // A press whose slide finished the road is released after play closed, which does not
  // clear the flag; left set, the tile would ignore its first drag on the next stage.
  m_isMoveTile = false;
  // A glide still running would overwrite the position just set.
  if (m_goTweenPos) m_goTweenPos->SetEnabled(false);
  m_isHint = isHint;
  if (m_goCollider) {
    m_goCollider->SetEnabled(!isHint);
    // One cell and no more: the art's larger area would reach into the neighbours' cells on
    // the smaller cells of a bigger board, and a press would take the wrong tile.
    m_goCollider->size = {static_cast<float>(map.width), static_cast<float>(map.height)};
  }
  Show(m_goMapToolBg, Const::Inst() && Const::Inst()->isMapTool);

  m_fire.Hide(*this);

  // The star is built once and kept; later calls only give it a new index or hide it.
  if (!m_iconStarAni)
    if (engine::Node* star = Build(scene(), m_templateStar, m_parentStar))
      m_iconStarAni = star->GetComponent<IconStarAni>();
  // Comes after the build above, since it starts the star's animation if there is one.
  InitStar(starIcon);
  if (isHint && starIcon != 0) Debug::LogError(Format("[Tile] Error Hint:{0}, starIcon:{1}", isHint, starIcon));

  Show(m_goIcon, false);
  Show(m_goHint, false);
  if (m_goTweenHintEffect) m_goTweenHintEffect->ResetTweenOpenAnim();

  if (m_csvTileInfo && m_csvTileInfo->type() != TileType::Empty) {
    if (isHint) {
      Show(m_goHint, true);
      if (m_goHint) m_goHint->spriteName = m_csvTileInfo->hintSpriteName();
      Show(m_goStart, false);
      Show(m_goEnd, false);
      Show(m_goEndEffect, false);
    } else {
      ShowIcon();
    }
  } else {
    Show(m_goStart, false);
    Show(m_goEnd, false);
    Show(m_goEndEffect, false);
  }

  SetSwapState(false, SwapState::SwapNone);
  // Stopped before the content is centred, otherwise the routine would write its offset again on
  // the next frame.
  if (m_bump) StopRoutine(m_bump);
  m_bump = {};
  m_isBumped = false;
  if (m_content) m_content->localPosition = {};
  // Called last because it depends on the hint flag and the catalogue entry set above.
  SetLit(false);
}

// Needs a catalogue entry: m_csvTileInfo is used without a check, and Init calls this only for a
// tile that has one and is not empty.
void Tile::ShowIcon() {
  Show(m_goIcon, true);
  Show(m_goHint, false);
  if (m_goIcon) {
    const int atlasIdx = m_csvChannelInfo ? m_csvChannelInfo->tileAtlasIdx() : 0;
    const int spriteIdx = m_csvChannelInfo ? m_csvChannelInfo->tileSpriteIdx() : 0;
    // This name is the fallback, for example "Tiles2" for index 2; the manager's own atlas name
    // replaces it when the index is in range and the slot is filled.
    std::string atlasName = Format("Tiles{0}", atlasIdx);
    if (AtlasManager* am = AtlasManager::Inst())
      if (atlasIdx >= 0 && atlasIdx < static_cast<int>(am->tiles().size()) && am->tiles()[atlasIdx])
        atlasName = am->tiles()[static_cast<size_t>(atlasIdx)]->name();
    // The atlas is fetched only when the name differs from the current one, so a repeated Init
    // with the same channel keeps it.
    if (!m_goIcon->atlas || m_goIcon->atlas->name() != atlasName) m_goIcon->atlas = engine::UIAtlas::Get(atlasName);
    // The catalogue's sprite name is a pattern, and the channel's sprite index fills its
    // placeholder.
    m_goIcon->spriteName = Format(m_csvTileInfo->spriteName(), spriteIdx);
    TurnTo(m_goIcon->node(), 0);
  }
  TurnTo(m_goStart, 0);
  TurnTo(m_goEnd, 0);
  switch (m_csvTileInfo->type()) {
    case TileType::End: {
      Show(m_goStart, false);
      Show(m_goEnd, true);
      Show(m_goEndEffect, true);
      // The end picture and the fire take the same direction, so they face the same side.
      TurnTo(m_goEnd, Rotation(m_csvTileInfo->inDirection()));
      m_fire.ShowBurning(m_csvTileInfo->inDirection());
      break;
    }
    case TileType::Start:
      Show(m_goStart, true);
      Show(m_goEnd, false);
      Show(m_goEndEffect, false);
      TurnTo(m_goStart, Rotation(m_csvTileInfo->inDirection()));
      break;
    case TileType::Road:
      Show(m_goStart, false);
      Show(m_goEnd, false);
      Show(m_goEndEffect, false);
      break;
    default:
      Show(m_goStart, false);
      Show(m_goEnd, false);
      Show(m_goEndEffect, false);
      Debug::LogError(Format("[Tile] Invalid TileType csv key:{0}, type:{1}", m_csvTileInfo->key(),
                             static_cast<int>(m_csvTileInfo->type())));
      break;
  }
}

// Star icons count from 1 and the animation's index from 0: icon 3 starts star 2, while 0 or less
// hides the star.
void Tile::InitStar(int starIcon) {
  m_starIcon = starIcon;
  if (starIcon <= 0) {
    Show(m_goIconStar, false);
    return;
  }
  Show(m_goIconStar, true);
  if (m_iconStarAni) {
    m_iconStarAni->node()->SetActive(true);
    m_iconStarAni->Init(starIcon - 1);
  }
}

// The logical position changes at once and the picture catches up during the glide, so a press in
// between already works from the new cell. Starting from the current local position lets a dragged
// tile go on from under the finger without a jump.
void Tile::MoveTo(engine::IntVec2 posInMap, float duration) {
  m_isMoving = true;
  m_posInMap = posInMap;
  engine::TweenPosition* tw = PositionTween();
  tw->from = m_trans->localPosition;
  tw->to = GameValue::GetPos(posInMap, m_parent->mapInfo());
  tw->duration = duration;
  // The tween is reused for each move, so old callbacks are cleared or they would pile up.
  tw->ClearOnFinished();
  tw->AddOnFinished([this] { OnCallbackTweenPos(); });
  tw->SetEnabled(true);
  tw->ResetToBeginning();
  tw->PlayForward();
}

void Tile::OnCallbackTweenPos() { m_isMoving = false; }

// Without a catalogue entry the tile has no sides, and GetToOutDirection below answers None.
bool Tile::IsHasDirection(Dir direction) const {
  return m_csvTileInfo && BoardCell::Of(*m_csvTileInfo).HasSide(direction);
}

Dir Tile::GetToOutDirection(Dir inDirection) const {
  return m_csvTileInfo ? BoardCell::Of(*m_csvTileInfo).OtherSide(inDirection) : Dir::None;
}

void Tile::SetLit(bool lit) {
  // Hint tiles and tiles without a catalogue entry stay dark whatever is asked.
  m_isLit = lit && !m_isHint && m_csvTileInfo;
  if (!m_goRoadLit) return;
  if (m_isLit) {
    const TileType type = m_csvTileInfo->type();
    const std::string& hint = m_csvTileInfo->hintSpriteName();
    if (type == TileType::Road && hint.rfind("hint_", 0) == 0) {
      // The five characters of "hint_" are cut off and the rest names the lit picture: "hint_x"
      // becomes "road_lit_x".
      m_goRoadLit->spriteName = "road_lit_" + hint.substr(5);
      TurnTo(m_goRoadLit->node(), 0);
    } else if (type == TileType::Start || type == TileType::End) {
      // The half lane between the centre and the side the road leaves by (start) or arrives from (end).
      m_goRoadLit->spriteName = "road_lit_half";
      TurnTo(m_goRoadLit->node(), Rotation(m_csvTileInfo->inDirection()));
    } else {
      // Other types, and roads whose hint name lacks the prefix, have no lit picture, so the
      // request is dropped and the sprite hidden.
      m_isLit = false;
    }
  }
  Show(m_goRoadLit->node(), m_isLit);
}

// At most one nudge per press: m_isBumped stays set after the motion ends and is cleared by the
// release in Press or by Init. This keeps a finger held against a blocked side from shaking the
// tile over and over.
void Tile::Bump(Dir d) {
  if (!m_content || m_isBumped || m_isMoving || d == Dir::None || !m_parent || !node()->activeInHierarchy()) return;
  m_isBumped = true;
  const engine::IntVec2 step = GameValue::Diff(d);
  // Diff counts rows downwards; the picture moves in the board's y-up space.
  const float k = BumpDistance * static_cast<float>(m_parent->mapInfo().width);
  if (m_bump) StopRoutine(m_bump);
  // A step of one row down, (0, 1), becomes the offset (0, -k).
  m_bump = StartRoutine(CoBump({static_cast<float>(step.x) * k, -static_cast<float>(step.y) * k, 0}));
}

engine::Routine Tile::CoBump(engine::Vec3 offset) {
  float t = 0;
  while (t < BumpTime) {
    // With u as the share of BumpTime gone, f is 0.5 at u = 0.175, reaches 1 at 0.35, and is back
    // to 0.5 at 0.675.
    const float u = t / BumpTime;
    // Out fast, back slower: reads as hitting something.
    const float f = u < 0.35f ? u / 0.35f : 1.f - (u - 0.35f) / 0.65f;
    m_content->localPosition = offset * f;
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime;
  }
  // The last frame rarely falls exactly on the end, so the content is centred explicitly.
  m_content->localPosition = {};
  m_bump = {};
}

void Tile::PlayEndTileEffect() { m_fire.PlayEndTileEffect(); }
void Tile::ShowFireTurnOff() { m_fire.ShowFireTurnOff(*this); }

void Tile::ShowHintEffect() {
  if (!m_goTweenHintEffect) return;
  // Both animations are rewound before one is played, so the effect does not start from a
  // half-finished opening or closing.
  m_goTweenHintEffect->ResetTweenOpenAnim();
  m_goTweenHintEffect->ResetTweenCloseAnim();
  m_goTweenHintEffect->PlayTweenOpenAnim();
}

void Tile::StopHintEffect() {
  if (!m_goTweenHintEffect) return;
  m_goTweenHintEffect->ResetTweenOpenAnim();
  m_goTweenHintEffect->ResetTweenCloseAnim();
  m_goTweenHintEffect->PlayTweenCloseAnim();
}

void Tile::SetSwapState(bool isSwap, SwapState state) { SetSwapState(isSwap, static_cast<int>(state)); }

// The state is also the index into m_goSwapState: the overlay at that index is shown and all
// others are hidden. isSwap is separate and only decides whether Press ignores the finger.
void Tile::SetSwapState(bool isSwap, int state) {
  m_isSwap = isSwap;
  m_swapState = static_cast<SwapState>(state);
  for (size_t i = 0; i < m_goSwapState.size(); ++i) Show(m_goSwapState[i], static_cast<int>(i) == state);
  auto replay = [](TweenController* tc) {
    if (!tc) return;
    tc->ResetTweenOpenAnim();
    tc->PlayTweenOpenAnim();
  };
  // Only the selectable and selected overlays have an animation to replay; the disabled ones just
  // appear.
  switch (m_swapState) {
    case SwapState::SwapA_SelectEnable: replay(m_goSwapA_SelectEnable); break;
    case SwapState::SwapB_SelectedA: replay(m_goSwapB_SelectA); break;
    case SwapState::SwapB_SelectEnable: replay(m_goSwapB_SelectEnable); break;
    case SwapState::SwapNone:
    case SwapState::SwapA_SelectDisable:
    case SwapState::SwapB_SelectDisable: break;
    default: Debug::LogError(Format("[Tile] Invalid State:{0}", state)); break;
  }
}

// A tap counts only while this tile offers itself as the first choice, so taps on a disabled
// overlay do nothing. OnClickedShowB does the same for the second choice.
void Tile::OnClickedSwapA() {
  if (m_parent && m_swapState == SwapState::SwapA_SelectEnable) m_parent->SelectSwapA(m_posInMap);
}

void Tile::OnClickedShowB() {
  if (m_parent && m_swapState == SwapState::SwapB_SelectEnable) m_parent->SelectSwapB(m_posInMap);
}

// Handles the release and every report while the finger is down. A report may move the picture
// along with the finger, start a slide, or do both; dragPos is the displacement since the press.
void Tile::Press(bool pressOn, engine::Vec3, engine::Vec3 dragPos) {
  if (!m_parent || !m_parent->isPlaying() || m_isHint || m_isSwap || !m_csvTileInfo) return;
  const BoardSession& session = m_parent->session();
  // OnBoard goes first because the cell is read only for a position on the board.
  const bool held = session.state().OnBoard(m_posInMap) && session.state().At(m_posInMap).isHold();
  if (!pressOn) {
    m_isBumped = false;
    // A held tile never left its cell.
    if (held) return;
    // After a slide the release just clears the flag, as MoveTo is already taking the tile to its
    // new cell. Without one, the dragged picture glides back to its own cell.
    if (m_isMoveTile)
      m_isMoveTile = false;
    else
      MoveTo(m_posInMap, ReturnTime);
    Debug::Log(Format("[debug] PressOn:{0}", pressOn));
    return;
  }
  // One slide per press: once the tile has moved, further reports are ignored until the finger
  // lifts.
  if (m_isMoveTile) return;
  if (!held) Debug::Log(Format("[debug] PressOn:{0}, pos({1:f2}, {2:f2})", pressOn, dragPos.x, dragPos.y));
  const BoardSession::DragStep step =
      session.Drag(m_posInMap, dragPos.x, dragPos.y, static_cast<float>(m_parent->mapInfo().moveRange));
  if (step.follows) {
    engine::Vec3 p = GameValue::GetPos(m_posInMap, m_parent->mapInfo());
    // The picture follows along one axis only. With a drag of (30, 8) to the right, x grows by 30
    // and the 8 is dropped.
    if (step.direction == Dir::Left || step.direction == Dir::Right)
      p.x += dragPos.x;
    else
      p.y += dragPos.y;
    // A glide still running would fight the finger over the position.
    if (m_goTweenPos) m_goTweenPos->SetEnabled(false);
    m_trans->localPosition = p;
  }
  if (!step.slides) return;
  if (m_parent->MoveTile(step.move.from, step.move.to, GameValue::MoveTileDuration, false, false)) {
    BoardSound::PlaySfx(BoardSound::SoundType::TileMove);
    m_isMoveTile = true;
    // Only a slide that was carried out ends the hint; a refused one leaves it running.
    if (m_parent->isShowHint()) m_parent->StopHint();
  } else {
    // A refused slide (a held tile, no room) nudges the tile so the player sees why.
    Bump(step.direction);
  }
}

}  // namespace firelane

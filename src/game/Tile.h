#pragma once
// One board cell as drawn and touched: the road picture in the stage's theme, start and end
// markers, the star, the burning building (TileFire), the hint picture, the swap overlays and
// the lit road. It turns the player's drags into slide requests for its board.
#include <array>
#include <memory>
#include <vector>

#include "rules/CSVChannelInfo.h"
#include "rules/CSVTileInfo.h"
#include "game/ITileInputTouch.h"
#include "game/TileFire.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace engine {
class UISprite;
class UICollider;
class TweenPosition;
}  // namespace engine

namespace firelane {

class GameWaterPipe;
class IconStarAni;
class IconHelp;
class IAnimationPlayer;
class EffectParticle;
class TweenController;

class Tile : public engine::Component, public ITileInputTouch {
 public:
  enum class SwapState {
    SwapNone = 0,
    SwapA_SelectEnable = 1,
    SwapA_SelectDisable = 2,
    SwapB_SelectedA = 3,
    SwapB_SelectEnable = 4,
    SwapB_SelectDisable = 5,
    Max = 6
  };
  static constexpr float ReturnTime = 0.1f;
  // A refused drag nudges the tile's picture this far (a share of the cell) and back.
  static constexpr float BumpDistance = 0.07f;
  static constexpr float BumpTime = 0.16f;

  // Scene data: parts of the tile's object and templates. Every one may be absent.
  engine::Node* m_content = nullptr;
  engine::UISprite* m_goIcon = nullptr;
  engine::UISprite* m_goHint = nullptr;
  engine::Node* m_goStart = nullptr;
  engine::Node* m_goEnd = nullptr;
  engine::Node* m_goEndEffect = nullptr;
  engine::TweenPosition* m_goTweenPos = nullptr;
  engine::Node* m_parentStar = nullptr;
  engine::Template m_templateStar;
  engine::Node* m_goIconStar = nullptr;
  engine::UICollider* m_goCollider = nullptr;
  engine::Node* m_goMapToolBg = nullptr;
  // The burning building (end tiles).
  TileFire m_fire;
  TweenController* m_goTweenHintEffect = nullptr;
  std::vector<engine::Node*> m_goSwapState;
  TweenController* m_goSwapA_SelectEnable = nullptr;
  TweenController* m_goSwapB_SelectA = nullptr;
  TweenController* m_goSwapB_SelectEnable = nullptr;
  // The glow along the road while it joins the truck's start; sprite per shape, see SetLit.
  engine::UISprite* m_goRoadLit = nullptr;

  const std::shared_ptr<const CSVTileInfo>& csvTileInfo() const { return m_csvTileInfo; }
  engine::IntVec2 posInMap() const { return m_posInMap; }
  bool isEmpty() const;
  engine::Node* trans() const { return m_trans; }
  int starIcon() const { return m_starIcon; }
  bool isStar() const { return m_starIcon > 0; }
  bool isMoving() const { return m_isMoving; }
  bool isHint() const { return m_isHint; }
  bool isMoveTile() const { return m_isMoveTile; }
  bool isSwap() const { return m_isSwap; }
  SwapState swapState() const { return m_swapState; }
  IconStarAni* iconStarAni() const { return m_iconStarAni; }
  IconHelp* iconHelp() const { return m_fire.iconHelp(); }
  IAnimationPlayer* iconFire() const { return m_fire.iconFire(); }
  IAnimationPlayer* iconFireBuilding() const { return m_fire.iconFireBuilding(); }
  bool isShowFireTurnOff() const { return m_fire.isShowFireTurnOff(); }
  bool isLit() const { return m_isLit; }
  bool isBumping() const { return static_cast<bool>(m_bump); }

  void Init(std::shared_ptr<const CSVChannelInfo> csvChannelInfo, std::shared_ptr<const CSVTileInfo> csvTileInfo,
            engine::IntVec2 posInMap, int starIcon, bool isHint, GameWaterPipe* parent);
  void InitStar(int starIcon);
  void MoveTo(engine::IntVec2 posInMap, float duration);
  void OnCallbackTweenPos();
  bool IsHasDirection(GameValue::Direction direction) const;
  GameValue::Direction GetToOutDirection(GameValue::Direction inDirection) const;
  void PlayEndTileEffect();
  void ShowFireTurnOff();
  void ShowHintEffect();
  void StopHintEffect();
  void SetSwapState(bool isSwap, SwapState state);
  void SetSwapState(bool isSwap, int state);
  void OnClickedSwapA();
  void OnClickedShowB();
  // Lights the road on this tile ("road_lit_<shape>", "road_lit_half" on start and end tiles).
  void SetLit(bool lit);
  // A short nudge of the picture towards d and back: the slide was refused.
  void Bump(GameValue::Direction d);

  engine::Node* GetParentFrame() const override { return m_transParent; }
  void Press(bool pressOn, engine::Vec3 worldPos, engine::Vec3 dragPos) override;
  void Drag(engine::Vec3 worldPos, engine::Vec3 dragPos) override { Press(true, worldPos, dragPos); }

  void Awake() override;

 private:
  void ShowIcon();
  engine::TweenPosition* PositionTween();
  engine::Routine CoBump(engine::Vec3 offset);

  std::shared_ptr<const CSVChannelInfo> m_csvChannelInfo;
  std::shared_ptr<const CSVTileInfo> m_csvTileInfo;
  engine::IntVec2 m_posInMap;
  GameWaterPipe* m_parent = nullptr;
  engine::Node* m_transParent = nullptr;
  engine::Node* m_trans = nullptr;
  int m_starIcon = 0;
  bool m_isHint = false;
  bool m_isMoving = false;
  bool m_isMoveTile = false;
  IconStarAni* m_iconStarAni = nullptr;
  SwapState m_swapState = SwapState::SwapNone;
  bool m_isSwap = false;
  bool m_isLit = false;
  bool m_isBumped = false;  // once per press
  engine::RoutineHandle m_bump;
};

}  // namespace firelane

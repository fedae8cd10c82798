#pragma once
// The result popup after a cleared stage: the three stars (dimmed when not earned), a perfect
// or clear heading with the clear-perfect effect for all three, the stage's position in its
// pack, and one of two layouts, with or without the items the clear awarded.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "popups/Popup.h"

namespace engine {
class Node;
class UILabel;
class UISprite;
}  // namespace engine

namespace firelane {

class EffectParticle;

class GameResultParam : public PopupParam {
 public:
  GameResultParam(PopupType popupType, int stageNum, int starValue, bool isItemAdd, PopupCallback func)
      : PopupParam(popupType, std::move(func)), m_stageNum(stageNum), m_starValue(starValue), m_isItemAdd(isItemAdd) {}

  int stageNum() const { return m_stageNum; }
  int starValue() const { return m_starValue; }
  bool isItemAdd() const { return m_isItemAdd; }
  // A stage outside the packs names itself with its own key and text instead of its place.
  void SetStageLabel(std::string key, std::string text) {
    m_stageLabelKey = std::move(key);
    m_stageLabelText = std::move(text);
  }
  const std::string& stageLabelKey() const { return m_stageLabelKey; }
  const std::string& stageLabelText() const { return m_stageLabelText; }
  // Offers Share in place of Next; the popup stays open while the stage is shared.
  void SetShare(std::function<void()> onShare) { m_onShare = std::move(onShare); }
  const std::function<void()>& onShare() const { return m_onShare; }

 private:
  int m_stageNum;
  int m_starValue;
  bool m_isItemAdd;
  std::string m_stageLabelKey;
  std::string m_stageLabelText;
  std::function<void()> m_onShare;
};

class GameResultPopup : public Popup {
 public:
  enum class GameResultReturn : int32_t { None = -1, Exit = 0, Restart = 1, Next = 2 };
  static constexpr const char* SpritePerfect = "popup_result_frame_perfect";
  static constexpr const char* SpriteClear = "popup_result_frame_clear";
  static constexpr float StarAlphaOff = 0.5f;

  // Scene data.
  engine::UISprite* m_goTop = nullptr;
  std::array<engine::UISprite*, 3> m_goIconStarItemOn{};
  std::array<engine::UISprite*, 3> m_goIconStarItemOff{};
  std::vector<engine::UILabel*> m_goStageNum;
  engine::Node* m_goItemOn = nullptr;
  engine::Node* m_goItemOff = nullptr;
  EffectParticle* m_goClearPerfectEffect = nullptr;
  // The heading's keyed label over m_goTop and its key for each heading (may be absent).
  engine::UILabel* m_goTopLabel = nullptr;
  std::string m_topKeyPerfect;
  std::string m_topKeyClear;
  std::string m_stageKey = "442";  // the stage labels' key for a stage of the packs
  // The way on to the next stage, and Share, which stands in its place for a stage with a code.
  engine::Node* m_goNext = nullptr;
  engine::Node* m_goShare = nullptr;

  void Init(int panelDepth, const std::shared_ptr<PopupParam>& param) override;
  void OnClickedExit() { CloseWith(GameResultReturn::Exit); }
  void OnClickedRestart() { CloseWith(GameResultReturn::Restart); }
  void OnClickedNext() { CloseWith(GameResultReturn::Next); }
  void OnClickedShare();

 private:
  void CloseWith(GameResultReturn value);
  std::function<void()> m_onShare;
};

}  // namespace firelane

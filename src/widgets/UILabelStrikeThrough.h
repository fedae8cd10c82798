#pragma once
// Stretches a line sprite across a text label (plus extra length at each end), re-placing it
// after the frame's updates whenever the text's width or a spacing changed; an empty text
// hides the line.
#include "platform/core/Component.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace firelane {

class UILabelStrikeThrough : public engine::Component {
 public:
  engine::UILabel* m_goLabel = nullptr;
  engine::UISprite* m_goStrikeThrough = nullptr;
  float m_spacingFront = 0;
  float m_spacingEnd = 0;

  void UpdateUI();
  void LateUpdate() override;

 private:
  float m_lastTextWidth = 0, m_lastSpacingFront = 0, m_lastSpacingEnd = 0;
};

}  // namespace firelane

#pragma once
// Centres a row of a front icon, an image-font label and an end icon, scales the label and
// tints the icons; re-placed after the frame's updates whenever a measure or setting changed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class UIWidget;
}

namespace firelane {

class UIImageLabel;

class UIComboPivotCenter : public engine::Component {
 public:
  UIImageLabel* m_goLabel = nullptr;
  engine::UIWidget* m_goFront = nullptr;
  engine::UIWidget* m_goEnd = nullptr;
  float m_spacingFront = 0;  // label units: multiplied by the scale
  float m_spacingEnd = 0;
  float m_textScale = 1;
  engine::Color m_color = engine::Color::white();

  void UpdateScale(float scale) { m_textScale = scale; }
  void UpdateColor(engine::Color c) { m_color = c; }
  void UpdateUI();
  void LateUpdate() override;

 private:
  float m_lastTextWidth = 0, m_lastSpacingFront = 0, m_lastSpacingEnd = 0, m_lastTextScale = 1;
  engine::Color m_lastColor = engine::Color::white();
};

}  // namespace firelane

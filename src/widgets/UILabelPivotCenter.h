#pragma once
// Keeps a front object just before a text label and an end object just after it, re-placing
// them after the frame's updates whenever the text's width or a spacing changed.
#include "platform/core/Component.h"

namespace engine {
class Node;
class UILabel;
}  // namespace engine

namespace firelane {

class UILabelPivotCenter : public engine::Component {
 public:
  engine::UILabel* m_goLabel = nullptr;
  engine::Node* m_goFront = nullptr;
  engine::Node* m_goEnd = nullptr;
  float m_spacingFront = 0;
  float m_spacingEnd = 0;

  void UpdateUI();
  void LateUpdate() override;

 private:
  float m_lastTextWidth = 0, m_lastSpacingFront = 0, m_lastSpacingEnd = 0;
};

}  // namespace firelane

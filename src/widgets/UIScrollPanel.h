#pragma once
// Remembers where a list's panel started, so that the lobby can jump the list back to its
// start or glide it to a row.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class UIPanel;
class UIScrollView;
}  // namespace engine

namespace firelane {

class UIScrollPanel : public engine::Component {
 public:
  static constexpr float SpringStrength = 35;

  engine::UIPanel* m_goScrollPanel = nullptr;
  engine::UIScrollView* m_goScrollView = nullptr;

  engine::UIScrollView* scrollView() const { return m_goScrollView; }
  engine::Vec3 panelPos() const { return m_panelPos; }
  // Next frame: the view goes to its start, then springs to the start + posAdd.
  void Init(engine::Vec3 posAdd);
  // The panel back at its start at once.
  void ResetPosition();
  // How far the list has been scrolled from its start.
  engine::Vec3 panelPosMove() const;

  void Awake() override;

 private:
  engine::Routine CoInit(engine::Vec3 posAdd);
  engine::Vec3 m_panelPos;
  engine::RoutineHandle m_init;
};

}  // namespace firelane

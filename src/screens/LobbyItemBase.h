#pragma once
// What the channel and stage buttons share: the press area that also drags the list holding
// the button, and the call-for-help icon made once from its template.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace engine {
class Node;
class UICollider;
class UIScrollView;
}  // namespace engine

namespace firelane {

class IconHelp;

struct LobbyItemParts {
  engine::UICollider* m_goCollider = nullptr;
  engine::Node* m_parentHelp = nullptr;
  engine::Template m_templateHelp;
  IconHelp* m_iconHelp = nullptr;

  // A drag that starts on the button scrolls the list; the icon is created when missing.
  void Bind(engine::UIScrollView* scrollView);
  // Shows the icon and starts its loop, or hides it.
  void ShowHelp(bool show);
  // A locked button still answers a tap: the button's own sound is the lock's, not the click's.
  void SetLocked(bool locked);
  // The answer to a tap on a locked button: the item shakes sideways and the lock sounds.
  void AnswerLockedTap(engine::Component& item);

  static constexpr float ShakeTime = 0.3f, ShakeWidth = 14;

 private:
  engine::Routine CoShake(engine::Node* n);
  engine::RoutineHandle m_shake;
  engine::Vec3 m_shakeRest;
  bool m_shaking = false;
};

}  // namespace firelane

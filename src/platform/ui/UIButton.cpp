/*
 * Runs a button's own click handlers and then the global hooks, and shrinks the node while it is
 * pressed. Clicks and presses are ignored unless both the component and the node's collider, if
 * there is one, are enabled.
 */
#include "platform/ui/UIButton.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/ui/UICollider.h"

namespace engine {

UIButton* UIButton::current = nullptr;

namespace {
struct Hook {
  int id;
  UIButton::ClickHook fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}
int g_nextHook = 1;
}  // namespace

int UIButton::AddClickHook(ClickHook hook) {
  Hooks().push_back({g_nextHook, std::move(hook)});
  return g_nextHook++;
}

void UIButton::RemoveClickHook(int id) {
  std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

bool UIButton::isEnabled() const {
  if (!isActiveAndEnabled()) return false;
  const auto* c = node()->GetComponent<UICollider>();
  return !c || c->enabled();
}

void UIButton::SetIsEnabled(bool on) {
  if (auto* c = node()->GetComponent<UICollider>()) c->SetEnabled(on);
  SetEnabled(on);
}

void UIButton::Awake() { m_baseScale = node()->localScale; }

void UIButton::OnDisable() {
  // Once disabled, the button ignores the release in OnPress, so a held squeeze has to be undone
  // here.
  if (m_squeezed) node()->localScale = m_baseScale;
  m_squeezed = false;
}

void UIButton::OnPress(bool pressed) {
  if (!isEnabled() || pressedScale == 1.f) return;
  // The flag keeps a second press from taking the squeezed scale as the base; 0.95 would otherwise
  // become 0.9025.
  if (pressed && !m_squeezed) {
    m_baseScale = node()->localScale;
    node()->localScale = m_baseScale * pressedScale;
    m_squeezed = true;
  } else if (!pressed && m_squeezed) {
    node()->localScale = m_baseScale;
    m_squeezed = false;
  }
}

void UIButton::OnClick() {
  if (!isEnabled()) return;
  UIButton* before = current;
  current = this;
  auto handlers = onClick;  // a handler may change the list
  for (auto& h : handlers) h();
  // Copied so that a hook can add or remove hooks while the loop runs.
  auto hooks = Hooks();
  for (auto& h : hooks) h.fn(this);
  current = before;
}

}  // namespace engine

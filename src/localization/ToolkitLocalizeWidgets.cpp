/*
 * Binds localized texts and sprite names to the UI toolkit by looking up components on the node at
 * each call. The two plain setters do nothing when the node lacks the widget, so callers need not
 * ask for its kind first.
 */
#include "localization/ToolkitLocalizeWidgets.h"

#include "platform/core/Node.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace firelane {

LocalizeWidgets::Kind ToolkitLocalizeWidgets::KindOf(const engine::Node& node) const {
  // A node that carries both widgets counts as a label.
  if (node.GetComponent<engine::UILabel>()) return Kind::Label;
  if (node.GetComponent<engine::UISprite>()) return Kind::Sprite;
  return Kind::None;
}

void ToolkitLocalizeWidgets::SetLabelText(engine::Node& node, const std::string& text) {
  if (auto* label = node.GetComponent<engine::UILabel>()) label->text = text;
}

bool ToolkitLocalizeWidgets::SetInputPlaceholder(engine::Node& labelNode, const std::string& text) {
  const auto* label = labelNode.GetComponent<engine::UILabel>();
  // The nearest field decides: a label inside a field that captions with another label is text.
  auto* input = label ? labelNode.GetComponentInParent<engine::UIInput>() : nullptr;
  // False leaves everything untouched, so the caller can still set the text on the label itself.
  if (!input || input->label != label) return false;
  input->SetDefaultText(text);
  return true;
}

void ToolkitLocalizeWidgets::SetSpriteName(engine::Node& node, const std::string& spriteName) {
  if (auto* sprite = node.GetComponent<engine::UISprite>()) sprite->spriteName = spriteName;
}

}  // namespace firelane

#pragma once
// How a localizer reaches the widget on its own node: a text label, a sprite, or a label that
// is the caption of a text-input field. The toolkit's own binding serves unless another is
// installed (tests, a later text-input field).
#include <string>

namespace engine {
class Node;
}

namespace firelane {

class LocalizeWidgets {
 public:
  enum class Kind { None, Label, Sprite };

  virtual ~LocalizeWidgets() = default;
  virtual Kind KindOf(const engine::Node& node) const = 0;
  virtual void SetLabelText(engine::Node& node, const std::string& text) = 0;
  // When a text-input field on the node or a parent has this node's label as its caption,
  // sets the field's placeholder text and returns true.
  virtual bool SetInputPlaceholder(engine::Node& labelNode, const std::string& text) = 0;
  virtual void SetSpriteName(engine::Node& node, const std::string& spriteName) = 0;

  static LocalizeWidgets& current();
  // nullptr goes back to the toolkit's binding.
  static void SetCurrent(LocalizeWidgets* widgets);
};

}  // namespace firelane

#pragma once
// The localizer's widget access over the UI toolkit: text labels, sprites, and the caption
// label of a text-input field, whose key sets the field's default (placeholder) text.
#include "localization/LocalizeWidgets.h"

namespace firelane {

class ToolkitLocalizeWidgets : public LocalizeWidgets {
 public:
  Kind KindOf(const engine::Node& node) const override;
  void SetLabelText(engine::Node& node, const std::string& text) override;
  bool SetInputPlaceholder(engine::Node& labelNode, const std::string& text) override;
  void SetSpriteName(engine::Node& node, const std::string& spriteName) override;
};

}  // namespace firelane

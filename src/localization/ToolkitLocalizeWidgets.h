#pragma once
// The localizer's widget access over the UI toolkit: text labels and sprites. The toolkit has
// no text-input field yet, so no label counts as an input's caption.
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

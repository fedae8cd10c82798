#pragma once
// A scene table that pairs label fonts with replacement fonts, by index.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace firelane {

// A toolkit font as the table sees it: something with a name.
class LabelFont {
 public:
  virtual ~LabelFont() = default;
  virtual std::string fontName() const = 0;
};

class AutoUILabelSetting : public engine::Component {
 public:
  std::vector<const LabelFont*> setedFont;  // scene data
  std::vector<const LabelFont*> matchFont;  // scene data, paired with setedFont by index

  // The partner of the first font named `name`; none (and a warning) when no font has it.
  const LabelFont* GetMatchFont(std::string_view name) const;
};

}  // namespace firelane

#include "localization/AutoUILabelSetting.h"

#include "common/Debug.h"

namespace firelane {

const LabelFont* AutoUILabelSetting::GetMatchFont(std::string_view name) const {
  for (size_t i = 0; i < setedFont.size(); ++i) {
    if (!setedFont[i] || setedFont[i]->fontName() != name) continue;
    // A pair whose partner is missing has nothing to give.
    return i < matchFont.size() ? matchFont[i] : nullptr;
  }
  Debug::LogWarning("[AutoUILabelSetting::GetmatchFont] Not Match Font : " + std::string(name));
  return nullptr;
}

}  // namespace firelane

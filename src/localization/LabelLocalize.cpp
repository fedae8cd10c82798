/*
 * Forwards keys and parameters from a text label to the ExLocalize on its node, which re-renders
 * at once; a label without one gets a logged error and no change.
 */
#include "localization/LabelLocalize.h"

#include "common/Debug.h"
#include "localization/ExLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"

namespace firelane {

ExLocalize* FindLocalizer(const engine::UILabel& label) {
  ExLocalize* localizer = label.node() ? label.node()->GetComponent<ExLocalize>() : nullptr;
  if (!localizer) Debug::LogError("[UILabel] Not Found ExLocalize!", label.node());
  return localizer;
}

void SetKey(const engine::UILabel& label, const std::optional<std::string>& key) {
  if (ExLocalize* localizer = FindLocalizer(label)) localizer->SetKey(key.value_or(std::string()));
}

void detail::SetAllParams(const engine::UILabel& label, std::vector<FormatArg> params) {
  // Brought to exactly six entries before the indexing below, so two values leave {2} to {5} as
  // empty texts.
  params.resize(ExLocalize::ParamMax, FormatArg(std::string()));
  ExLocalize* localizer = FindLocalizer(label);
  if (!localizer) return;
  localizer->SetParam(std::move(params[0]), std::move(params[1]), std::move(params[2]), std::move(params[3]),
                      std::move(params[4]), std::move(params[5]));
}

void SetParam(const engine::UILabel& label, const std::optional<std::vector<FormatArg>>& params) {
  if (!params) {
    detail::SetAllParams(label, {});
    return;
  }
  // Returns before the localizer is looked up, so the old parameters stay and nothing is logged.
  if (params->empty() || params->size() > static_cast<size_t>(ExLocalize::ParamMax)) return;
  detail::SetAllParams(label, *params);
}

}  // namespace firelane

#pragma once
// Shows a string key's text, formatted with up to six parameters, on the label or sprite of
// its own node. Renders at its first start, when shown again, when its key or parameters
// change, and when the language changes.
#include <array>
#include <string>

#include "common/Format.h"
#include "localization/ExLocalization.h"
#include "localization/ILocalize.h"
#include "platform/core/Component.h"

namespace firelane {

// The parameters {0}..{5} of a keyed label.
inline constexpr int LocParamMax = 6;
using LocParams = std::array<FormatArg, LocParamMax>;

class ExLocalize : public engine::Component, public ILocalize {
 public:
  static constexpr int ParamMax = LocParamMax;

  std::string m_key;  // scene data; empty shows nothing new

  void SetKey(std::string key);
  void SetParam(FormatArg p0, FormatArg p1, FormatArg p2, FormatArg p3, FormatArg p4, FormatArg p5);
  void Localize();
  void OnLocalize(ExLocalization& loc) override;

  const LocParams& params() const { return m_param; }
  ExLocalization::Language language() const { return m_language; }
  bool started() const { return m_started; }

  void Start() override;
  void OnEnable() override;

 private:
  LocParams m_param{};
  ExLocalization::Language m_language = ExLocalization::Language::English;
  bool m_started = false;
};

}  // namespace firelane

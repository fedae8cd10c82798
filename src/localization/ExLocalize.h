#pragma once
// Shows a string key's text, formatted with up to six parameters, on the label or sprite of
// its own node. Renders at its first start, when shown again, when its key or parameters
// change, and when the language changes.
#include <string>

#include "localization/ExLocalization.h"
#include "localization/ILocalize.h"
#include "localization/LocalizeFormat.h"
#include "platform/core/Component.h"

namespace firelane {

class ExLocalize : public engine::Component, public ILocalize {
 public:
  static constexpr int ParamMax = LocParamMax;

  std::string m_key;  // scene data; empty shows nothing new

  void SetKey(std::string key);
  void SetParam(LocParam p0, LocParam p1, LocParam p2, LocParam p3, LocParam p4, LocParam p5);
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

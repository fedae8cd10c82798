#pragma once
// A device language that reports a given list: the test double, and the --lang override.
#include "platform/services/DeviceLanguage.h"

namespace engine {

class FixedDeviceLanguage : public DeviceLanguage {
 public:
  FixedDeviceLanguage() = default;
  explicit FixedDeviceLanguage(std::vector<DeviceLocale> locales) : m_locales(std::move(locales)) {}

  void Set(std::vector<DeviceLocale> locales) { m_locales = std::move(locales); }
  std::vector<DeviceLocale> PreferredLocales() const override { return m_locales; }

 private:
  std::vector<DeviceLocale> m_locales;
};

}  // namespace engine

#pragma once
// The desktop and Android device language: SDL's preferred locales.
#include "platform/services/DeviceLanguage.h"

namespace engine {

class SdlDeviceLanguage : public DeviceLanguage {
 public:
  std::vector<DeviceLocale> PreferredLocales() const override;
};

}  // namespace engine

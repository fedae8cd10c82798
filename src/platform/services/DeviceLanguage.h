#pragma once
// The languages the device's user prefers, as the system reports them. The game picks its
// texts' language from the first one; tests and the --lang option install a fixed list.
#include <string>
#include <vector>

namespace engine {

struct DeviceLocale {
  std::string language;  // lower-case language code: "en", "ja", "ko"
  std::string country;   // upper-case region code or empty: "US", "JP"
  bool operator==(const DeviceLocale&) const = default;
};

class DeviceLanguage {
 public:
  virtual ~DeviceLanguage() = default;

  // In the user's order of preference, without duplicates; empty when the system names none.
  virtual std::vector<DeviceLocale> PreferredLocales() const = 0;
  // The language of the first preferred locale; empty when there is none.
  std::string SystemLanguage() const;

  // The service in use: the one installed last, else the system's own.
  static DeviceLanguage& current();
  // nullptr goes back to the system's own.
  static void SetCurrent(DeviceLanguage* service);
};

}  // namespace engine

#pragma once
// Asks an IP-geolocation service once, at start, which country the device is in, and keeps
// the two-letter code (upper case) in memory. Nothing is stored and there is no retry.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registered.h"
#include "platform/net/HttpGet.h"

namespace firelane {

class GeoData : public engine::Component {
 public:
  static constexpr const char* CountryCodeDefault = "none";
  static GeoData* Inst() { return m_inst; }

  std::string countryCode() const { return m_isEnabled ? m_countryCode : CountryCodeDefault; }
  bool isEnabled() const { return m_isEnabled; }

  // Scene data: the service's address; empty means the "address" of Config/Geo.json.
  std::string m_address;

  // The reply's quoted strings taken in pairs, trimmed and upper-cased.
  struct Pairs {
    std::vector<std::string> keys;
    std::vector<std::string> values;
  };
  static Pairs ScanReply(const std::string& body);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CoStart();
  engine::Routine CoLookup();

  static inline engine::Registered<GeoData> m_inst;
  std::string m_countryCode;
  bool m_isEnabled = false;
  std::unique_ptr<engine::HttpGet> m_request;
};

}  // namespace firelane

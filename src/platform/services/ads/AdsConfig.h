#pragma once
// The ad network's identifiers for this build, and the desktop simulator's behaviour, read
// from Config/Ads.json.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/services/ads/SimulatedAdsSdk.h"

namespace engine::ads {

struct AdsConfig {
  std::string appId;
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedVideoUnitId;
  SimulatedAdsOptions simulator;

  static constexpr const char* Path = "Config/Ads.json";
  // Missing members keep their defaults (empty ids); a member of the wrong type or out of
  // range gives none, with *error naming it, as does a missing file.
  static std::optional<AdsConfig> FromJson(const nlohmann::json& json, std::string* error = nullptr);
  static std::optional<AdsConfig> Load();
};

}  // namespace engine::ads

/*
 * Reads the ad settings from JSON, laying the values it finds over the defaults of a fresh
 * AdsConfig. Load gives nothing when there is no JSON to read, whereas JSON that is not an object
 * still gives a config, with all defaults.
 */
#include "platform/services/ads/AdsConfig.h"

#include <nlohmann/json.hpp>

#include "platform/services/ConfigFile.h"

namespace engine::ads {

AdsConfig AdsConfig::FromJson(const nlohmann::json& json) {
  AdsConfig c;
  if (!json.is_object()) return c;
  c.appId = json.value("appId", "");
  c.bannerUnitId = json.value("bannerUnitId", "");
  c.interstitialUnitId = json.value("interstitialUnitId", "");
  c.rewardedVideoUnitId = json.value("rewardedVideoUnitId", "");
  if (auto it = json.find("simulator"); it != json.end() && it->is_object()) {
    auto& s = c.simulator;
    // Each current value is passed as its own fallback, so {"seed": 7} changes the seed alone. A
    // member of the wrong type makes value() throw.
    s.loadDelaySeconds = it->value("loadDelaySeconds", s.loadDelaySeconds);
    s.failureShare = it->value("failureShare", s.failureShare);
    s.failureMessages = it->value("failureMessages", s.failureMessages);
    s.rewardSeconds = it->value("rewardSeconds", s.rewardSeconds);
    s.density = it->value("density", s.density);
    s.seed = it->value("seed", s.seed);
  }
  return c;
}

std::optional<AdsConfig> AdsConfig::Load() {
  auto json = ConfigFile::Load(Path);
  if (!json) return std::nullopt;
  return FromJson(*json);
}

}  // namespace engine::ads

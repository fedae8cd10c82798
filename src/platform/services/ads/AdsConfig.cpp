/*
 * Reads the ad settings in two steps, first the ids and then the optional "simulator" object, and
 * gives a config only when both are valid. Load adds the file lookup and logs the reason for a
 * refusal, so callers get either a whole config or none.
 */
#include "platform/services/ads/AdsConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/Log.h"

#include "platform/services/ConfigFile.h"

namespace engine::ads {

std::optional<AdsConfig> AdsConfig::FromJson(const nlohmann::json& json, std::string* error) {
  AdsConfig c;
  JsonFields f(json);
  f.String("appId", c.appId)
      .String("bannerUnitId", c.bannerUnitId)
      .String("interstitialUnitId", c.interstitialUnitId)
      .String("rewardedVideoUnitId", c.rewardedVideoUnitId);
  if (f.ok() && json.contains("simulator")) {
    auto& s = c.simulator;
    // density and seed go through locals of the types the field reader takes; starting from the
    // defaults lets a missing member keep its value.
    double density = s.density;
    int seed = static_cast<int>(s.seed);
    JsonFields sim(json["simulator"], "simulator");
    sim.Number("loadDelaySeconds", s.loadDelaySeconds, 0, SimulatedAdsOptions::MaxDelaySeconds)
        .Number("failureShare", s.failureShare, 0, 1)
        .StringList("failureMessages", s.failureMessages)
        .Number("rewardSeconds", s.rewardSeconds, 0, SimulatedAdsOptions::MaxDelaySeconds)
        .Number("density", density, 0, 64)
        .Int("seed", seed, 0, std::numeric_limits<int>::max());
    s.density = static_cast<float>(density);
    s.seed = static_cast<unsigned>(seed);
    if (!sim.ok()) {
      if (error) *error = sim.error();
      return std::nullopt;
    }
  }
  // A bad id skips the simulator block above and ends here, so its error is the one reported.
  if (!f.ok()) {
    if (error) *error = f.error();
    return std::nullopt;
  }
  return c;
}

std::optional<AdsConfig> AdsConfig::Load() {
  auto json = ConfigFile::Load(Path);
  if (!json) return std::nullopt;
  std::string error;
  auto config = FromJson(*json, &error);
  if (!config) Log::Write(LogLevel::Error, std::string("[Ads] ") + Path + ": " + error + "; the file is not used");
  return config;
}

}  // namespace engine::ads

#pragma once
// Development variants of the widget gallery that put the platform's views over it: the test
// banner, an interstitial, a rewarded video, or the camera blur under a popup-like panel.
#include <optional>
#include <string>

namespace engine {
class Scene;
class Node;
}  // namespace engine

namespace firelane {

enum class AdsDemo { Banner, Interstitial, Rewarded, Blur };

// "banner", "interstitial", "rewarded" or "blur".
std::optional<AdsDemo> ParseAdsDemo(const std::string& name);
// The gallery with the demo's driver (and the ad manager the ads need); returns the UI root.
engine::Node* BuildAdsDemoScene(engine::Scene& scene, AdsDemo demo);

}  // namespace firelane

/*
 * Creates the desktop services once per run and wraps a scene builder in a fixed order: services
 * attached, scene built, ad manager added.
 */
#include "app/AppServices.h"

#include "ads/AdwareManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/services/DesktopServices.h"

namespace firelane {

AppServices::AppServices(const std::string& dataDir, bool instantAds) {
  m_services = std::make_unique<engine::DesktopServices>(
      engine::DesktopServices::DataFolder(dataDir),
      [] { return engine::IntVec2{engine::Screen::width, engine::Screen::height}; },
      [instantAds](engine::ads::SimulatedAdsOptions& o) {
        if (!instantAds) return;
        o.loadDelaySeconds = 0;
        o.failureShare = 0;
      });
}

// Defined here because unique_ptr needs the complete DesktopServices type to delete it, and the
// header only declares that class.
AppServices::~AppServices() = default;

// The returned builder captures this, so the AppServices object must outlive every call to it.
SceneBuilder AppServices::Wrap(SceneBuilder build) {
  return [this, build = std::move(build)](engine::Engine& e) {
    m_services->Attach(e);
    if (build) build(e);
    AdwareManager::AddTo(e.scene());
  };
}

}  // namespace firelane

#pragma once
// Puts the simulated SDK's views on screen as a real SDK's native views would sit over the
// game: its overlay drawn after the UI every frame, touches on a banner or anywhere while a
// full-screen ad shows taken from the UI and handed to the SDK, and the back key closing a
// full-screen ad (the game sees no keys while one covers it).
#include <map>
#include <memory>
#include <string>

#include "platform/render/FrameLayers.h"
#include "platform/services/ads/SimulatedAdsSdk.h"
#include "platform/text/TextRenderer.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace engine::ads {

class AdsScreenLayer {
 public:
  explicit AdsScreenLayer(SimulatedAdsSdk& sdk);
  ~AdsScreenLayer();
  AdsScreenLayer(const AdsScreenLayer&) = delete;
  AdsScreenLayer& operator=(const AdsScreenLayer&) = delete;

  // Watches the back key in the engine's input phase until Detach or destruction.
  void Attach(Engine& engine);
  void Detach();

  // What FrameLayers calls; public so a test can drive them directly.
  void Draw(Renderer& renderer);
  bool Touch(const LayerTouch& touch);
  void HandleKeys();

 private:
  struct CachedText {
    TextImage image;
    Vec2 box;  // the printed size
    bool used = false;
  };
  const CachedText& TextFor(const OverlayItem& item);

  SimulatedAdsSdk& m_sdk;
  int m_layer = 0;
  Engine* m_engine = nullptr;
  int m_hook = 0;
  std::map<int, bool> m_fingers;  // fingers whose press the SDK took
  std::map<std::string, CachedText> m_texts;
};

}  // namespace engine::ads

#pragma once
// Puts the simulated SDK's views on screen as a real SDK's native views would sit over the
// game: its overlay drawn after the UI every frame, touches on a banner or anywhere while a
// full-screen ad shows taken from the UI and handed to the SDK, and the back key closing a
// full-screen ad (the game sees no keys while one covers it; the ad reads them a frame later).
// While a full-screen ad shows, the attached engine's scene is held: its time stands still.
#include <map>
#include <memory>
#include <string>

#include "platform/services/ads/SimulatedAdsSdk.h"
#include "platform/text/TextRenderer.h"

namespace engine {
class DrawList;
class Engine;
struct TouchEvent;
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

  // The UI drawer's overlay, the UI camera's touch filter and the input-phase key check.
  void Draw(DrawList& list);
  bool Touch(const TouchEvent& touch);
  void HandleKeys();

 private:
  struct CachedText {
    TextImage image;
    Vec2 box;  // the printed size
    bool used = false;
  };
  const CachedText& TextFor(const OverlayItem& item);

  SimulatedAdsSdk& m_sdk;
  int m_overlay = 0, m_filter = 0;
  Engine* m_engine = nullptr;
  int m_hook = 0, m_hold = 0;
  bool m_capturing = false;     // the game's keys are held back for a full-screen ad
  bool m_gameCaptured = false;  // whether the game had them captured itself before
  std::map<int, bool> m_fingers;  // fingers whose press the SDK took
  std::map<std::string, CachedText> m_texts;
};

}  // namespace engine::ads

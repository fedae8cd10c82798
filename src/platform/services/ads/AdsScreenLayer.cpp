/*
 * Connects the simulated SDK to the engine: the input hook lets the SDK run due work and checks
 * the back key, the touch filter takes presses that belong to an ad, and Draw turns the SDK's
 * overlay into quads. Touch and Draw both ask the SDK for a fresh overlay, so touches are tested
 * against its current state. The callbacks capture this object, so the destructor has to remove
 * them.
 */
#include "platform/services/ads/AdsScreenLayer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDrawer.h"

namespace engine::ads {

AdsScreenLayer::AdsScreenLayer(SimulatedAdsSdk& sdk) : m_sdk(sdk) {
  m_overlay = UIDrawer::AddOverlay([this](DrawList& list) { Draw(list); });
  m_filter = UICamera::AddTouchFilter([this](const TouchEvent& t) { return Touch(t); });
}

AdsScreenLayer::~AdsScreenLayer() {
  Detach();
  UIDrawer::RemoveOverlay(m_overlay);
  UICamera::RemoveTouchFilter(m_filter);
}

void AdsScreenLayer::Attach(Engine& engine) {
  Detach();
  m_engine = &engine;
  m_hook = engine.AddHook(FramePhase::Input, [this] {
    // Without a thread of its own, the SDK delivers its events here, on the thread that runs the
    // frame.
    m_sdk.Poll();
    HandleKeys();
  });
  // A full-screen ad is another screen: the game under it gets no time, as on a phone.
  m_hold = engine.AddSceneHold([this] { return m_sdk.fullscreenShowing(); });
}

void AdsScreenLayer::Detach() {
  if (!m_engine) return;
  // An engine that has already gone took its hooks with it.
  if (Engine::current() == m_engine) {
    m_engine->RemoveHook(m_hook);
    m_engine->RemoveSceneHold(m_hold);
  }
  m_engine = nullptr;
}

// The first call that finds an ad up saves the game's own capture state and captures the keys; the
// back key is read from the next call on. Closing the ad makes adUp false, which restores the
// saved state at once. Example: the ad appears in frame 1 and back is pressed in frame 2, so the
// game's state is in force again when frame 2's call ends.
void AdsScreenLayer::HandleKeys() {
  bool adUp = m_sdk.fullscreenShowing();
  if (m_capturing) {
    // The keys held back from the game while the ad covered it: the back key is the ad's.
    Input::SetKeysCaptured(false);
    if (adUp && Input::GetBackKeyDown()) adUp = !m_sdk.CloseFullscreen();
    Input::SetKeysCaptured(true);
  }
  if (adUp && !m_capturing) m_gameCaptured = Input::keysCaptured();
  if (adUp) Input::SetKeysCaptured(true);
  if (!adUp && m_capturing) Input::SetKeysCaptured(m_gameCaptured);
  m_capturing = adUp;
}

bool AdsScreenLayer::Touch(const TouchEvent& t) {
  const int sw = Screen::width, sh = Screen::height;
  const AdsOverlay overlay = m_sdk.Overlay(sw, sh);
  using Phase = TouchEvent::Phase;
  const float x = t.screen.x, y = t.screen.y;
  // A finger belongs to the ad from its press to its release, even when it slides off a banner.
  // One pressed before a full-screen ad came up is swallowed on release without a tap.
  const bool ours = m_fingers.count(t.id) > 0;
  switch (t.phase) {
    case Phase::Down: {
      bool onAd = overlay.blocksInput;
      for (const OverlayItem& item : overlay.items)
        if (item.id == "banner" && item.rect.Contains(x, y)) onAd = true;
      if (onAd) m_fingers[t.id] = true;
      return onAd;
    }
    case Phase::Move: return ours || overlay.blocksInput;
    case Phase::Up:
      if (!ours) return overlay.blocksInput;
      m_fingers.erase(t.id);
      // A tap is a press released over the ad, as on a native view.
      m_sdk.Tap(x, y, sw, sh);
      return true;
    case Phase::Scroll: return overlay.blocksInput;
  }
  return false;
}

const AdsScreenLayer::CachedText& AdsScreenLayer::TextFor(const OverlayItem& item) {
  const int size = std::max(1, static_cast<int>(std::lround(item.textSize)));
  // Size and text form the key, such as "54:Reward in 3", so a change in either makes a new image.
  const std::string key = std::to_string(size) + ":" + item.text;
  CachedText& c = m_texts[key];
  c.used = true;
  if (!c.image.texture) {
    TextStyle style;
    style.text = item.text;
    style.fontSize = size;
    style.alignment = TextAlignment::Center;
    const TextLayout layout = TextRenderer::Layout(style);
    c.image = TextRenderer::Rasterize(layout, style, 1.f);
    c.box = layout.printedSize;
  }
  return c;
}

void AdsScreenLayer::Draw(DrawList& list) {
  const AdsOverlay overlay = m_sdk.Overlay(Screen::width, Screen::height);
  for (auto& [key, c] : m_texts) c.used = false;
  for (const OverlayItem& item : overlay.items) {
    const OverlayRect& r = item.rect;
    if (item.fill.a > 0) {
      const Color32 c = Color32::From(item.fill);
      const Vertex quad[4] = {{r.x, r.y, c, 0, 0}, {r.x + r.w, r.y, c, 1, 0}, {r.x + r.w, r.y + r.h, c, 1, 1},
                              {r.x, r.y + r.h, c, 0, 1}};
      list.AddQuad(nullptr, quad);
    }
    if (item.text.empty() || item.textSize <= 0) continue;
    const CachedText& text = TextFor(item);
    if (!text.image.texture) continue;
    // The printed box is centred in the item; the image sits in the box where its rect says.
    const Rect& ir = text.image.rect;
    const float x = std::round(r.x + (r.w - text.box.x) * 0.5f + ir.x);
    const float y = std::round(r.y + (r.h - text.box.y) * 0.5f + ir.y);
    const float bw = ir.width, bh = ir.height;
    const Color32 tc = Color32::From(item.textColor);
    const Vertex quad[4] = {{x, y, tc, 0, 0}, {x + bw, y, tc, 1, 0}, {x + bw, y + bh, tc, 1, 1}, {x, y + bh, tc, 0, 1}};
    list.AddQuad(text.image.texture.get(), quad);
  }
  // Strings not drawn in this pass are dropped, or each second of a countdown would leave an image
  // behind.
  std::erase_if(m_texts, [](const auto& p) { return !p.second.used; });
}

}  // namespace engine::ads

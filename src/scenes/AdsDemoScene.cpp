/*
 * Builds the widget gallery and puts one demo over it. The blur demo adds a camera blur and a
 * static popup, then returns without any ad objects. The other demos add the ad manager and a
 * driver component, whose Update polls the manager each frame until the chosen full-screen ad has
 * been requested.
 */
#include "scenes/AdsDemoScene.h"

#include "ads/AdwareManager.h"
#include "common/Debug.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/services/ads/AdsSdk.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/services/blur/UIBlurBackdrop.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "scenes/GalleryScene.h"

using namespace engine;

namespace firelane {
namespace {

// Asks for the banner every frame, as the stage manager does, and for the demo's full-screen
// ad once it can be shown.
struct AdsDemoDriver : Component {
  AdsDemo demo = AdsDemo::Banner;
  // Set once the full-screen ad has been requested, so it is not requested again on later frames.
  bool asked = false;

  void Update() override {
    AdwareManager* ads = AdwareManager::Inst();
    if (!ads) return;
    // Comes before the asked check, so the banner request goes on after the full-screen ad has
    // been requested.
    ads->InGameBannerShow();
    if (asked) return;
    if (demo == AdsDemo::Interstitial) {
      ads->InterstitialShow();
      // The request is repeated on later frames until the manager reports the interstitial as
      // shown.
      asked = ads->interstitialShow();
    } else if (demo == AdsDemo::Rewarded) {
      auto* sdk = ads::AdsSdk::current();
      // Returning here leaves asked false, so the next frame looks again for a loaded video.
      if (!sdk || !sdk->rewardedVideo().IsLoaded()) return;
      ads->ShowAdmobVideo([](ShowAdResult ret, const std::string& message) {
        Debug::Log("[AdsDemo] rewarded video ended: " + std::to_string(static_cast<int>(ret)) + " " + message);
      });
      asked = true;
    }
  }
};

// Depths set the stacking inside the popup: panel sprite 0, button 1, labels 5. A new sprite needs
// a depth below 5 to stay under the text.
void BuildPopup(Node* root) {
  auto atlas = UIAtlas::Get("UI");
  Node* popup = root->AddChild("Popup");
  popup->AddComponent<UIPanel>()->depth = 10;
  UIBlurBackdrop::AddTo(popup);
  auto sprite = [&](const std::string& name, int w, int h, Vec2 pos, int depth) {
    Node* n = popup->AddChild(name);
    n->localPosition = pos;
    auto* s = n->AddComponent<UISprite>();
    s->atlas = atlas;
    s->spriteName = name;
    s->type = UISprite::Type::Sliced;
    s->SetDimensions(w, h);
    s->depth = depth;
    return s;
  };
  auto label = [&](const std::string& text, int size, Vec2 pos, Color colour) {
    Node* n = popup->AddChild("Label");
    n->localPosition = pos;
    auto* l = n->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = colour;
    l->depth = 5;
    l->overflow = UILabel::Overflow::ResizeFreely;
    return l;
  };
  sprite("ui_panel", 760, 560, {0, 60}, 0);
  label("Popup over the blur", 56, {0, 250}, {0.12f, 0.15f, 0.22f, 1});
  label("Everything below this panel is blurred", 34, {0, 120}, {0.12f, 0.15f, 0.22f, 1});
  sprite("ui_button", 320, 120, {0, -100}, 1);
  UILabel* ok = label("OK", 56, {0, -94}, Color::white());
  ok->effectStyle = UILabel::Effect::Outline8;
  ok->effectColor = {0.45f, 0.08f, 0.03f, 1};
  ok->effectDistance = {3, 3};
}

}  // namespace

// Names match exactly, including case; other text gives nullopt.
std::optional<AdsDemo> ParseAdsDemo(const std::string& name) {
  if (name == "banner") return AdsDemo::Banner;
  if (name == "interstitial") return AdsDemo::Interstitial;
  if (name == "rewarded") return AdsDemo::Rewarded;
  if (name == "blur") return AdsDemo::Blur;
  return std::nullopt;
}

Node* BuildAdsDemoScene(Scene& scene, AdsDemo demo) {
  Scene::BuildScope scope(scene);
  Node* root = BuildGalleryScene(scene);
  if (demo == AdsDemo::Blur) {
    // The strong preset, the one the popups ask for.
    auto* blur = root->AddComponent<CameraBlur>();
    blur->interpolation = 1;
    blur->downsample = 2;
    blur->iterations = 2;
    BuildPopup(root);
    return root;
  }
  AdwareManager::AddTo(scene);
  // The driver starts with Banner as its demo until this assignment replaces it.
  root->AddComponent<AdsDemoDriver>()->demo = demo;
  return root;
}

}  // namespace firelane

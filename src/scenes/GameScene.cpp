/*
 * Puts the running game together as one node tree and joins its parts with raw pointers and
 * lambdas. Services that sit on the root or its audio child come first, then the stage manager
 * with both stages, then the banner strip, the popups and the fader. The links are made once both
 * ends exist: the scenery asks the banner strip for its height, and the popup layer passes its
 * open or closed state to the stage manager's blur. What covers what is settled by panel depth.
 */
#include "scenes/GameScene.h"

#include "ads/AdBackgroundManager.h"
#include "game/GameBg.h"
#include "audio/SoundManager.h"
#include "effects/TweenController.h"
#include "common/Const.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIStretch.h"
#include "popups/PopupManager.h"
#include "progress/UserData.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GameScreen.h"
#include "scenes/LobbyScreen.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UIParts.h"
#include "screens/FadeInOutManager.h"
#include "screens/LobbyStage.h"
#include "screens/GameStage.h"
#include "screens/StageManager.h"

using namespace engine;

namespace firelane {
namespace {

// The strip at 45 draws over the game controls (14) and the lobby pages, yet under the lobby logo
// (55) and the popups. The fader's 1000 leaves room for all of these below it.
constexpr int BannerPanel = 45, FaderPanel = 1000;
constexpr float FadeTime = 0.25f;

// The strip at the bottom the banner sits on, taller where the screen's corners are cut.
AdBackgroundManager* BuildBannerBackdrop(Node* root) {
  Node* n = root->AddChild("AdBackground");
  n->AddComponent<UIPanel>()->depth = BannerPanel;
  auto* manager = n->AddComponent<AdBackgroundManager>();
  // Returns the anchor, not the sprite, so switching that one node shows or hides a whole bar.
  auto bar = [n](const char* name, int height) {
    Node* anchor = n->AddChild(name);
    parts::Anchor(anchor, UIAnchor::Side::Bottom)->insideSafeArea = false;
    UISprite* s = parts::Sprite(anchor, "Bar", "UI", "banner_backdrop", 1080, height, 0);
    s->pivot = Pivot::Bottom;  // grows upwards from the screen's edge with a wider screen
    auto* stretch = s->node()->AddComponent<UIStretch>();
    stretch->style = UIStretch::Style::Width;
    stretch->initialSize = {1080, static_cast<float>(height)};
    stretch->padding = {4, 0};
    return anchor;
  };
  manager->m_goNormal = bar("Normal", static_cast<int>(parts::BannerBarHeight));
  manager->m_goNotch = bar("Notch", static_cast<int>(parts::BannerNotchBarHeight));
  // One bar starts active, so the height lookup in BuildGameScene has a bar to find from the
  // start.
  manager->m_goNotch->SetActive(false);
  return manager;
}

FadeInOutManager* BuildFader(Node* root) {
  Node* n = root->AddChild("FadeInOutManager");
  auto* fader = n->AddComponent<FadeInOutManager>();
  Node* overlay = root->AddChild("Fader");
  overlay->AddComponent<UIPanel>()->depth = FaderPanel;
  UISprite* veil = parts::Sprite(overlay, "Veil", "UI", "ui_white", 1080, 1920, 0);
  // Alpha starts at 0, so the active overlay shows nothing until the close tween runs.
  veil->color = {0.05f, 0.03f, 0.03f, 0};
  veil->node()->AddComponent<UIStretch>()->padding = {8, 8};
  auto* tc = overlay->AddComponent<TweenController>();
  // The tween sets are optional values: each must be emplaced before its lists are assigned
  // through the arrow.
  tc->tweenCloseAnim.emplace();
  tc->tweenCloseAnim->tweenAlphaList = {parts::Alpha(veil->node(), 0, 1, FadeTime)};
  tc->tweenOpenAnim.emplace();
  tc->tweenOpenAnim->tweenAlphaList = {parts::Alpha(veil->node(), 1, 0, FadeTime)};
  fader->m_goTween = tc;
  // The blocker lives outside the fader overlay, which stays shown (clear) after a fade-in.
  Node* blocker = root->AddChild("FadeBlocker");
  // One above the veil, so the blocker's collider lies over everything else built here.
  blocker->AddComponent<UIPanel>()->depth = FaderPanel + 1;
  UISprite* area = parts::Sprite(blocker, "Area", "UI", "ui_white", 1080, 1920, 0);
  // Invisible, but still needed: the collider takes its size from this stretched sprite.
  area->color.a = 0;
  area->node()->AddComponent<UIStretch>()->padding = {8, 8};
  area->node()->AddComponent<UICollider>()->fitWidget = true;
  blocker->SetActive(false);
  fader->m_goBlocker = blocker;
  return fader;
}

}  // namespace

void BuildGameScene(Scene& scene) {
  UseGameAtlasForAnimatedParts();
  Scene::BuildScope scope(scene);
  Node* root = scene.CreateNode("UI Root");
  root->AddComponent<UIRoot>();
  root->AddComponent<UICamera>();
  auto* blur = root->AddComponent<CameraBlur>();
  auto* config = root->AddComponent<Const>();
  config->configPath = "Config/Game";
  root->AddComponent<UserData>();

  Node* audio = root->AddChild("Audio");
  auto* sound = audio->AddComponent<SoundManager>();
  sound->m_parentAudio = audio;
  sound->m_audioSfxCount = 6;
  sound->m_templateAudio = Template("AudioSource", [](Node& n) { n.AddComponent<AudioSource>(); });

  Node* managerNode = root->AddChild("StageManager");
  auto* manager = managerNode->AddComponent<StageManager>();
  manager->m_goCameraBlur = blur;
  manager->m_goGameStage = BuildGameScreen(scene, managerNode);
  // The game stage starts switched off; the lobby's root is left as BuildLobby returns it.
  manager->m_goGameStage->node()->SetActive(false);
  manager->m_goLobbyStage = BuildLobby(scene, managerNode);

  AdBackgroundManager* backdrop = BuildBannerBackdrop(root);
  // The street's decorations stand on the banner's strip, not under it.
  manager->m_goGameStage->m_goGameBg->m_bottomCovered = [backdrop] {
    // Reads the bars at each call, so a switch from the normal to the notch bar is picked up
    // without rewiring. The normal bar is tried first and would win if both were active. The
    // lambda holds a plain pointer, so the backdrop must live as long as the scenery may call it.
    for (Node* bar : {backdrop->m_goNormal, backdrop->m_goNotch})
      if (bar && bar->activeSelf())
        if (auto* s = bar->GetComponentInChildren<UISprite>()) return static_cast<float>(s->height);
    // With no active bar, nothing is covered.
    return 0.f;
  };
  PopupManager* popups = BuildPopupLayer(scene, root);
  popups->onBlurRequest = [manager](bool anyPopupOpen) {
    manager->SetBlur(anyPopupOpen ? StageManager::BlurType::Strong : StageManager::BlurType::None);
  };
  BuildFader(root);
}

}  // namespace firelane

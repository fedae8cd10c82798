// The popups built from their real templates: what each is made of, taps on the backdrop, the
// dialog and the buttons, the opening pop, the result's stars, and the scripted option run.
#include <fstream>
#include <set>
#include <sstream>

#include "TestSupport.h"
#include "data/CSVManager.h"
#include "effects/EffectParticle.h"
#include "localization/ExLocalization.h"
#include "localization/ExLocalize.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Screen.h"
#include "platform/services/FixedDeviceLanguage.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/services/blur/UIBlurBackdrop.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/InputScript.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UISprite.h"
#include "popups/GameResultPopup.h"
#include "popups/OptionPopup.h"
#include "popups/PopupManager.h"
#include "scenes/PopupDevScene.h"
#include "scenes/PopupTemplates.h"

namespace {

using namespace firelane;
using engine::Node;
using T = PopupType;

// Fixture that installs an in-memory settings store and a fixed English device as the current
// ones, then builds the popup layer on request. A test calls BuildLayer, opens popups through the
// manager, moves frames on with Step, and reads the answers that the callbacks put in heard.
class PopupScenes : public testsupport::EngineTest {
 protected:
  PopupScenes() {
    engine::SettingsStore::SetCurrent(&store);
    engine::DeviceLanguage::SetCurrent(&device);
    engine::Screen::SetSize(1080, 1920);
    // The queue belongs to the class and not to a scene, so touches left by an earlier test would
    // otherwise reach this one.
    engine::UICamera::ClearQueue();
  }
  ~PopupScenes() override {
    // The scene has to go first: store and device are members here and are destroyed before the
    // base fixture, so the popups must not outlive them.
    engine.ResetScene();
    engine::DeviceLanguage::SetCurrent(nullptr);
    engine::SettingsStore::SetCurrent(nullptr);
  }
  void BuildLayer() {
    {
      // The inner block ends the build scope before Load and the first frame run.
      engine::Scene::BuildScope scope(scene());
      Node* root = scene().CreateNode("UI Root");
      root->AddComponent<engine::UIRoot>();
      root->AddComponent<engine::UICamera>();
      manager = BuildPopupLayer(scene(), root);
    }
    manager->Load();
    Step();
  }
  void Open(T type) {
    // Each answer is appended, so heard keeps the order in which the popups were closed.
    manager->AddPopup(std::make_shared<PopupParam>(type, [this](int v) { heard.push_back(v); }), false);
  }
  // A tap in screen pixels (1080 x 1920, origin top left).
  void Tap(float x, float y) {
    // Down and up get a frame each, so the press is handled before the release arrives.
    engine::UICamera::QueueEvent({engine::TouchEvent::Phase::Down, 0, {x, y}});
    Step();
    engine::UICamera::QueueEvent({engine::TouchEvent::Phase::Up, 0, {x, y}});
    Step();
  }
  // The enum value is the index into the list, with no bounds check. BuildLayer must have run,
  // since manager is null until then.
  Popup* Get(T type) const { return manager->popupList()[static_cast<size_t>(type)]; }

  engine::MemorySettingsStore store;
  engine::FixedDeviceLanguage device{{{"en", "US"}}};
  PopupManager* manager = nullptr;
  std::vector<int> heard;
};

TEST_F(PopupScenes, LayerMakesEachPopupWithBackdropDialogAndKeyedTexts) {
  BuildLayer();
  // Fatal on purpose: Get indexes this list directly, so a shorter one must stop the test here.
  ASSERT_EQ(manager->popupList().size(), 5u);
  EXPECT_NE(dynamic_cast<Notice*>(Get(T::NoticeSimple)), nullptr);
  EXPECT_NE(dynamic_cast<GameResultPopup*>(Get(T::GameResult)), nullptr);
  EXPECT_NE(dynamic_cast<OptionPopup*>(Get(T::Option)), nullptr);
  ExLocalization* loc = ExLocalization::Instance();
  for (Popup* p : manager->popupList()) {
    ASSERT_NE(p, nullptr);
    const std::string name = p->node()->name();
    ASSERT_NE(p->panel(), nullptr) << name;
    EXPECT_NE(p->node()->GetChild(0)->GetComponent<engine::UIBlurBackdrop>(), nullptr) << name << ": blur point first";
    auto* dim = p->node()->FindChild("Dim")->GetComponent<engine::UISprite>();
    // At a height of 1920 a 4:3 screen is 1920 * 3 / 4 = 1440 wide; at a width of 1080 a 21:9
    // screen is 1080 * 21 / 9 = 2520 high.
    EXPECT_GE(dim->width, 1440) << name << ": covers 4:3";
    EXPECT_GE(dim->height, 2520) << name << ": covers 21:9";
    EXPECT_NE(dim->node()->GetComponent<engine::UIButton>(), nullptr) << name;
    EXPECT_NE(p->m_tweenInit, nullptr) << name;
    // Every text is keyed, and every key is in all three string files.
    for (auto* label : p->node()->GetComponentsInChildren<engine::UILabel>(true)) {
      auto* keyed = label->node()->GetComponent<ExLocalize>();
      ASSERT_NE(keyed, nullptr) << name << "/" << label->node()->name();
      if (keyed->m_key.empty()) continue;  // the notice's message, set at each opening
      for (auto language : {ExLocalization::Language::English, ExLocalization::Language::Japanese,
                            ExLocalization::Language::Korean}) {
        loc->SetLanguage(language);
        // A lookup that hands back the key itself counts as a missing text.
        EXPECT_NE(loc->GetString(keyed->m_key), keyed->m_key) << name << " key " << keyed->m_key;
      }
    }
  }
  // The loop left the shared localization on Korean, so English is put back for whatever runs
  // next.
  loc->SetLanguage(ExLocalization::Language::English);
}

TEST_F(PopupScenes, BackdropTapClosesDialogTapDoesNotButtonsAnswer) {
  BuildLayer();
  Open(T::GamePause);
  // The dialog is still growing just after it opens, so frames pass before its parts are tapped.
  Step(20);
  Tap(540, 900);  // on the dialog, off its buttons
  Step(10);
  EXPECT_TRUE(manager->IsActivePopup(T::GamePause));
  Tap(60, 100);  // the dimmed backdrop
  Step(10);
  EXPECT_FALSE(manager->IsActivePopup(T::GamePause));
  Open(T::GamePause);
  Step(20);
  Tap(740, 1160);  // the OK button ("Leave")
  Step(10);
  Open(T::Exit);
  Step(20);
  Tap(340, 1160);  // "Cancel" only closes
  Step(10);
  // One answer per closing, in order: -1 from the backdrop, 0 from OK, -1 from Cancel. The tap on
  // the dialog adds nothing.
  EXPECT_EQ(heard, (std::vector<int>{-1, 0, -1}));
}

TEST_F(PopupScenes, DialogPopsOpenFromSmallAndClear) {
  BuildLayer();
  Open(T::Option);
  Node* dialog = Get(T::Option)->m_tweenInit->node();
  auto* frame = dialog->GetComponent<engine::UISprite>();
  // No frame has passed since Open, so the small, clear start state must be set by the opening
  // itself; otherwise the dialog would flash at full size first.
  EXPECT_LT(dialog->localScale.x, 1);
  EXPECT_FLOAT_EQ(frame->alpha(), 0);
  Step(3);
  EXPECT_GT(frame->alpha(), 0);
  Step(30);
  EXPECT_FLOAT_EQ(dialog->localScale.x, 1);
  EXPECT_FLOAT_EQ(frame->alpha(), 1);
}

TEST_F(PopupScenes, ResultStarsLandOneByOneAndOnlyEarnedOnesBurst) {
  BuildLayer();
  manager->AddPopup(std::make_shared<GameResultParam>(T::GameResult, 224, 5, true, nullptr), false);
  auto* result = dynamic_cast<GameResultPopup*>(Get(T::GameResult));
  // -1 means "not seen yet"; the checks for a negative value below keep only the first frame of
  // each event.
  std::array<int, 3> landedAt{-1, -1, -1}, burstAt{-1, -1, -1};
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    for (size_t i = 0; i < 3; ++i) {
      Node* star = result->m_goIconStarItemOn[i]->node();
      // Landed means a scale of exactly 1, so a star still on its way does not count.
      if (landedAt[i] < 0 && star->localScale.x == 1) landedAt[i] = frame;
      if (burstAt[i] < 0 && star->FindChild("Burst")->GetComponent<EffectParticle>()->IsPlaying()) burstAt[i] = frame;
    }
  }
  // Above 0 rules out both a star that never landed (-1) and one already in place on the first
  // frame. The strict order that follows then covers the other two.
  EXPECT_GT(landedAt[0], 0);
  EXPECT_LT(landedAt[0], landedAt[1]);
  EXPECT_LT(landedAt[1], landedAt[2]);
  // Stars 1 and 3 were earned (5 = bits 1 and 4): each bursts as it lands (its particles are
  // counted from their first update, the next frame); star 2 never does.
  for (size_t i : {0u, 2u}) {
    EXPECT_GE(burstAt[i], landedAt[i]) << i;
    EXPECT_LE(burstAt[i], landedAt[i] + 1) << i;
  }
  EXPECT_EQ(burstAt[1], -1);
  EXPECT_FALSE(result->m_goItemOff->activeSelf());
}

TEST_F(PopupScenes, ScriptedOptionRunLeavesTheSavedSoundSettingAsItWas) {
  PopupDevOptions options;
  options.popup = "option";
  // This scene brings its own popup layer, so the fixture's manager stays null and the test goes
  // through PopupManager::Inst().
  ASSERT_TRUE(BuildPopupDevScene(scene(), options));
  std::ifstream in(std::string(FIRELANE_SOURCE_DIR) + "/resources/Scripts/option_sound_twice.txt");
  std::stringstream text;
  text << in.rdbuf();
  engine::ParsedScript script = engine::ParseInputScript(text.str());
  ASSERT_TRUE(script.errors.empty());
  auto* player = scene().CreateNode("ScriptPlayer")->AddComponent<engine::ScriptPlayer>();
  player->commands = script.commands;
  // At each of the script's screenshots: the saved sound setting and the saves made so far.
  std::vector<int> soundSeen, savesSeen;
  // The lambda holds the two vectors by reference, so the script has to run to its end inside this
  // test body.
  player->onScreenshot = [&](const std::string&) {
    soundSeen.push_back(store.saved().GetInt("SoundOn", -1));
    savesSeen.push_back(store.saveCount());
  };
  // The known starting value is in place before the first frame, so the first screenshot must read
  // 1. This save is counted too.
  store.SetInt("SoundOn", 1);
  store.Save();
  // The limit of 600 frames ends the loop if the script never finishes; the assertion after it
  // then reports that.
  for (int frame = 0; frame < 600 && !player->finished(); ++frame) Step();
  ASSERT_TRUE(player->finished());
  EXPECT_EQ(soundSeen, (std::vector<int>{1, 0, 1}));  // open, after the first press, closed
  ASSERT_EQ(savesSeen.size(), 3u);
  // Saves are compared with the first screenshot, since earlier ones are in the count as well:
  // each of the two presses saves once, giving 1 and then 2.
  EXPECT_EQ(savesSeen[1] - savesSeen[0], 1);
  EXPECT_EQ(savesSeen[2] - savesSeen[0], 2);
  EXPECT_TRUE(PopupManager::Inst()->isPopupEmpty());
  EXPECT_EQ(log.Count("[PopupDev] option returned -1"), 1);
  auto* blur = scene().FindComponent<engine::CameraBlur>(true);
  ASSERT_NE(blur, nullptr);
  EXPECT_FALSE(blur->enabled()) << "no popup open: no blur";
}

}  // namespace

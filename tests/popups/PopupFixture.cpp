/*
 * Builds the popup templates and the scene that the popup tests run on. A template is a name and a
 * function that fills a root node with a panel, a popup component and the child nodes its fields
 * point to. Build() hands the templates to a PopupManager, loads them and runs one frame, after
 * which tests can open popups and read the order and depths back. The constructor and destructor
 * install and remove the settings store and device language that the code reads through global
 * pointers.
 */
#include "PopupFixture.h"

#include "effects/EffectParticle.h"
#include "localization/ExLocalize.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "progress/UserData.h"

using namespace engine;
using namespace firelane;

namespace popuptest {
namespace {

// Returns the label only; a caller that needs the key reaches ExLocalize through the label's node,
// as ResultTemplate() does.
UILabel* KeyedLabel(Node* parent, const std::string& name) {
  Node* n = parent->AddChild(name);
  auto* l = n->AddComponent<UILabel>();
  n->AddComponent<ExLocalize>();
  return l;
}

template <class P>
P* Shell(Node& root) {
  // The panel goes on first, so it is already on the node when the popup component is added.
  root.AddComponent<UIPanel>();
  return root.AddComponent<P>();
}

Template PlainTemplate(const std::string& name) {
  return Template(name, [](Node& root) {
    auto* popup = Shell<Popup>(root);
    auto* pop = root.AddChild("Dialog")->AddComponent<TweenScale>();
    pop->from = {0.5f, 0.5f, 1};
    pop->to = {1, 1, 1};
    // A quarter of a second is 15 frames at 60 fps, more than the single frame that Build() runs.
    pop->duration = 0.25f;
    popup->m_tweenInit = pop;
  });
}

Template NoticeTemplate() {
  return Template("Notice", [](Node& root) {
    auto* notice = Shell<Notice>(root);
    notice->m_goMessage = KeyedLabel(&root, "Message");
    notice->m_goButton = {root.AddChild("ButtonOk"), root.AddChild("ButtonOkCancel")};
  });
}

Template ResultTemplate() {
  return Template("Result", [](Node& root) {
    auto* result = Shell<GameResultPopup>(root);
    result->m_goTop = root.AddChild("Top")->AddComponent<UISprite>();
    result->m_goItemOn = root.AddChild("ItemOn");
    result->m_goItemOff = root.AddChild("ItemOff");
    for (int i = 0; i < 3; ++i) {
      result->m_goIconStarItemOn[static_cast<size_t>(i)] = result->m_goItemOn->AddChild("Star")->AddComponent<UISprite>();
      result->m_goIconStarItemOff[static_cast<size_t>(i)] = result->m_goItemOff->AddChild("Star")->AddComponent<UISprite>();
    }
    // One label for the layout with items and one for the layout without; the loop below gives
    // both the same key.
    result->m_goStageNum = {KeyedLabel(result->m_goItemOn, "StageNum"), KeyedLabel(result->m_goItemOff, "StageNum")};
    for (UILabel* l : result->m_goStageNum) l->node()->GetComponent<ExLocalize>()->m_key = "442";
    auto* effect = root.AddChild("Effect")->AddComponent<EffectParticle>();
    effect->m_templateEffect = ParticleEffect::MakeTemplate("perfect_clear");
    result->m_goClearPerfectEffect = effect;
  });
}

Template OptionTemplate() {
  return Template("Option", [](Node& root) {
    auto* option = Shell<OptionPopup>(root);
    option->m_goSoundOn = root.AddChild("SoundOn");
    option->m_goSoundOff = root.AddChild("SoundOff");
    option->m_goVibrationOn = root.AddChild("VibrationOn");
    option->m_goVibrationOff = root.AddChild("VibrationOff");
  });
}

}  // namespace

PopupTest::PopupTest() {
  // The globals now point at members of this fixture, so the destructor has to clear them.
  SettingsStore::SetCurrent(&store);
  DeviceLanguage::SetCurrent(&device);
  Time::timeScale = 1;
}

PopupTest::~PopupTest() {
  // The scene goes first, while the store and the language are still installed for any component
  // that uses them as it is torn down. The pointers are cleared before the members they point to
  // are destroyed.
  engine.ResetScene();
  Time::timeScale = 1;
  DeviceLanguage::SetCurrent(nullptr);
  SettingsStore::SetCurrent(nullptr);
}

void PopupTest::Build(int templateCount) {
  {
    // The inner braces end this scope before Load() runs, so the manager's fields are filled in by
    // then.
    Scene::BuildScope scope(scene());
    scene().CreateNode("UserData")->AddComponent<UserData>();
    Node* root = scene().CreateNode("Popups");
    manager = root->AddComponent<PopupManager>();
    manager->m_parentPopup = root->AddChild("Parent");
    std::vector<Template> all = {NoticeTemplate(), PlainTemplate("Pause"), ResultTemplate(), OptionTemplate(),
                                 PlainTemplate("Exit")};
    // Cuts the list from the end: 3 keeps Notice, Pause and Result. The count must lie between 0
    // and 5, as a larger one would append empty templates.
    all.resize(static_cast<size_t>(templateCount));
    manager->m_templatePopup = all;
    manager->onBlurRequest = [this](bool on) { blur.push_back(on); };
  }
  manager->Load();
  Step();
  // Drops requests made while loading and in the first frame, so a test sees only those it causes.
  blur.clear();
}

// Follows the manager's own list of open popups, so the values can be matched by index with
// OpenTypes(). Build() must have run, as manager is null until then.
std::vector<int> PopupTest::Depths() const {
  std::vector<int> out;
  for (const Popup* p : manager->currentPopupList()) out.push_back(p->panelDepth());
  return out;
}

std::vector<PopupType> PopupTest::OpenTypes() const {
  std::vector<PopupType> out;
  for (const Popup* p : manager->currentPopupList()) out.push_back(p->popupType());
  return out;
}

}  // namespace popuptest

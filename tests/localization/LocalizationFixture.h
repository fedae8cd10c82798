#pragma once
// Doubles for the localization tests: label, sprite and input widgets behind the localizer's
// widget access, a broadcast probe, and string files in a temp folder.
#include <string>
#include <vector>

#include "TestSupport.h"
#include "localization/ExLocalization.h"
#include "localization/ExLocalize.h"
#include "localization/ILocalize.h"
#include "localization/LocalizeWidgets.h"
#include "platform/services/FixedDeviceLanguage.h"
#include "platform/storage/MemorySettingsStore.h"

namespace loctest {

struct FakeLabel : engine::Component {
  std::string text;
};
struct FakeSprite : engine::Component {
  std::string spriteName;
};
struct FakeInput : engine::Component {
  FakeLabel* caption = nullptr;
  std::string placeholder;
};

class FakeWidgets : public firelane::LocalizeWidgets {
 public:
  Kind KindOf(const engine::Node& n) const override {
    if (n.GetComponent<FakeLabel>()) return Kind::Label;
    if (n.GetComponent<FakeSprite>()) return Kind::Sprite;
    return Kind::None;
  }
  void SetLabelText(engine::Node& n, const std::string& t) override { n.GetComponent<FakeLabel>()->text = t; }
  bool SetInputPlaceholder(engine::Node& n, const std::string& t) override {
    for (engine::Node* p = &n; p; p = p->parent())
      if (auto* input = p->GetComponent<FakeInput>(); input && input->caption == n.GetComponent<FakeLabel>()) {
        input->placeholder = t;
        return true;
      }
    return false;
  }
  void SetSpriteName(engine::Node& n, const std::string& s) override { n.GetComponent<FakeSprite>()->spriteName = s; }
};

// Counts the language broadcasts it hears.
struct Probe : engine::Component, firelane::ILocalize {
  void OnLocalize(firelane::ExLocalization&) override { ++heard; }
  int heard = 0;
};

// One string file's entries in document order.
using Entries = std::vector<std::pair<std::string, std::string>>;
std::string StringFile(const Entries& entries);

class LocalizationTest : public testsupport::EngineTest {
 protected:
  LocalizationTest();
  ~LocalizationTest() override;

  // Writes resources/String/<name>.xml under the temp root.
  void WriteFile(const std::string& name, const std::string& text);
  // The usual three test files: key "7" names the language, "20" shows all six parameters.
  void WriteStandardFiles();
  // Builds the string tables on a fresh node; their file names are Test_Eng, Test_Jp, Test_Kor.
  firelane::ExLocalization* MakeLocalization(bool showKey = false);
  // A label with a localizer carrying `key`, under `parent`.
  FakeLabel* MakeLabel(const std::string& key, engine::Node* parent = nullptr, const std::string& name = "Label");
  firelane::ExLocalize* LocalizerOf(engine::Component* c) { return c->node()->GetComponent<firelane::ExLocalize>(); }

  engine::MemorySettingsStore store;
  FakeWidgets widgets;
  engine::FixedDeviceLanguage device{{{"en", "US"}}};
  std::string root;
};

}  // namespace loctest

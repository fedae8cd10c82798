#pragma once
// Fixtures of the localization tests: a UI root for labels, a broadcast probe, and string files
// in a temp folder.
#include <string>
#include <vector>

#include "ResourceRootScope.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "localization/ExLocalization.h"
#include "localization/ExLocalize.h"
#include "localization/ILocalize.h"
#include "platform/services/FixedDeviceLanguage.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace loctest {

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
  // A label with a localizer carrying `key`, under `parent` (the UI root when none).
  engine::UILabel* MakeLabel(const std::string& key, engine::Node* parent = nullptr, const std::string& name = "Label");
  // A broadcast probe under the UI root, or under `parent`.
  Probe* MakeProbe(engine::Node* parent = nullptr);
  engine::Node* uiRoot();
  firelane::ExLocalize* LocalizerOf(engine::Component* c) { return c->node()->GetComponent<firelane::ExLocalize>(); }

  engine::MemorySettingsStore store;
  engine::FixedDeviceLanguage device{{{"en", "US"}}};
  testsupport::TempDir tmp{"loc"};
  std::string root = tmp.str();
  testsupport::ResourceRootScope roots{{root, std::string(FIRELANE_SOURCE_DIR) + "/resources"}};
};

}  // namespace loctest

/*
 * Sets up the world a localization test runs in: string files in a temp folder, an in-memory
 * settings store, a fixed device language, and nodes built on demand under one UI root. The
 * constructor installs the services before a table is made, and the destructor takes them out
 * again.
 */
#include "LocalizationFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Node.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UIRoot.h"

namespace loctest {

std::string StringFile(const Entries& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<stringinfo>\n";
  // Keys and texts go in unescaped, so entries must already be valid inside a double-quoted XML
  // attribute.
  for (auto& [k, v] : entries) xml += "  <string key=\"" + k + "\" string=\"" + v + "\" />\n";
  return xml + "</stringinfo>\n";
}

LocalizationTest::LocalizationTest() {
  std::filesystem::create_directories(root + "/String");
  engine::SettingsStore::SetCurrent(&store);
  engine::DeviceLanguage::SetCurrent(&device);
}

// store and device are members, destroyed after this body, so the global pointers to them are
// cleared here. The scene is reset first, while both are still installed.
LocalizationTest::~LocalizationTest() {
  engine.ResetScene();
  engine::UIRoot::ResetMultiRatio();
  engine::FontLibrary::SetLanguage(engine::TextLanguage::English);
  engine::DeviceLanguage::SetCurrent(nullptr);
  engine::SettingsStore::SetCurrent(nullptr);
}

void LocalizationTest::WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(root + "/String/" + name + ".xml", std::ios::binary) << text;
}

// Key 20 uses another separator in each file, so the text shown tells which table it came from.
void LocalizationTest::WriteStandardFiles() {
  WriteFile("Test_Eng", StringFile({{"7", "English"}, {"20", "{0}|{1}|{2}|{3}|{4}|{5}"}, {"30", "popup_flag_us"}}));
  WriteFile("Test_Jp", StringFile({{"7", "日本語"}, {"20", "{0}/{1}/{2}/{3}/{4}/{5}"}, {"30", "popup_flag_jp"}}));
  WriteFile("Test_Kor", StringFile({{"7", "한국어"}, {"20", "{0},{1},{2},{3},{4},{5}"}, {"30", "popup_flag_kr"}}));
}

firelane::ExLocalization* LocalizationTest::MakeLocalization(bool showKey) {
  // The scope stays open until the return, so the file names and m_showKey are set before it
  // closes.
  engine::Scene::BuildScope build(scene());
  auto* loc = scene().CreateNode("ExLocalization")->AddComponent<firelane::ExLocalization>();
  loc->StringInfoFileName = {"Test_Eng", "Test_Jp", "Test_Kor"};
  loc->m_showKey = showKey;
  return loc;
}

// The root is looked up by name, so later calls share the first one.
engine::Node* LocalizationTest::uiRoot() {
  if (engine::Node* n = scene().Find("UI Root")) return n;
  engine::Node* n = scene().CreateNode("UI Root");
  n->AddComponent<engine::UIRoot>();
  return n;
}

Probe* LocalizationTest::MakeProbe(engine::Node* parent) {
  return scene().CreateNode("Probe", parent ? parent : uiRoot())->AddComponent<Probe>();
}

engine::UILabel* LocalizationTest::MakeLabel(const std::string& key, engine::Node* parent, const std::string& name) {
  if (!parent) parent = uiRoot();
  engine::Scene::BuildScope build(scene());
  engine::Node* n = scene().CreateNode(name, parent);
  auto* label = n->AddComponent<engine::UILabel>();
  n->AddComponent<firelane::ExLocalize>()->m_key = key;
  return label;
}

}  // namespace loctest

#pragma once
// A throw-away project folder with DevResources/Excels/ and a resource root, the editor flag
// on (plain development tables) and an in-memory settings store installed.
#include <filesystem>
#include <fstream>
#include <span>
#include <unistd.h>
#include <string>

#include "ResourceRootScope.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "platform/core/Application.h"
#include "platform/storage/DataCipher.h"
#include "platform/storage/MemorySettingsStore.h"

namespace testsupport {

class TableFixture : public EngineTest {
 protected:
  TableFixture() {
    std::filesystem::create_directories(dir / "DevResources/Excels");
    std::filesystem::create_directories(dir / "res/CSV");
    engine::Application::SetEditor(true);
    engine::SettingsStore::SetCurrent(&store);
  }
  ~TableFixture() override {
    engine::Application::SetEditor(false);
    if (engine::SettingsStore::current() == &store) engine::SettingsStore::SetCurrent(nullptr);
  }

  // A plain development table "DevResources/Excels/<name>.csv".
  void WriteTable(const std::string& name, const std::string& text) {
    std::ofstream(dir / "DevResources/Excels" / (name + ".csv"), std::ios::binary) << text;
  }
  // An encrypted resource table "res/CSV/<name>.bytes".
  void WriteEncrypted(const std::string& name, const std::string& text) {
    auto bytes = engine::DataCipher::BuildKey().SealStable(
        engine::SealedKind::Resource, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::ofstream(dir / "res/CSV" / (name + ".bytes"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  int Errors() const { return log.Count(engine::LogLevel::Error); }

  TempDir tmp{"tables"};
  std::filesystem::path dir = tmp.path();
  ResourceRootScope roots{{(tmp / "res").string()}, tmp.str()};
  engine::MemorySettingsStore store;
};

}  // namespace testsupport

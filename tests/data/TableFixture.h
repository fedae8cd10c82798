#pragma once
// A throw-away project folder with DevResources/Excels/ and a resource root, the editor flag
// on (plain development tables) and a fake settings store installed.
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "FakeSettingsStore.h"
#include "TestSupport.h"
#include "platform/core/Application.h"
#include "platform/resources/ResourceRoots.h"

namespace testsupport {

class TableFixture : public EngineTest {
 protected:
  TableFixture() {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("firelane-tables-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir / "DevResources/Excels");
    std::filesystem::create_directories(dir / "res/CSV");
    engine::ResourceRoots::SetProjectFolder(dir.string());
    engine::ResourceRoots::SetRoots({(dir / "res").string()});
    engine::Application::SetEditor(true);
  }
  ~TableFixture() override {
    engine::Application::SetEditor(false);
    engine::ResourceRoots::SetProjectFolder("");
    engine::ResourceRoots::ResetRoots();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A plain development table "DevResources/Excels/<name>.csv".
  void WriteTable(const std::string& name, const std::string& text) {
    std::ofstream(dir / "DevResources/Excels" / (name + ".csv"), std::ios::binary) << text;
  }
  // An encrypted resource table "res/CSV/<name>.bytes".
  void WriteEncrypted(const std::string& name, const std::string& text) {
    auto bytes = FakeSettingsStore::Encrypt(text);
    std::ofstream(dir / "res/CSV" / (name + ".bytes"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  int Errors() const { return log.Count(engine::LogLevel::Error); }

  std::filesystem::path dir;
  FakeSettingsStore store;
};

}  // namespace testsupport

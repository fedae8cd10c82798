/*
 * Fills the switches of a scene from JSON and publishes the component through Inst(). Awake
 * registers it, then passes the path to LoadConfigResource, which fetches the text and hands it to
 * LoadConfig. A failed load is logged and leaves the fields as they were, so the component remains
 * usable.
 */
#include "common/Const.h"

#include <nlohmann/json.hpp>

#include "common/Debug.h"
#include "common/ResourceManager.h"
#include "platform/core/Registered.h"
#include "platform/resources/TextAsset.h"

namespace firelane {
namespace {
engine::Registered<Const> g_inst;

// Checks the JSON type before converting, so 1 is refused for a bool and 1.0 for an int, and the
// field is written only on a match.
template <class T>
bool Read(const nlohmann::json& v, T& field) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) return false;
  } else {
    if (!v.is_number_integer()) return false;
  }
  field = v.get<T>();
  return true;
}
}  // namespace

Const* Const::Inst() { return g_inst; }

std::string Const::StringKey(int key) { return std::to_string(key); }

bool Const::LoadConfig(std::string_view jsonText, std::string_view sourceName) {
  // The false argument turns off parse exceptions; bad text comes back as a discarded value
  // instead.
  const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError(std::string("[Const] Invalid settings file (not a JSON object): ") + std::string(sourceName));
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    bool ok = true;
    if (key == "useCSVEnc") ok = Read(*it, useCSVEnc);
    else if (key == "isShowFPS") ok = Read(*it, isShowFPS);
    else if (key == "isMapTool") ok = Read(*it, isMapTool);
    else if (key == "isClearAll") ok = Read(*it, isClearAll);
    else if (key == "isBgmOff") ok = Read(*it, isBgmOff);
    else if (key == "CheckFileStageNumMin") ok = Read(*it, CheckFileStageNumMin);
    else if (key == "CheckFileStageNumMax") ok = Read(*it, CheckFileStageNumMax);
    else {
      Debug::LogWarning("[Const] Unknown setting " + key + " in " + std::string(sourceName));
      // Skips the type check below, which is meant for known keys only.
      continue;
    }
    if (!ok) Debug::LogError("[Const] Setting " + key + " has the wrong type in " + std::string(sourceName));
  }
  // Settings are applied one by one, so a wrong type in one neither undoes the others nor makes
  // the load fail.
  return true;
}

bool Const::LoadConfigResource(const std::string& path) {
  auto asset = ResourceManager::Inst().LoadResource(path, engine::AssetType::Text);
  // The cast gives null for a missing asset and for one that is not text, so both end in the same
  // error.
  auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
  if (!text) {
    Debug::LogError("[Const] Settings file not found: " + path);
    return false;
  }
  return LoadConfig(text->text(), path);
}

void Const::Awake() {
  g_inst = this;
  if (!configPath.empty()) LoadConfigResource(configPath);
}

void Const::OnDestroy() {
  // Only the registered component clears the pointer.
  if (g_inst == this) g_inst = nullptr;
}

}  // namespace firelane

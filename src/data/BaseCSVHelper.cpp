/*
 * Turns a resource path into a parsed table, either from the asset's text or by decrypting its
 * bytes first. Both loaders share one type-checked fetch, and a failure is logged with the path
 * and returned as nullopt, so a caller can tell a failed load from a table without rows.
 */
#include "data/BaseCSVHelper.h"

#include "common/Debug.h"
#include "common/ResourceManager.h"
#include "platform/resources/TextAsset.h"
#include "platform/storage/SettingsStore.h"

namespace firelane {
namespace {
std::shared_ptr<engine::TextAsset> LoadText(const std::string& path) {
  // The cast gives null for an asset of another type as well, so the callers need only one test.
  return std::dynamic_pointer_cast<engine::TextAsset>(
      ResourceManager::Inst().LoadResource(path, engine::AssetType::Text));
}
}  // namespace

std::optional<CSVFile> BaseCSVHelper::LoadInResource(const std::string& csvPath) {
  auto asset = LoadText(csvPath);
  if (!asset) {
    Debug::LogError("[csv] Invalid csv Path : " + csvPath);
    return std::nullopt;
  }
  CSVFile file;
  file.Load(asset->text());
  return file;
}

std::optional<CSVFile> BaseCSVHelper::LoadEncInResource(const std::string& csvPath) {
  auto asset = LoadText(csvPath);
  if (!asset) {
    Debug::LogError("[csv] Invalid enc Path : " + csvPath);
    return std::nullopt;
  }
  Debug::Log("[debug] encData File Size [" + csvPath + "] : " + std::to_string(asset->bytes().size()));
  engine::SettingsStore* store = engine::SettingsStore::current();
  if (!store) {
    Debug::LogError("[csv] No settings store to decrypt : " + csvPath);
    return std::nullopt;
  }
  auto plain = store->DecryptResource(asset->bytes());
  if (!plain) {
    // Damaged, or made with another key: the table is refused rather than read as garbage.
    Debug::LogError("[csv] Decrypt failed : " + csvPath);
    return std::nullopt;
  }
  // The view copies nothing: it points into plain, which must stay alive while Load reads it.
  std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
  CSVFile file;
  file.Load(text);
  return file;
}

}  // namespace firelane

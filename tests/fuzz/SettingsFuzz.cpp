// Arbitrary bytes as the settings map's byte form, as a settings file (raw, and sealed so the
// map parser sees them behind a good seal) and as an encrypted resource.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/storage/DataCipher.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/PackedResource.h"
#include "platform/storage/ResourceDecrypt.h"
#include "platform/storage/SettingsData.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLogs();
  const std::span<const uint8_t> bytes(data, size);
  const DataCipher& cipher = DataCipher::BuildKey();

  const auto parsed = SettingsData::Parse(bytes);
  if (parsed) {
    const auto again = SettingsData::Parse(parsed->Serialize());
    FUZZ_CHECK(again && *again == *parsed);
  }

  const std::vector<uint8_t> asVector(data, data + size);
  (void)DecryptResourceBytes(cipher, asVector);
  const auto sealed = cipher.SealStable(SealedKind::Resource, bytes);
  const auto opened = DecryptResourceBytes(cipher, sealed);
  // Sealed content that reads as packed is unpacked (the tool packs every table, so no plain
  // one is ever read so).
  if (IsPackedResource(asVector)) FUZZ_CHECK(opened == UnpackResource(asVector));
  else FUZZ_CHECK(opened && *opened == asVector);

  const auto folder = fuzzsupport::ScratchDir() / "settings";
  fuzzsupport::WriteFile(folder / FileSettingsStore::FileName,
                         std::string_view(reinterpret_cast<const char*>(data), size));
  const auto sealedSettings = cipher.SealStable(SealedKind::Settings, bytes);
  fuzzsupport::WriteFile(folder / FileSettingsStore::BackupName,
                         std::string_view(reinterpret_cast<const char*>(sealedSettings.data()), sealedSettings.size()));
  FileSettingsStore store(folder, cipher);
  if (!cipher.Open(SealedKind::Settings, bytes).ok())
    FUZZ_CHECK(store.loadedFrom() == (parsed ? FileSettingsStore::Source::Backup : FileSettingsStore::Source::Defaults));
  if (parsed && store.loadedFrom() == FileSettingsStore::Source::Backup) FUZZ_CHECK(store.GetInt("Language", -7) == parsed->GetInt("Language", -7));
  (void)store.DecryptResource(asVector);
  return 0;
}

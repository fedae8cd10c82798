#pragma once
// The owner of the current language and its string table. Picks the language from the
// device at start-up, answers key lookups, stores the choice, sets the font face, and after
// every reload tells every active ILocalize component under the UI roots so that keyed labels
// re-read their texts.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/ResourceStringInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Registered.h"
#include "platform/resources/TextAsset.h"

namespace firelane {

class ExLocalization : public engine::Component {
 public:
  enum class Language : int32_t { Invalid = -1, English = 0, Japanese = 1, Korean = 2, Max = 3 };
  static constexpr int LanguageCount = 3;

  // Class-wide tables, indexed by language: the stored setting value and the country code.
  static std::vector<std::string> LanguageSettingName;
  static std::vector<std::string> LanguageCountryCode;

  // Scene data.
  bool m_showKey = false;
  std::vector<std::string> StringInfoFileName{"StringInfo_Eng", "StringInfo_Jp", "StringInfo_Kor"};
  std::vector<std::string> NationSpriteName{"popup_flag_us", "popup_flag_jp", "popup_flag_kr"};

  ExLocalization();
  ~ExLocalization() override;

  // The one instance, found or created in the running scene, always loaded; none without an
  // engine.
  static ExLocalization* Instance();

  bool isLoad() const { return m_isLoad; }
  Language CurrentLanguage() const { return m_language; }
  std::string CurrentStringInfoFileName() const;
  std::string CurrentLanguageCountryCode() const;
  // The key itself when the table has no such key.
  std::string GetString(const std::string& key) const;
  void SetLanguage(Language language);
  void Reload();
  static int GetLangugaeCodeByCountryCode(std::string_view countryCode);
  void Load();
  // Re-reads the current language's table and tells the labels; the file is not used.
  void Load(const engine::TextAsset* file);
  // False when the file could not be read.
  bool ReloadStringInfo();

  const ResourceStringInfo& stringInfo() const { return *m_stringInfo; }
  bool HasLanguageFile(Language language) const;
  // "English", ..., or the number for a value without a name.
  static std::string LanguageName(Language language);
  // The start-up choice for a device language code: ko, ja, anything else English.
  static Language LanguageFromSystem(std::string_view languageCode);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  const engine::TextAsset* CurrentFile() const;
  void BroadcastLocalize();

  bool m_lastShowKey = false;
  std::optional<std::array<std::shared_ptr<engine::TextAsset>, LanguageCount>> m_LanguageFiles;
  Language m_language = Language::Invalid;
  bool m_isLoad = false;
  std::unique_ptr<ResourceStringInfo> m_stringInfo;

  static engine::Registered<ExLocalization> s_instance;
};

}  // namespace firelane

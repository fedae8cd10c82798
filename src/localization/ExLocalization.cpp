/*
 * Moves one language through the game: Load fetches a text file per language and picks one from
 * the device, SetLanguage makes it current, and the table is then re-read and announced to the
 * labels. m_language drives the rest, since the file name, the country code and the table read are
 * looked up by it. Labels call back into Instance while they are being told, so the loaded flag
 * has to be set before any of this starts.
 */
#include "localization/ExLocalization.h"

#include <algorithm>
#include <cctype>

#include "common/Debug.h"
#include "localization/BaseXmlHelper.h"
#include "localization/ILocalize.h"
#include "platform/core/Engine.h"
#include "platform/services/DeviceLanguage.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UIRoot.h"

namespace firelane {

std::vector<std::string> ExLocalization::LanguageSettingName{"English", "Japanese", "Korean"};
// Entries follow the Language values 0 to 2, so the order must match the enum. The codes must stay
// lower-case, because GetLangugaeCodeByCountryCode lowers only its argument.
std::vector<std::string> ExLocalization::LanguageCountryCode{"us", "jp", "kr"};
engine::Registered<ExLocalization> ExLocalization::s_instance;

namespace {
constexpr const char* kLanguageSettingKey = "Language";

int Index(ExLocalization::Language language) { return static_cast<int>(language); }
bool IsReal(ExLocalization::Language language) {
  return Index(language) >= 0 && Index(language) < ExLocalization::LanguageCount;
}
}  // namespace

ExLocalization::ExLocalization() : m_stringInfo(std::make_unique<ResourceStringInfo>()) {}
ExLocalization::~ExLocalization() = default;

ExLocalization* ExLocalization::Instance() {
  if (!s_instance) {
    engine::Engine* eng = engine::Engine::current();
    if (!eng) return nullptr;
    s_instance = eng->scene().FindComponent<ExLocalization>();
    if (!s_instance) {
      engine::Node* node = eng->scene().CreateNode("ExLocalization");
      ExLocalization* created = node->AddComponent<ExLocalization>();
      // Awake registers it, unless a scene build is still open.
      if (!s_instance) s_instance = created;
    }
  }
  // Covers an instance found in the scene before its Awake has run, so callers get loaded tables.
  if (!s_instance->m_isLoad) s_instance->Load();
  return s_instance;
}

void ExLocalization::Awake() {
  // The first instance to register stays the shared one; a later one still loads its own tables.
  if (!s_instance) s_instance = this;
  Load();
}

void ExLocalization::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying a spare one leaves the shared
  // one in place.
  if (s_instance == this) s_instance = nullptr;
}

std::string ExLocalization::LanguageName(Language language) {
  switch (language) {
    case Language::Invalid:
      return "Invalid";
    case Language::English:
      return "English";
    case Language::Japanese:
      return "Japanese";
    case Language::Korean:
      return "Korean";
    case Language::Max:
      return "Max";
  }
  // Reached for values outside the enum: 7 gives "7".
  return std::to_string(Index(language));
}

ExLocalization::Language ExLocalization::LanguageFromSystem(std::string_view code) {
  // Keeps the part before the first '-' or '_': "ko-KR" gives "ko". Without a separator the npos
  // count takes the whole code.
  std::string primary(code.substr(0, code.find_first_of("-_")));
  for (char& c : primary) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (primary == "ko") return Language::Korean;
  if (primary == "ja") return Language::Japanese;
  return Language::English;
}

std::string ExLocalization::CurrentStringInfoFileName() const {
  const int i = Index(m_language);
  // The list is scene data and may be shorter than the enum, and Invalid is -1, so both ends are
  // checked before indexing.
  return i >= 0 && i < static_cast<int>(StringInfoFileName.size()) ? StringInfoFileName[i] : std::string();
}

std::string ExLocalization::CurrentLanguageCountryCode() const {
  const int i = Index(m_language);
  return i >= 0 && i < static_cast<int>(LanguageCountryCode.size()) ? LanguageCountryCode[i] : std::string();
}

std::string ExLocalization::GetString(const std::string& key) const {
  const auto& data = m_stringInfo->Data();
  const auto it = data.find(key);
  return it == data.end() ? key : it->second;
}

// Lowers the argument and searches the table, so "KR" gives 2, the value of Language::Korean; an
// unknown code gives -1, the value of Invalid.
int ExLocalization::GetLangugaeCodeByCountryCode(std::string_view countryCode) {
  std::string lower(countryCode);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (size_t i = 0; i < LanguageCountryCode.size(); ++i)
    if (LanguageCountryCode[i] == lower) return static_cast<int>(i);
  return -1;
}

bool ExLocalization::HasLanguageFile(Language language) const {
  // IsReal comes first because the value indexes a fixed array of three.
  return IsReal(language) && m_LanguageFiles && (*m_LanguageFiles)[Index(language)] != nullptr;
}

const engine::TextAsset* ExLocalization::CurrentFile() const {
  return HasLanguageFile(m_language) ? (*m_LanguageFiles)[Index(m_language)].get() : nullptr;
}

void ExLocalization::Load() {
  if (m_isLoad) return;
  // Set before the work: SetLanguage below reaches labels whose Localize calls Instance, which
  // would start Load again while the flag was still false.
  m_isLoad = true;
  if (LanguageSettingName.size() != LanguageCount) Debug::LogError("[ExLocalization] Language Name Length is Error!");
  if (StringInfoFileName.size() != LanguageCount)
    Debug::LogError("[ExLocalization] LanguageFile Name Length is Error!");
  if (m_LanguageFiles) return;

  m_LanguageFiles.emplace();
  for (int i = 0; i < LanguageCount; ++i) {
    const std::string path = "String/" + (i < static_cast<int>(StringInfoFileName.size()) ? StringInfoFileName[i] : "");
    // A missing file leaves its slot null, and SetLanguage then refuses that language.
    auto file = BaseXmlHelper::LoadTextResource(path);
    if (!file)
      Debug::LogError("[ExLocalization] Invalid String File : " + path);
    else
      (*m_LanguageFiles)[i] = std::move(file);
  }

  // Every start follows the device; the stored setting is written, never read here.
  SetLanguage(LanguageFromSystem(engine::DeviceLanguage::current().SystemLanguage()));
  Debug::Log("[ExLocalization] Load Language : " + LanguageName(m_language));
}

void ExLocalization::SetLanguage(Language language) {
  Debug::Log("[ExLocalization::CurrentLanguage] Language : " + LanguageName(m_language) + " -> " +
             LanguageName(language));
  if (language == m_language) return;
  if (!IsReal(language)) {
    Debug::Log("[ExLocalization::CurrentLanguage] Set Fail! Invalid Language : " + LanguageName(language));
    return;
  }
  if (!HasLanguageFile(language)) {
    Debug::Log("[ExLocalization::CurrentLanguage] Set Fail! No String File : " + LanguageName(language));
    return;
  }

  // Assigned before the table is read, since CurrentStringInfoFileName picks the file by
  // m_language.
  m_language = language;
  // Labels without a face of their own draw with the current language's face.
  engine::FontLibrary::SetLanguage(language == Language::Japanese ? engine::TextLanguage::Japanese
                                   : language == Language::Korean ? engine::TextLanguage::Korean
                                                                  : engine::TextLanguage::English);
  if (engine::SettingsStore* store = engine::SettingsStore::current()) {
    const int i = Index(language);
    store->SetString(kLanguageSettingKey, i < static_cast<int>(LanguageSettingName.size()) ? LanguageSettingName[i]
                                                                                           : LanguageName(language));
    store->Save();
  } else {
    Debug::LogError("[ExLocalization::SetLanguage] No Settings Store");
  }
  Debug::Log("[ExLocalization::SetLanguage] Language " + LanguageName(language));
  Load(CurrentFile());
}

void ExLocalization::Load(const engine::TextAsset* /*file*/) {
  // A file that does not parse leaves the table empty: lookups show keys, labels stay as
  // they are.
  if (ReloadStringInfo()) BroadcastLocalize();
}

bool ExLocalization::ReloadStringInfo() {
  // Reset before the read, so a key the new language lacks shows as the key itself and not as the
  // old language's text.
  m_stringInfo->Reset();
  return m_stringInfo->Load(CurrentStringInfoFileName(), m_showKey);
}

void ExLocalization::Reload() {
  m_LanguageFiles.reset();
  m_isLoad = false;
  Load();
  // Load may have picked the same language again, in which case SetLanguage returned early with
  // the old table still in place. Clearing m_language first makes the second call count as a
  // change.
  const Language after = m_language;
  m_language = Language::Invalid;
  SetLanguage(after);
}

void ExLocalization::LateUpdate() {
  if (m_showKey == m_lastShowKey) return;
  Load(CurrentFile());
  // Labels re-render only on a change of language, so step to a neighbour and back.
  const int current = Index(m_language);
  // English steps from 0 to 1 and back; Korean has no next value, since min(3, 2) is 2 again, so
  // it steps to 1 and back.
  int neighbour = std::min(current + 1, LanguageCount - 1);
  if (neighbour == current) neighbour = std::max(current - 1, 0);
  SetLanguage(static_cast<Language>(neighbour));
  SetLanguage(static_cast<Language>(current));
  m_lastShowKey = m_showKey;
}

void ExLocalization::BroadcastLocalize() {
  if (!node() || !node()->scene()) return;
  // Collected first, once each even under nested roots: an answer must not disturb the walk.
  std::vector<ILocalize*> targets;
  for (engine::UIRoot* root : node()->scene()->FindComponents<engine::UIRoot>())
    for (ILocalize* target : root->node()->GetComponentsInChildren<ILocalize>())
      if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
  for (ILocalize* target : targets) target->OnLocalize(*this);
}

}  // namespace firelane

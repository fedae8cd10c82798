/*
 * Maps an option code to a language and makes a fixed device language answer with that code, so
 * that later loads and already loaded tables agree.
 */
#include "localization/LanguageOption.h"

#include "platform/core/Engine.h"
#include "platform/services/FixedDeviceLanguage.h"

namespace firelane {

// The match is exact, so "EN" or "en-US" gives Invalid.
ExLocalization::Language ParseLanguageOption(std::string_view code) {
  if (code == "en") return ExLocalization::Language::English;
  if (code == "ja") return ExLocalization::Language::Japanese;
  if (code == "ko") return ExLocalization::Language::Korean;
  return ExLocalization::Language::Invalid;
}

bool ApplyLanguageOption(std::string_view code) {
  const ExLocalization::Language language = ParseLanguageOption(code);
  if (language == ExLocalization::Language::Invalid) return false;
  // Static because SetCurrent is given its address, which must stay valid after this function
  // returns.
  static engine::FixedDeviceLanguage overridden;
  overridden.Set({engine::DeviceLocale{std::string(code), ""}});
  engine::DeviceLanguage::SetCurrent(&overridden);
  // Tables already loaded chose from the real device; bring them in line.
  if (engine::Engine* eng = engine::Engine::current())
    if (auto* loc = eng->scene().FindComponent<ExLocalization>(true); loc && loc->isLoad()) loc->SetLanguage(language);
  return true;
}

}  // namespace firelane

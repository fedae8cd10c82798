/*
 * Turns SDL's list of preferred locales into entries of even case without duplicates, and decides
 * which language service answers. SystemLanguage takes the first entry of whichever
 * PreferredLocales override stands behind it, and current() falls back to an SDL-based service
 * when none is installed.
 */
#include "platform/services/DeviceLanguage.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Registered.h"
#include "platform/services/SdlDeviceLanguage.h"

namespace engine {
namespace {

engine::Registered<DeviceLanguage> g_current;

std::string Cased(const char* text, bool upper) {
  std::string out = text ? text : "";
  for (char& c : out)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string DeviceLanguage::SystemLanguage() const {
  const auto locales = PreferredLocales();
  return locales.empty() ? std::string() : locales.front().language;
}

DeviceLanguage& DeviceLanguage::current() {
  // Built at first use and kept until the program ends, so the returned reference stays good.
  static SdlDeviceLanguage system;
  return g_current ? *g_current : system;
}

void DeviceLanguage::SetCurrent(DeviceLanguage* service) { g_current = service; }

std::vector<DeviceLocale> SdlDeviceLanguage::PreferredLocales() const {
  std::vector<DeviceLocale> out;
  // SDL repeats a locale named by both LANG and LANGUAGE, and answers null for "C".
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (const SDL_Locale* l = list; l->language; ++l) {
    // Case is evened out before the search below, so "EN"/"us" and "en"/"US" count as one locale.
    // A null country becomes an empty string.
    DeviceLocale locale{Cased(l->language, false), Cased(l->country, true)};
    if (locale.language.empty()) continue;
    if (std::find(out.begin(), out.end(), locale) == out.end()) out.push_back(std::move(locale));
  }
  SDL_free(list);
  return out;
}

}  // namespace engine

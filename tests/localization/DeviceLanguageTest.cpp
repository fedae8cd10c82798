/*
 * Checks how the device's preferred locales become the game's language. LocaleEnv sets the
 * environment that SDL reads, and the first tests follow it through SdlDeviceLanguage to a
 * language code. Later tests replace the current device service, directly or through
 * ApplyLanguageOption, and look at what a running or newly made string table picks.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include "LocalizationFixture.h"
#include "localization/LanguageOption.h"
#include "platform/services/SdlDeviceLanguage.h"

using namespace firelane;
using Language = ExLocalization::Language;

namespace loctest {
namespace {

// Sets the locale variables SDL reads for the test's life.
class LocaleEnv {
 public:
  // Old values are copied before they are cleared, since a pointer from getenv may not outlive a
  // change to the environment. All four names are cleared so the host's own settings can't show
  // through; a null argument leaves its variable unset.
  LocaleEnv(const char* language, const char* lang) {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
    if (language) setenv("LANGUAGE", language, 1);
    if (lang) setenv("LANG", lang, 1);
  }
  ~LocaleEnv() {
    for (auto& [name, v] : m_saved) v ? setenv(name, v->c_str(), 1) : unsetenv(name);
  }

 private:
  static constexpr const char* kNames[] = {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"};
  std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST(DeviceLanguage, SdlLocalesComeWithoutDuplicates) {
  // ja_JP stands twice in LANGUAGE and again in LANG; only its first place counts.
  LocaleEnv env("ja_JP:ja:en_US:en:ja_JP", "ja_JP.UTF-8");
  const auto locales = engine::SdlDeviceLanguage().PreferredLocales();
  const std::vector<engine::DeviceLocale> expected{{"ja", "JP"}, {"ja", ""}, {"en", "US"}, {"en", ""}};
  EXPECT_EQ(locales, expected);
  EXPECT_EQ(engine::SdlDeviceLanguage().SystemLanguage(), "ja");
}

TEST(DeviceLanguage, NoLocaleIsAnEmptyList) {
  LocaleEnv env(nullptr, "C");
  EXPECT_TRUE(engine::SdlDeviceLanguage().PreferredLocales().empty());
  EXPECT_EQ(engine::SdlDeviceLanguage().SystemLanguage(), "");
  EXPECT_EQ(ExLocalization::LanguageFromSystem(""), Language::English);
}

TEST(DeviceLanguage, TheSystemServiceIsUsedUntilAnotherIsInstalled) {
  LocaleEnv env(nullptr, "ko_KR.UTF-8");
  EXPECT_EQ(engine::DeviceLanguage::current().SystemLanguage(), "ko");
  engine::FixedDeviceLanguage fixed(std::vector<engine::DeviceLocale>{{"ja", ""}});
  engine::DeviceLanguage::SetCurrent(&fixed);
  EXPECT_EQ(engine::DeviceLanguage::current().SystemLanguage(), "ja");
  // fixed lives on the stack, so null must put the system service back before it goes out of
  // scope.
  engine::DeviceLanguage::SetCurrent(nullptr);
  EXPECT_EQ(engine::DeviceLanguage::current().SystemLanguage(), "ko");
}

// Letter case and a region after - or _ don't matter, but kor is not matched by its first two
// letters.
TEST(DeviceLanguage, SystemLanguageCodesChooseTheGameLanguage) {
  const std::pair<const char*, Language> cases[] = {
      {"ko", Language::Korean},  {"KO-kr", Language::Korean}, {"ja", Language::Japanese}, {"ja_JP", Language::Japanese},
      {"fr", Language::English}, {"zh", Language::English},   {"kor", Language::English}};
  for (auto [code, language] : cases) EXPECT_EQ(ExLocalization::LanguageFromSystem(code), language) << code;
}

using LanguageOptionTest = LocalizationTest;

TEST_F(LanguageOptionTest, OverridesTheDeviceAndARunningTable) {
  WriteStandardFiles();
  ExLocalization* loc = MakeLocalization();
  ASSERT_EQ(loc->CurrentLanguage(), Language::English);
  EXPECT_FALSE(ApplyLanguageOption("fr"));
  // The option is matched by exact case, unlike a system code, where KO-kr is accepted. A refused
  // option leaves the device service as it was.
  EXPECT_FALSE(ApplyLanguageOption("KO"));
  EXPECT_EQ(&engine::DeviceLanguage::current(), &device);

  ASSERT_TRUE(ApplyLanguageOption("ko"));
  EXPECT_EQ(engine::DeviceLanguage::current().SystemLanguage(), "ko");
  EXPECT_EQ(loc->CurrentLanguage(), Language::Korean);
  // A later start follows the option too.
  engine.ResetScene();
  EXPECT_EQ(MakeLocalization()->CurrentLanguage(), Language::Korean);
  ASSERT_TRUE(ApplyLanguageOption("ja"));
  EXPECT_EQ(ExLocalization::Instance()->CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(ParseLanguageOption("en"), Language::English);
}

}  // namespace
}  // namespace loctest

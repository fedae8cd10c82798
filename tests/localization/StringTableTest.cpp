/*
 * Runs the localization component and its string table against small string files written by each
 * test, and in a few places against the shipped ones. Files, device languages and stored settings
 * are prepared first, because start-up picks the language and loads its table at once. Tests then
 * switch language, reload or flip the key display. They read the outcome from lookups, label
 * texts, the stored setting, a probe that counts broadcasts, and the log. The scene, store, device
 * and log belong to the shared fixture, so a test that loops over cases resets them itself.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "LocalizationFixture.h"
#include "localization/ResourceStringInfo.h"
#include "platform/core/Node.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UIRoot.h"

using namespace firelane;
using Language = ExLocalization::Language;

namespace loctest {
namespace {

using StringTables = LocalizationTest;

// The first device locale alone decides. French followed by Japanese gives English, the fallback,
// and not the second choice; an empty list gives English too.
TEST_F(StringTables, DeviceLanguagePicksTheStartLanguageAndStoresIt) {
  WriteStandardFiles();
  struct Case {
    std::vector<engine::DeviceLocale> device;
    Language language;
    const char* file;
    const char* text;
    const char* stored;
  };
  const Case cases[] = {
      {{{"ko", "KR"}}, Language::Korean, "Test_Kor", "한국어", "Korean"},
      {{{"ja", ""}, {"ko", ""}}, Language::Japanese, "Test_Jp", "日本語", "Japanese"},
      {{{"fr", "FR"}, {"ja", ""}}, Language::English, "Test_Eng", "English", "English"},
      {{}, Language::English, "Test_Eng", "English", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The old component goes with its scene and the store is emptied, so each case starts like a
    // first launch. The device list must be set before MakeLocalization, which chooses the
    // language.
    engine.ResetScene();
    store.DeleteAll();
    device.Set(c.device);
    ExLocalization* loc = MakeLocalization();
    EXPECT_EQ(ExLocalization::Instance(), loc);
    EXPECT_EQ(loc->CurrentLanguage(), c.language);
    EXPECT_EQ(loc->CurrentStringInfoFileName(), c.file);
    EXPECT_EQ(loc->GetString("7"), c.text);
    EXPECT_EQ(store.GetString("Language"), c.stored);
  }
}

// The device list is left alone here and leads to English. The stored Korean is not just passed
// over but overwritten by the start-up choice.
TEST_F(StringTables, StartUpIgnoresTheStoredLanguage) {
  WriteStandardFiles();
  store.SetString("Language", "Korean");
  ExLocalization* loc = MakeLocalization();
  EXPECT_EQ(loc->CurrentLanguage(), Language::English);
  EXPECT_EQ(store.GetString("Language"), "English");
}

TEST_F(StringTables, SwitchingLanguageStoresReloadsAndBroadcastsOnce) {
  WriteStandardFiles();
  ExLocalization* loc = MakeLocalization();
  auto* probe = MakeProbe();
  // Start-up stores the language as well, so saves are counted from here and not from zero.
  const int saves = store.saveCount();

  loc->SetLanguage(Language::Korean);
  EXPECT_EQ(loc->CurrentLanguage(), Language::Korean);
  EXPECT_EQ(loc->GetString("7"), "한국어");
  EXPECT_EQ(loc->CurrentLanguageCountryCode(), "kr");
  EXPECT_EQ(engine::FontLibrary::language(), engine::TextLanguage::Korean);
  EXPECT_EQ(store.GetString("Language"), "Korean");
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(probe->heard, 1);
  EXPECT_TRUE(log.Contains("[ExLocalization::CurrentLanguage] Language : English -> Korean"));
  EXPECT_TRUE(log.Contains("[ExLocalization::SetLanguage] Language Korean"));

  // The same language again: only the transition line.
  log.Clear();
  loc->SetLanguage(Language::Korean);
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(probe->heard, 1);
  // Exactly one line proves that the repeated call stopped early: no "SetLanguage" line, no save
  // and no broadcast.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "[ExLocalization::CurrentLanguage] Language : Korean -> Korean");
}

TEST_F(StringTables, TheBroadcastReachesActiveComponentsUnderUIRoots) {
  WriteStandardFiles();
  ExLocalization* loc = MakeLocalization();
  Probe* shown = MakeProbe();
  engine::Node* parent = scene().CreateNode("Hidden", uiRoot());
  Probe* hidden = MakeProbe(parent);
  // Deactivating the parent is enough to silence the probe below it, though the probe's own node
  // is never switched off.
  parent->SetActive(false);
  // Created without a parent, so no UIRoot stands above it and the broadcast passes it by.
  Probe* outside = scene().CreateNode("Outside")->AddComponent<Probe>();
  // A root inside another root hears it once.
  engine::Node* inner = scene().CreateNode("Inner Root", uiRoot());
  inner->AddComponent<engine::UIRoot>();
  Probe* nested = MakeProbe(inner);
  loc->SetLanguage(Language::Japanese);
  EXPECT_EQ(shown->heard, 1);
  EXPECT_EQ(hidden->heard, 0);
  EXPECT_EQ(outside->heard, 0);
  EXPECT_EQ(nested->heard, 1);
}

// Max and Invalid are members of the enum but not languages, and 7 is no member at all, so the log
// shows it as a number. A refusal leaves language, table and store as they were.
TEST_F(StringTables, OutOfRangeLanguagesAreRefused) {
  WriteStandardFiles();
  ExLocalization* loc = MakeLocalization();
  const int saves = store.saveCount();
  const std::pair<Language, const char*> cases[] = {
      {Language::Max, "Max"}, {Language::Invalid, "Invalid"}, {static_cast<Language>(7), "7"}};
  for (auto [language, name] : cases) {
    loc->SetLanguage(language);
    EXPECT_EQ(loc->CurrentLanguage(), Language::English);
    EXPECT_TRUE(log.Contains(std::string("[ExLocalization::CurrentLanguage] Set Fail! Invalid Language : ") + name));
  }
  EXPECT_EQ(store.saveCount(), saves);
  EXPECT_EQ(loc->GetString("7"), "English");
}

TEST_F(StringTables, AMissingFileIsLoggedAndItsLanguageRefused) {
  WriteStandardFiles();
  // Removed before the component exists, because start-up checks the files of all languages. That
  // is why the log line appears even though English is the language picked.
  std::filesystem::remove(root + "/String/Test_Kor.xml");
  ExLocalization* loc = MakeLocalization();
  EXPECT_EQ(log.Count("[ExLocalization] Invalid String File : String/Test_Kor"), 1);
  EXPECT_FALSE(loc->HasLanguageFile(Language::Korean));

  loc->SetLanguage(Language::Korean);
  // Unlike a malformed file, a missing one is known before the switch, so the call is refused and
  // the English table stays in use.
  EXPECT_EQ(loc->CurrentLanguage(), Language::English);
  EXPECT_EQ(loc->GetString("7"), "English");
  EXPECT_TRUE(log.Contains("Set Fail! No String File : Korean"));
}

// There is no fallback to English here. The language stays Invalid with an empty file name, and
// lookups return the key they were given, which labels then show.
TEST_F(StringTables, WithoutTheDeviceLanguagesFileEveryLookupShowsItsKey) {
  WriteStandardFiles();
  std::filesystem::remove(root + "/String/Test_Kor.xml");
  device.Set({{"ko", "KR"}});
  ExLocalization* loc = MakeLocalization();
  engine::UILabel* label = MakeLabel("7");
  Step();
  EXPECT_EQ(loc->CurrentLanguage(), Language::Invalid);
  EXPECT_EQ(loc->CurrentStringInfoFileName(), "");
  EXPECT_EQ(loc->GetString("7"), "7");
  EXPECT_EQ(label->text, "7");
  // Another language still works.
  loc->SetLanguage(Language::Japanese);
  EXPECT_EQ(label->text, "日本語");
}

// The switch goes ahead before the file is parsed, so the language changes and is stored although
// its table ends up empty. The broadcast is left out, and labels already on screen keep their old
// text until something localizes them again.
TEST_F(StringTables, AMalformedFileLeavesAnEmptyTableAndNoBroadcast) {
  WriteStandardFiles();
  // Broken twice over: the string element is never closed and the root's end tag lacks its final
  // bracket.
  WriteFile("Test_Jp", "<stringinfo><string key=\"7\" string=\"x\"></stringinfo");
  ExLocalization* loc = MakeLocalization();
  engine::UILabel* label = MakeLabel("7");
  auto* probe = MakeProbe();
  Step();
  ASSERT_EQ(label->text, "English");

  loc->SetLanguage(Language::Japanese);
  EXPECT_EQ(loc->CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(store.GetString("Language"), "Japanese");
  EXPECT_TRUE(loc->stringInfo().Data().empty());
  EXPECT_EQ(loc->GetString("7"), "7");
  EXPECT_EQ(probe->heard, 0);
  EXPECT_EQ(label->text, "English");
  EXPECT_TRUE(log.Contains("[xml] Parse Fail : String/Test_Jp"));
  // A label rendered now shows keys; the game goes on.
  LocalizerOf(label)->Localize();
  EXPECT_EQ(label->text, "7");
  // The failed load does no lasting harm: the next switch fills the table and broadcasts again,
  // and the label follows.
  loc->SetLanguage(Language::Korean);
  EXPECT_EQ(label->text, "한국어");
}

TEST_F(StringTables, ATruncatedFileAddsNothing) {
  // Binary mode keeps the bytes as they are on disk, so the offsets found below cut the file
  // exactly where intended.
  std::ifstream in(std::string(FIRELANE_SOURCE_DIR) + "/resources/String/StringInfo_Kor.xml", std::ios::binary);
  // The extra parentheses around the first iterator are needed; without them the line would
  // declare a function.
  const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unopened file would give an empty string, so a minimum size is required before the text is
  // searched.
  ASSERT_GT(full.size(), 1000u);
  // Cuts inside a text, inside a tag, between entries, and just before the root's end tag.
  for (size_t cut : {full.find("마을"), full.find("key=\"300\"") + 3, full.find("<string key=\"400\""),
                     full.rfind("</stringinfo>")}) {
    ASSERT_NE(cut, std::string::npos);
    WriteFile("Cut", full.substr(0, cut));
    // A new object for each cut, since one that had loaded successfully would return its old table
    // without reading the file.
    ResourceStringInfo info;
    // Parsing is all or nothing. Even the last cut, where all the entries are complete and just
    // the root's end tag is missing, adds no entry.
    EXPECT_FALSE(info.Load("Cut", false)) << cut;
    EXPECT_TRUE(info.Data().empty()) << cut;
    EXPECT_FALSE(info.isLoad());
  }
  // The uncut text written under the same name must load, which shows that the failures above came
  // from the cuts.
  WriteFile("Cut", full);
  ResourceStringInfo info;
  EXPECT_TRUE(info.Load("Cut", false));
  EXPECT_GT(info.Data().size(), 50u);
}

// An empty file exists, so its language is accepted and set, unlike a missing file. Parsing then
// fails and lookups return their keys.
TEST_F(StringTables, AnEmptyFileIsMalformedToo) {
  WriteStandardFiles();
  WriteFile("Test_Eng", "");
  ExLocalization* loc = MakeLocalization();
  EXPECT_EQ(loc->CurrentLanguage(), Language::English);
  EXPECT_EQ(loc->GetString("7"), "7");
  EXPECT_TRUE(log.Contains("[xml] Parse Fail : String/Test_Eng"));
}

TEST_F(StringTables, DuplicateKeysAndMissingAttributesAreLoggedAndReadingGoesOn) {
  WriteFile("Dup", R"(<stringinfo>
    <string key="5" string="first" />
    <string key="6" />
    <string key="5" string="second" />
    <string string="no key" />
    <other key="9" string="ignored" />
    <string key="10" string="kept" extra="ignored" />
    <group><string key="11" string="not a child of the root" /></group>
  </stringinfo>)");
  ResourceStringInfo info;
  ASSERT_TRUE(info.Load("Dup", false));
  const auto& data = info.Data();
  // The four are 5, 6, 10 and the entry without a key attribute. The second 5, the element with
  // another name and the nested string add nothing.
  EXPECT_EQ(data.size(), 4u);
  // On a duplicate the first entry wins and the later one is logged.
  EXPECT_EQ(data.at("5"), "first");
  EXPECT_EQ(data.at("6"), "");
  EXPECT_EQ(data.at(""), "no key");
  EXPECT_EQ(data.at("10"), "kept");
  EXPECT_FALSE(data.count("9"));
  EXPECT_FALSE(data.count("11"));
  EXPECT_EQ(log.Count("[xml] duplicate name : 5"), 1);
  EXPECT_EQ(log.Count("[xml] GetValue Fail : 6"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);

  // Read once until reset; with showKey every key maps to itself.
  WriteFile("Dup", StringFile({{"5", "changed"}}));
  // Returns true without touching the file: neither the changed text nor the showKey argument has
  // an effect until Reset.
  ASSERT_TRUE(info.Load("Dup", true));
  EXPECT_EQ(info.Data().at("5"), "first");
  info.Reset();
  EXPECT_TRUE(log.Contains("[Resource] Resource String Info Reset!!!!"));
  ASSERT_TRUE(info.Load("Dup", true));
  EXPECT_EQ(info.Data().at("5"), "5");
}

TEST_F(StringTables, ShowKeyMapsEveryKeyToItselfAndRefreshesLabels) {
  WriteStandardFiles();
  // Replaces the English file of the standard set, which must happen before the component loads
  // it.
  WriteFile("Test_Eng", StringFile({{"7", "English"}, {"126", "Fire alert!"}}));
  ExLocalization* loc = MakeLocalization();
  engine::UILabel* label = MakeLabel("126");
  Step();
  ASSERT_EQ(label->text, "Fire alert!");

  // Setting the field does nothing by itself. The next Step notices the change, reloads the table
  // and refreshes the label.
  loc->m_showKey = true;
  Step();
  EXPECT_EQ(loc->GetString("126"), "126");
  EXPECT_EQ(loc->GetString("999"), "999");
  EXPECT_EQ(label->text, "126");
  // The refresh must leave no trace in the language or the store, whatever it passes through on
  // the way.
  EXPECT_EQ(loc->CurrentLanguage(), Language::English);
  EXPECT_EQ(store.GetString("Language"), "English");

  loc->m_showKey = false;
  Step();
  EXPECT_EQ(loc->GetString("126"), "Fire alert!");
  EXPECT_EQ(label->text, "Fire alert!");
}

// Setting the current language again does nothing but log, so the refresh leaves the language and
// comes back. Korean is the last one and has no language after it, so the log shows a step down to
// Japanese and then the return.
TEST_F(StringTables, ShowKeyOnTheLastLanguageStepsDownAndBack) {
  WriteStandardFiles();
  device.Set({{"ko", ""}});
  ExLocalization* loc = MakeLocalization(true);
  engine::UILabel* label = MakeLabel("7");
  Step();
  EXPECT_EQ(loc->CurrentLanguage(), Language::Korean);
  EXPECT_EQ(label->text, "7");
  EXPECT_TRUE(log.Contains("Language : Korean -> Japanese"));
  EXPECT_TRUE(log.Contains("Language : Japanese -> Korean"));
}

TEST_F(StringTables, ReloadRereadsTheFilesAndBroadcasts) {
  WriteStandardFiles();
  ExLocalization* loc = MakeLocalization();
  auto* probe = MakeProbe();
  // Written after the table was loaded. The lookup on the next line still gives the old text,
  // which shows that files are not read again until Reload.
  WriteFile("Test_Eng", StringFile({{"7", "Reloaded"}}));
  EXPECT_EQ(loc->GetString("7"), "English");
  loc->Reload();
  EXPECT_EQ(loc->CurrentLanguage(), Language::English);
  EXPECT_EQ(loc->GetString("7"), "Reloaded");
  EXPECT_EQ(probe->heard, 1);
  EXPECT_TRUE(loc->isLoad());
}

// Reload chooses the language anew from the device, as start-up does, and does not simply read the
// current file again.
TEST_F(StringTables, ReloadFollowsAChangedDeviceLanguage) {
  WriteStandardFiles();
  ExLocalization* loc = MakeLocalization();
  device.Set({{"ja", "JP"}});
  loc->Reload();
  EXPECT_EQ(loc->CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(loc->GetString("7"), "日本語");
}

TEST_F(StringTables, CountryCodesMapToLanguages) {
  // The numbers follow the order of the languages: 0 English, 1 Japanese, 2 Korean, and -1 for a
  // code that matches none. Letter case makes no difference.
  const std::pair<const char*, int> cases[] = {{"KR", 2}, {"us", 0}, {"Jp", 1}, {"de", -1}, {"", -1}};
  for (auto [code, language] : cases) EXPECT_EQ(ExLocalization::GetLangugaeCodeByCountryCode(code), language) << code;
}

TEST_F(StringTables, WrongTableLengthsAreLoggedButLoadingGoesOn) {
  WriteStandardFiles();
  // The name table is static and shared by all tests, so it is put back as soon as start-up has
  // run.
  const auto saved = ExLocalization::LanguageSettingName;
  ExLocalization::LanguageSettingName = {"English", "Japanese"};
  ExLocalization* loc;
  {
    engine::Scene::BuildScope build(scene());
    loc = scene().CreateNode("ExLocalization")->AddComponent<ExLocalization>();
    // Assigned after AddComponent but still in time, because the component starts up when the
    // build scope closes. Two names for three languages leave Korean without a file, so the switch
    // below is refused.
    loc->StringInfoFileName = {"Test_Eng", "Test_Jp"};
  }
  ExLocalization::LanguageSettingName = saved;
  EXPECT_TRUE(log.Contains("[ExLocalization] Language Name Length is Error!"));
  EXPECT_TRUE(log.Contains("[ExLocalization] LanguageFile Name Length is Error!"));
  EXPECT_TRUE(log.Contains("[ExLocalization] Invalid String File : String/"));
  EXPECT_EQ(loc->GetString("7"), "English");
  loc->SetLanguage(Language::Korean);
  EXPECT_EQ(loc->CurrentLanguage(), Language::English);
}

TEST_F(StringTables, InstanceIsCreatedOnDemandWithTheShippedFiles) {
  // No scene object yet: the lookup makes one and loads the shipped tables.
  device.Set({{"ja", "JP"}});
  ExLocalization* loc = ExLocalization::Instance();
  ASSERT_NE(loc, nullptr);
  EXPECT_EQ(loc->node()->name(), "ExLocalization");
  EXPECT_TRUE(loc->isLoad());
  EXPECT_EQ(loc->CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(loc->CurrentStringInfoFileName(), "StringInfo_Jp");
  EXPECT_EQ(loc->GetString("1"), "{0}");
  EXPECT_EQ(ExLocalization::Instance(), loc);
  // Destroys the node and the component with it, so loc must not be used after this line. The next
  // Instance call has to make a new one in the current scene.
  engine.ResetScene();
  // The registration went with the scene.
  ExLocalization* again = ExLocalization::Instance();
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(again->node()->scene(), &scene());
}

}  // namespace
}  // namespace loctest

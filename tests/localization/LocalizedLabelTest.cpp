/*
 * Checks what a label, an input's placeholder or a sprite shows as its key, parameters or language
 * change. SetUp writes the three string files and builds the tables; a test then makes its nodes
 * and calls Step, which renders them for the first time. After that SetKey, SetParam and
 * SetLanguage take effect at once, with no further Step. A hidden label misses the language
 * broadcast and catches up when it is shown.
 */
#include "LocalizationFixture.h"
#include "localization/AutoUILabelSetting.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UIInput.h"

using namespace firelane;
using Language = ExLocalization::Language;

namespace loctest {
namespace {

class LocalizedLabels : public LocalizationTest {
 protected:
  void SetUp() override {
    WriteStandardFiles();
    loc = MakeLocalization();
  }
  ExLocalization* loc = nullptr;
};

TEST_F(LocalizedLabels, RendersAtFirstStartAndOnKeyChanges) {
  engine::UILabel* label = MakeLabel("7");
  EXPECT_EQ(label->text, "");
  Step();
  EXPECT_TRUE(LocalizerOf(label)->started());
  EXPECT_EQ(label->text, "English");
  SetKey(*label, "missing");
  EXPECT_EQ(label->text, "missing");
}

TEST_F(LocalizedLabels, EverySetParamReplacesAllSixParameters) {
  engine::UILabel* label = MakeLabel("20");
  Step();
  SetParam(*label, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(label->text, "1|2|3|4|5|6");
  SetParam(*label, 1, "two");
  EXPECT_EQ(label->text, "1|two||||");
  SetParam(*label, 3);
  EXPECT_EQ(label->text, "3|||||");
  // A parameter left out becomes an empty string, not an empty FormatArg: isEmpty is false while
  // the text is blank.
  EXPECT_FALSE(LocalizerOf(label)->params()[1].isEmpty());
  EXPECT_EQ(LocalizerOf(label)->params()[1].ToString(), "");
  // 'A' - 'A' is an int by C++ promotion, so it shows as 0 and not as a character.
  SetParam(*label, 2.5, std::string("x"), 'A' - 'A');
  EXPECT_EQ(label->text, "2.5|x|0|||");
}

TEST_F(LocalizedLabels, ArrayParametersFollowTheirLengthRules) {
  engine::UILabel* label = MakeLabel("20");
  Step();
  SetParam(*label, 9, 9);
  ASSERT_EQ(label->text, "9|9||||");
  struct Case {
    const char* name;
    std::optional<std::vector<FormatArg>> params;
    const char* shown;
  };
  // The cases run in order on one label: the first two expect the 9|9 set above to survive, so
  // they must come before the ones that replace it. An absent array empties the parameters, while
  // an empty one is ignored.
  const Case cases[] = {
      {"seven entries change nothing", std::vector<FormatArg>{1, 2, 3, 4, 5, 6, 7}, "9|9||||"},
      {"an empty array changes nothing", std::vector<FormatArg>{}, "9|9||||"},
      {"three entries fill from {0}", std::vector<FormatArg>{"a", "b", "c"}, "a|b|c|||"},
      {"six entries fill all", std::vector<FormatArg>{1, 2, 3, 4, 5, 6}, "1|2|3|4|5|6"},
      {"an absent array empties all", std::nullopt, "|||||"},
  };
  for (const Case& c : cases) {
    log.Clear();
    SetParam(*label, c.params);
    EXPECT_EQ(label->text, c.shown) << c.name;
    EXPECT_TRUE(log.lines().empty()) << c.name;
  }
}

TEST_F(LocalizedLabels, AnAbsentKeyShowsNothingNewButRecordsTheLanguage) {
  engine::UILabel* label = MakeLabel("7");
  Step();
  label->node()->SetActive(false);
  loc->SetLanguage(Language::Korean);
  ExLocalize* localizer = LocalizerOf(label);
  ASSERT_EQ(localizer->language(), Language::English);
  // The hidden label missed the Korean broadcast, so its language is still English. An absent key
  // stores an empty key and marks the label as Korean without touching its text.
  SetKey(*label, std::nullopt);
  EXPECT_EQ(localizer->m_key, "");
  EXPECT_EQ(label->text, "English");
  EXPECT_EQ(localizer->language(), Language::Korean);
  // Shown again with an empty key: still nothing new.
  label->node()->SetActive(true);
  EXPECT_EQ(label->text, "English");
}

TEST_F(LocalizedLabels, AHiddenLabelCatchesUpWhenShown) {
  engine::Node* page = scene().CreateNode("Page", uiRoot());
  engine::UILabel* label = MakeLabel("7", page);
  Step();
  ASSERT_EQ(label->text, "English");
  page->SetActive(false);
  loc->SetLanguage(Language::Japanese);
  EXPECT_EQ(label->text, "English");
  // Activation alone renders the missed language; no Step is needed.
  page->SetActive(true);
  EXPECT_EQ(label->text, "日本語");
}

TEST_F(LocalizedLabels, TheBroadcastRendersOnlyLabelsOfAnotherLanguage) {
  engine::UILabel* label = MakeLabel("7");
  Step();
  // The text is overwritten by hand so that a render can be seen: it would bring the table's
  // string back.
  label->text = "scribbled";
  // A reload that keeps the language leaves labels as they are.
  loc->Load(nullptr);
  EXPECT_EQ(label->text, "scribbled");
  loc->SetLanguage(Language::Korean);
  EXPECT_EQ(label->text, "한국어");
}

TEST_F(LocalizedLabels, AnInputCaptionGetsThePlaceholderInsteadOfText) {
  engine::Node* field = scene().CreateNode("FileName", uiRoot());
  auto* input = field->AddComponent<engine::UIInput>();
  input->defaultText = "untranslated";
  engine::UILabel* caption = MakeLabel("7", field, "Caption");
  // Only the label the input names as its own feeds defaultText; Other has the same parent and key
  // but stays a plain label.
  input->label = caption;
  engine::UILabel* other = MakeLabel("7", field, "Other");
  Step();
  EXPECT_EQ(input->defaultText, "English");
  EXPECT_EQ(caption->text, "English") << "the empty field shows its placeholder";
  EXPECT_EQ(other->text, "English");

  // The field's own text is not the placeholder: a typed value stays, and a language change
  // only changes what shows when the field is emptied.
  input->SetValue("Stage_02_03");
  loc->SetLanguage(Language::Korean);
  EXPECT_EQ(input->defaultText, "한국어");
  EXPECT_EQ(caption->text, "Stage_02_03");
  EXPECT_EQ(other->text, "한국어");
  input->SetValue("");
  EXPECT_EQ(caption->text, "한국어");
}

TEST_F(LocalizedLabels, ASpriteKeyNamesAPerLanguageSprite) {
  engine::Node* flag;
  {
    engine::Scene::BuildScope build(scene());
    flag = scene().CreateNode("Flag", uiRoot());
    flag->AddComponent<engine::UISprite>();
    flag->AddComponent<ExLocalize>()->m_key = "30";
  }
  Step();
  EXPECT_EQ(flag->GetComponent<engine::UISprite>()->spriteName, "popup_flag_us");
  loc->SetLanguage(Language::Korean);
  EXPECT_EQ(flag->GetComponent<engine::UISprite>()->spriteName, "popup_flag_kr");
}

TEST_F(LocalizedLabels, ALabelWithoutLocalizerLogsAndKeepsItsText) {
  engine::Node* n = scene().CreateNode("Plain", uiRoot());
  auto* label = n->AddComponent<engine::UILabel>();
  label->text = "as set";
  SetKey(*label, "7");
  SetParam(*label, 1);
  // SetKey and SetParam each log one line with the node's name.
  EXPECT_EQ(log.Count("[UILabel] Not Found ExLocalize! (Plain)"), 2);
  EXPECT_EQ(label->text, "as set");
}

TEST_F(LocalizedLabels, TextsAreCompositeFormats) {
  WriteFile(
      "Test_Eng",
      StringFile(
          {{"40", "{0:00} {1:f2} {{x}} {2,3}|{3,-3}|"}, {"41", "{6}"}, {"42", "{0"}, {"43", "a}b"}, {"1", "{0}"}}));
  loc->Reload();
  engine::UILabel* label = MakeLabel("40");
  Step();
  // 7 becomes 07 and 1.5 becomes 1.50, doubled braces come out single, and widths 3 and -3 pad r
  // on the left and l on the right.
  SetParam(*label, 7, 1.5, "r", "l");
  EXPECT_EQ(label->text, "07 1.50 {x}   r|l  |");
  SetKey(*label, "1");
  // Braces inside a parameter's own text are not formatted again.
  SetParam(*label, std::vector<FormatArg>{"Any text, {0} kept"});
  EXPECT_EQ(label->text, "Any text, {0} kept");

  // An index past the six parameters, an unclosed brace and a lone closing brace all fail; each
  // keeps the last good text and logs once.
  for (const char* bad : {"41", "42", "43"}) {
    log.Clear();
    SetKey(*label, bad);
    EXPECT_EQ(label->text, "Any text, {0} kept") << bad;
    EXPECT_EQ(log.Count("[ExLocalize] Format Fail key:" + std::string(bad)), 1) << bad;
  }
}

// A key with no entry serves as its own format: {0} takes the 5 and {{1}} becomes a literal {1}.
TEST_F(LocalizedLabels, AMissingKeyShowsTheKeyFormatted) {
  engine::UILabel* label = MakeLabel("{0}-{{1}}");
  Step();
  SetParam(*label, 5);
  EXPECT_EQ(label->text, "5-{1}");
}

struct NamedFont : LabelFont {
  explicit NamedFont(std::string n) : name(std::move(n)) {}
  std::string fontName() const override { return name; }
  std::string name;
};

TEST_F(LocalizedLabels, MatchFontPairsByIndexAndWarnsOnAMiss) {
  NamedFont latin("Latin"), cjk("CJK"), latinKo("LatinKo"), cjkKo("CJKKo");
  auto* setting = scene().CreateNode("Fonts")->AddComponent<AutoUILabelSetting>();
  log.Clear();
  // Latin stands twice, paired with latinKo first and with cjk third; the first pair wins.
  setting->setedFont = {&latin, &cjk, &latin};
  setting->matchFont = {&latinKo, &cjkKo, &cjk};
  EXPECT_EQ(setting->GetMatchFont("Latin"), &latinKo);
  EXPECT_EQ(setting->GetMatchFont("CJK"), &cjkKo);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(setting->GetMatchFont("Serif"), nullptr);
  EXPECT_EQ(log.Count("[AutoUILabelSetting::GetmatchFont] Not Match Font : Serif"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace loctest

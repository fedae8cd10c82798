// Keyed labels of the shipped string files drawn by the software renderer in each language.
// The pictures land in screenshots/ under the test's working folder, for a person to look at.
#include <filesystem>
#include <set>

#include "LocalizationFixture.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/window/OffscreenSurface.h"

using namespace firelane;
using Language = ExLocalization::Language;

namespace loctest {
namespace {

class KeyedScreenshot : public LocalizationTest {
 protected:
  // Looks up the "Panel" node that BuildScreen creates first and hangs a new label for the key
  // under it. ResizeFreely lets the label's area follow its text, so the caller gives a position
  // and a font size but no box.
  engine::UILabel* Keyed(const std::string& key, engine::Vec2 pos, int size, engine::Color colour = {1, 1, 1, 1}) {
    engine::UILabel* label = MakeLabel(key, uiRoot()->FindChild("Panel"));
    label->node()->localPosition = pos;
    label->fontSize = size;
    label->color = colour;
    label->overflow = engine::UILabel::Overflow::ResizeFreely;
    return label;
  }

  // Lays the keys out by hand in the panel's coordinates, from y 780 at the top down to -830.
  // Panel has to exist before the first Keyed call, because Keyed finds its parent by that name.
  void BuildScreen() {
    uiRoot()->AddChild("Panel")->AddComponent<engine::UIPanel>();
    const engine::Color gold{1, 0.8f, 0.3f, 1}, soft{0.75f, 0.85f, 1, 1};
    Keyed("100", {0, 780}, 120, gold);
    Keyed("104", {0, 650}, 48, soft);
    SetParam(*Keyed("102", {0, 560}, 52), 42);
    Keyed("101", {0, 460}, 64, gold);
    Keyed("105", {0, 340}, 56, soft);
    // Two columns of four rows. i = 5 gives key 1006 at x 260 and y 250 - 80 * 2 = 90, with 6 as
    // its parameter.
    for (int i = 0; i < 8; ++i)
      SetParam(
          *Keyed(std::to_string(1001 + i), {i % 2 == 0 ? -260.f : 260.f, 250.f - 80.f * static_cast<float>(i / 2)}, 48),
          i + 1);
    // Kept in a member because its parameters depend on the language and are set again on each
    // pass of the test.
    level = Keyed("300", {0, -110}, 52, gold);
    const char* items[] = {"302", "303", "304", "305"};
    for (int i = 0; i < 4; ++i) Keyed(items[i], {-390.f + 260.f * static_cast<float>(i), -220}, 46);
    Keyed("410", {0, -340}, 60, gold);
    Keyed("411", {0, -430}, 42);
    Keyed("412", {-200, -520}, 48, soft);
    Keyed("413", {200, -520}, 48, soft);
    Keyed("440", {0, -640}, 64, gold);
    SetParam(*Keyed("442", {0, -730}, 48), 8);
    const char* result[] = {"444", "445", "446"};
    for (int i = 0; i < 3; ++i) Keyed(result[i], {-320.f + 320.f * static_cast<float>(i), -830}, 48, soft);
  }

  engine::UILabel* level = nullptr;
};

TEST_F(KeyedScreenshot, EachLanguageDrawsItsOwnTexts) {
  auto surface = engine::OffscreenSurface::Create(540, 960, {0.1f, 0.13f, 0.25f, 1});
  ASSERT_TRUE(surface);
  surface->Attach(engine);
  {
    // The component starts up when this scope closes, so the localization is ready before
    // BuildScreen makes labels that depend on it.
    engine::Scene::BuildScope build(scene());
    scene().CreateNode("ExLocalization")->AddComponent<ExLocalization>();
  }
  BuildScreen();
  std::filesystem::create_directories("screenshots");
  const std::pair<Language, const char*> languages[] = {
      {Language::English, "en"}, {Language::Japanese, "ja"}, {Language::Korean, "ko"}};
  std::set<std::vector<uint8_t>> pictures;
  for (auto [language, code] : languages) {
    // Has to come before the GetString below, which reads the pack name from the table of the
    // language now set.
    ExLocalization::Instance()->SetLanguage(language);
    // The game screen gives its level label the pack's name as text.
    SetParam(*level, ExLocalization::Instance()->GetString("1003"), 8);
    // Drops what start-up and the switch logged, so the two counts below cover just the frames
    // drawn in this language.
    log.Clear();
    Step(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << code;
    EXPECT_EQ(log.Count("glyph"), 0) << code;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(surface->renderer().ReadPixels(px, w, h));
    std::set<uint32_t> colours;
    // Samples every third pixel of the four-byte pixels and packs red, green and blue into one
    // number. Alpha is left out, so pixels that differ in alpha alone count as one colour.
    for (size_t i = 0; i < px.size(); i += 4 * 3) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
    EXPECT_GT(colours.size(), 50u) << code << ": the screen is nearly flat";
    // The set compares whole pixel buffers. Two languages that draw the same picture collapse into
    // one entry, and the size check after the loop then fails.
    pictures.insert(px);
    EXPECT_TRUE(surface->SavePng(std::string("screenshots/localization_") + code + ".png")) << code;
  }
  EXPECT_EQ(pictures.size(), 3u) << "each language draws a different picture";
  // Korean is last in the list, so the label still holds the Korean pack name and the 8 from the
  // final pass.
  EXPECT_EQ(level->text, "시골길 - 스테이지 8");
  surface->Detach();
}

}  // namespace
}  // namespace loctest

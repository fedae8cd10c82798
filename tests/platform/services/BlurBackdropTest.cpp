#include <gtest/gtest.h>

#include <functional>

#include "../ui/UITestSupport.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/services/blur/UIBlurBackdrop.h"

namespace {

using namespace engine;

// A scene under a popup: a game panel below, the popup's panel above with a backdrop.
class BlurBackdropTest : public uitest::UITest {
 protected:
  BlurBackdropTest() {
    Scene::BuildScope scope(scene());
    game = Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 200), "game");
    popupTex = Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 100), "popup");
    topTex = Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 50), "top");
    blur = rootNode->AddComponent<CameraBlur>();
    blur->downsample = 2;
    blur->iterations = 2;
    Quad(Panel(rootNode, 0), Color::white())->mainTexture = game;
    Node* popupPanel = Panel(rootNode, 10);
    Quad(popupPanel, Color::white(), 3)->mainTexture = popupTex;
    UIBlurBackdrop::AddTo(popupPanel);
    Quad(Panel(rootNode, 20), Color::white())->mainTexture = topTex;  // a second popup above
  }

  // Names each draw "texture>target", with "-" for no texture. The names given to the textures in
  // the constructor are what makes the result readable.
  std::vector<std::string> Frame() {
    r.Reset();
    UIDrawer::Draw(scene(), r);
    std::vector<std::string> out;
    for (const auto& d : r.draws()) {
      const std::string into = d.target ? d.target->name() : "screen";
      out.push_back((d.texture ? d.texture->name() : "-") + ">" + into);
    }
    return out;
  }

  std::shared_ptr<Texture> game, popupTex, topTex;
  CameraBlur* blur;
  UITexture* GameQuad() { return rootNode->GetChild(0)->GetChild(0)->GetComponent<UITexture>(); }
  UITexture* PopupQuad() { return rootNode->GetChild(1)->GetChild(0)->GetComponent<UITexture>(); }
  RecordingRenderer r{1080, 1920};
};

TEST_F(BlurBackdropTest, BlursEveryPanelBelowThePopupAndDrawsThePopupsSharp) {
  // One draw of the game into blur0, two halvings for downsample 2, two passes of five draws each
  // for iterations 2, then the result and the two popups: 1 + 2 + 10 + 3 = 16.
  const std::vector<std::string> expected = {
      "game>blur0",  "blur0>blur1",  "blur1>blur2",  "blur2>blur3", "blur2>blur3", "blur2>blur3",
      "blur2>blur3", "blur2>blur3",  "blur3>blur4",  "blur3>blur4", "blur3>blur4", "blur3>blur4",
      "blur3>blur4", "blur4>screen", "popup>screen", "top>screen"};
  EXPECT_EQ(Frame(), expected);
  // Two halvings of 1080 by 1920 give 270 by 480.
  EXPECT_EQ(blur->effect().targets()[2]->width(), 270);
  EXPECT_EQ(blur->effect().targets()[2]->height(), 480);
}

TEST_F(BlurBackdropTest, SwitchedOffOrWithoutBackdropNothingIsBlurred) {
  const std::vector<std::string> plain = {"game>screen", "popup>screen", "top>screen"};
  blur->SetEnabled(false);
  EXPECT_EQ(Frame(), plain);
  blur->SetEnabled(true);
  EXPECT_EQ(Frame().size(), 16u);
  // The popup closed: its panel, backdrop and all, is no longer drawn.
  rootNode->GetChild(1)->SetActive(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"game>screen", "top>screen"}));
}

TEST_F(BlurBackdropTest, TheWeakPresetHalvesOnceAndBlursOnce) {
  blur->downsample = 1;
  blur->iterations = 1;
  const auto frame = Frame();
  // One halving and one pass: 1 + 1 + 5 + 3 = 10 draws, with the blurred result at index 7.
  ASSERT_EQ(frame.size(), 10u);
  EXPECT_EQ(frame[1], "blur0>blur1");
  EXPECT_EQ(frame[7], "blur2>screen");
  EXPECT_EQ(blur->effect().targets()[1]->width(), 540);
}

// A popup over a still screen blurs it once: later frames draw the kept image under the popup,
// however the popup itself moves, until the screen behind, the settings or the renderer change.
TEST_F(BlurBackdropTest, APopupOverAStillScreenBlursItOnce) {
  blur->refreshSeconds = 0;
  const std::vector<std::string> kept = {"blur4>screen", "popup>screen", "top>screen"};
  EXPECT_EQ(Frame().size(), 16u);
  EXPECT_EQ(Frame(), kept);
  PopupQuad()->node()->localPosition.x += 40;  // the dialog pops and slides
  PopupQuad()->color.a = 0.5f;
  EXPECT_EQ(Frame(), kept);
  EXPECT_EQ(blur->effect().blurCount(), 1);

  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"the screen behind moved", [&] { GameQuad()->node()->localPosition.y += 3; }},
      {"the screen behind changed colour", [&] { GameQuad()->color = Color{1, 0.5f, 0.5f, 1}; }},
      {"another setting", [&] { blur->iterations = 1; }},
      {"another texture below", [&] { GameQuad()->mainTexture = topTex; }},
  };
  int blurs = 1;
  for (const Change& c : changes) {
    c.apply();
    EXPECT_GT(Frame().size(), kept.size()) << c.what;
    EXPECT_EQ(blur->effect().blurCount(), ++blurs) << c.what;
    EXPECT_EQ(Frame().size(), kept.size()) << c.what << ", then still again";
  }
  RecordingRenderer other{1080, 1920};
  UIDrawer::Draw(scene(), other);
  EXPECT_EQ(blur->effect().blurCount(), ++blurs) << "another renderer holds no kept image";
}

// A screen behind that keeps moving is blurred again only once the kept image is as old as the
// refresh interval; in between, the frames show the kept image and are alike below the mark.
TEST_F(BlurBackdropTest, AMovingScreenBehindIsBlurredAgainAtTheRefreshInterval) {
  blur->refreshSeconds = 0.125f;
  Node* particle = Quad(rootNode->GetChild(0), Color::white(), 1, {30, 30})->node();
  Frame();
  DrawList last = Build();
  int blurs = blur->effect().blurCount();
  for (int frame = 0; frame < 12; ++frame) {
    GameQuad()->node()->localPosition.x += 1;  // an ambient loop behind the popup...
    particle->SetActive(frame % 2 == 0);          // ...and particles born and gone
    engine.Step(1 / 30.f);
    DrawList list = Build();
    const bool due = frame == 3 || frame == 7 || frame == 11;  // every fourth thirtieth: 0.133 s
    EXPECT_EQ(list.SameBackdropAs(last), !due) << "frame " << frame;
    EXPECT_EQ(list.SamePictureAs(last), !due) << "frame " << frame << ": the popup is still";
    Frame();
    EXPECT_EQ(blur->effect().blurCount(), blurs + (due ? 1 : 0)) << "frame " << frame;
    blurs = blur->effect().blurCount();
    last = Build();
  }
}

}  // namespace

/*
 * Draws the gallery scene and the frame-rate readout and checks what reaches the renderer. A
 * recording renderer lists the draw calls, which suits checks on textures, counts and vertices,
 * while an offscreen surface yields real pixels for the blank-picture check. In each test the
 * scene is built and stepped a few frames before anything is drawn or read.
 */
#include <set>

#include "TestSupport.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIRoot.h"
#include "platform/window/OffscreenSurface.h"
#include "scenes/GalleryScene.h"

namespace {

using Gallery = testsupport::EngineTest;

TEST_F(Gallery, DrawsEveryLanguageWithoutMissingGlyphs) {
  engine::RecordingRenderer rec(1080, 1920);
  engine::Screen::SetSize(1080, 1920);
  firelane::BuildGalleryScene(scene());
  Step(2);
  engine::UIDrawer::Draw(scene(), rec);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count("no glyph"), 0);
  std::set<std::string> textures;
  // Collected as a set because many draws share a texture; "text" must be among them, which shows
  // that labels were drawn.
  for (const auto& d : rec.draws()) textures.insert(d.textureName);
  EXPECT_TRUE(textures.count("text"));
  EXPECT_GT(rec.draws().size(), 10u);
  engine.ResetScene();
}

TEST_F(Gallery, SoftwareScreenshotIsNotBlank) {
  auto surface = engine::OffscreenSurface::Create(270, 480);
  ASSERT_TRUE(surface);
  // Attached before the scene is built and stepped, so that the frames are drawn on this surface,
  // whose pixels are read below.
  surface->Attach(engine);
  firelane::BuildGalleryScene(scene());
  Step(3);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(surface->renderer().ReadPixels(px, w, h));
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  std::set<uint32_t> colours;
  // Samples one pixel in seven: four bytes a pixel, so a stride of 28. Red, green and blue are
  // packed into one number, and alpha is left out.
  for (size_t i = 0; i < px.size(); i += 4 * 7)
    colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 200u);  // background gradient, sprites and text, not one flat fill
  surface->Detach();
  engine.ResetScene();
}

}  // namespace

#include "common/FPSDisplay.h"
#include "common/Const.h"
#include "common/FPSReadout.h"

namespace {

using Readout = testsupport::EngineTest;

TEST_F(Readout, DrawnOverTheUiOnlyWhileTheSwitchIsOn) {
  engine::Screen::SetSize(1080, 1920);
  engine::Node* dev = scene().CreateNode("Dev");
  // The pointer is kept to flip the switch later. It dies with the scene, so it must not be used
  // after the reset below.
  auto* c = dev->AddComponent<firelane::Const>();
  dev->AddComponent<firelane::FPSDisplay>();
  dev->AddComponent<firelane::FPSReadout>();
  Step(3);
  engine::RecordingRenderer rec(1080, 1920);
  engine::UIDrawer::Draw(scene(), rec);
  EXPECT_TRUE(rec.draws().empty());
  // No frame runs between the switch and the next draw, so the readout has to look at the switch
  // while drawing. The first pass recorded nothing, so the one draw counted below comes from the
  // second.
  c->isShowFPS = true;
  engine::UIDrawer::Draw(scene(), rec);
  ASSERT_EQ(rec.draws().size(), 1u);
  // In the top-left corner, about 2% of the screen high.
  float maxY = 0;
  // The largest y is the lower edge of the text, as y grows downwards from the top. About 2% of
  // 1920 is 38, well within the limits of 20 and 80.
  for (const auto& v : rec.draws()[0].vertices) maxY = std::max(maxY, v.y);
  EXPECT_GT(maxY, 20.f);
  EXPECT_LT(maxY, 80.f);
  // Destroyed with its node, it no longer draws.
  engine.ResetScene();
  // Drops the draw recorded earlier; otherwise the list could not be empty, whatever the destroyed
  // readout did.
  rec.Reset();
  engine::UIDrawer::Draw(scene(), rec);
  EXPECT_TRUE(rec.draws().empty());
}

}  // namespace

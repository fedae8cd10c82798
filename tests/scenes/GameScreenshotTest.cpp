// The game's screens rendered with the software renderer at the phone shapes from 4:3 to 20:9:
// the title, pack and stage pages and the game screen show art along every edge, never a band
// of one flat colour.
#include "GameSceneFixture.h"
#include "ScreenEdges.h"

#include "platform/render/SdlRenderer.h"
#include "platform/window/OffscreenSurface.h"

namespace gametest {
namespace {

// Renders four screens at five phone sizes and fails when a piece of an edge is one flat colour.
// The test sets the screen size, safe area and saved progress before the scene starts, then moves
// from page to page and calls FlatEdges at each stop. That helper draws a frame on demand and
// returns the flat pieces as text, so an empty string is a pass.
struct Shape {
  int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class GameShots : public GameSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  std::string FlatEdges(engine::OffscreenSurface& surface) {
    surface.DrawFrame();
    screenedges::Pixels p;
    // A failed read returns text too, so it cannot pass as an empty list.
    if (!surface.renderer().ReadPixels(p.rgba, p.width, p.height)) return "no pixels";
    std::string list;
    for (const auto& f : screenedges::FlatEdgePieces(p)) list += f + "; ";
    return list;
  }
};

TEST_P(GameShots, NoFlatBandAlongAnyEdgeOfAnyScreen) {
  const Shape s = GetParam();
  engine::Screen::SetSize(s.width, s.height);
  safeArea.width = s.width, safeArea.height = s.height;
  safeArea.area = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  auto surface = engine::OffscreenSurface::Create(s.width, s.height);
  ASSERT_TRUE(surface);
  surface->SetRasteriseEveryFrame(false);
  surface->Attach(engine);
  // Stars are a bit mask: 5 is binary 101, the first and third star of each cleared stage.
  SaveProgress(212, 5);
  Start();
  Seconds(2.5f);
  EXPECT_EQ(FlatEdges(*surface), "") << "title page";
  lobby()->SetPage(LobbyStage::Page::Channel, false);
  WaitForFade();
  EXPECT_EQ(FlatEdges(*surface), "") << "pack page";
  lobby()->SelectChannel(2);
  WaitForFade();
  EXPECT_EQ(FlatEdges(*surface), "") << "stage page";
  EnterStage(212);
  WaitForPlay();
  EXPECT_EQ(FlatEdges(*surface), "") << "game screen";
  // The surface is local to the test while the engine belongs to the fixture, so it is detached
  // before it is destroyed.
  surface->Detach();
}

INSTANTIATE_TEST_SUITE_P(Phones, GameShots,
                         ::testing::Values(Shape{1536, 2048}, Shape{1080, 1920}, Shape{1080, 2340}, Shape{1080, 2400},
                                           Shape{1440, 3200}),
                         [](const auto& shape) {
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace gametest

// The board scene rendered with the software renderer at the phone shapes from 4:3 to 20:9:
// every edge shows art, never a band of one flat colour (the clear colour or a filler).
#include <map>

#include "ScreenEdges.h"
#include "TestSupport.h"
#include "data/CSVManager.h"
#include "game/Ball.h"
#include "game/GameBg.h"
#include "game/GameWaterPipe.h"
#include "game/Tile.h"
#include "platform/core/Node.h"
#include "platform/ui/UITexture.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/window/OffscreenSurface.h"
#include "scenes/BoardDevScene.h"

namespace {

using namespace firelane;
using screenedges::Pixels;
using screenedges::FlatEdgePieces;

struct Shot {
  int width, height;
  int stage;
};
void PrintTo(const Shot& s, std::ostream* os) { *os << s.width << "x" << s.height << " stage " << s.stage; }

class BoardShots : public testsupport::EngineTest, public ::testing::WithParamInterface<Shot> {
 protected:
  BoardShots() {
    engine::SettingsStore::SetCurrent(&store);
    engine::UICamera::ClearQueue();
    engine::UIRoot::ResetMultiRatio();
  }
  ~BoardShots() override {
    engine.ResetScene();
    engine::SettingsStore::SetCurrent(nullptr);
    engine::UIRoot::ResetMultiRatio();
  }
  engine::MemorySettingsStore store;
};

TEST_P(BoardShots, NoFlatBandAlongAnyEdge) {
  const Shot s = GetParam();
  auto surface = engine::OffscreenSurface::Create(s.width, s.height);
  ASSERT_TRUE(surface);
  surface->Attach(engine);
  BoardDevOptions o;
  o.stageNum = s.stage;
  ASSERT_TRUE(BuildBoardDevScene(scene(), o));
  Step(12);  // past the tall-screen ratio's settling
  Pixels p;
  ASSERT_TRUE(surface->renderer().ReadPixels(p.rgba, p.width, p.height));
  ASSERT_EQ(p.width, s.width);
  ASSERT_EQ(p.height, s.height);
  const auto flat = FlatEdgePieces(p);
  std::string list;
  for (const auto& f : flat) list += f + "; ";
  EXPECT_TRUE(flat.empty()) << list;
  surface->Detach();
}

INSTANTIATE_TEST_SUITE_P(Phones, BoardShots,
                         ::testing::Values(Shot{1536, 2048, 100}, Shot{1080, 1920, 100}, Shot{1080, 2340, 100},
                                           Shot{1080, 2400, 100}, Shot{1440, 3200, 100}, Shot{1536, 2048, 512},
                                           Shot{1080, 2400, 512}, Shot{1440, 3200, 712}),
                         [](const auto& shape) {
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height) + "_stage" +
                                  std::to_string(shape.param.stage);
                         });

// A window narrowed after the layout settled: the tall-screen ratio starts again, so the
// virtual screen keeps its 1080 width and grows taller, as a start at that size has it; board,
// truck, fire and buttons all stay on it at their full size.
TEST_F(BoardShots, NarrowerWindowKeepsTheBoardAndButtonsOnScreen) {
  engine::Screen::SetSize(1080, 1920);
  BoardDevOptions o;
  ASSERT_TRUE(BuildBoardDevScene(scene(), o));
  Step(12);
  ASSERT_TRUE(engine::UIRoot::multiRatioSettled());
  engine::Screen::SetSize(720, 1920);
  Step(2);
  auto inside = [](engine::Vec3 p, float halfWidth) { return p.x - halfWidth >= -541 && p.x + halfWidth <= 541; };
  auto* board = scene().FindComponent<GameWaterPipe>();
  ASSERT_TRUE(board);
  EXPECT_EQ(scene().FindComponent<engine::UIRoot>()->frameHeight(), 2880);
  const float k = board->node()->parent()->localScale.x;
  EXPECT_NEAR(k, 1.f, 0.01f);
  for (const auto& row : board->tiles())
    for (const Tile* t : row) EXPECT_TRUE(inside(t->node()->position(), 134 * k)) << t->node()->name();
  EXPECT_TRUE(inside(board->ball()->node()->position(), 0)) << "the truck";
  for (const char* name : {"Undo", "Hint", "Swap", "Restart"}) {
    engine::Node* b = scene().Find(name);
    ASSERT_TRUE(b) << name;
    EXPECT_TRUE(inside(b->position(), 115 * b->parent()->localScale.x)) << name;
  }
  auto* bg = scene().FindComponent<GameBg>();
  for (const auto* band : {bg->m_goBgTop, bg->m_goBgBottom}) {
    EXPECT_GE(band->width, 1080);
    EXPECT_NEAR(band->node()->position().x, 0, 0.5f);
  }
}

// A synthetic check that the detector itself sees a band: a black strip along the top.
TEST(FlatEdges, FindsABlackBandAndPassesArt) {
  Pixels p;
  p.width = 200;
  p.height = 400;
  p.rgba.resize(200 * 400 * 4);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 200; ++x) {
      uint8_t* q = &p.rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4];
      q[0] = static_cast<uint8_t>(y < 30 ? 0 : (x * 7 + y * 3) % 256);
      q[1] = static_cast<uint8_t>(y < 30 ? 0 : (x ^ y) % 256);
      q[2] = static_cast<uint8_t>(y < 30 ? 0 : 90);
    }
  const auto flat = FlatEdgePieces(p);
  ASSERT_EQ(flat.size(), 8u);
  EXPECT_EQ(flat.front(), "top 0 #000000");
}

}  // namespace

// What the player sees of the game screen's parts, in rendered pixels and on-screen rectangles:
// plates that stay readable and clear of the board, the swap marks above the truck, and the
// street's decorations clear of the banner.
#include "GameSceneFixture.h"

#include <algorithm>
#include <array>

#include "game/GameBg.h"
#include "game/Tile.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UITexture.h"
#include "platform/window/OffscreenSurface.h"

namespace gametest {
namespace {

struct ScreenRect {
  float x0, y0, x1, y1;  // world units, y up
  bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

ScreenRect RectOf(const engine::UIWidget* w) {
  ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vec3& c : w->worldCorners()) {
    r.x0 = std::min(r.x0, c.x), r.y0 = std::min(r.y0, c.y);
    r.x1 = std::max(r.x1, c.x), r.y1 = std::max(r.y1, c.y);
  }
  return r;
}

class GameScreenLook : public GameSceneTest {
 protected:
  void SetUp() override {
    surface = engine::OffscreenSurface::Create(1080, 1920);
    ASSERT_TRUE(surface);
    surface->SetRasteriseEveryFrame(false);
    surface->Attach(engine);
    Start();
    EnterStage(100);
    WaitForPlay();
  }
  void TearDown() override { surface->Detach(); }
  GameWaterPipe* board() const { return game()->gameWaterPipe(); }
  std::array<uint8_t, 3> PixelAt(engine::Vec2 screen) {
    Step();
    surface->DrawFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!surface->renderer().ReadPixels(px, w, h)) return {};
    const size_t at = (static_cast<size_t>(screen.y) * static_cast<size_t>(w) + static_cast<size_t>(screen.x)) * 4;
    return {px[at], px[at + 1], px[at + 2]};
  }
  Tile* StartTile() const {
    for (const auto& row : board()->tiles())
      for (Tile* t : row)
        if (t->csvTileInfo() && t->csvTileInfo()->type() == GameValue::TileType::Start) return t;
    return nullptr;
  }

  std::unique_ptr<engine::OffscreenSurface> surface;
};

// The stage's title is read over the burning building and its smoke: nothing behind shows through.
TEST_F(GameScreenLook, TheStageTitlePlateHidesWhatIsBehindIt) {
  const auto* plate = game()->m_goLevelNum->node()->parent()->FindChild("Plate")->GetComponent<engine::UISprite>();
  const ScreenRect r = RectOf(plate);
  // Left of the text, inside the plate's rounded ends.
  const engine::Vec2 at = camera()->WorldToScreenPoint({r.x0 + 70, (r.y0 + r.y1) / 2, 0});
  const auto over = PixelAt(at);
  game()->m_goGameBg->node()->SetActive(false);
  EXPECT_EQ(PixelAt(at), over);
}

// In a swap the start tile cannot be chosen: its cross shows over the truck that stands on it.
TEST_F(GameScreenLook, TheStartTilesCrossShowsOverTheTruckInASwap) {
  TapShown("Swap");
  Seconds(0.5f);
  Tile* start = StartTile();
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start->swapState(), Tile::SwapState::SwapA_SelectDisable);
  const engine::Vec2 at = ScreenOf(start->node());
  const auto withTruck = PixelAt(at);
  engine::Node* truck = board()->node()->FindChild("Truck");
  ASSERT_NE(truck, nullptr);
  truck->SetActive(false);
  EXPECT_EQ(PixelAt(at), withTruck) << "the truck is drawn over the cross";
  truck->SetActive(true);
}

// The prompt of a swap stands clear of the board, so the bottom row stays in sight while choosing.
TEST_F(GameScreenLook, TheSwapPromptLeavesTheBoardInSight) {
  TapShown("Swap");
  Seconds(0.5f);
  engine::Node* prompt = game()->m_goSwapState.at(1);
  ASSERT_TRUE(prompt->activeInHierarchy());
  const ScreenRect plate = RectOf(prompt->FindChild("Plate")->GetComponent<engine::UISprite>());
  const ScreenRect backing = RectOf(board()->node()->FindChild("Backing")->GetComponent<engine::UISprite>());
  EXPECT_FALSE(plate.Overlaps(backing)) << "plate " << plate.y0 << ".." << plate.y1 << ", board " << backing.y0 << ".."
                                        << backing.y1;
}

// The street's hydrants and benches stand on the strip the banner sits on, not under it.
TEST_F(GameScreenLook, TheStreetBandStandsOnTheBannersStrip) {
  engine::Node* strip = scene().Find("AdBackground");
  ASSERT_NE(strip, nullptr);
  float stripTop = -1e9f;
  for (const char* name : {"Normal", "Notch"})
    if (engine::Node* bar = strip->FindChild(name); bar && bar->activeInHierarchy())
      stripTop = RectOf(bar->FindChild("Bar")->GetComponent<engine::UISprite>()).y1;
  ASSERT_GT(stripTop, -1e9f);
  const auto* street = game()->m_goGameBg->m_goBgBottom;
  ASSERT_TRUE(street->node()->activeInHierarchy());
  EXPECT_GE(RectOf(street).y0, stripTop - 2) << "the band's foot is under the banner's strip";
}

}  // namespace
}  // namespace gametest

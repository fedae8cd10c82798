// Touch reports turned into displacements in the board's frame.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "game/TileInputTouch.h"
#include "platform/core/Node.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"

namespace {

using namespace firelane;
using engine::Vec3;

struct Call {
  bool pressOn;
  Vec3 pos;
};

// Takes the tile's place as receiver. It keeps the presses in the order they arrive, with the
// middle argument left out, and offers `frame` as the parent frame, so a test sees just what
// TileInputTouch passes on.
class RecordingTouch : public engine::Component, public ITileInputTouch {
 public:
  engine::Node* frame = nullptr;
  std::vector<Call> calls;
  engine::Node* GetParentFrame() const override { return frame; }
  void Press(bool pressOn, Vec3, Vec3 pos) override { calls.push_back({pressOn, pos}); }
  void Drag(Vec3, Vec3) override { ADD_FAILURE() << "drags arrive as presses"; }
};

class TileInputTouchTest : public testsupport::EngineTest {
 protected:
  TileInputTouchTest() {
    // The event queue is static, so events left over from an earlier test could otherwise reach
    // this camera.
    engine::UICamera::ClearQueue();
    camera = scene().CreateNode("Camera")->AddComponent<engine::UICamera>();
    camera->screenSize = {540, 960};  // half the design: one screen pixel is two board units
    camera->virtualHeight = 1920;
    boardFrame = scene().CreateNode("Board");
    // The offset keeps the board's frame apart from the world's. A displacement must come out free
    // of it, as the zero of the first press shows.
    boardFrame->localPosition = {-300, 200, 0};
    engine::Node* tile = scene().CreateNode("Tile", boardFrame);
    tile->localPosition = {300, -200, 0};  // the screen's centre
    touch = tile->AddComponent<RecordingTouch>();
    touch->frame = boardFrame;
    auto* collider = tile->AddComponent<engine::UICollider>();
    collider->size = {268, 268};
    input = tile->AddComponent<TileInputTouch>();
    Step();
  }
  void Queue(engine::TouchEvent::Phase phase, engine::Vec2 screen) {
    engine::UICamera::QueueEvent({phase, 1, screen});
    Step();
  }
  engine::UICamera* camera = nullptr;
  engine::Node* boardFrame = nullptr;
  RecordingTouch* touch = nullptr;
  TileInputTouch* input = nullptr;
};

// From (270, 480) to (230, 470) the finger travels about 41.2 px, just past the threshold. At two
// units a pixel, -40 px becomes -80. Screen y grows downwards and board y upwards, so -10 px
// becomes +20. Four events thus give three calls.
TEST_F(TileInputTouchTest, PressDragRelease) {
  using P = engine::TouchEvent::Phase;
  ASSERT_EQ(input->parent(), touch);
  Queue(P::Down, {270, 480});
  Queue(P::Move, {240, 480});
  Queue(P::Move, {230, 470});
  Queue(P::Up, {200, 400});
  ASSERT_EQ(touch->calls.size(), 3u);
  EXPECT_TRUE(touch->calls[0].pressOn);
  EXPECT_EQ(touch->calls[0].pos, Vec3{});
  EXPECT_EQ(input->dragStartPos, Vec3{}) << "cleared by the release";
  // The first drag report comes once the finger passed the camera's threshold (40 px): the
  // 30 px move is not one.
  EXPECT_TRUE(touch->calls[1].pressOn);
  EXPECT_NEAR(touch->calls[1].pos.x, -80, 1e-3);
  EXPECT_NEAR(touch->calls[1].pos.y, 20, 1e-3);
  EXPECT_EQ(touch->calls[1].pos.z, 0.f);
  EXPECT_FALSE(touch->calls[2].pressOn);
  EXPECT_EQ(touch->calls[2].pos, Vec3{}) << "a release carries no displacement";
}

// At one unit a pixel a single 60 px move passes the threshold and arrives whole: the 40 px are
// not taken off it.
TEST_F(TileInputTouchTest, SixtyUnitsLeft) {
  using P = engine::TouchEvent::Phase;
  camera->screenSize = {1080, 1920};
  Queue(P::Down, {540, 960});
  Queue(P::Move, {480, 960});
  ASSERT_EQ(touch->calls.size(), 2u);
  EXPECT_EQ(touch->calls[1].pos, (Vec3{-60, 0, 0}));
}

TEST_F(TileInputTouchTest, DragWithoutTouchIsLoggedAndDropped) {
  // The current touch is static, and both handlers look it up there instead of getting it as an
  // argument.
  engine::UICamera::currentTouch = nullptr;
  input->OnDrag({5, 5});
  EXPECT_EQ(log.Count("[GameStage] OnDrag MouseOrTouch is null!!"), 1);
  EXPECT_TRUE(touch->calls.empty());
  input->OnPress(true);
  EXPECT_TRUE(touch->calls.empty()) << "a press without a touch does nothing";
}

}  // namespace

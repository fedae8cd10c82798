/*
 * Checks a line-based script language from its text to its effect on a scene. Parsing turns text
 * into commands and a list of errors, and those tests need no engine. The playback tests hand the
 * parsed commands to a ScriptPlayer component and step frames until it finishes, while probe
 * components record the touches, keys and text that reach them and callbacks catch screenshots and
 * resizes. Commands must be assigned before the first step, since the player works through them as
 * frames pass.
 */
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/ui/InputScript.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventHandlers.h"

using namespace engine;

namespace {

TEST(InputScriptParse, ReadsCommandsAndReportsEveryBadLine) {
  const auto s = ParseInputScript(
      "# a scenario\n"
      "tap 540 960\n"
      "drag 1 2 3 4\n"
      "drag 1 2 3 4 0.5\n"
      "\n"
      "key Escape\n"
      "type \"hello world\"\n"
      "jump 3\n"
      "tap 5\n"
      "wait -1\n"
      "key nosuchkey\n"
      "tap 1 2x\n"
      "screenshot\n"
      "resize 1080 2400\n"
      "resize 0 960\n"
      "resize 540.5 960\n"
      "resize 540\n");
  ASSERT_EQ(s.commands.size(), 6u);
  EXPECT_EQ(s.commands[5].op, ScriptCommand::Op::Resize);
  EXPECT_EQ(s.commands[0].op, ScriptCommand::Op::Tap);
  EXPECT_EQ(s.commands[2].numbers.size(), 5u);
  EXPECT_EQ(s.commands[4].text, "hello world");
  // "tap 1 2x" gets the same message as "tap 5" because "2x" does not count as a number.
  EXPECT_EQ(s.errors, (std::vector<std::string>{
                          "line 8: unknown command 'jump'", "line 9: 'tap' takes 2 numbers",
                          "line 10: 'wait' wants seconds from 0 to 3600", "line 11: unknown key 'nosuchkey'",
                          "line 12: 'tap' takes 2 numbers", "line 13: 'screenshot' needs a value",
                          "line 15: 'resize' takes a width and a height in whole pixels, 1 to 16384",
                          "line 16: 'resize' takes a width and a height in whole pixels, 1 to 16384",
                          "line 17: 'resize' takes 2 numbers"}));
}

// Each of these reached a cast or a loop that overflowed or never ended ("frames 1e10" cast
// to int, "wait nan" waited for ever, a drag of 1e10 seconds made 6e11 moves).
TEST(InputScriptParse, RefusesNumbersOutOfRange) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1e10", "'frames' wants a whole number from 0 to 1000000"},
      {"frames nan", "'frames' takes finite numbers only"},
      {"frames 2.5", "'frames' wants a whole number from 0 to 1000000"},
      {"frames inf", "'frames' takes finite numbers only"},
      {"wait nan", "'wait' takes finite numbers only"},
      {"wait 1e10", "'wait' wants seconds from 0 to 3600"},
      {"drag 1 2 3 4 1e10", "'drag' wants a duration from 0 to 60 seconds"},
      {"drag 1 2 3 4 -1", "'drag' wants a duration from 0 to 60 seconds"},
      {"drag 1e10 2 3 4", "'drag' wants positions from -100000 to 100000"},
      {"tap -inf 0", "'tap' takes finite numbers only"},
      {"scroll 1 2 1e9", "'scroll' wants positions from -100000 to 100000"},
  };
  for (const auto& [line, error] : cases) {
    const auto s = ParseInputScript(std::string(line) + "\n");
    EXPECT_TRUE(s.commands.empty()) << line;
    EXPECT_EQ(s.errors, std::vector<std::string>{std::string("line 1: ") + error}) << line;
  }
  // The limits themselves are accepted: the largest frame count, wait, positions and drag
  // duration, and a frame count of zero.
  const auto edge = ParseInputScript("frames 1000000\nwait 3600\ndrag -100000 0 100000 0 60\nframes 0\n");
  // front() on an empty vector would be undefined, but gtest evaluates the streamed message only
  // when the expectation fails, and then there is an error to show.
  EXPECT_TRUE(edge.errors.empty()) << edge.errors.front();
  EXPECT_EQ(edge.commands.size(), 4u);
}

// Counts only the pressing half of OnPress, so a tap and a drag add one each, and sums the drag
// deltas to give the whole distance.
struct DragProbe : Component, IPressHandler, IDragHandler, IClickHandler {
  Vec2 dragged;
  int presses = 0, clicks = 0;
  void OnPress(bool p) override { presses += p ? 1 : 0; }
  void OnDrag(Vec2 d) override { dragged += d; }
  void OnClick() override { ++clicks; }
};

// Polls Input once per frame, so a key held down or text left over into a second frame would show
// up as an extra count or repeated letters.
struct KeyProbe : Component {
  int escapes = 0;
  std::string typed;
  void Update() override {
    if (Input::GetBackKeyDown()) ++escapes;
    typed += Input::inputString();
  }
};

using InputScriptPlay = testsupport::EngineTest;

TEST_F(InputScriptPlay, DrivesTheCameraInDesignCoordinates) {
  UICamera::ClearQueue();
  auto* cam = scene().CreateNode("cam")->AddComponent<UICamera>();
  cam->screenSize = {540, 960};  // half-size window: design pixels still address the same spot
  Node* target = scene().CreateNode("target");
  // Design y runs down from the top and world y runs up from the centre, so 960 + 240 = 1200.
  target->localPosition = {0, -240, 0};  // design (540, 1200)
  target->AddComponent<UICollider>()->size = {200, 200};
  auto* probe = target->AddComponent<DragProbe>();
  auto* keys = scene().CreateNode("keys")->AddComponent<KeyProbe>();
  const auto parsed = ParseInputScript(
      "tap 540 1200\n"
      "drag 540 1200 300 1200 0.25\n"
      "key escape\n"
      "type \"ok\"\n"
      "screenshot shot.png\n"
      "resize 720 1280\n"
      "quit\n");
  ASSERT_TRUE(parsed.errors.empty());
  auto* player = scene().CreateNode("script")->AddComponent<ScriptPlayer>();
  player->commands = parsed.commands;
  std::vector<std::string> shots;
  player->onScreenshot = [&](const std::string& p) { shots.push_back(p); };
  std::vector<IntVec2> sizes;
  player->onResize = [&](int w, int h) {
    sizes.push_back({w, h});
    return true;
  };
  // The cap makes a stalled script fail the test instead of hanging it. The quarter-second drag
  // alone needs several frames.
  for (int i = 0; i < 100 && !player->finished(); ++i) Step();
  EXPECT_TRUE(player->finished());
  // The drag also starts on the target but ends at x = 300, outside the collider's 440 to 640, so
  // it adds a press and no click. Its movement still goes to the node where it began.
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(probe->presses, 2);
  EXPECT_NEAR(probe->dragged.x, -120, 0.5f);  // 240 design px are 120 screen px here
  EXPECT_NEAR(probe->dragged.y, 0, 0.5f);
  EXPECT_EQ(keys->escapes, 1);
  EXPECT_EQ(keys->typed, "ok");
  EXPECT_EQ(shots, (std::vector<std::string>{"shot.png"}));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].x, 720);
  EXPECT_EQ(sizes[0].y, 1280);
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace

namespace {

using ScriptResume = testsupport::EngineTest;

TEST_F(ScriptResume, StartAtSkipsTheCommandsAlreadyPlayedAndCountsTheCurrentOne) {
  const auto parsed = ParseInputScript("log one\nframes 2\nlog two\nlog three\n");
  ASSERT_TRUE(parsed.errors.empty());
  auto* player = scene().CreateNode("script")->AddComponent<ScriptPlayer>();
  player->commands = parsed.commands;
  // The index counts from zero, so 2 skips "log one" and the frame wait and starts with "log two".
  player->startAt = 2;
  Step(3);
  EXPECT_TRUE(player->finished());
  EXPECT_EQ(log.Count("[ScriptPlayer] one"), 0);
  EXPECT_EQ(log.Count("[ScriptPlayer] two"), 1);
  EXPECT_EQ(log.Count("[ScriptPlayer] three"), 1);
  // A finished player's index is one past the last command, here 4, and includes the skipped ones.
  EXPECT_EQ(player->currentIndex(), parsed.commands.size());
}

}  // namespace

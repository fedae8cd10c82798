#pragma once
// Headless boards for the board tests: the rules fixture's catalogue and stages
// (RulesFixture.h), a recording sound sink, and a board built on the headless engine.
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "TestSupport.h"
#include "game/Ball.h"
#include "rules/BoardRules.h"
#include "game/BoardSound.h"
#include "game/GameWaterPipe.h"
#include "game/Tile.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "rules/MapInfo.h"

namespace boardtest {

using namespace firelane;
using Dir = GameValue::Direction;
using engine::IntVec2;

class SoundRecorder : public BoardSound::Sink {
 public:
  int PlaySfx(BoardSound::SoundType type) override {
    played.push_back(type);
    return ++m_next;
  }
  void StopSfx(int handle) override { stopped.push_back(handle); }
  int Count(BoardSound::SoundType type) const {
    int n = 0;
    for (auto t : played) n += t == type;
    return n;
  }
  std::vector<BoardSound::SoundType> played;
  std::vector<int> stopped;

 private:
  int m_next = 0;
};

class BoardTest : public testsupport::EngineTest {
 public:
  using testsupport::EngineTest::Step;
  using testsupport::EngineTest::scene;
  using testsupport::EngineTest::log;
  BoardTest() {
    BoardSound::SetSink(&sound);
    engine::Time::timeScale = 1;
    root = scene().CreateNode("Board");
    board = root->AddComponent<GameWaterPipe>();
    board->m_tileLookup = [this](int key) { return cat.Get(key); };
  }
  ~BoardTest() override { BoardSound::SetSink(nullptr); }

  void Build(const std::vector<std::string>& quiz, const std::vector<std::string>& answer = {}) {
    board->Init(MapOf(quiz.size()), channel, Layout(quiz, answer), nullptr);
  }
  Tile* At(int x, int y) const { return board->TileAt({x, y}); }
  int KeyAt(int x, int y) const { return At(x, y)->csvTileInfo()->key(); }
  // Steps until the condition holds or the frames run out; true when it held.
  template <class F>
  bool StepUntil(F done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  void SettleSlides() { StepUntil([this] { return !board->isWaitMoveTile(); }); }

  Catalogue cat;
  SoundRecorder sound;
  std::shared_ptr<CSVChannelInfo> channel = std::make_shared<CSVChannelInfo>();
  engine::Node* root = nullptr;
  GameWaterPipe* board = nullptr;
};

// A second board inside one test (a table of cases, each on a fresh board).
struct LocalBoard : BoardTest {
  void TestBody() override {}
};

}  // namespace boardtest

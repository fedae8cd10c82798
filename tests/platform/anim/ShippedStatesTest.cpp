/*
 * Loads each animation state in the shipped resource folder, plays it to its end on a node of its
 * own, and checks that the children its tracks name exist. The names come from the folder listing,
 * so a new JSON file is tested without a change here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "platform/anim/AnimStateLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace {

class ShippedStatesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    engine::AnimStateLibrary::Clear();
  }
  void TearDown() override {
    engine::AnimStateLibrary::Clear();
  }
  testsupport::ResourceRootScope roots{{FIRELANE_SOURCE_DIR "/resources"}};
};

TEST_F(ShippedStatesTest, EveryStateLoadsUnderItsFileNameAndPlaysToItsEnd) {
  int states = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FIRELANE_SOURCE_DIR "/resources/Anim")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    ++states;
    std::string error;
    auto state = engine::AnimStateLibrary::Get(name, &error);
    // Stops the test here, since the state is dereferenced below; the message carries the loader's
    // reason.
    ASSERT_NE(state, nullptr) << name << ": " << error;
    EXPECT_EQ(state->name, name);
    EXPECT_FALSE(state->tracks.empty()) << name;

    engine::Node* root = scene().CreateNode(name);
    auto* animator = root->AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->Play(name));
    // The cast rounds down and two frames are added to get past the end: a length of 0.99 s gives
    // 59 + 2 = 61 frames.
    Step(int(state->length * 60) + 2);
    if (state->loop) EXPECT_GE(animator->normalizedTime(), 1.f) << name;
    else EXPECT_EQ(animator->normalizedTime(), 1.f) << name;
    // An empty path means the root itself, so there is no child to find.
    for (const auto& track : state->tracks)
      EXPECT_TRUE(track.path.empty() || root->FindChild(track.path)) << name << " " << track.path;
  }
  // Without a lower bound the loop would also pass on a folder with no states in it.
  EXPECT_GE(states, 14);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

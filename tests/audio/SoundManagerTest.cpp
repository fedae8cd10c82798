/*
 * Exercises the sound manager's effect pool, music source, switches and button hook without real
 * waiting. A test calls Build with a pool size, plays sounds, advances time with StepSeconds and
 * then asks which sources are playing. The index returned by PlaySfx ties these steps together,
 * since Playing, StopSfx and audioSfx take the same one. Tests change the host's sound table and
 * its on and bgmOff flags to steer the manager, and read the log to tell a reported refusal from a
 * quiet one.
 */
#include <gtest/gtest.h>

#include "SoundTestScene.h"
#include "platform/ui/UIButton.h"

namespace soundtest {
namespace {

using firelane::SoundManager;

TEST_F(SoundManagerTest, CreationBuildsThePoolAndTheMusicSourceUnderTheParent) {
  Build(3);
  EXPECT_EQ(SoundManager::Inst(), manager);
  // Three effect sources and one for music; the music node comes last, after the pool.
  ASSERT_EQ(parent->childCount(), 4u);
  EXPECT_EQ(parent->GetChild(0)->name(), "AudioSfx_00");
  EXPECT_EQ(parent->GetChild(2)->name(), "AudioSfx_02");
  EXPECT_EQ(parent->GetChild(3)->name(), "AudioBgm");
  ASSERT_EQ(manager->audioSfx().size(), 3u);
  // Pool order equals child order, so a source's index also identifies its node.
  EXPECT_EQ(manager->audioSfx()[1], parent->GetChild(1)->GetComponent<engine::AudioSource>());
  EXPECT_EQ(manager->audioBgm(), parent->GetChild(3)->GetComponent<engine::AudioSource>());
  // Destroying the node must clear the global instance at once, or later callers would reach a
  // dead manager.
  scene().DestroyImmediate(manager->node());
  EXPECT_EQ(SoundManager::Inst(), nullptr);
}

// Four effects take sources 0..3; the start index wraps to 0, so with only source 1 free
// the next effect skips busy source 0, and the one after starts its search at source 2.
TEST_F(SoundManagerTest, PoolOfFourHandsOutSourcesRoundRobin) {
  Build(4);
  // At three seconds these effects outlast the half-second step below, while the 0.2 s touch on
  // source 1 ends, leaving exactly one free source.
  host.table[SoundType::TileMove].clip = SilenceClip(3.0f);
  EXPECT_EQ(manager->PlaySfx(SoundType::TileMove), 0);
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 1);  // 0.2 s
  EXPECT_EQ(manager->PlaySfx(SoundType::TileMove), 2);
  EXPECT_EQ(manager->PlaySfx(SoundType::TileMove), 3);
  EXPECT_EQ(manager->audioSfxIdx(), 0);
  StepSeconds(0.5f);
  ASSERT_FALSE(Playing(1));
  ASSERT_TRUE(Playing(0) && Playing(2) && Playing(3));
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 1);
  // The next search starts after the source that was just used, not after the old start index:
  // source 1 was taken, so the index is 2.
  EXPECT_EQ(manager->audioSfxIdx(), 2);
  // The long clips have then had 3.5 seconds, more than their 3.
  StepSeconds(3.0f);  // everything has finished
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 2) << "the search starts at source 2, not 0";
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 3);
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 0);
  // The record's volume and loop flag go with the clip.
  EXPECT_FLOAT_EQ(manager->audioSfx()[0]->volume(), 1.0f);
  // Source 1 last played a touch sound, so its volume and loop flag have to be overwritten by the
  // new record.
  EXPECT_EQ(manager->PlaySfx(SoundType::FireEngineMove), 1);
  EXPECT_FLOAT_EQ(manager->audioSfx()[1]->volume(), 0.7f);
  EXPECT_TRUE(manager->audioSfx()[1]->loop());
}

TEST_F(SoundManagerTest, BusyPoolNeverCutsAnEffectAndReportsOncePerFiveSeconds) {
  Build(2);  // the pool fills before the first frame, at time 0
  const int engineIdx = manager->PlaySfx(SoundType::FireEngineMove);  // loops until stopped
  EXPECT_EQ(manager->PlaySfx(SoundType::FireEngineMove), 1);
  const char* busy = "[Sound] m_audioSfx is playing All!!";
  // Both calls are refused within the same moment, but only the first writes to the log.
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), -1);
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), -1);
  EXPECT_EQ(log.Count(busy), 1);
  EXPECT_TRUE(Playing(0) && Playing(1)) << "a busy pool cuts nothing short";
  StepSeconds(4.9f);
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), -1);
  EXPECT_EQ(log.Count(busy), 1) << "still within five seconds of the report";
  // 4.9 + 0.2 = 5.1 seconds since the report, just past the limit.
  StepSeconds(0.2f);
  // The flag clears through the passing of time alone, before another effect is requested.
  EXPECT_FALSE(manager->isSfxOverLogPending());
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), -1);
  EXPECT_EQ(log.Count(busy), 2);
  // The looping effect holds its source until the caller stops it by the kept index.
  manager->StopSfx(engineIdx);
  EXPECT_FALSE(Playing(engineIdx));
  // The other source is still looping, so the stopped one is the only one that can be handed out.
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), engineIdx);
}

TEST_F(SoundManagerTest, StopSfxOutsideThePoolDoesNothing) {
  Build(4);
  // Looping effects never end by themselves, so a source found silent below could only have been
  // stopped by StopSfx.
  for (int i = 0; i < 4; ++i) manager->PlaySfx(SoundType::FireEngineMove);
  // PlaySfx returns -1 on refusal, so a caller may pass its result on without checking it.
  for (int index : {-1, 4, 100}) manager->StopSfx(index);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Playing(i)) << i;
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(SoundManagerTest, UnknownTypeIsReportedAndPlaysNothing) {
  Build(4);
  // The test relies on the fixture's table having no row for this type until one is added below.
  EXPECT_EQ(manager->PlaySfx(SoundType::TileSwap), -1);
  EXPECT_TRUE(log.Contains("[Sound] invalid SoundType : TileSwap"));
  manager->PlayBgm(SoundType::GameStart);
  EXPECT_TRUE(log.Contains("[Sound] invalid SoundType : GameStart"));
  EXPECT_FALSE(manager->audioBgm()->isPlaying());
  // A refused effect must not advance the start index.
  EXPECT_EQ(manager->audioSfxIdx(), 0);
  // A row whose clip failed to load plays as silence: the source is used, nothing sounds.
  host.table[SoundType::TileSwap] = {1.0f, false, nullptr};
  EXPECT_EQ(manager->PlaySfx(SoundType::TileSwap), 0);
  EXPECT_FALSE(Playing(0));
}

TEST_F(SoundManagerTest, PlayBgmReplacesTheMusicAndNoneMeansSilence) {
  Build(4);
  manager->PlayBgm(SoundType::GameBgm);
  auto* bgm = manager->audioBgm();
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(bgm->loop());
  EXPECT_FLOAT_EQ(bgm->volume(), 0.6f);
  EXPECT_EQ(bgm->clip(), host.table[SoundType::GameBgm].clip);
  StepSeconds(40);
  EXPECT_TRUE(bgm->isPlaying()) << "the music loops";
  // Unlike a type without a row, None is a valid request: it stops the music and logs nothing, as
  // the last check confirms.
  manager->PlayBgm(SoundType::None);
  EXPECT_FALSE(bgm->isPlaying());
  StepSeconds(1);
  EXPECT_FALSE(bgm->isPlaying());
  EXPECT_EQ(log.lines().size(), 0u);
}

// The option popup: SetEnableBgm(soundOn) then SetEnableSfx(soundOn) after the flip.
TEST_F(SoundManagerTest, SoundOffThenOnThroughTheOptionSwitch) {
  Build(4);
  manager->PlaySfx(SoundType::FireEngineMove);
  manager->PlaySfx(SoundType::TileMove);
  manager->PlayBgm(SoundType::GameBgm);
  // The flag is changed before the two calls, in the order the option popup uses.
  host.on = false;
  manager->SetEnableBgm(false);
  manager->SetEnableSfx(false);
  // Switching off also stops the looping effect, which would otherwise hold its source.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Playing(i));
  EXPECT_FALSE(manager->audioBgm()->isPlaying());
  // Two effects had moved the start index to 2; switching off resets it.
  EXPECT_EQ(manager->audioSfxIdx(), 0);
  // Off: effects are refused quietly, music loads without playing.
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), -1);
  manager->PlayBgm(SoundType::GameBgm);
  EXPECT_FALSE(manager->audioBgm()->isPlaying());
  // The clip is stored even while sound is off, so switching back on has music to start without
  // another PlayBgm.
  EXPECT_EQ(manager->audioBgm()->clip(), host.table[SoundType::GameBgm].clip);
  EXPECT_EQ(log.lines().size(), 0u);

  host.on = true;
  manager->SetEnableBgm(true);
  manager->SetEnableSfx(true);
  EXPECT_TRUE(manager->audioBgm()->isPlaying());
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 0) << "the first effect after the switch goes to source 0";
}

TEST_F(SoundManagerTest, SceneMusicSwitchKeepsTheMusicSilent) {
  Build(4);
  // This flag is separate from the sound option, which stays on here. Neither enabling the music
  // nor resuming from a pause may override it.
  host.bgmOff = true;
  manager->PlayBgm(SoundType::GameBgm);
  EXPECT_FALSE(manager->audioBgm()->isPlaying());
  manager->SetEnableBgm(true);
  EXPECT_FALSE(manager->audioBgm()->isPlaying());
  manager->SetPause(true);
  manager->SetPause(false);
  EXPECT_FALSE(manager->audioBgm()->isPlaying());
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 0) << "effects are not affected";
}

TEST_F(SoundManagerTest, PauseHoldsEverySourceAndResumeContinuesThem) {
  Build(4);
  manager->PlayBgm(SoundType::GameBgm);
  const int move = manager->PlaySfx(SoundType::TileMove);  // 1 s
  StepSeconds(0.5f);
  manager->SetPause(true);
  EXPECT_TRUE(manager->audioBgm()->isPaused());
  EXPECT_TRUE(manager->audioSfx()[move]->isPaused());
  // The pause is longer than the whole one-second clip, so the effect would have ended if its time
  // had kept running.
  StepSeconds(3);
  EXPECT_TRUE(Playing(move)) << "a paused effect keeps its source";
  // New effects are still accepted during a pause; this one goes to source 1 because the paused
  // effect occupies source 0.
  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 1);
  manager->SetPause(false);
  EXPECT_FALSE(manager->audioBgm()->isPaused());
  EXPECT_TRUE(manager->audioBgm()->isPlaying());
  // 0.5 + 0.3 = 0.8 seconds played, still under 1; the second step makes it 1.1 and the effect
  // ends.
  StepSeconds(0.3f);
  EXPECT_TRUE(Playing(move)) << "resumed with its remaining half second";
  StepSeconds(0.3f);
  EXPECT_FALSE(Playing(move));
}

TEST_F(SoundManagerTest, MuteReachesMusicAndEverySource) {
  Build(3);
  // Nothing is playing here, so this shows that mute is set on idle sources as well.
  manager->SetMute(true);
  EXPECT_TRUE(manager->audioBgm()->mute());
  for (auto* s : manager->audioSfx()) EXPECT_TRUE(s->mute());
  manager->SetMute(false);
  for (auto* s : manager->audioSfx()) EXPECT_FALSE(s->mute());
}

TEST_F(SoundManagerTest, EveryButtonClickPlaysButtonTouchAfterItsHandlers) {
  // The button is created before any manager exists, so the click sound cannot depend on which of
  // the two comes first.
  auto* button = scene().CreateNode("Button")->AddComponent<engine::UIButton>();
  bool handled = false;
  button->onClick.push_back([&] { handled = true; });
  button->OnClick();  // no manager yet: the click works, no sound and no error
  EXPECT_TRUE(handled);
  EXPECT_EQ(log.lines().size(), 0u);

  Build(4);
  // The handlers run first; the click sound follows them.
  bool soundDuringHandler = true;
  // This handler is added after the manager was built and still runs before the sound, so the
  // sound does not depend on its place in the list.
  button->onClick.push_back([&] { soundDuringHandler = Playing(0); });
  button->OnClick();
  EXPECT_FALSE(soundDuringHandler);
  EXPECT_TRUE(Playing(0));
  EXPECT_EQ(manager->audioSfx()[0]->clip(), host.table[SoundType::ButtonTouch].clip);
  // Calling the hook directly plays one more touch sound, which takes the next source.
  SoundManager::OnAnyButtonClick();
  EXPECT_TRUE(Playing(1));
  host.on = false;
  button->OnClick();
  EXPECT_FALSE(Playing(2));

  host.on = true;
  // The last handler asks for the state of source 0, so it is removed before the manager goes
  // away.
  button->onClick.pop_back();
  scene().DestroyImmediate(manager->node());
  button->OnClick();  // the hook left with the manager
  EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace
}  // namespace soundtest

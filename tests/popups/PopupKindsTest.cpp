// The concrete popups: the notice's message and buttons, the option switches and the result's
// stars, heading, effect, stage position and layouts.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "audio/SoundManager.h"
#include "effects/EffectParticle.h"
#include "localization/ExLocalize.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "common/Format.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "progress/UserData.h"

using namespace firelane;
using engine::Node;

namespace popuptest {
namespace {

using T = PopupType;

// The tests use the returned pointer without a check, so a label passed here must carry its
// ExLocalize on its own node, not on a parent or child.
ExLocalize* Localizer(const engine::UILabel* label) { return label->node()->GetComponent<ExLocalize>(); }

// The three notices are opened one after another on the same Notice object and none is closed in
// between, so each opening has to replace the key, the parameters and the buttons left by the one
// before.
TEST_F(PopupTest, NoticeShowsItsKeyParametersAndButtonSet) {
  Build();
  auto* notice = Get<Notice>(T::NoticeSimple);
  manager->AddNoticeSimpleText(Notice::Type::Ok, std::string("No network"), nullptr, false);
  Step();
  EXPECT_EQ(Localizer(notice->m_goMessage)->m_key, "1");
  EXPECT_EQ(notice->m_goMessage->text, "No network");  // key 1 shows only its first parameter
  EXPECT_TRUE(notice->m_goButton[0]->activeSelf());
  EXPECT_FALSE(notice->m_goButton[1]->activeSelf());

  // Six different digits make a lost, repeated or reordered parameter visible in the joined
  // string. The OkCancel set is the second entry of m_goButton, so the two buttons swap their
  // state compared with the Ok notice above.
  manager->AddPopup(std::make_shared<NoticeParam>(T::NoticeSimple, Notice::Type::OkCancel, 20,
                                                  std::vector<FormatArg>{1, 2, 3, 4, 5, 6}, nullptr),
                    false);
  const LocParams& p = Localizer(notice->m_goMessage)->params();
  EXPECT_EQ(Localizer(notice->m_goMessage)->m_key, "20");
  // The parameters are joined with a pattern of the test's own, so the check does not depend on
  // the wording stored under key 20.
  EXPECT_EQ(Format("{0}{1}{2}{3}{4}{5}", std::span<const FormatArg>(p)), "123456");
  EXPECT_FALSE(notice->m_goButton[0]->activeSelf());
  EXPECT_TRUE(notice->m_goButton[1]->activeSelf());

  // Coming right after the notice with six values, this also proves that old parameters are
  // cleared: a leftover would show up as part of "123456".
  OpenNotice(Notice::Type::Ok, "plain", 404);  // no parameters: all six empty
  EXPECT_EQ(Localizer(notice->m_goMessage)->m_key, "404");
  EXPECT_EQ(Format("{0}{1}{2}{3}{4}{5}", std::span<const FormatArg>(Localizer(notice->m_goMessage)->params())), "");
}

TEST_F(PopupTest, NoticeOfAnInvalidTypeShowsNoButtonsAndClosesWithMinusOne) {
  Build();
  auto* notice = Get<Notice>(T::NoticeSimple);
  // Max is one past the last button set, so no entry of m_goButton belongs to it and both must
  // stay hidden.
  manager->AddPopup(std::make_shared<NoticeParam>(T::NoticeSimple, Notice::Type::Max, 401, std::nullopt, Record("bad")),
                    false);
  EXPECT_FALSE(notice->m_goButton[0]->activeSelf());
  EXPECT_FALSE(notice->m_goButton[1]->activeSelf());
  // Whatever opening the notice logged is dropped here, so the single message counted below has to
  // come from closing it.
  log.Clear();
  EXPECT_TRUE(manager->TryClosePopupAtLast());
  FinishFades();
  EXPECT_EQ(log.Count("[popup] invalid Notice Type : Max"), 1);
  EXPECT_EQ(heard, (std::vector<Heard>{{"bad", -1}}));
}

TEST_F(PopupTest, NoticeWithAWrongButtonCountLogsAndStillWorks) {
  {
    // The button list is filled inside the scope and the log is read after it has ended. One
    // button against the two expected gives the "1/2" in the message.
    engine::Scene::BuildScope scope(scene());
    Node* n = scene().CreateNode("Notice");
    n->AddComponent<engine::UIPanel>();
    auto* notice = n->AddComponent<Notice>();
    notice->m_goButton = {n->AddChild("Ok")};
  }
  EXPECT_EQ(log.Count("[Notice] Error m_goButton.Length != (int)Type.Max 1/2"), 1);
  auto* notice = scene().FindComponent<Notice>();
  // Init is called directly, without the manager. OkCancel selects the second button, which this
  // list lacks, so the call must get by without it and leave the only button hidden.
  notice->Init(60, std::make_shared<NoticeParam>(T::NoticeSimple, Notice::Type::OkCancel, 401, std::nullopt, nullptr));
  EXPECT_FALSE(notice->m_goButton[0]->activeSelf());
}

// The game's sound switch as the sound manager reads it: the player's setting.
struct UserSoundHost : SoundHost {
  // The setting is read afresh on each call and no copy is kept, so a press in the option popup
  // reaches the sound manager without being passed on.
  bool soundOn() const override { return UserData::Inst()->soundOn(); }
  bool isBgmOff() const override { return false; }
  std::optional<SoundClipInfo> FindSoundInfo(CSVSoundInfo::SoundType) const override {
    // Each sound type gets the same silent clip: 8000 * 30 samples at 8000 a second are 30
    // seconds, so over the few frames stepped here a sound that is not playing was stopped and did
    // not just run out.
    return SoundClipInfo{1, true, engine::AudioClip::FromSamples("bgm", 8000, 1, std::vector<int16_t>(8000 * 30))};
  }
};

TEST_F(PopupTest, SoundSwitchPressedTwiceLeavesTheSettingSavedTwiceWithMusicBack) {
  engine::AudioDevice::OpenSilent();
  UserSoundHost host;
  SoundManager::SetHost(&host);
  Build();
  {
    engine::Scene::BuildScope scope(scene());
    Node* n = scene().CreateNode("Sound");
    auto* sound = n->AddComponent<SoundManager>();
    sound->m_parentAudio = n;
    sound->m_templateAudio = engine::Template("AudioSource", [](Node& a) { a.AddComponent<engine::AudioSource>(); });
  }
  SoundManager* sound = SoundManager::Inst();
  sound->PlayBgm(CSVSoundInfo::SoundType::GameBgm);
  Open(T::Option, "option");
  auto* option = Get<OptionPopup>(T::Option);
  // Taken after the popup is open, so the difference of two checked at the end counts only the two
  // presses.
  const int saves = store.saveCount();
  const bool before = UserData::Inst()->soundOn();
  // The expectations below need sound to start switched on; from off, the first press would start
  // the music instead of stopping it.
  ASSERT_TRUE(before);
  // PlaySfx returns an index into audioSfx(), or a negative number when nothing is played, so the
  // result is checked before it is used as an index.
  const int effect = sound->PlaySfx(CSVSoundInfo::SoundType::StageClear);
  ASSERT_GE(effect, 0);

  option->OnClickedSoundOnOff();
  Step();
  EXPECT_NE(UserData::Inst()->soundOn(), before);
  EXPECT_FALSE(SoundManager::Inst()->audioBgm()->isPlaying());
  EXPECT_FALSE(sound->audioSfx()[static_cast<size_t>(effect)]->isPlaying()) << "the playing effect stops";
  EXPECT_LT(sound->PlaySfx(CSVSoundInfo::SoundType::StageClear), 0) << "and no effect plays";
  EXPECT_EQ(option->m_goSoundOn->activeSelf(), !before);
  EXPECT_EQ(option->m_goSoundOff->activeSelf(), before);

  option->OnClickedSoundOnOff();
  Step();
  EXPECT_EQ(UserData::Inst()->soundOn(), before);
  EXPECT_EQ(store.saveCount(), saves + 2);
  // The default of -1 tells a key that was never written apart from a switch saved as off, which
  // is 0.
  EXPECT_EQ(store.GetInt("SoundOn", -1), before ? 1 : 0);
  // PlayBgm was called only once, before the first press, so the second press itself has to bring
  // the music back.
  EXPECT_TRUE(SoundManager::Inst()->audioBgm()->isPlaying());
  const int again = sound->PlaySfx(CSVSoundInfo::SoundType::StageClear);
  ASSERT_GE(again, 0) << "effects play again";
  const engine::AudioSource* source = sound->audioSfx()[static_cast<size_t>(again)];
  EXPECT_TRUE(source->isPlaying());
  // Playing is not enough: an effect started after the switch returns must not be left muted
  // either.
  EXPECT_FALSE(source->mute());
  EXPECT_EQ(option->m_goSoundOn->activeSelf(), before);
  SoundManager::SetHost(nullptr);
}

TEST_F(PopupTest, OptionSwitchesFollowTheSettingsEveryFrame) {
  Build();
  Open(T::Option, "option");
  auto* option = Get<OptionPopup>(T::Option);
  Step();
  EXPECT_TRUE(option->m_goVibrationOn->activeSelf());
  EXPECT_FALSE(option->m_goVibrationOff->activeSelf());
  UserData::Inst()->setVibrationOn(false);  // changed elsewhere, not through the popup
  UserData::Inst()->setSoundOn(false);
  Step();
  EXPECT_FALSE(option->m_goVibrationOn->activeSelf());
  EXPECT_TRUE(option->m_goVibrationOff->activeSelf());
  EXPECT_FALSE(option->m_goSoundOn->activeSelf());
  EXPECT_TRUE(option->m_goSoundOff->activeSelf());

  const int saves = store.saveCount();
  // Vibration was turned off above, so one press turns it on and saves at once. No frame is
  // stepped, because only the data and the store are read.
  option->OnClickedVibrationOnOff();
  EXPECT_TRUE(UserData::Inst()->vibrationOn());
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_EQ(store.GetInt("VibrationOn", -1), 1);
}

TEST_F(PopupTest, ResultShowsStarsHeadingEffectStageAndLayout) {
  // starValue is a bit mask in which bit i lights star i: 5 is 1 + 4, so stars 0 and 2 are opaque
  // and star 1 is at half alpha. Only the full mask 7 brings the perfect heading and the effect.
  // The position is the last two digits of stageNum plus one, so 224 gives 25 and 199 gives 100.
  struct Case {
    int stageNum, starValue;
    bool items;
    std::array<float, 3> alpha;
    const char* heading;
    bool effect;
    int position;
  } cases[] = {
      {100, 5, false, {1, 0.5f, 1}, "popup_result_frame_clear", false, 1},
      {224, 7, true, {1, 1, 1}, "popup_result_frame_perfect", true, 25},
      {307, 0, false, {0.5f, 0.5f, 0.5f}, "popup_result_frame_clear", false, 8},
      {199, 6, true, {0.5f, 1, 1}, "popup_result_frame_clear", false, 100},
  };
  Build();
  auto* result = Get<GameResultPopup>(T::GameResult);
  // The same popup shows all four results in turn, so each has to undo the last one: the third
  // case must switch off the effect that the second one started.
  for (const Case& c : cases) {
    OpenResult(c.stageNum, c.starValue, c.items);
    Step();
    const std::string at = "stars " + std::to_string(c.starValue);
    // Both icon sets are checked in each case, whichever of the two layouts is active, so the
    // hidden one has to be kept up to date as well.
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(result->m_goIconStarItemOn[i]->alpha(), c.alpha[i]) << at << " star " << i;
      EXPECT_FLOAT_EQ(result->m_goIconStarItemOff[i]->alpha(), c.alpha[i]) << at << " star " << i;
    }
    EXPECT_EQ(result->m_goTop->spriteName, c.heading) << at;
    EXPECT_EQ(result->m_goClearPerfectEffect->node()->activeSelf(), c.effect) << at;
    if (c.effect) {
      EXPECT_TRUE(result->m_goClearPerfectEffect->IsPlaying()) << at;
    }
    // Each label must receive the position as its first parameter, while the full English text is
    // compared on the first label only.
    for (const engine::UILabel* label : result->m_goStageNum)
      EXPECT_EQ(Format("{0}", Localizer(label)->params()[0]), std::to_string(c.position)) << at;
    EXPECT_EQ(result->m_goStageNum[0]->text, "Stage " + std::to_string(c.position)) << at;
    EXPECT_EQ(result->m_goItemOn->activeSelf(), c.items) << at;
    EXPECT_EQ(result->m_goItemOff->activeSelf(), !c.items) << at;
  }
}

}  // namespace
}  // namespace popuptest

#include <gtest/gtest.h>

#include <map>

#include "../data/TableFixture.h"
#include "data/CSVManager.h"
#include "common/Const.h"
#include "platform/core/Scene.h"
#include "progress/UserData.h"

using namespace firelane;

namespace {

class UserDataTest : public testsupport::TableFixture {
 protected:
  // Writes a table of two channels with 25 stages each, so channel 3 and above count as unknown.
  // The log is cleared last, so a test counts only the messages it causes itself.
  UserDataTest() {
    WriteTable("ChannelInfo", "1,a,25,0,0,0,0\n2,b,25,0,0,0,0\n");
    CSVManager::Inst().Load();
    node = scene().CreateNode("UserData");
    u = node->AddComponent<UserData>();
    log.Clear();
  }
  // Creates the Const component only when there is none yet, since the switch lives on its single
  // instance.
  void ClearAll(bool on) {
    if (!Const::Inst()) scene().CreateNode("Const")->AddComponent<Const>();
    Const::Inst()->isClearAll = on;
  }
  engine::Node* node;
  UserData* u;
};

// Day i counted from 2020-01-01 as yyyymmdd, by whole months of 28 days (enough to be ordered).
int CalendarNumber(int i) { return (2020 + i / (12 * 28)) * 10000 + (i / 28 % 12 + 1) * 100 + i % 28 + 1; }

TEST_F(UserDataTest, RegistersWhileItLives) {
  EXPECT_EQ(UserData::Inst(), u);
  scene().DestroyImmediate(node);
  EXPECT_EQ(UserData::Inst(), nullptr);
}

TEST_F(UserDataTest, NewPlayer) {
  EXPECT_TRUE(u->IsStageOpen(100));
  EXPECT_FALSE(u->IsStageOpen(101));
  EXPECT_FALSE(u->IsStageOpen(200));
  EXPECT_TRUE(u->IsChannelOpen(1));
  EXPECT_FALSE(u->IsChannelOpen(2));
  EXPECT_FALSE(u->IsStageClear(100));
  EXPECT_EQ(u->GetStarCountAll(), 0);
  EXPECT_EQ(u->itemHint(), 3);
  EXPECT_EQ(u->itemSwap(), 3);
  EXPECT_TRUE(u->soundOn());
  EXPECT_TRUE(u->vibrationOn());
}

TEST_F(UserDataTest, BestStarsAndProgressOnlyGrow) {
  // mask is the star set of one clear. stored is the mask expected to be kept, and progress the
  // highest stage cleared so far. A new mask wins only with more stars: 3 has two stars like 5 and
  // is refused, 7 has three and is taken.
  struct Step {
    int stage, mask;
    int stored, progress;
  } steps[] = {
      {100, 5, 5, 100},  // stars 0 and 2
      {100, 3, 5, 100},  // same count, other stars: kept
      {100, 7, 7, 100},
      {100, 1, 7, 100},
      {101, 0, 0, 101},  // a clear without stars still makes an entry
      {100, 0, 7, 101},  // replaying an earlier stage keeps progress
  };
  for (auto& s : steps) {
    u->SetStarValue(s.stage, s.mask);
    // An assertion, because the next line follows the pointer.
    ASSERT_NE(u->stageStar().Find(s.stage), nullptr);
    EXPECT_EQ(*u->stageStar().Find(s.stage), s.stored) << s.stage << "/" << s.mask;
    EXPECT_EQ(u->stageNum(), s.progress);
  }
  EXPECT_EQ(u->GetStarCountStage(100), 3);
  EXPECT_EQ(u->GetStarCountStage(101), 0);
  EXPECT_TRUE(u->IsStageClear(101));
  // Progress stands at 101, which opens the next stage and no further.
  EXPECT_TRUE(u->IsStageOpen(102));
  EXPECT_FALSE(u->IsStageOpen(103));
  EXPECT_TRUE(u->IsStarAtStage(100, 1));
  EXPECT_FALSE(u->IsStarAtStage(102, 0));
  // The call stores a stage that is not open yet. Mask 3 is two stars, so channel 2 has 2, channel
  // 1 has 3 + 0, and the total is 5.
  u->SetStarValue(205, 3);
  EXPECT_EQ(u->GetStarCountChannel(1), 3);
  EXPECT_EQ(u->GetStarCountChannel(2), 2);
  EXPECT_EQ(u->GetStarCountAll(), 5);
}

TEST_F(UserDataTest, OpeningAcrossChannels) {
  // Clears all 25 stages of channel 1. That opens 200, the first stage of the next channel, but
  // not 201, and not 300, which needs channel 2.
  for (int s = 100; s <= 124; ++s) u->SetStarValue(s, 7);
  struct Case {
    int stage;
    bool open;
  } stages[] = {{100, true}, {124, true}, {200, true}, {201, false}, {300, false}};
  for (auto& c : stages) EXPECT_EQ(u->IsStageOpen(c.stage), c.open) << c.stage;
  EXPECT_TRUE(u->IsChannelClear(1));
  EXPECT_FALSE(u->IsChannelClear(2));
  EXPECT_TRUE(u->IsChannelOpen(2));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // Channel 3 is not in the table: its own questions log and answer false.
  EXPECT_FALSE(u->IsChannelClear(3));
  // Whether channel 4 is open depends on channel 3 being clear, so this question also logs channel
  // 3, hence two messages.
  EXPECT_FALSE(u->IsChannelOpen(4));
  EXPECT_EQ(log.Count("[UserData] Invalid ChannelNum:3"), 2);
  // Progress inside channel 2 but the one before it missing (stage 300 asks channel 2: fine).
  u->SetStarValue(324, 7);
  log.Clear();
  // Stage 400 is the first of channel 4 and asks for channel 3. The table doesn't know that
  // channel, so the answer is false although progress has reached 324.
  EXPECT_FALSE(u->IsStageOpen(400));
  EXPECT_EQ(log.Count("[UserData] Invalid ChannelNum:3"), 1);
}

// Index 19 is the twentieth stage, so 119 and 219 give items while 118 and 124 don't.
TEST_F(UserDataTest, ItemsOnTheTwentiethStageFirstClearOnly) {
  EXPECT_TRUE(u->IsEnableItemAdd(119));
  EXPECT_TRUE(u->IsEnableItemAdd(219));
  EXPECT_FALSE(u->IsEnableItemAdd(124));
  EXPECT_FALSE(u->IsEnableItemAdd(118));
  // The question is asked before the clear is stored: once 119 has an entry it counts as a replay.
  // AddItem raises both items by one, from 3 to 4.
  u->AddItem();
  u->SetStarValue(119, 1);
  EXPECT_EQ(u->itemHint(), 4);
  EXPECT_EQ(u->itemSwap(), 4);
  EXPECT_FALSE(u->IsEnableItemAdd(119)) << "a replay awards nothing";
  for (int i = 0; i < 4; ++i) {
    u->UseItemHint();
    u->UseItemSwap();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // The fifth use finds nothing left. The count stays at 0 instead of going negative, and each
  // item logs its own error.
  u->UseItemHint();
  u->UseItemSwap();
  EXPECT_EQ(u->itemHint(), 0);
  EXPECT_EQ(u->itemSwap(), 0);
  EXPECT_EQ(log.Count("[UserData] Error UseItemHint Empty!! ItemHint:0"), 1);
  EXPECT_EQ(log.Count("[UserData] Error UseItemSwap Empty!! ItemSwap:0"), 1);
}

// The switch has to be looked at before the table: stage 899 and channel 7 are unknown there, yet
// they answer true without an error. Items are refused because every stage already counts as
// cleared.
TEST_F(UserDataTest, ClearAllOpensEverythingAndAwardsNothing) {
  ClearAll(true);
  for (int s : {100, 101, 224, 899}) {
    EXPECT_TRUE(u->IsStageOpen(s));
    EXPECT_TRUE(u->IsStageClear(s));
  }
  EXPECT_TRUE(u->IsChannelOpen(7));
  EXPECT_TRUE(u->IsChannelClear(7));
  EXPECT_FALSE(u->IsEnableItemAdd(119));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UserDataTest, SaveAndLoadKeepTheListAndItsOrder) {
  // Cleared out of order on purpose, so that a list sorted by stage number could not pass the
  // order checks below.
  u->SetStarValue(105, 3);
  u->SetStarValue(100, 7);
  u->SetStarValue(102, 0);
  u->UseItemHint();
  u->setSoundOn(false);
  u->Save();
  EXPECT_EQ(store.saveCount(), 1);
  // StageStar holds the number of entries. Entry i is then stored as StageNum_ and StageStar_ with
  // a three-digit index: 000 is stage 105, and 001 is stage 100 with mask 7.
  EXPECT_EQ(store.saved().GetInt("StageStar", -1), 3);
  EXPECT_EQ(store.saved().GetInt("StageNum_000", -1), 105);
  EXPECT_EQ(store.saved().GetInt("StageStar_001", -1), 7);
  EXPECT_EQ(store.saved().GetInt("SoundOn", -1), 0);
  EXPECT_EQ(store.saved().GetInt("VibrationOn", -1), 1);

  // Empties the record in memory, so everything checked after Load must have come from the store.
  u->Reset();
  EXPECT_EQ(u->stageNum(), 0);
  EXPECT_TRUE(u->stageStar().empty());
  u->Load();
  EXPECT_EQ(u->stageNum(), 105);
  EXPECT_EQ(u->itemHint(), 2);
  EXPECT_FALSE(u->soundOn());
  std::vector<std::pair<int, int>> entries(u->stageStar().begin(), u->stageStar().end());
  EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{105, 3}, {100, 7}, {102, 0}}));
}

TEST_F(UserDataTest, LoadDefaultsAndDamagedEntries) {
  u->Load();
  EXPECT_EQ(u->itemHint(), 3);
  EXPECT_TRUE(u->soundOn());
  // Four entries are announced. Entry 0 is good, 1 has stage 0, 2 repeats stage 101, and 3 has no
  // star value and so loads as 0. The bad ones are logged and skipped without ending the load,
  // which leaves stages 101 and 1000.
  const std::pair<const char*, int> values[] = {
      {"StageNum", 110},     {"StageStar", 4},      {"StageNum_000", 101}, {"StageStar_000", 1},
      {"StageNum_001", 0},   {"StageNum_002", 101}, {"StageStar_002", 7},  {"StageNum_003", 1000},
      {"SoundOn", 2},        {"VibrationOn", 0}};
  for (auto& [key, value] : values) store.SetInt(key, value);
  u->Load();
  EXPECT_EQ(log.Count("[UserData] Error StageNum:0, idx:1"), 1);
  EXPECT_EQ(log.Count("[UserData] Error Duplicate StageNum:101, idx:2"), 1);
  EXPECT_EQ(u->stageStar().size(), 2u);
  EXPECT_EQ(*u->stageStar().Find(101), 1) << "the first entry wins";
  EXPECT_EQ(*u->stageStar().Find(1000), 0);
  EXPECT_FALSE(u->soundOn()) << "only 1 means on";
  EXPECT_FALSE(u->vibrationOn());
}

// Stores 1100 entries, where entry k is stage 100 + k: 999 is stage 1099 and 1000 is stage 1100.
// The index grows to four digits when needed, and Load has to build the same keys to find them
// all.
TEST_F(UserDataTest, ManyEntriesUseAtLeastThreeDigits) {
  for (int c = 1; c <= 11; ++c)
    for (int i = 0; i < 100; ++i) u->SetStarValue(c * 100 + i, 1);
  u->Save();
  EXPECT_EQ(store.saved().GetInt("StageNum_999", -1), 1099);
  EXPECT_EQ(store.saved().GetInt("StageNum_1000", -1), 1100);
  u->Reset();
  u->Load();
  EXPECT_EQ(u->stageStar().size(), 1100u);
}

// A day's result is only ever raised, is kept apart from the packs' progress, and comes back
// from the save; a save from before the puzzle of the day reads with no day cleared.
TEST_F(UserDataTest, DailyResultsAreKeptPerDateAndOnlyRaised) {
  u->SetDailyStar(20270101, 3);
  u->SetDailyStar(20270101, 1);  // fewer stars: kept as it was
  u->SetDailyStar(20270101, 6);  // as many, other stars: kept as it was
  u->SetDailyStar(20261231, 0);
  u->SetDailyStar(20270102, 7);
  EXPECT_EQ(u->GetDailyStar(20270101), 3);
  EXPECT_EQ(u->GetDailyStar(20261231), 0);
  EXPECT_TRUE(u->IsDailyClear(20261231)) << "a clear without stars is a clear";
  EXPECT_FALSE(u->IsDailyClear(20270103));
  EXPECT_EQ(u->GetDailyStar(20270103), -1);
  EXPECT_EQ(u->stageNum(), 0) << "no stage of the packs was cleared";
  EXPECT_EQ(u->GetStarCountAll(), 0) << "the packs' stars are the packs' alone";
  u->Save();
  EXPECT_EQ(store.saved().GetInt("DailyCount", -1), 3);
  EXPECT_EQ(store.saved().GetInt("DailyDate_000", -1), 20261231);
  u->Reset();
  u->Load();
  EXPECT_EQ(u->dailyStar(), (std::map<int, int32_t>{{20261231, 0}, {20270101, 3}, {20270102, 7}}));

  // An older save: no daily keys at all.
  store.DeleteAll();
  store.SetInt("StageNum", 104);
  store.SetInt("StageStar", 1);
  store.SetInt("StageNum_000", 104);
  store.SetInt("StageStar_000", 7);
  u->Load();
  EXPECT_TRUE(u->dailyStar().empty());
  EXPECT_EQ(u->GetStarCountStage(104), 3);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(UserDataTest, DamagedDailyEntriesAreDroppedAndTheirCountIsBounded) {
  const std::pair<const char*, int> values[] = {
      {"DailyCount", 5},           {"DailyDate_000", 20270101}, {"DailyStar_000", 5},
      {"DailyDate_001", 20271301}, {"DailyStar_001", 7},        // no 13th month
      {"DailyDate_002", 20270102}, {"DailyStar_002", 9},        // no such star mask
      {"DailyDate_003", 20270101}, {"DailyStar_003", 7},        // the same day again
      {"DailyDate_004", 0}};
  for (auto& [key, value] : values) store.SetInt(key, value);
  u->Load();
  EXPECT_EQ(u->dailyStar(), (std::map<int, int32_t>{{20270101, 5}}));
  EXPECT_EQ(log.Count("[UserData] Error Duplicate Daily:20270101, idx:3"), 1);
  EXPECT_EQ(log.Errors().size(), 4u);

  // A count far beyond what a save writes reads no more than the bound, and quickly.
  log.Clear();
  store.SetInt("DailyCount", 2'000'000'000);
  u->Load();
  EXPECT_EQ(log.Count("[UserData] Error DailyCount:2000000000"), 1);
  store.SetInt("DailyCount", -4);
  u->Load();
  EXPECT_TRUE(u->dailyStar().empty());

  // The oldest days give way once the bound is reached.
  u->Reset();
  for (int i = 0; i <= UserData::MaxDailyResults; ++i)
    u->SetDailyStar(CalendarNumber(i), 1);
  EXPECT_EQ(u->dailyStar().size(), static_cast<size_t>(UserData::MaxDailyResults));
  EXPECT_FALSE(u->IsDailyClear(CalendarNumber(0)));
  EXPECT_TRUE(u->IsDailyClear(CalendarNumber(UserData::MaxDailyResults)));
}

// An authentic save with StageStar=2000000000 ran a two-billion-turn loop at start-up that
// logged a line a turn (6 GB of log).
TEST_F(UserDataTest, ACountFromTheSaveIsBoundedByTheStagesTheTablesCanName) {
  for (int count : {2000000000, -5}) {
    store.DeleteAll();
    store.SetInt("StageStar", count);
    store.SetInt("StageNum_000", 101);
    store.SetInt("StageStar_000", 3);
    log.Clear();
    u->Load();
    EXPECT_EQ(u->stageStar().size(), count > 0 ? 1u : 0u) << count;
    EXPECT_GE(log.Count("[UserData] Error StageStar count:"), 1) << count;
    EXPECT_LT(log.lines().size(), 10u) << "a line per entry of the count";
  }
}

// Every cause of a save that cannot be made was told as "check the free space".
TEST_F(UserDataTest, TheNoticeNamesWhySavingFailed) {
  using T = engine::SettingsStore::Trouble;
  const std::pair<T, int> cases[] = {
      {T::OtherInstance, UserData::NoticeOtherInstance}, {T::NoLock, UserData::NoticeNoLock},
      {T::Unreadable, UserData::NoticeUnreadable},       {T::NotPermitted, UserData::NoticeNotPermitted},
      {T::NoSpace, UserData::NoticeNoSpace},             {T::NotAFolder, UserData::NoticeNotAFolder},
      {T::PathTooLong, UserData::NoticePathTooLong},     {T::Failed, UserData::NoticeSaveFailed},
  };
  auto fresh = [&] {
    scene().DestroyImmediate(node);
    node = scene().CreateNode("UserData");
    u = node->AddComponent<UserData>();
  };
  for (const auto& [trouble, key] : cases) {
    SCOPED_TRACE(key);
    // Known when the store opened: told at once, and not again by the saves that fail.
    store.SetSaveFails(true, trouble);
    fresh();
    u->Load();
    EXPECT_EQ(u->TakeStorageNotice(), key);
    u->Save();
    EXPECT_EQ(u->TakeStorageNotice(), 0);
    // Found by a save.
    store.SetSaveFails(false);
    fresh();
    u->Load();
    store.SetSaveFails(true, trouble);
    u->Save();
    EXPECT_EQ(u->TakeStorageNotice(), key);
    store.SetSaveFails(false);
  }
}

}  // namespace

/*
 * Holds the player's progress in memory, answers what is cleared, open or rewarded, and moves it
 * to and from the settings store. Questions about cleared and open stages rest on one number, the
 * highest stage recorded, while the star map serves the star counts. Load and Save use the same
 * numbered keys, so a change to one needs the same change in the other. Both can leave a single
 * pending storage notice, which TakeStorageNotice hands out and clears.
 */
#include "progress/UserData.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <string>

#include "common/Debug.h"
#include "data/CSVManager.h"
#include "common/Const.h"
#include "platform/core/Registered.h"
#include "rules/GameValue.h"
#include "common/Format.h"
#include "platform/storage/SettingsStore.h"

namespace firelane {
namespace {
engine::Registered<UserData> g_inst;

// While this flag is set, every stage and channel counts as cleared and open, and the recorded
// progress stays as it is. IsEnableItemAdd then awards nothing, because it refuses cleared stages.
// Without a Const instance the flag counts as off.
bool ClearAll() {
  const Const* c = Const::Inst();
  return c && c->isClearAll;
}

// The last stage number of a channel, or nothing (and the error line) when it is not listed.
std::optional<int> LastStageOf(int channelNum) {
  auto channel = CSVManager::Inst().GetChannelInfo(channelNum);
  if (!channel) {
    Debug::LogError(Format("[UserData] Invalid ChannelNum:{0}", channelNum));
    return std::nullopt;
  }
  return GameValue::GetStageNum(channelNum, channel->stageCount() - 1);
}

// Every stage number the channel table can name: no save holds more entries.
constexpr int StageCountBound() { return CSVChannelInfo::MaxKey * CSVChannelInfo::MaxStageCount; }

// The notice for a store that cannot save, by its reason.
int NoticeFor(engine::SettingsStore::Trouble trouble) {
  using T = engine::SettingsStore::Trouble;
  // Only None gives 0, which callers read as nothing to tell. The return after the switch covers a
  // value outside the enumeration.
  switch (trouble) {
    case T::None: return 0;
    case T::OtherInstance: return UserData::NoticeOtherInstance;
    case T::NoLock: return UserData::NoticeNoLock;
    case T::Unreadable: return UserData::NoticeUnreadable;
    case T::NotPermitted: return UserData::NoticeNotPermitted;
    case T::NoSpace: return UserData::NoticeNoSpace;
    case T::NotAFolder: return UserData::NoticeNotAFolder;
    case T::PathTooLong: return UserData::NoticePathTooLong;
    case T::Failed: return UserData::NoticeSaveFailed;
  }
  return UserData::NoticeSaveFailed;
}

// A saved day: yyyymmdd of the years the game knows, and a star mask.
bool ValidDaily(int date, int mask) {
  // 20240315 / 100 % 100 gives month 3, and 20240315 % 100 gives day 15. The mask limit of 7 is
  // three star bits, all set.
  const int m = date / 100 % 100, d = date % 100;
  return date >= 20000101 && date <= 21991231 && m >= 1 && m <= 12 && d >= 1 && d <= 31 && mask >= 0 && mask <= 7;
}

engine::SettingsStore* Store(const char* operation) {
  engine::SettingsStore* store = engine::SettingsStore::current();
  if (!store) Debug::LogError(std::string("[UserData] ") + operation + " without a settings store");
  return store;
}
}  // namespace

UserData* UserData::Inst() { return g_inst; }

void UserData::Awake() { g_inst = this; }
void UserData::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying an older one leaves a newer one
  // registered.
  if (g_inst == this) g_inst = nullptr;
}

void UserData::SetStarValue(int stageNum, int32_t starValue) {
  if (stageNum > m_stageNum) m_stageNum = stageNum;
  const int32_t* stored = m_stageStar.Find(stageNum);
  // A stage without an entry counts as -1, so a first clear with no stars (0 > -1) is still
  // stored. Masks compare by count alone: two different stars do not replace two stars already
  // held.
  const int old = stored ? GetStarCount(*stored) : -1;
  if (GetStarCount(starValue) > old) m_stageStar.Set(stageNum, starValue);
}

void UserData::SetDailyStar(int date, int32_t starValue) {
  if (!ValidDaily(date, starValue)) {
    Debug::LogError(Format("[UserData] Error Daily:{0}, star:{1}", date, starValue));
    return;
  }
  auto it = m_dailyStar.find(date);
  // The map is sorted by date, so the trim below takes the earliest day first. When the map is
  // full, a new result older than every kept day is itself the one removed.
  if (it == m_dailyStar.end()) m_dailyStar.emplace(date, starValue);
  else if (GetStarCount(starValue) > GetStarCount(it->second)) it->second = starValue;
  while (m_dailyStar.size() > static_cast<size_t>(MaxDailyResults)) m_dailyStar.erase(m_dailyStar.begin());
}

int32_t UserData::GetDailyStar(int date) const {
  auto it = m_dailyStar.find(date);
  return it == m_dailyStar.end() ? -1 : it->second;
}

int UserData::GetStarCount(int32_t starValue) {
  int n = 0;
  for (int i = 0; i < GameValue::StarCount; ++i)
    if (GameValue::IsStar(starValue, i)) ++n;
  return n;
}

int UserData::GetStarCountStage(int stageNum) const {
  const int32_t* mask = m_stageStar.Find(stageNum);
  return mask ? GetStarCount(*mask) : 0;
}

bool UserData::IsStarAtStage(int stageNum, int starIdx) const {
  const int32_t* mask = m_stageStar.Find(stageNum);
  return mask && GameValue::IsStar(*mask, starIdx);
}

int UserData::GetStarCountChannel(int channelNum) const {
  int n = 0;
  for (const auto& [stage, mask] : m_stageStar)
    if (GameValue::GetChannelNum(stage) == channelNum) n += GetStarCount(mask);
  return n;
}

int UserData::GetStarCountAll() const {
  int n = 0;
  for (const auto& [stage, mask] : m_stageStar) n += GetStarCount(mask);
  return n;
}

// Compares with the highest stage and does not look for a star entry, so every lower number counts
// as cleared too.
bool UserData::IsStageClear(int stageNum) const { return ClearAll() || m_stageNum >= stageNum; }

bool UserData::IsStageOpen(int stageNum) const {
  if (ClearAll()) return true;
  const int C = GameValue::GetChannelNum(m_stageNum), I = GameValue::GetStageIdxInChannel(m_stageNum);
  const int c = GameValue::GetChannelNum(stageNum), i = GameValue::GetStageIdxInChannel(stageNum);
  // With index 4 of channel 2 as the highest stage, indexes 0 to 5 of channel 2 are open. Channel
  // 3 opens its index 0 only if index 4 is the last stage of channel 2.
  if (c == C) return i <= I || i == I + 1;
  if (c < C) return true;
  if (c != C + 1) return false;
  // Channel 0 comes before the first channel and has no last stage to look up, so only the first
  // stage of channel 1 is open.
  if (C == 0) return i == 0;
  // An unlisted channel logs an error here and keeps the next one shut.
  auto last = LastStageOf(C);
  return last && m_stageNum == *last && i == 0;
}

bool UserData::IsChannelClear(int channelNum) const {
  if (ClearAll()) return true;
  auto last = LastStageOf(channelNum);
  // Progress in a later channel also passes, as its stage numbers are higher.
  return last && m_stageNum >= *last;
}

bool UserData::IsChannelOpen(int channelNum) const {
  // Channel 1 has no predecessor to finish, so it skips the lookup below.
  if (channelNum == 1 || ClearAll()) return true;
  auto last = LastStageOf(channelNum - 1);
  return last && m_stageNum >= *last;
}

bool UserData::IsEnableItemAdd(int stageNum) const {
  // Ask this before SetStarValue records the clear: that call raises m_stageNum, and the stage
  // would then count as cleared and award nothing.
  if (IsStageClear(stageNum)) return false;
  const int every = GameValue::itemAddPerStage();
  // Zero turns the awards off and must not reach the remainder below, where it would divide by
  // zero.
  if (every == 0) return false;
  // With an interval of 5, indexes 4, 9 and 14 award items: (4 + 1) % 5 is 0.
  return (GameValue::GetStageIdxInChannel(stageNum) + 1) % every == 0;
}

void UserData::AddItem() {
  m_itemHint.SetData(m_itemHint.Data() + 1);
  m_itemSwap.SetData(m_itemSwap.Data() + 1);
}

void UserData::UseItemHint() {
  // An empty count is left unchanged and only logged, so using an item does not take it below
  // zero.
  if (m_itemHint.Data() > 0)
    m_itemHint.SetData(m_itemHint.Data() - 1);
  else
    Debug::LogError(Format("[UserData] Error UseItemHint Empty!! ItemHint:{0}", m_itemHint.Data()));
}

void UserData::UseItemSwap() {
  if (m_itemSwap.Data() > 0)
    m_itemSwap.SetData(m_itemSwap.Data() - 1);
  else
    Debug::LogError(Format("[UserData] Error UseItemSwap Empty!! ItemSwap:{0}", m_itemSwap.Data()));
}

void UserData::Load() {
  engine::SettingsStore* store = Store("Load");
  if (!store) return;
  m_stageNum = store->GetInt("StageNum", 0);
  m_itemHint.SetData(store->GetInt("ItemHint", InitCount_ItemHint));
  m_itemSwap.SetData(store->GetInt("ItemSwap", InitCount_ItemSwap));
  m_stageStar.Clear();
  // A count read from a file is bounded by what it can count: one entry per stage.
  const int savedCount = store->GetInt("StageStar", 0);
  const int count = std::clamp(savedCount, 0, StageCountBound());
  if (count != savedCount)
    Debug::LogError(Format("[UserData] Error StageStar count:{0}, reading at most {1}", savedCount, count));
  for (int i = 0; i < count; ++i) {
    // Entries are written in one run: the first one missing ends the list.
    if (!store->HasKey(Format("StageNum_{0:000}", i))) {
      Debug::LogError(Format("[UserData] Error StageStar count:{0}, but no entry {1}", savedCount, i));
      break;
    }
    // Index 7 reads StageNum_007 and StageStar_007. The bare StageNum key holds the highest stage
    // and the bare StageStar key the number of entries.
    const int stage = store->GetInt(Format("StageNum_{0:000}", i), 0);
    const int mask = store->GetInt(Format("StageStar_{0:000}", i), 0);
    // A bad entry is skipped and the loop goes on, unlike a missing one, which ends the list.
    if (stage == 0) {
      Debug::LogError(Format("[UserData] Error StageNum:{0}, idx:{1}", stage, i));
      continue;
    }
    if (!m_stageStar.Add(stage, mask))
      Debug::LogError(Format("[UserData] Error Duplicate StageNum:{0}, idx:{1}", stage, i));
  }
  LoadDaily(*store);
  // A missing key means on; a stored value other than 1 means off.
  m_soundOn = store->GetInt("SoundOn", 1) == 1;
  m_vibrationOn = store->GetInt("VibrationOn", 1) == 1;
  // Comes before the trouble check, whose notice replaces this one when both apply, since only one
  // can be pending.
  switch (store->recovery()) {
    case engine::SettingsStore::Recovery::FromBackup: m_storageNotice = NoticeRestoredFromBackup; break;
    case engine::SettingsStore::Recovery::Lost: m_storageNotice = NoticeProgressLost; break;
    case engine::SettingsStore::Recovery::None: break;
  }
  // A store that already knows it cannot save says why now, and the saves that fail for the
  // same reason say nothing more.
  if (const int notice = NoticeFor(store->trouble())) {
    m_storageNotice = notice;
    m_saveFailed = true;
  }
}

// Saves from before the puzzle of the day have no "DailyCount" and load with no day cleared. A
// count beyond what Save ever writes is damage: only that many entries are read.
void UserData::LoadDaily(engine::SettingsStore& store) {
  m_dailyStar.clear();
  int count = store.GetInt("DailyCount", 0);
  if (count < 0 || count > MaxDailyResults) {
    Debug::LogError(Format("[UserData] Error DailyCount:{0}", count));
    // A count of -2 reads nothing, and 5000 reads the first 3660 entries.
    count = count < 0 ? 0 : MaxDailyResults;
  }
  for (int i = 0; i < count; ++i) {
    const int date = store.GetInt(Format("DailyDate_{0:000}", i), 0);
    const int mask = store.GetInt(Format("DailyStar_{0:000}", i), 0);
    // A missing entry reads as date 0, which fails this check, so gaps are logged and passed over.
    if (!ValidDaily(date, mask)) {
      Debug::LogError(Format("[UserData] Error Daily:{0}, star:{1}, idx:{2}", date, mask, i));
      continue;
    }
    // emplace leaves an existing date alone, so the first of two entries for a day wins.
    if (!m_dailyStar.emplace(date, mask).second)
      Debug::LogError(Format("[UserData] Error Duplicate Daily:{0}, idx:{1}", date, i));
  }
}

int UserData::TakeStorageNotice() { return std::exchange(m_storageNotice, 0); }

void UserData::Save() {
  engine::SettingsStore* store = Store("Save");
  if (!store) return;
  store->SetInt("StageNum", m_stageNum);
  store->SetInt("ItemHint", m_itemHint.Data());
  store->SetInt("ItemSwap", m_itemSwap.Data());
  // After a Reset the list can be shorter than the one stored before. Higher-numbered entries are
  // not removed here, but Load stops at this count and does not read them.
  store->SetInt("StageStar", static_cast<int>(m_stageStar.size()));
  int i = 0;
  for (const auto& [stage, mask] : m_stageStar) {
    store->SetInt(Format("StageNum_{0:000}", i), stage);
    store->SetInt(Format("StageStar_{0:000}", i), mask);
    ++i;
  }
  store->SetInt("DailyCount", static_cast<int>(m_dailyStar.size()));
  i = 0;
  for (const auto& [date, mask] : m_dailyStar) {
    store->SetInt(Format("DailyDate_{0:000}", i), date);
    store->SetInt(Format("DailyStar_{0:000}", i), mask);
    ++i;
  }
  store->SetInt("SoundOn", m_soundOn ? 1 : 0);
  store->SetInt("VibrationOn", m_vibrationOn ? 1 : 0);
  const bool saved = store->Save();
  // Only the first failure of a run raises a notice: fail, fail, success, fail gives two, for the
  // first and the fourth save.
  if (!saved && !m_saveFailed) {
    const int notice = NoticeFor(store->trouble());
    // A failed save for which the store names no trouble still gets the general notice.
    m_storageNotice = notice ? notice : NoticeSaveFailed;
  }
  m_saveFailed = !saved;
}

// The pending notice and m_saveFailed are kept, since they describe the store and not the player's
// progress.
void UserData::Reset() {
  m_stageNum = 0;
  m_stageStar.Clear();
  m_dailyStar.clear();
  m_itemHint.SetData(InitCount_ItemHint);
  m_itemSwap.SetData(InitCount_ItemSwap);
  m_soundOn = true;
  m_vibrationOn = true;
}

}  // namespace firelane

#pragma once
// The player's lasting state: the highest stage cleared, the best stars per stage, the item
// counts, the best stars of each day's puzzle and the sound and vibration switches. Changes stay
// in memory until Save().
#include <cstdint>
#include <map>

#include "common/InsertionOrderedMap.h"
#include "common/SecInt.h"
#include "platform/core/Component.h"

namespace engine {
class SettingsStore;
}

namespace firelane {

class UserData : public engine::Component {
 public:
  static constexpr int InitCount_ItemHint = 3;
  static constexpr int InitCount_ItemSwap = 3;

  static UserData* Inst();

  int stageNum() const { return m_stageNum; }
  int itemHint() const { return m_itemHint.Data(); }
  int itemSwap() const { return m_itemSwap.Data(); }
  bool soundOn() const { return m_soundOn; }
  void setSoundOn(bool on) { m_soundOn = on; }
  bool vibrationOn() const { return m_vibrationOn; }
  void setVibrationOn(bool on) { m_vibrationOn = on; }
  const InsertionOrderedMap<int, int32_t>& stageStar() const { return m_stageStar; }

  // Records a clear; progress only grows and a stage keeps its best star count.
  void SetStarValue(int stageNum, int32_t starValue);
  static int GetStarCount(int32_t starValue);
  int GetStarCountStage(int stageNum) const;
  bool IsStarAtStage(int stageNum, int starIdx) const;
  int GetStarCountChannel(int channelNum) const;
  int GetStarCountAll() const;
  bool IsStageClear(int stageNum) const;
  bool IsStageOpen(int stageNum) const;
  bool IsChannelClear(int channelNum) const;
  bool IsChannelOpen(int channelNum) const;

  // The puzzle of the day, by date as yyyymmdd: a day keeps its best star count, like a stage.
  // At most MaxDailyResults days are kept; the oldest go first.
  static constexpr int MaxDailyResults = 3660;
  void SetDailyStar(int date, int32_t starValue);
  bool IsDailyClear(int date) const { return m_dailyStar.count(date) > 0; }
  // The stored mask, or -1 when the day was not cleared.
  int32_t GetDailyStar(int date) const;
  const std::map<int, int32_t>& dailyStar() const { return m_dailyStar; }

  // Only the first clear of every itemAddPerStage-th stage of a channel awards items.
  bool IsEnableItemAdd(int stageNum) const;
  void AddItem();
  void UseItemHint();
  void UseItemSwap();

  // Read from and write to engine::SettingsStore::current(); Reset changes memory only.
  void Load();
  void Save();
  void Reset();

  // The string key of what the player should be told about the saved game (a save that failed
  // and why, progress restored from the backup or lost), once each time it happens; 0 for nothing.
  int TakeStorageNotice();
  static constexpr int NoticeNoSpace = 405;
  static constexpr int NoticeRestoredFromBackup = 406;
  static constexpr int NoticeProgressLost = 407;
  static constexpr int NoticeOtherInstance = 450;
  static constexpr int NoticeNoLock = 451;
  static constexpr int NoticeNotPermitted = 452;
  static constexpr int NoticeNotAFolder = 453;
  static constexpr int NoticePathTooLong = 454;
  static constexpr int NoticeUnreadable = 455;
  static constexpr int NoticeSaveFailed = 456;

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadDaily(engine::SettingsStore& store);

  int m_stageNum = 0;
  InsertionOrderedMap<int, int32_t> m_stageStar;
  std::map<int, int32_t> m_dailyStar;
  SecInt m_itemHint{InitCount_ItemHint};
  SecInt m_itemSwap{InitCount_ItemSwap};
  bool m_soundOn = true;
  bool m_vibrationOn = true;
  bool m_saveFailed = false;  // the last save failed: its notice is not repeated until one succeeds
  int m_storageNotice = 0;
};

}  // namespace firelane

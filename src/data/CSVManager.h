#pragma once
// Owns every data table once read: sounds, the tile catalogue, channels and each stage's
// layout. Load() reads them all; lookups of a missing key give null. Records are shared so a
// board holding one keeps it valid across a Reload().
#include <memory>
#include <string>

#include "common/InsertionOrderedMap.h"
#include "rules/CSVChannelInfo.h"
#include "rules/CSVFile.h"
#include "data/CSVSoundInfo.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/CSVTileInfo.h"

namespace firelane {

class CSVManager {
 public:
  template <class T>
  using Table = InsertionOrderedMap<int, std::shared_ptr<const T>>;

  static CSVManager& Inst();

  // Order: sounds, tiles, channels, then the stages the channels name. Each step first clears
  // its own map, so a second Load() replaces everything.
  void Load();
  void Reload() { Load(); }

  // The rows of a stage file in file order; empty when it is missing or empty.
  StageLayout LoadStageTileInfoFromFile(const std::string& fileName);

  std::shared_ptr<const CSVTileInfo> GetTileInfo(int key) const;
  std::shared_ptr<const CSVChannelInfo> GetChannelInfo(int channelNum) const;
  std::shared_ptr<const StageLayout> GetStageTileInfo(int stageNum) const;
  // The stage after stageNum: 100 after 0, the next channel's first after a channel's last,
  // 0 after the last stage of the game.
  int GetNextStageNum(int stageNum) const;
  // Development check over every stage; writes one error line per finding, changes nothing.
  void CheckCSV() const;

  const Table<CSVSoundInfo>& soundInfo() const { return m_soundInfo; }
  const Table<CSVTileInfo>& tileInfo() const { return m_tileInfo; }
  const Table<CSVChannelInfo>& channelInfo() const { return m_channelInfo; }
  const Table<StageLayout>& stageTileInfo() const { return m_stageTileInfo; }

 private:
  // Always a table, possibly empty (then with an error line).
  CSVFile LoadCSVFile(const std::string& fileName);
  void LoadSoundInfo();
  void LoadTileInfo();
  void LoadChannelInfo();
  void LoadStageTileInfo();
  void CheckStage(int stageNum, const StageLayout& list) const;

  Table<CSVSoundInfo> m_soundInfo;
  Table<CSVTileInfo> m_tileInfo;
  Table<CSVChannelInfo> m_channelInfo;
  Table<StageLayout> m_stageTileInfo;
  // Catalogue keys by value for the per-cell check of stage files (keys are small numbers).
  std::vector<bool> m_isTileKey;
  bool IsTileKey(int key) const;
};

}  // namespace firelane

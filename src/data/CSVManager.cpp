/*
 * Fills four in-memory tables from CSV files and answers lookups on them. Rows go from
 * LoadCSVFile, which picks the plain or the encrypted source, through the record's own Load into a
 * map; a row that fails to parse is logged and skipped, so one bad line does not cost the whole
 * table. Stage layouts are read last, since the channel table decides which files exist and the
 * tile catalogue is needed to check their keys. CheckCSV is a separate pass over what is already
 * loaded and reads no files.
 */
#include "data/CSVManager.h"

#include <algorithm>

#include "common/Debug.h"
#include "common/ResourceManager.h"
#include "data/BaseCSVHelper.h"
#include "common/Const.h"
#include "common/Format.h"
#include "platform/core/Application.h"
#include "platform/resources/ResourceFile.h"
#include "platform/resources/ResourceRoots.h"
#include "rules/MapInfo.h"

namespace firelane {
namespace {

constexpr int MaxStagesPerChannel = 100;

// Inside the editor with the encrypted tables switched off, the plain development files are
// the source, so an edited table shows at once.
bool UseDevelopmentTables() {
  if (!engine::Application::isEditor()) return false;
  const Const* c = Const::Inst();
  // Without a Const instance the editor also falls back to the plain files.
  return !(c && c->useCSVEnc);
}

std::optional<CSVFile> LoadDevelopmentFile(const std::string& fileName) {
  const std::string path = engine::ResourceRoots::projectFolder() + "/DevResources/Excels/" + fileName + ".csv";
  auto bytes = engine::ResourceFile::ReadAll(path);
  if (!bytes) {
    Debug::LogError("[csv] Invalid csv Path : " + path);
    return std::nullopt;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  CSVFile file;
  file.Load(text);
  return file;
}

// The reason can quote raw cell text, so it is appended after formatting and never becomes part of
// the format string.
void LogBadRow(std::string_view loader, const std::string& fileName, int line, const std::string& reason) {
  Debug::LogError(Format("[CSVManager] {0} Invalid Row! fileName:{1}, row:{2}, ", loader, fileName, line) + reason);
}
}  // namespace

CSVManager& CSVManager::Inst() {
  static CSVManager inst;
  return inst;
}

// The order matters for the last step: with channels not yet loaded it would read no stage file,
// and with an empty catalogue it would skip the tile key checks.
void CSVManager::Load() {
  Debug::Log("[CSVManager] Load!!");
  LoadSoundInfo();
  LoadTileInfo();
  LoadChannelInfo();
  LoadStageTileInfo();
}

CSVFile CSVManager::LoadCSVFile(const std::string& fileName) {
  std::optional<CSVFile> file =
      UseDevelopmentTables() ? LoadDevelopmentFile(fileName) : BaseCSVHelper::LoadEncInResource("CSV/" + fileName);
  // A failed load becomes an empty table, so the loops over rows simply do nothing. Such a file
  // gives two error lines, one from the loader with the path and one from the empty check below.
  if (!file) file.emplace();
  if (file->Data().empty()) Debug::LogError(Format("[CSVManager] LoadCSVFile Empty! Check UTF-8! fileName:{0}", fileName));
  // The move is needed because *file is not a local variable's name; without it the whole table
  // would be copied.
  return std::move(*file);
}

void CSVManager::LoadSoundInfo() {
  m_soundInfo.Clear();
  const std::string fileName = "SoundInfo";
  CSVFile file = LoadCSVFile(fileName);
  for (size_t i = 0; i < file.Data().size(); ++i) {
    auto info = std::make_shared<CSVSoundInfo>();
    std::string error;
    if (!info->Load(file.Data()[i], error)) {
      LogBadRow("LoadSoundInfo", fileName, file.LineOf(i), error);
      continue;
    }
    // Tested before the clip is loaded, so a rejected row costs no audio load. The first row with
    // a key wins.
    if (m_soundInfo.Contains(info->key)) {
      Debug::LogError(Format("[CSVManager] LoadSoundInfo Duplicate Key:{0}, fileName:{1}, row:{2}", info->key,
                             fileName, file.LineOf(i)));
      continue;
    }
    auto clip = ResourceManager::Inst().LoadResource(info->clipPath, engine::AssetType::AudioClip);
    // A missing clip or an asset of another type is only logged: the sound stays in the table with
    // a null clip, which users of the record must expect.
    if (clip && clip->type() == engine::AssetType::AudioClip)
      info->clip = std::move(clip);
    else
      Debug::LogError("[CSV] Invalid AudioClip : " + info->clipPath);
    // Copied out first because the order in which arguments are evaluated is unspecified: info
    // could already be moved from when its key is read.
    const int key = info->key;
    m_soundInfo.Add(key, std::move(info));
  }
}

void CSVManager::LoadTileInfo() {
  m_tileInfo.Clear();
  m_isTileKey.clear();
  const std::string fileName = "TileInfo";
  CSVFile file = LoadCSVFile(fileName);
  for (size_t i = 0; i < file.Data().size(); ++i) {
    auto info = std::make_shared<CSVTileInfo>();
    std::string error;
    if (!info->Load(file.Data()[i], error)) {
      LogBadRow("LoadTileInfo", fileName, file.LineOf(i), error);
      continue;
    }
    // Add refuses a key that is already present, so the earlier tile stays and the later row is
    // dropped.
    if (!m_tileInfo.Add(info->key(), info)) {
      Debug::LogError(Format("[CSVManager] LoadTileInfo Duplicate Key:{0}, fileName:{1}, row:{2}", info->key(),
                             fileName, file.LineOf(i)));
      continue;
    }
    // A key of 4096 or more gets no flag, so one large number cannot stretch the vector; IsTileKey
    // finds such a key through the map.
    if (info->key() < 4096) {
      // Grows just far enough to index the key: key 5 on an empty vector makes six flags, with 0
      // to 4 false until their own rows come.
      if (static_cast<size_t>(info->key()) >= m_isTileKey.size()) m_isTileKey.resize(static_cast<size_t>(info->key()) + 1);
      m_isTileKey[static_cast<size_t>(info->key())] = true;
    }
  }
}

// Within the vector a false flag is final, because a catalogue key that falls in that range has
// had its flag set. With 21 flags, key 7 is answered from the vector, while -1 and 5000 go to the
// map.
bool CSVManager::IsTileKey(int key) const {
  if (key >= 0 && static_cast<size_t>(key) < m_isTileKey.size()) return m_isTileKey[static_cast<size_t>(key)];
  return m_tileInfo.Contains(key);
}

void CSVManager::LoadChannelInfo() {
  m_channelInfo.Clear();
  const std::string fileName = "ChannelInfo";
  CSVFile file = LoadCSVFile(fileName);
  for (size_t i = 0; i < file.Data().size(); ++i) {
    auto info = std::make_shared<CSVChannelInfo>();
    std::string error;
    if (!info->Load(file.Data()[i], error)) {
      LogBadRow("LoadChannelInfo", fileName, file.LineOf(i), error);
      continue;
    }
    // Stage numbers give a channel 100 slots; more (or fewer than none) cannot be numbered.
    if (info->stageCount() < 0 || info->stageCount() > MaxStagesPerChannel) {
      Debug::LogError(Format("[CSVManager] LoadChannelInfo Invalid StageCount:{0}, fileName:{1}, row:{2}",
                             info->stageCount(), fileName, file.LineOf(i)));
      // The channel is kept with a usable count: 130 becomes 100 and -2 becomes 0. The stage loops
      // and GetNextStageNum rely on this range.
      info->setStageCount(std::clamp(info->stageCount(), 0, MaxStagesPerChannel));
    }
    if (!m_channelInfo.Add(info->key(), info))
      Debug::LogError(Format("[CSVManager] LoadChannelInfo Duplicate Key:{0}, fileName:{1}, row:{2}", info->key(),
                             fileName, file.LineOf(i)));
  }
}

void CSVManager::LoadStageTileInfo() {
  m_stageTileInfo.Clear();
  // A slot is filled even when its file is missing or empty; the layout is then an empty list, not
  // null. A caller of GetStageTileInfo therefore has to test for both.
  for (const auto& [channelNum, channel] : m_channelInfo)
    for (int idx = 0; idx < channel->stageCount(); ++idx)
      m_stageTileInfo.Add(GameValue::GetStageNum(channelNum, idx),
                          std::make_shared<const StageLayout>(LoadStageTileInfoFromFile(
                              CSVChannelInfo::GetStageTileInfoFileName(channelNum, idx))));
}

StageLayout CSVManager::LoadStageTileInfoFromFile(const std::string& fileName) {
  CSVFile file = LoadCSVFile(fileName);
  StageLayout list;
  // Runs parallel to list and holds the file line of each accepted row. Rejected rows leave gaps,
  // so an index into list alone would point errors at the wrong line.
  std::vector<int> lines;
  list.reserve(file.Data().size());
  for (size_t i = 0; i < file.Data().size(); ++i) {
    CSVStageTileInfo row;
    std::string error;
    if (!row.Load(file.Data()[i], error)) {
      LogBadRow("LoadStageTileInfo", fileName, file.LineOf(i), error);
      continue;
    }
    list.push_back(row);
    lines.push_back(file.LineOf(i));
  }
  // Whatever led here is already logged, by LoadCSVFile for an empty table or row by row for bad
  // ones. Past this point lines.back() exists.
  if (list.empty()) return list;

  const int rows = static_cast<int>(list.size());
  if (rows < GameValue::MapInfos.front().countY || rows > GameValue::TileCountMaxY) {
    // Points at the first surplus row when there are too many, else at the last row present. With
    // ten rows and a limit of eight, lines[8] is the ninth row. The layout is still returned
    // whatever its height.
    const int row = rows > GameValue::TileCountMaxY ? lines[GameValue::TileCountMaxY] : lines.back();
    Debug::LogError(Format("[CSVManager] LoadStageTileInfo Invalid Row Count! fileName:{0}, rows:{1} (4 to 8), row:{2}",
                           fileName, rows, row));
  }
  if (m_tileInfo.empty()) return list;  // without a catalogue there is nothing to check keys against
  // Boards are square, so the row count also gives the width to check: five rows check columns 0
  // to 4 of both boards. The cap keeps the index inside the row arrays when there are too many
  // rows.
  const size_t width = static_cast<size_t>(std::min(rows, GameValue::TileCountMaxX));
  int starts[2] = {0, 0}, ends[2] = {0, 0};
  for (size_t r = 0; r < list.size() && r < static_cast<size_t>(GameValue::TileCountMaxY); ++r) {
    for (size_t x = 0; x < width; ++x) {
      const int32_t keys[2] = {list[r].colAnswer()[x], list[r].colQuiz()[x]};
      // File columns where the two boards' keys begin. A row holds key, index, 8 answer keys and 8
      // answer stars before the quiz keys, hence 2 and 18; an unknown quiz key at x = 3 is
      // reported as column[21].
      constexpr size_t firstColumn[2] = {2, 18};
      for (int b = 0; b < 2; ++b) {
        if (!IsTileKey(keys[b])) {
          Debug::LogError(Format("[CSVManager] LoadStageTileInfo Unknown TileKey:{0}, fileName:{1}, row:{2}, column[{3}]",
                                 keys[b], fileName, lines[r], firstColumn[b] + x));
          continue;
        }
        const auto tile = GetTileInfo(keys[b]);
        if (tile && tile->type() == GameValue::TileType::Start) ++starts[b];
        if (tile && tile->type() == GameValue::TileType::End) ++ends[b];
      }
    }
  }
  // A board without exactly one start and one end cannot be played; the stage still loads
  // (the map tool opens it to be mended), but not silently.
  constexpr const char* boardName[2] = {"Answer", "Quiz"};
  for (int b = 0; b < 2; ++b)
    if (starts[b] != 1 || ends[b] != 1)
      Debug::LogError(Format("[CSVManager] LoadStageTileInfo Start,End! fileName:{0}, board:{1}, StartCnt:{2}/1, EndCnt:{3}/1",
                             fileName, boardName[b], starts[b], ends[b]));
  return list;
}

std::shared_ptr<const CSVTileInfo> CSVManager::GetTileInfo(int key) const {
  auto* v = m_tileInfo.Find(key);
  return v ? *v : nullptr;
}

std::shared_ptr<const CSVChannelInfo> CSVManager::GetChannelInfo(int channelNum) const {
  auto* v = m_channelInfo.Find(channelNum);
  return v ? *v : nullptr;
}

std::shared_ptr<const StageLayout> CSVManager::GetStageTileInfo(int stageNum) const {
  auto* v = m_stageTileInfo.Find(stageNum);
  return v ? *v : nullptr;
}

// Example for a channel with 20 stages: index 18 gives 19 < 20 and returns stageNum + 1, while
// index 19 fails the test and moves on to the next channel.
int CSVManager::GetNextStageNum(int stageNum) const {
  // Answered without asking the tables, so the result does not prove that this stage was loaded.
  if (stageNum == 0) return GameValue::InitStageNum;
  const int channelNum = GameValue::GetChannelNum(stageNum);
  auto channel = GetChannelInfo(channelNum);
  if (!channel) {
    Debug::LogError(Format("[GameStage] GameResultReturn.Next, Invalid StageNum:{0}, ChannelNum:{1}", stageNum,
                           channelNum));
    // The same value as the end of the game; only the log line tells the two apart.
    return 0;
  }
  if (GameValue::GetStageIdxInChannel(stageNum) + 1 < channel->stageCount()) return stageNum + 1;
  // A listed channel without stages yet has no first stage to go to.
  auto next = GetChannelInfo(channelNum + 1);
  // Only the directly following number is tried, so a gap ends the game: with channels 1 and 3,
  // the last stage of 1 returns 0.
  if (next && next->stageCount() > 0) return GameValue::GetStageNum(channelNum + 1, 0);
  return 0;
}

void CSVManager::CheckCSV() const {
  for (const auto& [channelNum, channel] : m_channelInfo)
    for (int idx = 0; idx < channel->stageCount(); ++idx) {
      const int stageNum = GameValue::GetStageNum(channelNum, idx);
      // Null means the number has no entry at all. A stage whose file failed to load has an empty
      // list instead, which the second loop hands to CheckStage.
      if (!GetStageTileInfo(stageNum))
        Debug::LogError(Format("[CSVManager] Error GetStageTileInfo()=null StageNum:{0}", stageNum));
    }
  for (const auto& [stageNum, list] : m_stageTileInfo) CheckStage(stageNum, *list);
}

// Looks at the quiz board and its stars only; the answer board's keys and its start and end are
// checked while the file is loaded.
void CSVManager::CheckStage(int stageNum, const StageLayout& list) const {
  const int n = static_cast<int>(list.size());
  // The row count stands for both sides. None must leave the function here, since the type is used
  // as an index into MapInfos below.
  const GameValue::MapType mapType = GameValue::GetMapType(n, n);
  if (mapType == GameValue::MapType::None) {
    Debug::LogError(
        Format("[CSVManager] Error StageTileInfo Invalid MapType StageNum:{0}, list.Count:{1}", stageNum, n));
    return;
  }
  const MapInfo& mapInfo = GameValue::MapInfos[static_cast<size_t>(mapType)];
  int startCount = 0, endCount = 0, starCount = 0;
  for (int p = 0; p < n; ++p) {
    const CSVStageTileInfo& row = list[static_cast<size_t>(p)];
    // The stored index must match the position, which reveals dropped or shuffled rows: indexes 0,
    // 1, 3 report (3/2) for the third row.
    if (row.idx() != p)
      Debug::LogError(Format("[CSVManager] Error StageTileInfo Idx Key:{0}, StageNum:{1} idx:({2}/{3})", row.key(),
                             stageNum, row.idx(), p));
    for (int c = 0; c < GameValue::TileCountMaxX; ++c) {
      const int32_t key = row.colQuiz()[static_cast<size_t>(c)];
      // Cells beyond the board must hold key 0. With countX 5 these are columns 5 to 7; they skip
      // the rest of the loop, so a star there is not counted.
      if (c >= mapInfo.countX) {
        if (key != 0)
          Debug::LogError(Format("[CSVManager] Error StageTileInfo Key:{0}, StageNum:{1}, column[{2}] != 0", row.key(),
                                 stageNum, c));
        continue;
      }
      auto tile = GetTileInfo(key);
      const bool star = row.colQuizStar()[static_cast<size_t>(c)];
      // Counted before the tile test, so a star on an unknown tile does not cause a second,
      // misleading star count error.
      if (star) ++starCount;
      if (!tile) {
        Debug::LogError(Format("[CSVManager] Error StageTileInfo Unknown TileKey:{0} Key:{1} StageNum:{2} Pos({3},{4})",
                               key, row.key(), stageNum, c, p));
        continue;
      }
      if (tile->type() == GameValue::TileType::Start) ++startCount;
      if (tile->type() == GameValue::TileType::End) ++endCount;
      // A star needs a tile with both an entry and an exit; one direction being None is enough to
      // report it.
      if (star && (tile->inDirection() == GameValue::Direction::None ||
                   tile->outDirection() == GameValue::Direction::None))
        Debug::LogError(Format("[CSVManager] Error StageTileInfo Star Pos Error Key:{0} StageNum:{1} Pos({2},{3})",
                               row.key(), stageNum, c, p));
    }
  }
  if (startCount != 1 || endCount != 1)
    Debug::LogError(Format("[CSVManager] Error StageTileInfo Start,End! StageNum:{0}, StartCnt:{1}/1, EndCnt:{2}/1",
                           stageNum, startCount, endCount));
  if (starCount != GameValue::StarCount)
    Debug::LogError(Format("[CSVManager] Error StageTileInfo Star Count! StageNum:{0}, StarCnt:{1}/{2}", stageNum,
                           starCount, GameValue::StarCount));
}

}  // namespace firelane

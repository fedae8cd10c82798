#pragma once
// One channel (level pack) of table "ChannelInfo": key, name, stageCount, nameKey,
// tileAtlasIdx, tileSpriteIdx, bgEffectIdx.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace firelane {

class CSVChannelInfo {
 public:
  static constexpr int ChannelInit = 1;
  static constexpr size_t ColumnCount = 7;
  static constexpr int MaxKey = 99;
  static constexpr int MaxStageCount = 100;
  static constexpr int MaxIndex = 1000;

  // "Stage_{0:00}_{1:00}" of the channel and stageIdx + 1.
  static std::string GetStageTileInfoFileName(int channelNum, int stageIdx);
  // The stage number of a file name: split at every underscore, the second piece the channel
  // and the third the stage's place from 1 (channel x 100 + place - 1); 0 for a name whose pieces
  // are not such numbers.
  static int GetStageNumFromFileName(const std::string& fileName);
  // The stage number of a name spelled exactly as GetStageTileInfoFileName writes it, for a
  // channel from 1 and a place from 1 to 100; nothing for any other text, so a typed or stored
  // name can never reach outside the tables folder.
  static std::optional<int> ParseStageFileName(const std::string& fileName);

  int32_t key() const { return m_key; }
  void setKey(int32_t v) { m_key = v; }
  int32_t channelNum() const { return m_key; }
  const std::string& name() const { return m_name; }
  void setName(std::string v) { m_name = std::move(v); }
  int32_t stageCount() const { return m_stageCount; }
  void setStageCount(int32_t v) { m_stageCount = v; }
  int32_t nameKey() const { return m_nameKey; }
  void setNameKey(int32_t v) { m_nameKey = v; }
  int32_t tileAtlasIdx() const { return m_tileAtlasIdx; }
  void setTileAtlasIdx(int32_t v) { m_tileAtlasIdx = v; }
  int32_t tileSpriteIdx() const { return m_tileSpriteIdx; }
  void setTileSpriteIdx(int32_t v) { m_tileSpriteIdx = v; }
  int32_t bgEffectIdx() const { return m_bgEffectIdx; }
  void setBgEffectIdx(int32_t v) { m_bgEffectIdx = v; }

  // False with the reason in error for a short row, a number column that does not parse or a
  // number out of its range (key 1..99, indices 0..1000).
  bool Load(const std::vector<std::string>& row, std::string& error);

 private:
  int32_t m_key = 0;
  std::string m_name;
  int32_t m_stageCount = 0;
  int32_t m_nameKey = 0;
  int32_t m_tileAtlasIdx = 0;
  int32_t m_tileSpriteIdx = 0;
  int32_t m_bgEffectIdx = 0;
};

}  // namespace firelane

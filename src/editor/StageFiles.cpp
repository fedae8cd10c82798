/*
 * Turns CSV files into tile catalogues and stage layouts, and writes layouts back as text. Both
 * readers drop a row that fails to load without reporting it, so a result can hold fewer entries
 * than the file has rows.
 */
#include "editor/StageFiles.h"

#include <span>

#include "rules/CSVFile.h"
#include "platform/resources/ResourceFile.h"

namespace firelane::StageFiles {
namespace {

std::optional<CSVFile> ReadTable(const std::string& path) {
  auto bytes = engine::ResourceFile::ReadAll(path);
  if (!bytes) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  CSVFile file;
  file.Load(text);
  return file;
}

}  // namespace

std::optional<TileCatalogue> ReadCatalogue(const std::string& path) {
  auto file = ReadTable(path);
  // An unreadable file gives nothing, while a readable one without a usable row gives an empty
  // catalogue, so callers can tell them apart.
  if (!file) return std::nullopt;
  std::vector<std::shared_ptr<const CSVTileInfo>> entries;
  for (auto& row : file->Data()) {
    auto t = std::make_shared<CSVTileInfo>();
    std::string error;
    if (t->Load(row, error)) entries.push_back(std::move(t));
  }
  return TileCatalogue(std::move(entries));
}

StageLayout ReadLayout(const std::string& path) {
  StageLayout out;
  auto file = ReadTable(path);
  // Here the two cases look the same: both give an empty layout.
  if (!file) return out;
  for (auto& row : file->Data()) {
    CSVStageTileInfo info;
    std::string error;
    if (info.Load(row, error)) out.push_back(info);
  }
  return out;
}

bool WriteLayout(const std::string& path, const StageLayout& layout) {
  const std::string text = StageFileText(layout);
  return engine::ResourceFile::WriteAll(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace firelane::StageFiles

#include "levels/StageFiles.h"

#include "platform/storage/SafeFile.h"
#include "rules/CSVFile.h"

namespace firelane::StageFiles {
namespace {

// A table is a few kilobytes; anything far larger is not one.
constexpr std::size_t MaxTableBytes = 1 << 20;

std::optional<CSVFile> ReadTable(const std::string& path) {
  const auto read = engine::SafeFile::ReadRegular(path, MaxTableBytes);
  if (!read.ok()) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
  CSVFile file;
  file.Load(text);
  return file;
}

}  // namespace

std::optional<TileCatalogue> ReadCatalogue(const std::string& path) {
  auto file = ReadTable(path);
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
  // Through a fresh file renamed into place: a failed save leaves the old stage whole.
  return engine::SafeFile::ReplaceAtomically(path, std::vector<uint8_t>(text.begin(), text.end()), 0644).empty();
}

}  // namespace firelane::StageFiles

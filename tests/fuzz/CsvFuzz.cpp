// Feeds arbitrary text to the table reader and every row record, then to the table manager
// as the tile catalogue and a stage layout (the part after "\n%%\n", or the whole input).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "rules/CSVChannelInfo.h"
#include "rules/CSVFile.h"
#include "data/CSVManager.h"
#include "data/CSVSoundInfo.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/CSVTileInfo.h"
#include "platform/core/Application.h"
#include "platform/resources/ResourceRoots.h"

using namespace firelane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  CSVFile file;
  file.Load(text);
  // The reader drops a leading byte-order mark, so the lines it is checked against do too.
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  std::vector<std::string> lines(1);
  for (char c : body)
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back() += c;
  int previous = 0;
  for (size_t i = 0; i < file.Data().size(); ++i) {
    FUZZ_CHECK(file.LineOf(i) > previous && file.LineOf(i) <= static_cast<int>(lines.size()));
    previous = file.LineOf(i);
    // A kept row is its line (carriage returns dropped) cut at every comma.
    const auto& row = file.Data()[i];
    std::string joined = row.front();
    for (size_t f = 1; f < row.size(); ++f) joined += "," + row[f];
    FUZZ_CHECK(joined == lines[static_cast<size_t>(file.LineOf(i) - 1)]);
    std::string error;
    CSVTileInfo tile;
    (void)tile.Load(file.Data()[i], error);
    CSVStageTileInfo stage;
    (void)stage.Load(file.Data()[i], error);
    CSVChannelInfo channel;
    (void)channel.Load(file.Data()[i], error);
    CSVSoundInfo sound;
    (void)sound.Load(file.Data()[i], error);
  }

  // The development tables are plain files read afresh on every load.
  static const bool setUp = [] {
    engine::ResourceRoots::SetProjectFolder(fuzzsupport::ScratchDir().string());
    engine::ResourceRoots::SetRoots({(fuzzsupport::ScratchDir() / "res").string()});
    engine::Application::SetEditor(true);
    fuzzsupport::WriteFile(fuzzsupport::ScratchDir() / "DevResources/Excels/ChannelInfo.csv",
                           "key,name,stageCount,nameKey,tileAtlasIdx,tileSpriteIdx,bgEffectIdx\n1,One,1,1001,0,0,0\n");
    return true;
  }();
  (void)setUp;
  const auto [catalogue, layout] = fuzzsupport::SplitTwo(text);
  const auto excels = fuzzsupport::ScratchDir() / "DevResources/Excels";
  fuzzsupport::WriteFile(excels / "TileInfo.csv", catalogue);
  fuzzsupport::WriteFile(excels / "Stage_01_01.csv", layout);
  CSVManager manager;
  manager.Load();
  manager.CheckCSV();
  (void)manager.GetNextStageNum(100);
  (void)manager.LoadStageTileInfoFromFile("Stage_01_01");
  return 0;
}

#pragma once
// Plain development files read and written by path: the tile catalogue and stage layouts, in
// the same row format the table manager reads.
#include <optional>
#include <string>

#include "levels/TileCatalogue.h"

namespace firelane::StageFiles {

// Nothing when the file cannot be read; rows that do not parse are skipped.
std::optional<TileCatalogue> ReadCatalogue(const std::string& path);
// The rows of a stage file; empty when it is missing or has no rows that parse.
StageLayout ReadLayout(const std::string& path);
// Writes the stage file text (StageFileText); false when the file cannot be written.
bool WriteLayout(const std::string& path, const StageLayout& layout);

}  // namespace firelane::StageFiles

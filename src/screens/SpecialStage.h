#pragma once
// Stages from outside the packs: the puzzle of a day, made from the date, and a stage opened
// from its code. They play on the game screen like any stage; what differs is where their
// board comes from and what their result is saved as.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "levels/CalendarDate.h"
#include "levels/TileCatalogue.h"
#include "rules/CSVStageTileInfo.h"

namespace firelane {

struct SpecialStage {
  enum class Kind { None = -1, Daily = 0, Code = 1 };
  Kind kind = Kind::None;
  CalendarDate date;   // of a daily
  std::string code;    // the stage's code, what Share hands over
  std::shared_ptr<const StageLayout> layout;
  int channel = 1;     // the pack whose tiles and scenery it is shown with

  // The puzzle of the day; nothing, with the reason, when the tables lack what it needs.
  static std::optional<SpecialStage> Daily(CalendarDate date, std::string& error);
  // A stage from its code, refused with the reason as the code's checks and the solver say.
  static std::optional<SpecialStage> FromCode(std::string_view code, std::string& error);
  // The device's local date, which decides the day offered.
  static CalendarDate Today();
  // The loaded tile table as the level code reads it.
  static TileCatalogue Catalogue();
};

}  // namespace firelane

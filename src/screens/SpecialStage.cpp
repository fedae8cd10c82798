/*
 * Builds stages that belong to no pack. Daily makes the boards from a date and FromCode decodes
 * them from text; both pass the answer and the quiz to Made, which adds the code, the layout and
 * the pack that lends its look. A failure returns nothing and leaves the reason in error.
 */
#include "screens/SpecialStage.h"

#include <chrono>

#include "common/HelpDate.h"
#include "data/CSVManager.h"
#include "levels/DailyStage.h"
#include "levels/LevelPacks.h"
#include "levels/StageCode.h"

namespace firelane {
namespace {

// The first pack of the board's size lends it its look.
int ChannelOfSize(int n) {
  for (int c = 1; c <= LevelPacks::PackCount; ++c)
    if (LevelPacks::BoardSize(c) == n) return c;
  // A board size that no pack uses falls back to pack 1, so the stage still has tiles and scenery.
  return 1;
}

std::optional<SpecialStage> Made(SpecialStage::Kind kind, const BoardState& answer, const BoardState& quiz,
                                 std::string& error) {
  SpecialStage s;
  s.kind = kind;
  // The code is written from the boards even when the stage was opened from a code, so the stored
  // text is the encoder's own form and not the text passed in.
  auto code = StageCode::Encode(answer, quiz);
  if (!code) {
    error = "the stage has a tile no code can name";
    return std::nullopt;
  }
  s.code = std::move(*code);
  s.layout = std::make_shared<const StageLayout>(WriteStageBoards(answer, quiz));
  s.channel = ChannelOfSize(quiz.size());
  return s;
}

}  // namespace

TileCatalogue SpecialStage::Catalogue() {
  std::vector<std::shared_ptr<const CSVTileInfo>> entries;
  for (const auto& [key, info] : CSVManager::Inst().tileInfo()) entries.push_back(info);
  return TileCatalogue(std::move(entries));
}

std::optional<SpecialStage> SpecialStage::Daily(CalendarDate date, std::string& error) {
  const TileCatalogue catalogue = Catalogue();
  const auto made = DailyStage::Make(catalogue, date);
  if (!made) {
    error = "no puzzle could be made for " + date.ToString();
    return std::nullopt;
  }
  auto s = Made(Kind::Daily, made->stage.answer, made->stage.quiz, error);
  // Only a daily stage carries a date; one opened from a code keeps the default.
  if (s) s->date = date;
  return s;
}

std::optional<SpecialStage> SpecialStage::FromCode(std::string_view code, std::string& error) {
  const TileCatalogue catalogue = Catalogue();
  BoardState answer, quiz;
  if (!StageCode::DecodePlayable(code, catalogue, LevelPacks::ShippedLimits(), answer, quiz, error))
    return std::nullopt;
  return Made(Kind::Code, answer, quiz, error);
}

CalendarDate SpecialStage::Today() {
  // Flooring to whole days drops the time, so 23:59 still belongs to the day that is ending.
  const auto day = std::chrono::floor<std::chrono::days>(Help::Now());
  const std::chrono::year_month_day ymd{day};
  CalendarDate d{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day()))};
  // A clock far off the calendar the game knows still offers a day, the nearest one it knows.
  if (d.year < CalendarDate::MinYear) d = {CalendarDate::MinYear, 1, 1};
  if (d.year > CalendarDate::MaxYear) d = {CalendarDate::MaxYear, 12, 31};
  return d;
}

}  // namespace firelane

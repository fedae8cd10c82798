/*
 * Refresh recomputes the streak and lays the month out over a fixed grid, hiding the cells before
 * the first day and after the last. It also stores the first cell and the month's length, which
 * CellOf needs, so CellOf returns -1 until Refresh has run.
 */
#include "screens/DailyCalendar.h"

#include <string>

#include "levels/DailyStage.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progress/UserData.h"

namespace firelane {
namespace {
// The month's heading, one key a month: January is 160.
constexpr int MonthKey = 160;
}  // namespace

void DailyCalendar::Refresh(CalendarDate today, const UserData* user) {
  const auto cleared = [user](CalendarDate d) { return user && user->IsDailyClear(d.Number()); };
  m_streak = DailyStage::Streak(today, cleared);
  if (m_goStreak) SetParam(*m_goStreak, m_streak);
  if (m_goMonth) {
    // December gives 160 + 12 - 1 = 171.
    SetKey(*m_goMonth, std::to_string(MonthKey + today.month - 1));
    SetParam(*m_goMonth, today.year);
  }
  const CalendarDate first{today.year, today.month, 1};
  m_firstCell = first.Weekday();
  m_daysInMonth = CalendarDate::DaysInMonth(today.year, today.month);
  for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
    const Cell& c = m_cells[static_cast<size_t>(i)];
    // With the first of the month in cell 3, cells 0 to 2 give -2 to 0 and are hidden, and cell 3
    // gives day 1.
    const int day = i - m_firstCell + 1;
    const bool inMonth = day >= 1 && day <= m_daysInMonth;
    if (c.node) c.node->SetActive(inMonth);
    if (!inMonth) continue;
    if (c.day) {
      SetParam(*c.day, day);
      c.day->SetAlpha(day > today.day ? FutureAlpha : 1.f);
    }
    if (c.today) c.today->SetActive(day == today.day);
    // A negative mask means no result, which hides the stars; a mask of 0 shows them all dimmed.
    const int32_t mask = user ? user->GetDailyStar(CalendarDate{today.year, today.month, day}.Number()) : -1;
    if (c.stars) c.stars->SetActive(mask >= 0);
    const int earned = mask >= 0 ? UserData::GetStarCount(mask) : 0;
    for (int s = 0; s < 3; ++s)
      if (c.star[static_cast<size_t>(s)]) c.star[static_cast<size_t>(s)]->SetAlpha(s < earned ? 1.f : StarOffAlpha);
  }
}

}  // namespace firelane

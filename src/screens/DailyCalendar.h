#pragma once
// The title page's month of daily puzzles: the month's heading, the streak of consecutive
// days cleared, and a cell per day with the stars of its best result; today is ringed and the
// days to come are dimmed.
#include <array>
#include <vector>

#include "levels/CalendarDate.h"
#include "platform/core/Component.h"

namespace engine {
class Node;
class UILabel;
class UISprite;
}  // namespace engine

namespace firelane {

class UserData;

class DailyCalendar : public engine::Component {
 public:
  static constexpr int Cells = 42;  // six weeks, Monday first: every month fits
  static constexpr float FutureAlpha = 0.35f, StarOffAlpha = 0.3f;

  struct Cell {
    engine::Node* node = nullptr;
    engine::UILabel* day = nullptr;
    engine::Node* today = nullptr;
    engine::Node* stars = nullptr;
    std::array<engine::UISprite*, 3> star{};
  };

  // Scene data.
  engine::UILabel* m_goMonth = nullptr;
  engine::UILabel* m_goStreak = nullptr;
  std::vector<Cell> m_cells;  // Cells of them, row by row

  // Shows today's month with the results the player has; a null player has none.
  void Refresh(CalendarDate today, const UserData* user);
  int streak() const { return m_streak; }
  // The cell of a day of the month shown; -1 for another month.
  int CellOf(int day) const { return day >= 1 && day <= m_daysInMonth ? m_firstCell + day - 1 : -1; }

 private:
  int m_streak = 0;
  int m_firstCell = 0;
  int m_daysInMonth = 0;
};

}  // namespace firelane

#pragma once
// The rules a stage must meet before the editor saves it: one start, one end and three stars on
// road tiles on both boards, the answer's road complete, the quiz's not, and the quiz holding
// every non-empty tile of the answer at least as often.
#include <optional>
#include <string>

#include "rules/BoardRules.h"

namespace firelane::BoardCheck {

// The first problem as the editor's status text, or nothing when both boards pass.
std::optional<std::string> Check(const BoardState& answer, const BoardState& quiz);

}  // namespace firelane::BoardCheck

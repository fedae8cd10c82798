#pragma once
// A short text for any stage, to pass from player to player: both boards, their stars and the
// board size, packed into bits with a version in front and a CRC-32 behind, written in
// Crockford's base 32 (no I, L, O or U; either case; O read as 0 and I, L as 1). The text is
// untrusted input: it is bounded, checked field by field and refused with a reason, never
// read as some other board. docs/daily-and-codes.md gives the layout of the bits.
#include <optional>
#include <string>
#include <string_view>

#include "levels/StageSolver.h"
#include "levels/TileCatalogue.h"

namespace firelane::StageCode {

constexpr int Version = 1;
// Longer texts are refused before they are read (the largest board needs 157 characters).
constexpr size_t MaxLength = 160;

// Nothing when the boards differ in size, the size is not 4..8, a cell holds a tile the code
// cannot name or a board has more than three stars.
std::optional<std::string> Encode(const BoardState& answer, const BoardState& quiz);

// The boards of a code, every tile key looked up in the catalogue; false with the reason.
bool Decode(std::string_view code, const TileCatalogue& catalogue, BoardState& answer, BoardState& quiz,
            std::string& error);
// Decode, then the editor's save checks, then the solver within `limits`: a stage that cannot
// be cleared with three stars is refused like a damaged code.
bool DecodePlayable(std::string_view code, const TileCatalogue& catalogue, const SolverLimits& limits,
                    BoardState& answer, BoardState& quiz, std::string& error);

}  // namespace firelane::StageCode

#pragma once
// The one way tests write boards: a row of readable tokens per board row, over the shipped tile
// catalogue's keys. Engine-free, so every suite (rules, board, editor, tables) can use it.
//
//   ..            empty
//   ud lr ul ur dl dr   free roads by their two sides (upper case: hold)
//   S^ Sv S< S>   start, E^ Ev E< E> end, by the side their road leaves
//   #44           a raw catalogue key, for keys the shipped catalogue lacks
//   a trailing *  a star on the tile ("lr*", "#7*")
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct BoardCell {
  int key = -1;
  bool star = false;
};
using BoardRows = std::vector<std::vector<BoardCell>>;

// The key of a token (its star mark ignored); -1 for an unknown token.
int KeyOf(const std::string& token);
// The token of a key: a shipped key's name, "#key" for any other.
std::string TokenOf(int key);
// Rows of tokens split at blanks; an unknown token throws, naming it.
BoardRows ParseBoard(const std::vector<std::string>& rows);
// The keys alone, row by row.
std::vector<std::vector<int>> BoardKeys(const std::vector<std::string>& rows);

}  // namespace testsupport

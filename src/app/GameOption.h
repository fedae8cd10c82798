#pragma once
// The game scene on the command line, with development shortcuts for looking at its screens:
// a lobby page or a stage straight away, and a made-up player's progress that is never saved;
// and for players, the puzzle of a given day or a stage from its code.
#include "app/CommandLine.h"
#include <string>
#include <vector>

#include "app/AppRun.h"

namespace firelane {

struct GameCli {
  int play = 0;          // a stage number: straight into its game screen
  std::string page;      // "login", "channel" or "stage": that lobby page at once
  int pack = 1;          // the pack of the stage page
  int progress = -1;     // >= 0: a player whose highest cleared stage is this (0: a new player)
  int items = -1;        // >= 0 with progress: that many hints and swaps
  std::string daily;     // YYYY-MM-DD: the puzzle of that day on the game screen
  std::string code;      // a stage code: that stage on the game screen
  bool shortcut() const { return play > 0 || !page.empty() || !daily.empty() || !code.empty(); }
};

void AddGameOptions(CommandLine& app, GameCli& cli);
// With --play of a stage the tables lack, the builder says so on the error stream, sets
// *stageMissing and quits instead of building.
SceneBuilder GameBuilder(const GameCli& cli, bool* stageMissing = nullptr);
// The atlases the game's first screen draws, to decode while its window is made.
std::vector<std::string> FirstScreenSheets(const GameCli& cli);
// Whether the tables (loaded here) have the stage; a line on the error stream when not.
bool CheckStageInTables(int stageNum);

}  // namespace firelane

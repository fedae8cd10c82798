// Writes stage layout files "Stage_CC_II.csv". Each answer is a road from the start tile to the
// end tile through three stars; each quiz is the answer after random legal slides (a free road
// tile into an adjacent empty cell), so reversing the slides solves it. Tile keys come from
// the catalogue file, so the layouts always match it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "data/CSVFile.h"
#include "game/BoardRules.h"
#include "game/CSVStageTileInfo.h"
#include "game/CSVTileInfo.h"

using namespace firelane;
using Dir = GameValue::Direction;
using engine::IntVec2;

namespace {

// The tiles by key, used both to choose a tile by its shape and to give the board rules the tile
// behind a cell's key.
struct Catalogue {
  std::map<int, CSVTileInfo> byKey;
  int emptyKey = CSVTileInfo::TileEmptyKey;

  // The key of the tile of a type joining sides a and b (b None for start and end tiles).
  int Find(GameValue::TileType type, Dir a, Dir b, bool hold) const {
    for (auto& [k, t] : byKey) {
      if (t.type() != type || t.isHold() != hold) continue;
      // A road tile joins its two sides either way round, so in and out are compared in both
      // orders: a tile from Left to Up also answers a request for Up and Left. The map is ordered,
      // so the lowest matching key wins.
      if ((t.inDirection() == a && t.outDirection() == b) || (t.inDirection() == b && t.outDirection() == a)) return k;
    }
    // No such tile: MakeStage lets the -1 stand on the board and rejects the board later.
    return -1;
  }
};

std::optional<Catalogue> ReadCatalogue(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  CSVFile file;
  file.Load(ss.str());
  Catalogue cat;
  for (auto& row : file.Data()) {
    CSVTileInfo t;
    std::string error;
    // Rows that do not load as a tile are skipped without a message. When a key occurs twice,
    // emplace keeps the first.
    if (t.Load(row, error)) cat.byKey.emplace(t.key(), t);
  }
  return cat;
}

constexpr int N = 4;
// A star belongs to its tile: slides swap whole cells, so key and star travel together.
struct Cell {
  int key = 0;
  bool star = false;
};
using Board = std::array<std::array<Cell, N>, N>;

bool OnBoard(IntVec2 p) { return p.x >= 0 && p.y >= 0 && p.x < N && p.y < N; }
Cell& At(Board& b, IntVec2 p) { return b[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)]; }

// The board as the shared rules read it.
BoardRules::Grid GridOf(const Board& b, const Catalogue& cat) {
  // The grid refers to the board and the catalogue without copying them, so both must outlive it.
  // The at lookup throws for a key not in the catalogue, so each cell needs a real key before the
  // rules read the board; -1 would not do.
  return {N, N, [&b, &cat](IntVec2 p) -> const CSVTileInfo* {
            return &cat.byKey.at(b[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)].key);
          }};
}

bool RoadComplete(const Board& b, const Catalogue& cat) { return BoardRules::IsRoadComplete(GridOf(b, cat)); }

// The side of from that faces to, or None when the cells are not neighbours.
Dir StepDir(IntVec2 from, IntVec2 to) {
  for (int d = 0; d < 4; ++d)
    if (from + GameValue::DirectionDiff[d] == to) return static_cast<Dir>(d);
  return Dir::None;
}

// A random self-avoiding walk of exactly len cells.
bool Walk(std::mt19937& rng, std::vector<IntVec2>& path, size_t len) {
  // The path must already hold its first cell, since each step extends path.back(). A dead end is
  // popped again before the next direction is tried, so false leaves the path as it came in.
  if (path.size() == len) return true;
  std::array<int, 4> order{0, 1, 2, 3};
  std::shuffle(order.begin(), order.end(), rng);
  for (int d : order) {
    const IntVec2 next = path.back() + GameValue::DirectionDiff[d];
    if (!OnBoard(next) || std::find(path.begin(), path.end(), next) != path.end()) continue;
    path.push_back(next);
    if (Walk(rng, path, len)) return true;
    path.pop_back();
  }
  return false;
}

struct Stage {
  Board answer, quiz;
};

// One attempt at a stage; a nullopt means that the caller should try again with the same
// generator, which has moved on. The level is the zero-based stage index and sets road length,
// hold tiles, empty cells and number of slides.
std::optional<Stage> MakeStage(std::mt19937& rng, const Catalogue& cat, int level) {
  // The road grows by one cell every three levels up to 11: level 0 gives 6, level 9 gives 9, and
  // level 15 and above give 11. That leaves at least 5 of the 16 cells off the road.
  const size_t len = static_cast<size_t>(std::min(6 + level / 3, 11));
  std::vector<IntVec2> path{{static_cast<int>(rng() % N), static_cast<int>(rng() % N)}};
  if (!Walk(rng, path, len)) return std::nullopt;

  const int holds = level < 8 ? 0 : (level < 16 ? 1 : 2);
  const int empties = level < 10 ? 2 : 1;
  Board answer;
  // -1 marks a cell not yet filled; the search for cells off the road depends on it.
  for (auto& row : answer)
    for (auto& c : row) c.key = -1;
  const Dir first = StepDir(path[0], path[1]);
  // The end tile opens towards the cell before it, so the step is taken backwards from the last
  // cell.
  const Dir last = StepDir(path[len - 1], path[len - 2]);
  At(answer, path[0]).key = cat.Find(GameValue::TileType::Start, first, Dir::None, true);
  At(answer, path[len - 1]).key = cat.Find(GameValue::TileType::End, last, Dir::None, true);
  // Road tiles in random order: the first three carry the stars, the next ones are hold tiles.
  std::vector<size_t> roadIdx;
  // The start and end cells are left out, so neither gets a star or is picked as a hold tile here.
  // The shortest road, 6 cells, still leaves 4 for the three stars.
  for (size_t k = 1; k + 1 < len; ++k) roadIdx.push_back(k);
  std::shuffle(roadIdx.begin(), roadIdx.end(), rng);
  std::vector<bool> isHold(len, false);
  // Positions from the fourth on are used, so a star never lands on a hold tile. With two holds,
  // the entries at index 3 and 4 are taken.
  for (size_t i = 3; i < roadIdx.size() && i < 3 + static_cast<size_t>(holds); ++i) isHold[roadIdx[i]] = true;
  // Each piece joins the side facing the previous cell to the side facing the next, which yields
  // straights and bends alike.
  for (size_t k = 1; k + 1 < len; ++k)
    At(answer, path[k]).key = cat.Find(GameValue::TileType::Road, StepDir(path[k], path[k - 1]),
                                       StepDir(path[k], path[k + 1]), isHold[k]);
  for (size_t s = 0; s < 3; ++s) At(answer, path[roadIdx[s]]).star = true;

  // The cells off the road: some empty, the rest decoy road pieces.
  std::vector<IntVec2> rest;
  // This must run after the road is laid: a road cell whose tile was missing from the catalogue is
  // still -1 and gets collected here too.
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (answer[y][x].key < 0) rest.push_back({x, y});
  std::shuffle(rest.begin(), rest.end(), rng);
  for (size_t i = 0; i < rest.size(); ++i) {
    if (static_cast<int>(i) < empties) {
      At(answer, rest[i]).key = cat.emptyKey;
    } else {
      // The six shapes are all the pairs of two different sides out of four: two straights and
      // four bends.
      const int shape = static_cast<int>(rng() % 6);
      static constexpr Dir sides[6][2] = {{Dir::Up, Dir::Down},   {Dir::Left, Dir::Right}, {Dir::Up, Dir::Left},
                                          {Dir::Up, Dir::Right},  {Dir::Down, Dir::Left},  {Dir::Down, Dir::Right}};
      At(answer, rest[i]).key = cat.Find(GameValue::TileType::Road, sides[shape][0], sides[shape][1], false);
    }
  }
  // A decoy missing from the catalogue leaves -1 behind. It has to be caught before RoadComplete,
  // whose lookup would throw on it.
  for (auto& row : answer)
    for (auto& c : row)
      if (c.key < 0) return std::nullopt;
  // The finished answer is put to the same rules that judge the quiz, so a road they do not accept
  // is dropped.
  if (static_cast<int>(rest.size()) < empties || !RoadComplete(answer, cat)) return std::nullopt;

  // Legal slides only: a free road tile moves into an adjacent empty cell.
  Board quiz = answer;
  IntVec2 lastMovedTo{-1, -1};
  // Level 0 gets 12 slides and level 24 gets 84.
  const int slides = 12 + 3 * level;
  // Sliding goes on past the target while the road happens to be complete, so that the quiz does
  // not start solved. The cap of 5000 ends the loop if that state persists.
  for (int done = 0, tries = 0; (done < slides || RoadComplete(quiz, cat)) && tries < 5000; ++tries) {
    std::vector<std::pair<IntVec2, IntVec2>> moves;
    // The cell the last tile moved to is barred as a source, so the same tile never moves twice
    // running, not even onward to another empty cell.
    for (auto& m : BoardRules::LegalSlides(GridOf(quiz, cat)))
      if (m.first != lastMovedTo) moves.push_back(m);  // no undoing the last slide
    if (moves.empty()) return std::nullopt;
    auto [from, to] = moves[rng() % moves.size()];
    std::swap(At(quiz, from), At(quiz, to));
    lastMovedTo = to;
    ++done;
  }
  // Still needed after the loop, which can also end on the cap with a complete road.
  if (RoadComplete(quiz, cat)) return std::nullopt;
  return Stage{answer, quiz};
}

// One row per board line, answer and quiz side by side; keys count from 1 and idx from 0.
std::string ToFile(const Stage& s) {
  std::string out;
  for (int y = 0; y < N; ++y) {
    CSVStageTileInfo row;
    row.setKey(y + 1);
    row.setIdx(y);
    for (int x = 0; x < N; ++x) {
      row.colAnswer()[x] = s.answer[y][x].key;
      row.colAnswerStar()[x] = s.answer[y][x].star;
      row.colQuiz()[x] = s.quiz[y][x].key;
      row.colQuizStar()[x] = s.quiz[y][x].star;
    }
    out += row.ToRow() + "\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes generated 4x4 stage layouts"};
  std::string catalogue = std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/TileInfo.csv";
  std::string outDir = std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels";
  int channel = 1, count = 25;
  unsigned seed = 20261223;
  app.add_option("--catalogue", catalogue, "Tile catalogue CSV");
  app.add_option("--out", outDir, "Folder for the stage files");
  app.add_option("--channel", channel, "Channel number")->check(CLI::Range(1, 99));
  app.add_option("--count", count, "Number of stages")->check(CLI::Range(1, 100));
  app.add_option("--seed", seed, "Random seed");
  CLI11_PARSE(app, argc, argv);

  auto cat = ReadCatalogue(catalogue);
  // The empty tile must be present: MakeStage puts its key on each board, and the grid lookup
  // would throw without it.
  if (!cat || !cat->byKey.count(cat->emptyKey)) {
    std::fprintf(stderr, "stagegen: cannot read the catalogue %s\n", catalogue.c_str());
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    // Each stage has its own generator, so its layout does not depend on --count or on the stages
    // before it. Channel 1 uses seed + 1000 onwards and channel 2 seed + 2000; with at most 100
    // stages the ranges do not meet.
    std::mt19937 rng(seed + static_cast<unsigned>(channel * 1000 + i));
    std::optional<Stage> stage;
    // The generator is not reseeded between attempts, so each one draws new numbers while the
    // whole run stays repeatable.
    for (int attempt = 0; attempt < 1000 && !stage; ++attempt) stage = MakeStage(rng, *cat, i);
    if (!stage) {
      std::fprintf(stderr, "stagegen: no layout found for stage %d\n", i + 1);
      return 1;
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s/Stage_%02d_%02d.csv", outDir.c_str(), channel, i + 1);
    std::ofstream out(name, std::ios::binary);
    out << ToFile(*stage);
    if (!out) {
      std::fprintf(stderr, "stagegen: cannot write %s\n", name);
      return 1;
    }
  }
  std::printf("stagegen: wrote %d stages of channel %d to %s\n", count, channel, outDir.c_str());
  return 0;
}

// The game's command line: values read both ways, every refusal with its reason and exit code,
// and the game's own options (a registration or check that went wrong shows here).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameOption.h"

namespace {

using firelane::CommandLine;

// What one parse left behind. An empty exit means the program should go on; a value is the code it
// should end with.
struct Outcome {
  std::optional<int> exit;
  std::string out, err;
};

// Reads a temporary file back from its start and closes it, so each file can be drained only once.
std::string Drain(std::FILE* f) {
  std::rewind(f);
  std::string text;
  // The character is held as an int, because EOF lies outside the range of a char.
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  return text;
}

// Takes the arguments by value so that it can put a program name in front, as argv[0] would have
// it.
Outcome ParseArgs(CommandLine& line, std::vector<const char*> args) {
  args.insert(args.begin(), "firelane");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Outcome o;
  o.exit = line.Parse(static_cast<int>(args.size()), args.data(), out, err);
  o.out = Drain(out);
  o.err = Drain(err);
  return o;
}

// The options write straight into these members, so the fixture has to stay in place while its
// command line is in use.
struct Fixture {
  CommandLine line{"test"};
  bool flag = false;
  int frames = 0;
  int64_t events = 0;
  uint32_t seed = 1;
  std::string lang;
  Fixture() {
    line.AddFlag("--headless", flag, "no window");
    line.AddOption("--frames", frames, "frames")->Checked(CommandLine::NonNegative());
    line.AddOption("--monkey", events, "events")->Checked(CommandLine::Positive());
    line.AddOption("--monkey-seed", seed, "seed");
    line.AddOption("--lang", lang, "language")->Checked(CommandLine::OneOf({"en", "ja", "ko"}));
  }
};

TEST(CommandLine, ReadsValuesEitherWay) {
  Fixture f;
  // 3000000000 is above the 32-bit signed limit of 2147483647, so it shows that the option is read
  // at 64 bits; 4294967295 is the largest uint32_t.
  const Outcome o = ParseArgs(f.line, {"--headless", "--frames", "12", "--monkey=3000000000", "--monkey-seed", "4294967295",
                                 "--lang=ko"});
  EXPECT_FALSE(o.exit) << o.err;
  EXPECT_TRUE(f.flag);
  EXPECT_EQ(f.frames, 12);
  EXPECT_EQ(f.events, 3000000000LL);
  EXPECT_EQ(f.seed, 4294967295u);
  EXPECT_EQ(f.lang, "ko");
  EXPECT_EQ(f.line.Count("--lang"), 1);
  EXPECT_EQ(f.line.Count("--monkey"), 1);
  EXPECT_EQ(f.line.Count("--frames"), 1);

  // Options that are not given leave their variables at the defaults and count as 0.
  Fixture none;
  EXPECT_FALSE(ParseArgs(none.line, {}).exit);
  EXPECT_EQ(none.line.Count("--frames"), 0);
  EXPECT_EQ(none.frames, 0);
}

TEST(CommandLine, RefusesWithAReason) {
  // The reason is only a part of the expected error text, so the wording around it is free to
  // change.
  struct Case {
    std::vector<const char*> args;
    const char* why;
  } cases[] = {
      {{"--frame", "3"}, "Not an option: --frame"},
      {{"stray"}, "Not an option: stray"},
      {{"--frames"}, "--frames wants a value"},
      {{"--frames", "--headless"}, "--frames wants a value"},
      {{"--frames", "-1"}, "--frames: a whole number from 0"},
      {{"--frames", "3x"}, "--frames: a whole number from 0"},
      {{"--frames", ""}, "--frames: a whole number from 0"},
      {{"--frames", "99999999999"}, "--frames: not a whole number of its size"},
      {{"--monkey", "0"}, "--monkey: a whole number from 1"},
      {{"--monkey-seed", "-1"}, "--monkey-seed: not a whole number"},
      {{"--lang", "fr"}, "--lang: one of en, ja, ko, not fr"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "1", "--frames=2"}, "--frames is given more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new fixture for each case: values and counts from an earlier parse would otherwise carry
    // over, and the last case depends on the count.
    Fixture f;
    const Outcome o = ParseArgs(f.line, c.args);
    EXPECT_EQ(o.exit, 2);
    EXPECT_NE(o.err.find(c.why), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
  }
}

TEST(CommandLine, HelpListsEveryOptionAndExitsCleanly) {
  Fixture f;
  // Help wins over the unknown option after it: the exit code is 0 and nothing goes to the error
  // output.
  const Outcome o = ParseArgs(f.line, {"--frames", "2", "--help", "--bogus"});
  EXPECT_EQ(o.exit, 0);
  for (const char* name : {"--headless", "--frames VALUE", "--monkey-seed VALUE", "--lang VALUE", "--help"})
    EXPECT_NE(o.out.find(name), std::string::npos) << name;
  EXPECT_TRUE(o.err.empty());
}

TEST(CommandLine, TheGameOptionsCheckTheirValues) {
  // The pairs sit at the edges of each range: play refuses 99 and accepts 105, and item-count
  // accepts 99 and refuses 100. A code may begin with a dash and is still taken as a value.
  struct Case {
    std::vector<const char*> args;
    bool accepted;
  } cases[] = {
      {{"--play", "105"}, true},       {{"--play", "99"}, false},       {{"--page", "stage", "--pack=8"}, true},
      {{"--page", "map"}, false},      {{"--pack", "0"}, false},        {{"--progress", "0", "--item-count", "99"}, true},
      {{"--item-count", "100"}, false}, {{"--daily", "2027-01-02"}, true}, {{"--daily", "2027-13-01"}, false},
      {{"--code", "-AB3"}, true},
  };
  for (const Case& c : cases) {
    // Reads args[1] unchecked, so every case needs at least two arguments.
    SCOPED_TRACE(c.args[0] + std::string(" ") + c.args[1]);
    CommandLine line{"game"};
    firelane::GameCli game;
    firelane::AddGameOptions(line, game);
    // Accepted means that the parse returned no exit code.
    EXPECT_EQ(!ParseArgs(line, c.args).exit, c.accepted);
  }
  // The table shows only what is accepted; this parse shows that the values reach the right
  // fields.
  CommandLine line{"game"};
  firelane::GameCli game;
  firelane::AddGameOptions(line, game);
  ASSERT_FALSE(ParseArgs(line, {"--page", "stage", "--pack", "3", "--code", "-AB3"}).exit);
  EXPECT_EQ(game.page, "stage");
  EXPECT_EQ(game.pack, 3);
  EXPECT_EQ(game.code, "-AB3");
}

}  // namespace

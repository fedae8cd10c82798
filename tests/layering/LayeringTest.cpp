// Every include between the folders of src/ (and of the command-line tools) follows the module
// graph in DESIGN.md: a file may include its own module and the modules its module builds on,
// directly or through others, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ModuleGraph.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using layering::ModuleGraph;

const fs::path kRoot = FIRELANE_SOURCE_DIR;

ModuleGraph Shipped() {
  std::ifstream in(kRoot / "DESIGN.md");
  std::stringstream text;
  text << in.rdbuf();
  return layering::ParseGraph(text.str());
}

TEST(Layering, TheGraphNamesEverySourceFolderAndHasNoCycle) {
  const ModuleGraph g = Shipped();
  ASSERT_FALSE(g.deps.empty()) << "no module graph found in DESIGN.md";
  for (const auto& e : fs::directory_iterator(kRoot / "src")) {
    if (!e.is_directory()) continue;
    EXPECT_TRUE(g.deps.count(e.path().filename().string())) << e.path().filename();
  }
  for (const auto& [m, deps] : g.deps)
    for (const auto& d : deps) {
      if (d.ends_with(".h"))
        EXPECT_TRUE(fs::exists(kRoot / "src" / d)) << m << " builds on a missing header " << d;
      else
        EXPECT_TRUE(g.deps.count(d)) << m << " builds on an unknown module " << d;
    }
  EXPECT_EQ(layering::FindCycle(g), "");
}

TEST(Layering, NoFileIncludesAModuleItsModuleDoesNotBuildOn) {
  const ModuleGraph g = Shipped();
  std::vector<std::string> wrong;
  for (const auto& [module, folder] : layering::Folders(g, kRoot)) {
    for (const auto& v : layering::Violations(g, module, folder, kRoot)) wrong.push_back(v);
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The checker itself, on a made-up tree: a wrong include is found, a right one is not.
TEST(Layering, TheCheckerFindsAnIncludeOfAHigherLayer) {
  const ModuleGraph g = layering::ParseGraph(
      "## Module graph\n```\nlow:\nmid: low\nhigh: mid\npure: low/Only.h\n```\n");
  EXPECT_EQ(layering::FindCycle(g), "");
  const auto files = std::map<std::string, std::string>{
      {"mid/A.h", "#include \"low/B.h\"\n#include <vector>\n#include \"mid/C.h\"\n"},
      {"low/B.h", "#include \"high/D.h\"  // wrong\n"},
      {"high/D.h", "#include \"low/B.h\"\n"},
      {"pure/E.h", "#include \"low/Only.h\"\n#include \"low/B.h\"\n"}};
  std::vector<std::string> found;
  for (const auto& [path, text] : files)
    for (const auto& inc : layering::Includes(text)) {
      const std::string from = path.substr(0, path.find('/'));
      if (!layering::Allowed(g, from, inc)) found.push_back(path + " -> " + inc);
    }
  EXPECT_EQ(found, (std::vector<std::string>{"low/B.h -> high/D.h", "pure/E.h -> low/B.h"}));
  EXPECT_EQ(layering::FindCycle(layering::ParseGraph("## Module graph\n```\na: b\nb: c\nc: a\n```\n")), "a -> b -> c -> a");
}

// The three ways an include used to slip past: a forbidden header carried in by an allowed one,
// an include in angle brackets, and a tool's header included from src/.
TEST(Layering, TheCheckerSeesThroughHeadersAngleBracketsAndTools) {
  const ModuleGraph g = layering::ParseGraph(
      "## Module graph\n```\nlow:\nmid: low\npure: low/Only.h\ntools/t: mid\n```\n");
  testsupport::TempDir tree("layering");
  auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories((tree / path).parent_path());
    std::ofstream(tree / path) << text;
  };
  write("src/low/Engine.h", "#include <vector>\n");
  write("src/low/Only.h", "#include \"low/Engine.h\"\n");
  write("src/pure/A.h", "#include \"low/Only.h\"\n");
  write("src/pure/B.h", "#include <low/Engine.h>\n");
  write("src/mid/C.h", "#include \"low/Engine.h\"\n#include \"tools/t/T.h\"\n#include \"tools/u/U.h\"\n");
  write("tools/t/T.h", "#include \"mid/C.h\"\n");
  std::vector<std::string> found;
  for (const auto& [module, folder] : layering::Folders(g, tree.path()))
    for (const auto& v : layering::Violations(g, module, folder, tree.path())) found.push_back(v);
  std::sort(found.begin(), found.end());  // the folders are walked in no set order
  EXPECT_EQ(found, (std::vector<std::string>{"src/mid/C.h -> tools/t/T.h", "src/mid/C.h -> tools/u/U.h",
                                             "src/pure/A.h -> low/Engine.h (through low/Only.h)",
                                             "src/pure/B.h -> low/Engine.h",
                                             "tools/t/T.h -> tools/u/U.h (through mid/C.h)"}));
}

// CMake links each module to what its line of the graph names: no module's CMakeLists.txt names
// another module by hand, so the two can never disagree.
TEST(Layering, NoModuleNamesItsModulesInCMake) {
  static const std::regex call(R"re(firelane_module\(([^)]*)\))re");
  static const std::regex moduleLib(R"re(\bfl_([a-z_]+))re");
  std::vector<std::string> handWritten;
  for (const auto& e : fs::directory_iterator(kRoot / "src")) {
    std::ifstream in(e.path() / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string cmake = text.str();
    for (auto m = std::sregex_iterator(cmake.begin(), cmake.end(), call); m != std::sregex_iterator(); ++m) {
      const std::string args = (*m)[1];
      for (auto l = std::sregex_iterator(args.begin(), args.end(), moduleLib); l != std::sregex_iterator(); ++l)
        if ((*l)[1] != "base") handWritten.push_back(e.path().filename().string() + ": fl_" + (*l)[1].str());
    }
  }
  EXPECT_EQ(handWritten, std::vector<std::string>{});
}

}  // namespace

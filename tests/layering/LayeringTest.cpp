// Every include between the folders of src/ (and of the command-line tools) follows the module
// graph in DESIGN.md: a file may include its own module and the modules its module builds on,
// directly or through others, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ModuleGraph.h"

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

}  // namespace

#pragma once
// The module graph as DESIGN.md writes it: a fenced block under the "Module graph" heading, one
// line per module, "name: the modules it builds on" (a module is a folder of src/, or a tool);
// a dep may also be one header of another module ("common/Format.h"), which allows that file only.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layering {

struct ModuleGraph {
  std::map<std::string, std::set<std::string>> deps;
};

ModuleGraph ParseGraph(const std::string& designText);
// The first cycle found, "a -> b -> a", or empty.
std::string FindCycle(const ModuleGraph& g);
// Modules reachable from `module` through the graph, the module itself included.
std::set<std::string> Reach(const ModuleGraph& g, const std::string& module);
// The quoted includes of a source text ("game/Tile.h").
std::vector<std::string> Includes(const std::string& text);
// A file of `module` may include `include`: the include is outside src/ modules, or in a
// module `module` reaches.
bool Allowed(const ModuleGraph& g, const std::string& module, const std::string& include);
// Each module's folder: src/<name>, or <name> itself for a tool ("tools/levels").
std::map<std::string, std::filesystem::path> Folders(const ModuleGraph& g, const std::filesystem::path& root);
// "file -> include" for every include of the folder's sources that the graph does not allow.
std::vector<std::string> Violations(const ModuleGraph& g, const std::string& module, const std::filesystem::path& folder,
                                    const std::filesystem::path& root);

}  // namespace layering

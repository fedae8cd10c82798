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
// The includes of a source text, quoted or in angle brackets ("game/Tile.h").
std::vector<std::string> Includes(const std::string& text);
// The module an include names: the longest module name that is a leading folder of it
// ("tools/levels" for "tools/levels/Report.h"), its first folder when that is a folder the
// graph knows modules under ("tools" for a tool missing from the graph), or empty for a file
// beside the includer or a library's header.
std::string ModuleOf(const ModuleGraph& g, const std::string& include);
// A file of `module` may include `include`: the include is a library's header or a file beside
// the includer, or it lies in a module `module` reaches, or it is a single header `module`
// reaches.
bool Allowed(const ModuleGraph& g, const std::string& module, const std::string& include);
// Each module's folder: src/<name>, or <name> itself for a tool ("tools/levels").
std::map<std::string, std::filesystem::path> Folders(const ModuleGraph& g, const std::filesystem::path& root);
// "file -> include" for every include of the folder's sources that the graph does not allow,
// and "file -> include (through header)" for one the graph does not allow that the sources reach
// through the headers they include, so an allowed header cannot carry a forbidden one in.
std::vector<std::string> Violations(const ModuleGraph& g, const std::string& module, const std::filesystem::path& folder,
                                    const std::filesystem::path& root);

}  // namespace layering

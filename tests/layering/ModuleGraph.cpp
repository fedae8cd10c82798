/*
 * Turns the module graph in a design text into a map from each module to its direct dependencies,
 * and checks source files against it. Violations reads a folder's sources, takes the quoted
 * includes out of each and asks Allowed about them, which follows the graph through Reach. The
 * functions share no state beyond the graph passed in, and Reach copes with a cyclic graph, so
 * FindCycle need not run first.
 */
#include "ModuleGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace layering {

namespace fs = std::filesystem;

// Text before the heading and between heading and fence is skipped, and the closing fence ends the
// reading. Without a heading or a block the graph stays empty.
ModuleGraph ParseGraph(const std::string& text) {
  ModuleGraph g;
  std::istringstream in(text);
  std::string line;
  bool heading = false, inBlock = false;
  while (std::getline(in, line)) {
    if (!heading) {
      heading = line.rfind("#", 0) == 0 && line.find("Module graph") != std::string::npos;
      continue;
    }
    if (line.rfind("```", 0) == 0) {
      if (inBlock) break;
      inBlock = true;
      continue;
    }
    if (!inBlock) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream name(line.substr(0, colon)), rest(line.substr(colon + 1));
    std::string module;
    name >> module;
    // The entry is made even when nothing follows the colon, as in `low:`, because Allowed
    // recognises a module by its key. A second line for the same module adds to its set.
    auto& deps = g.deps[module];
    for (std::string d; rest >> d;) deps.insert(d);
  }
  return g;
}

// A depth-first walk: meeting a module that is still on the path closes a cycle. With a: b, b: c
// and c: a, the path is a, b, c when a turns up again, giving "a -> b -> c -> a".
std::string FindCycle(const ModuleGraph& g) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string found;
  std::function<bool(const std::string&)> visit = [&](const std::string& m) {
    state[m] = 1;
    path.push_back(m);
    auto it = g.deps.find(m);
    if (it != g.deps.end())
      for (const auto& d : it->second) {
        if (state[d] == 1) {
          // Starting at `d` leaves out the modules that merely led into the cycle.
          auto from = std::find(path.begin(), path.end(), d);
          for (; from != path.end(); ++from) found += *from + " -> ";
          found += d;
          return true;
        }
        if (state[d] == 0 && visit(d)) return true;
      }
    path.pop_back();
    state[m] = 2;
    return false;
  };
  for (const auto& [m, deps] : g.deps)
    if (state[m] == 0 && visit(m)) return found;
  return "";
}

std::set<std::string> Reach(const ModuleGraph& g, const std::string& module) {
  std::set<std::string> seen{module};
  std::vector<std::string> todo{module};
  while (!todo.empty()) {
    const std::string m = todo.back();
    todo.pop_back();
    auto it = g.deps.find(m);
    if (it == g.deps.end()) continue;
    // A name without an entry, such as a single header, joins the set but leads no further.
    // Inserting before queueing makes each name be visited once.
    for (const auto& d : it->second)
      if (seen.insert(d).second) todo.push_back(d);
  }
  return seen;
}

std::vector<std::string> Includes(const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> out;
  std::istringstream in(text);
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, include)) out.push_back(m[1]);
  return out;
}

bool Allowed(const ModuleGraph& g, const std::string& module, const std::string& include) {
  const auto slash = include.find('/');
  if (slash == std::string::npos) return true;  // a file beside the includer
  const std::string target = include.substr(0, slash);
  if (!g.deps.count(target)) return true;  // not one of our modules (a library's header)
  const auto reach = Reach(g, module);
  // The second test serves single-header dependencies. With `pure: low/Only.h`, "low/Only.h" is in
  // the reach itself, but "low/B.h" is not, and neither is `low`.
  return reach.count(target) > 0 || reach.count(include) > 0;
}

std::map<std::string, fs::path> Folders(const ModuleGraph& g, const fs::path& root) {
  std::map<std::string, fs::path> out;
  for (const auto& [m, deps] : g.deps) out[m] = m.find('/') != std::string::npos ? root / m : root / "src" / m;
  return out;
}

std::vector<std::string> Violations(const ModuleGraph& g, const std::string& module, const fs::path& folder,
                                    const fs::path& root) {
  std::vector<std::string> out;
  // A module without a folder has no violations; iterating over a missing folder would throw.
  if (!fs::exists(folder)) return out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& inc : Includes(text.str()))
      if (!Allowed(g, module, inc)) out.push_back(fs::relative(e.path(), root).string() + " -> " + inc);
  }
  return out;
}

}  // namespace layering

/*
 * Reads a module graph out of design text and checks a source tree's includes against it.
 * ParseGraph builds the graph that the other graph functions take, and Folders turns its names
 * into the directories to scan. Violations walks one such directory, asks Allowed about each
 * include it meets, and follows the permitted ones into the headers they resolve to. Allowed in
 * turn combines ModuleOf, which names the target, with Reach, which lists what the module may use.
 */
#include "ModuleGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace layering {

namespace fs = std::filesystem;

ModuleGraph ParseGraph(const std::string& text) {
  ModuleGraph g;
  std::istringstream in(text);
  std::string line;
  bool heading = false, inBlock = false;
  while (std::getline(in, line)) {
    if (!heading) {
      // A heading of any level will do, as long as the line starts with "#" and contains the
      // phrase.
      heading = line.rfind("#", 0) == 0 && line.find("Module graph") != std::string::npos;
      continue;
    }
    // Only the start of the line is compared, so an opening fence may carry a language tag; the
    // next fence ends the parse.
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
    // Indexing creates the entry even when nothing follows the colon, so "low:" still makes low a
    // known module. A name on two lines gets the union of both.
    auto& deps = g.deps[module];
    for (std::string d; rest >> d;) deps.insert(d);
  }
  return g;
}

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
        // A dep still on the path closes a loop: with path a, b, c and d = a, the text becomes "a
        // -> b -> c -> a".
        if (state[d] == 1) {
          auto from = std::find(path.begin(), path.end(), d);
          for (; from != path.end(); ++from) found += *from + " -> ";
          found += d;
          return true;
        }
        if (state[d] == 0 && visit(d)) return true;
      }
    path.pop_back();
    // A finished module leads to no cycle, so later visits skip it.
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
    // Inserting before queueing ends the walk even on a cyclic graph. Single-header deps such as
    // "low/Only.h" enter the set too, as leaves, and Allowed matches them by exact text.
    for (const auto& d : it->second)
      if (seen.insert(d).second) todo.push_back(d);
  }
  return seen;
}

std::vector<std::string> Includes(const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
  std::vector<std::string> out;
  std::istringstream in(text);
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, include)) out.push_back(m[1].matched ? m[1].str() : m[2].str());
  return out;
}

std::string ModuleOf(const ModuleGraph& g, const std::string& include) {
  std::string best;
  // The slash test keeps "lowland/X.h" from matching a module "low"; the size test keeps that
  // index in range.
  for (const auto& [m, deps] : g.deps)
    if (include.size() > m.size() && include.compare(0, m.size(), m) == 0 && include[m.size()] == '/' &&
        m.size() > best.size())
      best = m;
  if (!best.empty()) return best;
  // A folder that holds modules ("tools") names one even when the graph lacks it.
  const auto slash = include.find('/');
  if (slash == std::string::npos) return "";
  const std::string first = include.substr(0, slash);
  for (const auto& [m, deps] : g.deps)
    if (m.rfind(first + "/", 0) == 0) return first;
  return "";
}

bool Allowed(const ModuleGraph& g, const std::string& module, const std::string& include) {
  const std::string target = ModuleOf(g, include);
  if (target.empty()) return true;  // a file beside the includer, or a library's header
  if (!g.deps.count(target)) return false;  // a folder of modules the graph does not name
  const auto reach = Reach(g, module);
  return reach.count(target) > 0 || reach.count(include) > 0;
}

std::map<std::string, fs::path> Folders(const ModuleGraph& g, const fs::path& root) {
  std::map<std::string, fs::path> out;
  for (const auto& [m, deps] : g.deps) out[m] = m.find('/') != std::string::npos ? root / m : root / "src" / m;
  return out;
}

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file of the tree an include names: rooted at src/, at the repository (tools/...), or beside
// the includer; empty for a library's header.
fs::path Resolve(const fs::path& root, const fs::path& includer, const std::string& include) {
  // The first match wins, so src/ takes precedence over a file beside the includer. The canonical
  // form gives one file one key however it was spelled.
  for (const fs::path& p : {root / "src" / include, root / include, includer.parent_path() / include})
    if (fs::is_regular_file(p)) return fs::weakly_canonical(p);
  return {};
}

}  // namespace

std::vector<std::string> Violations(const ModuleGraph& g, const std::string& module, const fs::path& folder,
                                    const fs::path& root) {
  std::vector<std::string> out;
  if (!fs::exists(folder)) return out;
  std::map<fs::path, std::vector<std::string>> includes;  // parsed once per file
  auto includesOf = [&](const fs::path& p) -> const std::vector<std::string>& {
    auto it = includes.find(p);
    if (it == includes.end()) it = includes.emplace(p, Includes(ReadFile(p))).first;
    return it->second;
  };
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string name = fs::relative(e.path(), root).string();
    const fs::path self = fs::weakly_canonical(e.path());
    // Each header reached, with the first include of this file it was reached through.
    std::map<fs::path, std::string> seen;
    std::vector<std::pair<fs::path, std::string>> todo;
    // Shared by the direct and the indirect pass, so a target is listed once per file, with the
    // direct form first.
    std::set<std::string> reported;
    for (const auto& inc : includesOf(self)) {
      if (!Allowed(g, module, inc)) {
        if (reported.insert(inc).second) out.push_back(name + " -> " + inc);
        // A refused header is not followed, so its own includes add no further reports here.
        continue;
      }
      if (fs::path p = Resolve(root, self, inc); !p.empty() && seen.emplace(p, inc).second) todo.push_back({p, inc});
    }
    while (!todo.empty()) {
      // Copied rather than referenced, because the pop destroys the element.
      const auto [file, via] = todo.back();
      todo.pop_back();
      for (const auto& inc : includesOf(file)) {
        // A header beside its includer belongs to the includer's module: name it from the tree.
        fs::path p = Resolve(root, file, inc);
        std::string named = inc;
        // If low/Only.h includes "Engine.h" beside it, the bare name has no module and would pass
        // as a library's header; it is judged as "low/Engine.h" instead.
        if (!p.empty() && ModuleOf(g, inc).empty()) {
          const fs::path rel = fs::relative(p, root / "src");
          if (!rel.empty() && *rel.begin() != "..") named = rel.string();
        }
        // Judged by the module of the file being scanned, not the header's: low/Only.h may include
        // low/Engine.h, yet a pure file reaching it that way is reported.
        if (!Allowed(g, module, named)) {
          if (reported.insert(named).second) out.push_back(name + " -> " + named + " (through " + via + ")");
          continue;
        }
        // Passing via on unchanged keeps the report pointing at the include written in the scanned
        // file, however deep the chain; seen stops headers that include each other.
        if (!p.empty() && seen.emplace(p, via).second) todo.push_back({p, via});
      }
    }
  }
  return out;
}

}  // namespace layering

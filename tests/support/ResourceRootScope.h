#pragma once
// Points resource look-ups (and, when given, the project folder of the development tables) at a
// test's folders for as long as the scope lives, then goes back to the default search.
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ResourceRootScope {
 public:
  // Empty roots leave the search order alone; an empty project folder leaves that alone.
  explicit ResourceRootScope(std::vector<std::string> roots, std::string projectFolder = "");
  ~ResourceRootScope();
  ResourceRootScope(const ResourceRootScope&) = delete;
  ResourceRootScope& operator=(const ResourceRootScope&) = delete;

 private:
  bool m_roots = false;
  bool m_project = false;
};

// The source tree's shipped resources and development tables.
std::vector<std::string> SourceResources();
std::string SourceProject();

}  // namespace testsupport

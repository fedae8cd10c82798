/*
 * Points resource lookup at other folders for the life of an object; an empty argument leaves its
 * setting alone. The end restores the defaults, not the earlier values, so an inner scope would
 * undo an outer one.
 */
#include "ResourceRootScope.h"

#include "platform/resources/ResourceRoots.h"

namespace testsupport {

ResourceRootScope::ResourceRootScope(std::vector<std::string> roots, std::string projectFolder)
    : m_roots(!roots.empty()), m_project(!projectFolder.empty()) {
  if (m_roots) engine::ResourceRoots::SetRoots(std::move(roots));
  if (m_project) engine::ResourceRoots::SetProjectFolder(std::move(projectFolder));
}

ResourceRootScope::~ResourceRootScope() {
  if (m_roots) engine::ResourceRoots::ResetRoots();
  if (m_project) engine::ResourceRoots::SetProjectFolder("");
}

std::vector<std::string> SourceResources() { return {FIRELANE_SOURCE_DIR "/resources"}; }
std::string SourceProject() { return FIRELANE_SOURCE_DIR; }

}  // namespace testsupport

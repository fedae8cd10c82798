/*
 * Reads the key and text of each "stringinfo/string" node of one XML file into a lookup table. A
 * loaded table answers later Load calls at once, whatever file or showKey they ask for, so
 * switching language needs Reset first. A failed read leaves the loaded flag down, and the next
 * Load tries again.
 */
#include "localization/ResourceStringInfo.h"

#include "common/Debug.h"
#include "localization/BaseXmlHelper.h"
#include "localization/ExLocalization.h"

namespace firelane {

void ResourceStringInfo::Reset() {
  Debug::Log("[Resource] Resource String Info Reset!!!!");
  m_data.clear();
  m_isLoad = false;
}

bool ResourceStringInfo::Load(const std::string& fileName, bool showKey) {
  if (m_isLoad) return true;
  const XmlDocument doc = BaseXmlHelper::LoadInResource("String/" + fileName);
  if (!doc) return false;
  for (const pugi::xpath_node& entry : doc->select_nodes("stringinfo/string")) {
    const pugi::xml_node node = entry.node();
    std::string key, text;
    if (!BaseXmlHelper::GetValue(node, "key", key)) Debug::LogError("[xml] GetValue Fail");
    if (!BaseXmlHelper::GetValue(node, "string", text)) Debug::LogError("[xml] GetValue Fail : " + key);
    // The first entry of a key wins; later ones are logged and dropped.
    if (m_data.count(key)) {
      Debug::LogError("[xml] duplicate name : " + key);
      continue;
    }
    m_data.emplace(key, showKey ? key : std::move(text));
  }
  m_isLoad = true;
  return true;
}

bool ResourceStringInfo::Load(bool showKey) {
  ExLocalization* loc = ExLocalization::Instance();
  return Load(loc ? loc->CurrentStringInfoFileName() : std::string(), showKey);
}

}  // namespace firelane

/*
 * Turns XML text into documents and reads typed attributes from their nodes. Both LoadInResource
 * overloads end in Parse, and a null document is their one sign of failure. The GetValue overloads
 * share no state: they look the attribute up, write a default when it is missing, and return
 * whether it could be used.
 */
#include "localization/BaseXmlHelper.h"

#include "common/Debug.h"
#include "common/ResourceManager.h"
#include "localization/XmlNumber.h"

namespace firelane {

XmlDocument BaseXmlHelper::Parse(const std::string& text, const std::string& where) {
  // load_buffer copies the text into the document, so the result stays valid after the caller's
  // string is gone.
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
  if (!result) {
    Debug::LogError("[xml] Parse Fail : " + where + " : " + result.description() + " at offset " +
                    std::to_string(result.offset));
    return nullptr;
  }
  return doc;
}

std::shared_ptr<engine::TextAsset> BaseXmlHelper::LoadTextResource(const std::string& path) {
  // The cast gives null for an asset that is not a TextAsset as well as for a null one, so callers
  // need one check.
  return std::dynamic_pointer_cast<engine::TextAsset>(
      ResourceManager::Inst().LoadResource(path, engine::AssetType::Text));
}

XmlDocument BaseXmlHelper::LoadInResource(const std::string& xmlPath) {
  const auto resource = LoadTextResource(xmlPath);
  if (!resource) {
    Debug::Log("Invalid xml Path : " + xmlPath);
    return nullptr;
  }
  return Parse(resource->text(), xmlPath);
}

XmlDocument BaseXmlHelper::LoadInResource(const engine::TextAsset* xmlData) {
  if (!xmlData) {
    Debug::Log("Invalid xmlData");
    return nullptr;
  }
  return Parse(xmlData->text(), xmlData->filePath());
}

bool BaseXmlHelper::GetValue(const pugi::xml_node& node, const std::string& key, std::string& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  value = attr ? attr.value() : "";
  return static_cast<bool>(attr);
}

bool BaseXmlHelper::GetValue(const pugi::xml_node& node, const std::string& key, int& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  // A stored "-1" gives the same value as a missing attribute; only the result tells them apart.
  value = attr ? xmlnumber::ParseInt(attr.value()) : -1;
  return static_cast<bool>(attr);
}

bool BaseXmlHelper::GetValue(const pugi::xml_node& node, const std::string& key, double& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  value = attr ? xmlnumber::ParseSchemaDouble(attr.value()) : -1;
  return static_cast<bool>(attr);
}

bool BaseXmlHelper::GetValue(const pugi::xml_node& node, const std::string& key, bool& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  const std::string_view text = attr ? attr.value() : "";
  // The match is exact: "TRUE" or "1" leaves both value and result false.
  value = text == "true";
  return attr && (text == "true" || text == "false");
}

}  // namespace firelane

/*
 * Reads XML from disk or from resources and turns attributes into numbers, flags, vectors and
 * colours. Both loaders only fetch the text and hand it to BaseXmlHelper::Parse, so a malformed
 * document ends in null either way. The readers share one pattern: look the attribute up, write a
 * default when it is missing, and return whether it was usable. Vector and colour texts go through
 * ThreeFloats.
 */
#include "localization/HelpXml.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "common/Debug.h"
#include "localization/XmlNumber.h"

namespace firelane {
namespace {

// The first three comma-separated parts as floats; fewer parts is malformed.
std::vector<float> ThreeFloats(std::string_view text) {
  std::vector<float> out;
  size_t start = 0;
  while (out.size() < 3) {
    const size_t comma = text.find(',', start);
    // With no comma left, npos minus start is an oversized count, which substr cuts to the end of
    // the text.
    out.push_back(static_cast<float>(xmlnumber::ParseInvariantFloat(text.substr(start, comma - start))));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // "1,2" stops with two parts and throws, while "1,2,3,4" gives 1, 2 and 3.
  if (out.size() < 3) throw XmlValueError("[xml] Invalid Vector : \"" + std::string(text) + "\"");
  return out;
}

}  // namespace

XmlDocument HelpXml::Load(const std::string& xmlPath) {
  // Binary mode hands the parser the bytes as they are on disk, line ends included.
  std::ifstream in(xmlPath, std::ios::binary);
  if (!in) {
    Debug::LogError("[xml] Invalid xml File : " + xmlPath);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return BaseXmlHelper::Parse(text.str(), xmlPath);
}

XmlDocument HelpXml::LoadInResource(const std::string& xmlPath) {
  const auto resource = BaseXmlHelper::LoadTextResource(xmlPath);
  if (!resource) {
    Debug::Log("[xml] Invalid xml Path : " + xmlPath);
    return nullptr;
  }
  return BaseXmlHelper::Parse(resource->text(), xmlPath);
}

bool HelpXml::GetValue(const pugi::xml_node& node, const std::string& key, std::string& value) {
  return BaseXmlHelper::GetValue(node, key, value);
}

bool HelpXml::GetValue(const pugi::xml_node& node, const std::string& key, int& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  const std::string_view text = attr ? attr.value() : "";
  // An attribute that is present but empty gives -1 and a true result, without calling ParseInt.
  value = text.empty() ? -1 : xmlnumber::ParseInt(text);
  return static_cast<bool>(attr);
}

bool HelpXml::GetValue(const pugi::xml_node& node, const std::string& key, float& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  value = attr ? static_cast<float>(xmlnumber::ParseInvariantFloat(attr.value())) : -1.f;
  return static_cast<bool>(attr);
}

bool HelpXml::GetValue(const pugi::xml_node& node, const std::string& key, bool& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  const std::string_view t = attr ? attr.value() : "";
  const bool isTrue = t == "true" || t == "TRUE" || t == "1";
  const bool isFalse = t == "false" || t == "FALSE" || t == "0";
  // "True" matches neither list, so value and result are both false; "0" gives value false and
  // result true.
  value = isTrue;
  return attr && (isTrue || isFalse);
}

bool HelpXml::GetValue(const pugi::xml_node& node, const std::string& key, engine::Vec3& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  if (!attr) {
    value = engine::Vec3(0, 0, 0);
    return false;
  }
  // A malformed text throws here, before value is assigned, so the caller's vector keeps its old
  // content.
  const auto v = ThreeFloats(attr.value());
  value = engine::Vec3(v[0], v[1], v[2]);
  return true;
}

bool HelpXml::GetValue(const pugi::xml_node& node, const std::string& key, engine::Color& value) {
  const pugi::xml_attribute attr = node.attribute(key.c_str());
  if (!attr) {
    value = engine::Color(255, 255, 255, 255);
    return false;
  }
  const auto v = ThreeFloats(attr.value());
  value = engine::Color(v[0], v[1], v[2], 255);
  return true;
}

}  // namespace firelane

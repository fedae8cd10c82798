#pragma once
// The second set of XML readers: files by file-system path, and the vector and colour
// attributes that scene and effect data use.
#include <string>

#include "localization/BaseXmlHelper.h"
#include "platform/core/Math.h"

namespace firelane {

class HelpXml {
 public:
  // None (and a logged error) when the file is missing or malformed.
  static XmlDocument Load(const std::string& xmlPath);
  static XmlDocument LoadInResource(const std::string& xmlPath);

  // False when the attribute is missing; the value then holds "", -1, -1, false, (0,0,0)
  // or (255,255,255,255). A malformed number throws XmlValueError.
  static bool GetValue(const pugi::xml_node& node, const std::string& key, std::string& value);
  static bool GetValue(const pugi::xml_node& node, const std::string& key, int& value);
  static bool GetValue(const pugi::xml_node& node, const std::string& key, float& value);
  // True only for "true", "TRUE", "1", "false", "FALSE" and "0".
  static bool GetValue(const pugi::xml_node& node, const std::string& key, bool& value);
  // "x,y,z"; parts past the third are ignored.
  static bool GetValue(const pugi::xml_node& node, const std::string& key, engine::Vec3& value);
  // "r,g,b"; alpha is set to 255.
  static bool GetValue(const pugi::xml_node& node, const std::string& key, engine::Color& value);
};

}  // namespace firelane

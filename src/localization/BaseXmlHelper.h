#pragma once
// Loads XML documents from text resources (through the resource manager) and reads typed
// attribute values.
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "platform/resources/TextAsset.h"

namespace firelane {

// An attribute whose text is not a number of the asked type.
class XmlValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using XmlDocument = std::unique_ptr<pugi::xml_document>;

class BaseXmlHelper {
 public:
  // None (and a logged error) when the resource is missing or is not well-formed XML.
  static XmlDocument LoadInResource(const std::string& xmlPath);
  static XmlDocument LoadInResource(const engine::TextAsset* xmlData);
  // The text resource at the path, or none.
  static std::shared_ptr<engine::TextAsset> LoadTextResource(const std::string& path);

  // False when the attribute is missing; the value then holds "", -1, -1 or false.
  static bool GetValue(const pugi::xml_node& node, const std::string& key, std::string& value);
  // Throws XmlValueError for a present attribute that is no integer / double.
  static bool GetValue(const pugi::xml_node& node, const std::string& key, int& value);
  static bool GetValue(const pugi::xml_node& node, const std::string& key, double& value);
  // True only for the texts "true" and "false".
  static bool GetValue(const pugi::xml_node& node, const std::string& key, bool& value);

  // Parses a whole text as one document; logs and returns none when it is malformed.
  static XmlDocument Parse(const std::string& text, const std::string& where);
};

}  // namespace firelane

#pragma once
// Text lookups in XML documents by path.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace firelane::Extension {

// Inner text of the first node matching the XPath `key`; empty when none.
std::string GetInnerValue(const pugi::xml_document& doc, std::string_view key);
// Attribute `attrKey` of the first node matching the XPath `key`; empty when missing.
std::string GetAttrValue(const pugi::xml_document& doc, std::string_view key, std::string_view attrKey);
std::string GetAttrValue(pugi::xml_node node, std::string_view key);
// Inner text of the node's first child element named `key`; empty when none.
std::string GetInnerValue(pugi::xml_node node, std::string_view key);

}  // namespace firelane::Extension

/*
 * Reads text and attribute values out of pugixml trees. The document forms go through SelectFirst,
 * which turns a failed XPath lookup into an empty result, while the node forms look up a direct
 * child or attribute by plain name. A failed lookup therefore comes back as an empty string.
 */
#include "common/ExtensionXml.h"

#include <string>

#include "common/Debug.h"

namespace firelane {
namespace {

// Concatenated text of every text and CDATA node below, as a DOM's InnerText.
void AppendInnerText(pugi::xml_node node, std::string& out) {
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
    out += node.value();
    return;
  }
  for (pugi::xml_node child : node.children()) AppendInnerText(child, out);
}

std::string InnerText(const pugi::xpath_node& found) {
  // An XPath such as "//item/@id" selects an attribute, which has no text nodes to gather.
  if (found.attribute()) return found.attribute().value();
  std::string out;
  if (found.node()) AppendInnerText(found.node(), out);
  return out;
}

pugi::xpath_node SelectFirst(const pugi::xml_document& doc, std::string_view key) {
  try {
    // pugixml needs a terminated string, which a string_view does not promise, hence the copy.
    return doc.select_node(std::string(key).c_str());
  } catch (const pugi::xpath_exception& e) {
    Debug::LogError(std::string("[Extension] Invalid XPath : ") + std::string(key) + " (" + e.what() + ")");
    return {};
  }
}

}  // namespace

std::string Extension::GetInnerValue(const pugi::xml_document& doc, std::string_view key) {
  return InnerText(SelectFirst(doc, key));
}

std::string Extension::GetAttrValue(const pugi::xml_document& doc, std::string_view key, std::string_view attrKey) {
  const pugi::xpath_node found = SelectFirst(doc, key);
  // An XPath that selects an attribute leaves node() null and ends here too.
  if (!found.node()) return {};
  return found.node().attribute(std::string(attrKey).c_str()).value();
}

std::string Extension::GetAttrValue(pugi::xml_node node, std::string_view key) {
  return node.attribute(std::string(key).c_str()).value();
}

std::string Extension::GetInnerValue(pugi::xml_node node, std::string_view key) {
  const pugi::xml_node child = node.child(std::string(key).c_str());
  std::string out;
  if (child) AppendInnerText(child, out);
  return out;
}

}  // namespace firelane

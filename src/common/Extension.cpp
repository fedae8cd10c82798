/*
 * Groups stateless helpers for parsing text, reading XML and changing scene nodes. The text
 * overloads for C strings turn null into an empty view and join the string_view versions, which
 * settle empty input before calling the number parsers. XML lookups run through SelectFirst and
 * InnerText and answer a miss with an empty string. The node and widget setters do nothing on
 * null.
 */
#include "common/Extension.h"

#include "platform/ui/UIWidget.h"

#include <cmath>
#include <limits>

#include "common/Debug.h"
#include "common/NumberParse.h"
#include "platform/core/Node.h"

namespace firelane {
namespace {

// Building a string_view straight from a null pointer is undefined, hence the test.
std::string_view OrEmpty(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// Narrowing with IEEE rounding: beyond float's range gives infinity, never undefined behaviour.
float NarrowToFloat(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Infinity and NaN skip this branch, since the plain cast below carries them over.
  if (std::isfinite(d) && std::fabs(d) > kMax) {
    const double halfUlpAbove = kMax + std::ldexp(1.0, 103);  // the rounding midpoint past FLT_MAX
    // A double just above the largest float, such as 3.4028235e38, still rounds down to it; from
    // the midpoint on, as with 1e39, the result is infinity. The sign is put back afterwards.
    const float pinned = std::fabs(d) < halfUlpAbove ? std::numeric_limits<float>::max()
                                                     : std::numeric_limits<float>::infinity();
    return d < 0 ? -pinned : pinned;
  }
  return static_cast<float>(d);
}

// Concatenated text of every text and CDATA node below, as a DOM's InnerText.
void AppendInnerText(pugi::xml_node node, std::string& out) {
  // Text nodes are the leaves that carry a value; other nodes only pass the walk on to their
  // children, so the pieces join in document order.
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
    out += node.value();
    return;
  }
  for (pugi::xml_node child : node.children()) AppendInnerText(child, out);
}

std::string InnerText(const pugi::xpath_node& found) {
  // An XPath such as //a/@id selects an attribute, for which pugixml's node() is empty, so this
  // case has to be handled first.
  if (found.attribute()) return found.attribute().value();
  std::string out;
  if (found.node()) AppendInnerText(found.node(), out);
  return out;
}

pugi::xpath_node SelectFirst(const pugi::xml_document& doc, std::string_view key) {
  try {
    // The copy supplies the terminating zero that a string_view does not promise.
    return doc.select_node(std::string(key).c_str());
  } catch (const pugi::xpath_exception& e) {
    // A malformed expression is logged and becomes an empty result, so callers treat it like a
    // search without a match.
    Debug::LogError(std::string("[Extension] Invalid XPath : ") + std::string(key) + " (" + e.what() + ")");
    return {};
  }
}

}  // namespace

// The empty test must precede parsing: "" gives -1 here, while "abc" reaches the parser and
// raises.
int Extension::ToInt(std::string_view s) { return s.empty() ? -1 : ParseInt32(s); }
int Extension::ToInt(const char* s) { return ToInt(OrEmpty(s)); }
int Extension::ToInt(bool b) { return b ? 1 : 0; }
unsigned int Extension::ToUInt(std::string_view s) { return s.empty() ? 0u : ParseUInt32(s); }
unsigned int Extension::ToUInt(const char* s) { return ToUInt(OrEmpty(s)); }
// The double is narrowed through NarrowToFloat because a direct cast of an out-of-range value is
// undefined.
float Extension::ToFloat(std::string_view s) { return s.empty() ? 0.f : NarrowToFloat(ParseDouble(s)); }
float Extension::ToFloat(const char* s) { return ToFloat(OrEmpty(s)); }
int64_t Extension::Tolong(std::string_view s) { return s.empty() ? -1 : ParseInt64(s); }
int64_t Extension::Tolong(const char* s) { return Tolong(OrEmpty(s)); }

// Matching is exact, so "True", " 1" and empty text are logged and give false.
bool Extension::ToBool(std::string_view s) {
  if (s == "1" || s == "true" || s == "TRUE") return true;
  if (s == "0" || s == "false" || s == "FALSE") return false;
  Debug::LogError(std::string("[logic] Invalid string ToBool!! : ") + std::string(s));
  return false;
}
bool Extension::ToBool(const char* s) { return ToBool(OrEmpty(s)); }

void Extension::SetPosition(engine::Node* node, float x, float y) {
  if (!node) return;
  // The current world position is read first because the setter takes all three components.
  const engine::Vec3 p = node->position();
  node->SetPosition({x, y, p.z});
}
void Extension::SetPosition(engine::Node* node, engine::Vec2 xy) { SetPosition(node, xy.x, xy.y); }

void Extension::SetLocalPosition(engine::Node* node, float x, float y) {
  if (!node) return;
  node->localPosition.x = x;
  node->localPosition.y = y;
}
void Extension::SetLocalPosition(engine::Node* node, engine::Vec2 xy) { SetLocalPosition(node, xy.x, xy.y); }

void Extension::SetPosX(engine::Node* node, float x) {
  if (node) node->localPosition.x = x;
}
void Extension::SetPosY(engine::Node* node, float y) {
  if (node) node->localPosition.y = y;
}
void Extension::SetPosZ(engine::Node* node, float z) {
  if (node) node->localPosition.z = z;
}

std::string Extension::GetInnerValue(const pugi::xml_document& doc, std::string_view key) {
  return InnerText(SelectFirst(doc, key));
}

std::string Extension::GetAttrValue(const pugi::xml_document& doc, std::string_view key, std::string_view attrKey) {
  const pugi::xpath_node found = SelectFirst(doc, key);
  // Also covers an XPath that selects an attribute, which has no node to read from.
  if (!found.node()) return {};
  // pugixml returns an empty string, not null, for a missing attribute, so building the result is
  // well defined.
  return found.node().attribute(std::string(attrKey).c_str()).value();
}

std::string Extension::GetAttrValue(pugi::xml_node node, std::string_view key) {
  return node.attribute(std::string(key).c_str()).value();
}

std::string Extension::GetInnerValue(pugi::xml_node node, std::string_view key) {
  // Looks at direct children by plain name; unlike the document overload, the key is not an XPath.
  const pugi::xml_node child = node.child(std::string(key).c_str());
  std::string out;
  if (child) AppendInnerText(child, out);
  return out;
}

void Extension::ChangeLayersRecursively(engine::Node* node, int layer) {
  if (!node) return;
  node->layer = layer;
  // Children are borrowed through get(); the walk ends at nodes without any.
  for (const auto& child : node->children()) ChangeLayersRecursively(child.get(), layer);
}

void Extension::SetAlpha(engine::UIWidget* widget, float a) {
  if (!widget) return;
  widget->color.a = a;
}

}  // namespace firelane

#pragma once
// Conversions and small setters used as extension methods: text to numbers with the
// runtime's parse rules, position setters on scene nodes, XML lookups and layer changes.
// A null or empty text never fails; malformed non-empty text raises FormatException.
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/core/Math.h"

namespace engine {
class UIWidget;
class Node;
}

namespace firelane {

class Extension {
 public:
  static int ToInt(std::string_view s);         // -1 for empty
  static int ToInt(const char* s);              // -1 for null or empty
  static int ToInt(bool b);                     // 1 or 0
  static unsigned int ToUInt(std::string_view s);  // 0 for empty
  static unsigned int ToUInt(const char* s);
  static float ToFloat(std::string_view s);     // 0 for empty; parsed as double, then narrowed
  static float ToFloat(const char* s);
  static int64_t Tolong(std::string_view s);    // -1 for empty
  static int64_t Tolong(const char* s);
  // "1", "true", "TRUE" and "0", "false", "FALSE"; anything else is false and logged.
  static bool ToBool(std::string_view s);
  static bool ToBool(const char* s);

  static void SetPosition(engine::Node* node, float x, float y);  // world x and y, z kept
  static void SetPosition(engine::Node* node, engine::Vec2 xy);
  static void SetLocalPosition(engine::Node* node, float x, float y);
  static void SetLocalPosition(engine::Node* node, engine::Vec2 xy);
  static void SetPosX(engine::Node* node, float x);  // local position components
  static void SetPosY(engine::Node* node, float y);
  static void SetPosZ(engine::Node* node, float z);

  // Inner text of the first node matching the XPath `key`; empty when none.
  static std::string GetInnerValue(const pugi::xml_document& doc, std::string_view key);
  // Attribute `attrKey` of the first node matching the XPath `key`; empty when missing.
  static std::string GetAttrValue(const pugi::xml_document& doc, std::string_view key, std::string_view attrKey);
  static std::string GetAttrValue(pugi::xml_node node, std::string_view key);
  // Inner text of the node's first child element named `key`; empty when none.
  static std::string GetInnerValue(pugi::xml_node node, std::string_view key);

  // The node's layer, then every descendant's, in pre-order.
  static void ChangeLayersRecursively(engine::Node* node, int layer);
  // Replaces the colour's alpha of a label, sprite or texture widget; keeps r, g and b.
  static void SetAlpha(engine::UIWidget* widget, float a);
};

}  // namespace firelane

/*
 * Checks the helper functions for text parsing, node changes and XML lookups. The parsing tests
 * separate empty or null text, which gives a default, from malformed text, which raises, and from
 * unknown bool spellings, which are logged and read as false. The node tests work on a small tree
 * in the test scene, and the XML tests share one document loaded afresh for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"
#include "common/ExtensionNode.h"
#include "common/ExtensionParse.h"
#include "common/ExtensionXml.h"
#include "common/FormatException.h"
#include "platform/core/Application.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

using namespace firelane;

namespace {

// The signed parsers fall back to -1, the unsigned and float ones to 0, so a caller cannot tell an
// empty field from a real -1 or 0.
TEST(ExtensionParse, EmptyAndNullTextGiveTheDefaults) {
  EXPECT_EQ(Extension::ToInt(""), -1);
  // The cast picks the text overload, as ToInt also takes a bool.
  EXPECT_EQ(Extension::ToInt(static_cast<const char*>(nullptr)), -1);
  EXPECT_EQ(Extension::ToUInt(""), 0u);
  EXPECT_EQ(Extension::ToUInt(static_cast<const char*>(nullptr)), 0u);
  EXPECT_EQ(Extension::ToFloat(""), 0.f);
  EXPECT_EQ(Extension::Tolong(std::string()), -1);
  EXPECT_EQ(Extension::ToInt(true), 1);
  EXPECT_EQ(Extension::ToInt(false), 0);
}

TEST(ExtensionParse, IntegersTakeSignsSpacesAndTheFullRange) {
  EXPECT_EQ(Extension::ToInt("42"), 42);
  EXPECT_EQ(Extension::ToInt(" -7\t"), -7);
  EXPECT_EQ(Extension::ToInt("+3"), 3);
  EXPECT_EQ(Extension::ToInt("007"), 7);
  EXPECT_EQ(Extension::ToInt("2147483647"), 2147483647);
  // The magnitude 2147483648 is one more than the largest int, so building the positive value
  // first and negating it afterwards would overflow.
  EXPECT_EQ(Extension::ToInt("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(Extension::ToUInt("4294967295"), 4294967295u);
  // A minus sign is accepted on an unsigned number only if the value is zero; "-1" raises in the
  // next test.
  EXPECT_EQ(Extension::ToUInt("-0"), 0u);
  EXPECT_EQ(Extension::Tolong("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Extension::Tolong("-9223372036854775808"), std::numeric_limits<int64_t>::min());
}

TEST(ExtensionParse, MalformedOrOutOfRangeTextRaises) {
  // A lone space raises, although empty text gives -1, and the last two entries lie one step
  // outside the int range on either side.
  for (const char* bad : {"abc", "1.5", "12a", "-", " ", "1 2", "0x10", "2147483648", "-2147483649"})
    EXPECT_THROW(Extension::ToInt(bad), FormatException) << bad;
  for (const char* bad : {"-1", "4294967296", "1e3"}) EXPECT_THROW(Extension::ToUInt(bad), FormatException) << bad;
  for (const char* bad : {"9223372036854775808", "1,000"})
    EXPECT_THROW(Extension::Tolong(bad), FormatException) << bad;
  // The word for infinity is matched by case: "infinity" raises here, while "-Infinity" is read in
  // the next test.
  for (const char* bad : {"abc", "1e", ".", "1.2.3", ",5", "infinity", "1e400", "--1"})
    EXPECT_THROW(Extension::ToFloat(bad), FormatException) << bad;
}

TEST(ExtensionParse, FloatsFollowTheDoubleRulesThenNarrow) {
  EXPECT_FLOAT_EQ(Extension::ToFloat("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(Extension::ToFloat(" -2.25e2 "), -225.f);
  // Commas may group the digits of a float, but the integer parser Tolong raises on "1,000", and a
  // leading comma as in ",5" raises here too.
  EXPECT_FLOAT_EQ(Extension::ToFloat("1,000.5"), 1000.5f);
  EXPECT_FLOAT_EQ(Extension::ToFloat(".5"), 0.5f);
  EXPECT_FLOAT_EQ(Extension::ToFloat("5."), 5.f);
  EXPECT_FLOAT_EQ(Extension::ToFloat("0.1"), 0.1f);
  // Too small even for a double, so it becomes zero without raising.
  EXPECT_EQ(Extension::ToFloat("1e-400"), 0.f);
  // Fits a double but not a float, whose largest value is about 3.4e38, so the narrowing gives
  // infinity; "1e400" exceeds the double itself and raises.
  EXPECT_EQ(Extension::ToFloat("1e39"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Extension::ToFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(Extension::ToFloat("NaN")));
}

TEST(ExtensionBool, OnlyTheExactSpellingsCountAndOthersAreLogged) {
  testsupport::LogCapture log;
  for (const char* yes : {"1", "true", "TRUE"}) EXPECT_TRUE(Extension::ToBool(yes)) << yes;
  for (const char* no : {"0", "false", "FALSE"}) EXPECT_FALSE(Extension::ToBool(no)) << no;
  EXPECT_TRUE(log.lines().empty());

  // Mixed case is not one of the accepted spellings, so it gives false and one error.
  EXPECT_FALSE(Extension::ToBool("True"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "[logic] Invalid string ToBool!! : True");
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_FALSE(Extension::ToBool(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(log.Contains("[logic] Invalid string ToBool!! : "));
  // The count rises from one to two, so the null text was logged on a line of its own.
  EXPECT_EQ(log.lines().size(), 2u);
}

using ExtensionNodes = testsupport::EngineTest;

TEST_F(ExtensionNodes, PositionSettersKeepTheOtherComponents) {
  engine::Node* parent = scene().CreateNode("Parent");
  parent->localPosition = {100, 200, 0};
  engine::Node* child = scene().CreateNode("Child", parent);
  child->localPosition = {1, 2, 3};

  // The parent sits at (100, 200), so world (110, 230) becomes local (10, 30), and z stays 3.
  Extension::SetPosition(child, 110, 230);  // world
  EXPECT_EQ(child->localPosition, (engine::Vec3{10, 30, 3}));
  Extension::SetPosition(child, engine::Vec2{100, 200});
  EXPECT_EQ(child->localPosition, (engine::Vec3{0, 0, 3}));
  Extension::SetLocalPosition(child, 5, 6);
  EXPECT_EQ(child->localPosition, (engine::Vec3{5, 6, 3}));
  Extension::SetLocalPosition(child, engine::Vec2{7, 8});
  EXPECT_EQ(child->localPosition, (engine::Vec3{7, 8, 3}));
  Extension::SetPosX(child, -1);
  Extension::SetPosY(child, -2);
  Extension::SetPosZ(child, -3);
  EXPECT_EQ(child->localPosition, (engine::Vec3{-1, -2, -3}));
  EXPECT_EQ(parent->localPosition, (engine::Vec3{100, 200, 0}));
  Extension::SetPosX(nullptr, 1);  // a missing node is ignored
}

TEST_F(ExtensionNodes, LayersChangeOnTheWholeSubtreeIncludingInactiveNodes) {
  engine::Node* root = scene().CreateNode("Root");
  engine::Node* a = scene().CreateNode("A", root);
  engine::Node* a1 = scene().CreateNode("A1", a);
  engine::Node* b = scene().CreateNode("B", root);
  engine::Node* other = scene().CreateNode("Other");
  // A1 lies below the node switched off here, so the walk has to go through inactive nodes to
  // reach it.
  a->SetActive(false);
  Extension::ChangeLayersRecursively(root, 5);
  for (engine::Node* n : {root, a, a1, b}) EXPECT_EQ(n->layer, 5) << n->name();
  EXPECT_EQ(other->layer, 0);
}

class ExtensionXml : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first item mixes text with a child element, the second is empty, and the note holds a
    // CDATA section with a bare "<" in it.
    ASSERT_TRUE(doc.load_string(
        "<root><item id=\"a\" v=\"1\">Hello <b>World</b></item><item id=\"b\"/>"
        "<note><![CDATA[x<y]]></note></root>"));
  }
  pugi::xml_document doc;
  testsupport::LogCapture log;
};

TEST_F(ExtensionXml, DocumentLookupsByPath) {
  // Two items match this path and the first one is used; its text is joined with that of the
  // nested element.
  EXPECT_EQ(Extension::GetInnerValue(doc, "/root/item"), "Hello World");
  EXPECT_EQ(Extension::GetInnerValue(doc, "//note"), "x<y");
  EXPECT_EQ(Extension::GetInnerValue(doc, "/root/item[@id='b']"), "");
  EXPECT_EQ(Extension::GetInnerValue(doc, "/root/missing"), "");
  EXPECT_EQ(Extension::GetInnerValue(doc, "/root/item/@v"), "1");
  // XPath positions count from 1, so this is the second item.
  EXPECT_EQ(Extension::GetAttrValue(doc, "/root/item[2]", "id"), "b");
  EXPECT_EQ(Extension::GetAttrValue(doc, "/root/item", "missing"), "");
  EXPECT_EQ(Extension::GetAttrValue(doc, "/root/missing", "id"), "");
  // Missing nodes and attributes give empty text without a log line; only a path that cannot be
  // parsed is an error.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ExtensionXml, BadPathIsLoggedAndGivesEmptyText) {
  EXPECT_EQ(Extension::GetInnerValue(doc, "//["), "");
  EXPECT_EQ(Extension::GetAttrValue(doc, "((", "id"), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("[Extension] Invalid XPath : //["));
}

TEST_F(ExtensionXml, NodeLookupsByName) {
  const pugi::xml_node root = doc.child("root");
  const pugi::xml_node item = root.child("item");
  EXPECT_EQ(Extension::GetAttrValue(item, "v"), "1");
  EXPECT_EQ(Extension::GetAttrValue(item, "none"), "");
  EXPECT_EQ(Extension::GetInnerValue(root, "item"), "Hello World");
  EXPECT_EQ(Extension::GetInnerValue(root, "none"), "");
  // An empty node handle is accepted and gives empty text.
  EXPECT_EQ(Extension::GetInnerValue(pugi::xml_node(), "item"), "");
}

}  // namespace

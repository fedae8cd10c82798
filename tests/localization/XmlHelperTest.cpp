/*
 * Compares two families of XML attribute readers, BaseXmlHelper and HelpXml, on the same
 * attributes. Each test builds a one-element document from an attribute list, calls the readers,
 * and checks both the returned flag and the value written to the output argument. The families
 * differ in the booleans they accept, in empty integers and in grouped digits, so callers cannot
 * swap one for the other freely. The last test covers document loading, where a failure gives a
 * null pointer instead of an exception.
 */
#include <cmath>
#include <fstream>

#include "LocalizationFixture.h"
#include "localization/BaseXmlHelper.h"
#include "localization/HelpXml.h"

using namespace firelane;

namespace loctest {
namespace {

using XmlReaders = LocalizationTest;

// The returned node is a handle into doc, so the caller's document must outlive it. The attribute
// text goes into the XML as it is and must already be valid there.
pugi::xml_node Element(pugi::xml_document& doc, const char* attrs) {
  const std::string xml = std::string("<e ") + attrs + " />";
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  return doc.child("e");
}

TEST_F(XmlReaders, BoolReadersDifferInWhatTheyAccept) {
  // Value and result are listed apart for each family, because a false value can come with success
  // or with failure: "0" succeeds in HelpXml and fails in BaseXmlHelper.
  struct Case {
    const char* text;
    bool helpValue, helpResult, baseValue, baseResult;
  };
  const Case cases[] = {
      {"true", true, true, true, true},    {"TRUE", true, true, false, false},   {"1", true, true, false, false},
      {"false", false, true, false, true}, {"FALSE", false, true, false, false}, {"0", false, true, false, false},
      {"yes", false, false, false, false}, {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    auto e = Element(doc, (std::string("v=\"") + c.text + "\"").c_str());
    // Starts as the opposite of the expected value, so a reader that leaves the argument alone is
    // caught. "yes" starts as true and must end as false although the reader reports failure.
    bool v = !c.helpValue;
    EXPECT_EQ(HelpXml::GetValue(e, "v", v), c.helpResult) << c.text;
    EXPECT_EQ(v, c.helpValue) << c.text;
    v = !c.baseValue;
    EXPECT_EQ(BaseXmlHelper::GetValue(e, "v", v), c.baseResult) << c.text;
    EXPECT_EQ(v, c.baseValue) << c.text;
  }
}

// A missing attribute returns false but still overwrites the argument. The starting values all
// differ from the expected ones, so an untouched argument would show.
TEST_F(XmlReaders, MissingAttributesGiveTheMissingValues) {
  pugi::xml_document doc;
  auto e = Element(doc, "other=\"1\"");
  std::string s = "x";
  int i = 5;
  double d = 5;
  float f = 5;
  bool b = true;
  engine::Vec3 v(1, 2, 3);
  engine::Color c(0, 0, 0, 0);
  EXPECT_FALSE(BaseXmlHelper::GetValue(e, "v", s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(BaseXmlHelper::GetValue(e, "v", i));
  EXPECT_EQ(i, -1);
  EXPECT_FALSE(BaseXmlHelper::GetValue(e, "v", d));
  EXPECT_EQ(d, -1);
  EXPECT_FALSE(BaseXmlHelper::GetValue(e, "v", b));
  EXPECT_FALSE(b);
  // Set back because the BaseXmlHelper call above already left -1 here, which would hide a HelpXml
  // reader that writes nothing.
  i = 5;
  EXPECT_FALSE(HelpXml::GetValue(e, "v", i));
  EXPECT_EQ(i, -1);
  EXPECT_FALSE(HelpXml::GetValue(e, "v", f));
  EXPECT_EQ(f, -1.f);
  EXPECT_FALSE(HelpXml::GetValue(e, "v", v));
  EXPECT_EQ(v.x + v.y + v.z, 0.f);
  EXPECT_FALSE(HelpXml::GetValue(e, "v", c));
  EXPECT_EQ(c, engine::Color(255, 255, 255, 255));
}

TEST_F(XmlReaders, NumbersConvertOrRaise) {
  pugi::xml_document doc;
  // Each attribute holds one kind of number text: spaces around it, a plus sign, an exponent,
  // infinity, grouped digits, nothing at all, trailing letters, a value too large, hexadecimal and
  // a double sign.
  auto e =
      Element(doc, R"(a=" -42 " b="+7" c="1.5e3" d="INF" f="1,234.5" g="" h="12x" k="99999999999" m="0x10" n="+-5")");
  int i = 0;
  double d = 0;
  float f = 0;
  EXPECT_TRUE(BaseXmlHelper::GetValue(e, "a", i));
  EXPECT_EQ(i, -42);
  EXPECT_TRUE(HelpXml::GetValue(e, "b", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(BaseXmlHelper::GetValue(e, "c", d));
  EXPECT_EQ(d, 1500);
  EXPECT_TRUE(BaseXmlHelper::GetValue(e, "d", d));
  EXPECT_TRUE(std::isinf(d));
  // The comma is taken as a digit separator and dropped, giving 1234.5. The BaseXmlHelper double
  // reader refuses the same text at the end of this test.
  EXPECT_TRUE(HelpXml::GetValue(e, "f", f));
  EXPECT_EQ(f, 1234.5f);
  // For an empty integer HelpXml reports success with -1, while BaseXmlHelper throws on the next
  // check. A caller of HelpXml cannot tell it from a written -1.
  EXPECT_TRUE(HelpXml::GetValue(e, "g", i));
  EXPECT_EQ(i, -1);
  EXPECT_THROW(BaseXmlHelper::GetValue(e, "g", i), XmlValueError);
  EXPECT_THROW(BaseXmlHelper::GetValue(e, "h", i), XmlValueError);
  EXPECT_THROW(HelpXml::GetValue(e, "h", f), XmlValueError);
  // 99999999999 is above 2147483647, the largest 32-bit int, and raises an error instead of
  // wrapping around.
  EXPECT_THROW(BaseXmlHelper::GetValue(e, "k", i), XmlValueError);
  EXPECT_THROW(BaseXmlHelper::GetValue(e, "m", d), XmlValueError);
  EXPECT_THROW(HelpXml::GetValue(e, "n", i), XmlValueError);
  EXPECT_THROW(BaseXmlHelper::GetValue(e, "f", d), XmlValueError);
}

// Spaces around the parts are accepted and a fourth part, the 99, is ignored. A colour gets its
// alpha of 255 from the reader, since the text gives three parts.
TEST_F(XmlReaders, VectorsAndColoursReadThreeParts) {
  pugi::xml_document doc;
  auto e = Element(doc, R"(c="10,20,30" v="1.5, -2 ,3,99" short="1,2")");
  engine::Color c;
  ASSERT_TRUE(HelpXml::GetValue(e, "c", c));
  EXPECT_EQ(c, engine::Color(10, 20, 30, 255));
  engine::Vec3 v;
  ASSERT_TRUE(HelpXml::GetValue(e, "v", v));
  EXPECT_EQ(v.x, 1.5f);
  EXPECT_EQ(v.y, -2.f);
  EXPECT_EQ(v.z, 3.f);
  // Too few parts throw, unlike a missing attribute, which returns false with a zero vector.
  EXPECT_THROW(HelpXml::GetValue(e, "short", v), XmlValueError);
}

TEST_F(XmlReaders, DocumentLoadingLogsEachFailure) {
  WriteFile("Good", "<stringinfo><string key=\"1\" string=\"a\" /></stringinfo>");
  WriteFile("Bad", "<stringinfo><string key=\"1\"></stringinfo>");
  EXPECT_NE(BaseXmlHelper::LoadInResource("String/Good"), nullptr);
  EXPECT_EQ(BaseXmlHelper::LoadInResource("String/None"), nullptr);
  EXPECT_TRUE(log.Contains("Invalid xml Path : String/None"));
  EXPECT_EQ(HelpXml::LoadInResource("String/None"), nullptr);
  EXPECT_TRUE(log.Contains("[xml] Invalid xml Path : String/None"));
  EXPECT_EQ(BaseXmlHelper::LoadInResource("String/Bad"), nullptr);
  EXPECT_TRUE(log.Contains("[xml] Parse Fail : String/Bad"));
  // The cast selects the overload that takes an asset; a bare nullptr would not say which one is
  // meant.
  EXPECT_EQ(BaseXmlHelper::LoadInResource(static_cast<const engine::TextAsset*>(nullptr)), nullptr);
  EXPECT_TRUE(log.Contains("Invalid xmlData"));
  const std::string xml = "<a><b x=\"1\"/></a>";
  const engine::TextAsset inMemory("mem", std::vector<uint8_t>(xml.begin(), xml.end()));
  auto doc = BaseXmlHelper::LoadInResource(&inMemory);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->select_nodes("a/b").size(), 1u);

  // Load takes a full file path with its extension, while LoadInResource takes a resource name
  // without one. Both give null when nothing is found.
  auto file = HelpXml::Load(root + "/String/Good.xml");
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->child("stringinfo").child("string").attribute("string").value(), "a");
  EXPECT_EQ(HelpXml::Load(root + "/String/Absent.xml"), nullptr);
}

}  // namespace
}  // namespace loctest

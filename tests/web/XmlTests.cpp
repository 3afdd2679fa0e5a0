// The XML reader and the 16-bit conversion.

#include "platform/Xml.h"

#include <gtest/gtest.h>

namespace {

// The ids run 2 then 1, with count elements in between, so document order differs from sorted
// order. The second game mixes text, a nested element and CDATA, has an empty Link and lacks a
// thumbURL.
const char* kFeed = R"(<?xml version="1.0"?>
<games>
  <game id="2"><promoText>Second</promoText><thumbURL>http://x/2.png</thumbURL><Link>http://store/2</Link></game>
  <count id="5"/>
  <game id="1"><promoText>Dig <b>deep</b><![CDATA[ & more]]></promoText><Link/></game>
  <count id="7"/>
</games>)";

TEST(XmlDocument, SelectsNodesInDocumentOrder) {
  XmlDocument doc;
  ASSERT_TRUE(doc.parse(kFeed)) << doc.error();
  // The path starts with the root element's own name.
  XmlNodeList counts = doc.select("games/count");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].attribute("id"), "5");
  EXPECT_EQ(counts[1].attribute("id"), "7");
  XmlNodeList games = doc.select("games/game");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].attribute("id"), "2");
  EXPECT_EQ(games[0].name(), "game");
  EXPECT_EQ(games[1].attribute("id"), "1");
}

TEST(XmlDocument, ChildrenAttributesAndInnerText) {
  XmlDocument doc;
  ASSERT_TRUE(doc.parse(kFeed));
  XmlNodeList games = doc.select("games/game");
  EXPECT_EQ(games[0].child("promoText").innerText(), "Second");
  EXPECT_EQ(games[0].child("Link").innerText(), "http://store/2");
  // Inner text joins all text below the element in order: "Dig ", "deep" and " & more". The
  // ampersand needs no escape inside CDATA.
  EXPECT_EQ(games[1].child("promoText").innerText(), "Dig deep & more");
  EXPECT_TRUE(games[1].child("Link").exists());
  EXPECT_EQ(games[1].child("Link").innerText(), "");
  // Names are case-sensitive; a missing child or attribute reads as absent.
  EXPECT_FALSE(games[1].child("thumbURL").exists());
  EXPECT_FALSE(games[0].child("link").exists());
  EXPECT_FALSE(games[0].attribute("ID").has_value());
  // An absent node can be asked for children and text in turn and stays empty, so callers can
  // chain without checking each step.
  EXPECT_EQ(games[1].child("thumbURL").child("x").innerText(), "");
}

// A feed can nest elements as deep as its 1 MiB allows; reading it must not use the stack.
TEST(XmlDocument, DeeplyNestedTextIsReadWithoutRecursion) {
  // Each level costs 7 bytes for its two tags, so 140000 levels take 980000 bytes, just under 1
  // MiB (1048576).
  const int depth = 140000;
  std::string xml = "<games><game id=\"1\"><promoText>";
  for (int i = 0; i < depth; ++i) xml += "<b>";
  xml += "deep";
  for (int i = 0; i < depth; ++i) xml += "</b>";
  xml += "tail</promoText></game></games>";
  XmlDocument doc;
  ASSERT_TRUE(doc.parse(xml)) << doc.error();
  XmlNodeList games = doc.select("games/game");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].child("promoText").innerText(), "deeptail");
  EXPECT_EQ(games[0].innerText(), "deeptail");
  // Starting inside the nesting must stop at that element's end: "tail" comes after the outermost
  // b and is left out.
  EXPECT_EQ(games[0].child("promoText").child("b").child("b").innerText(), "deep");
}

TEST(XmlDocument, MalformedTextFailsWithWhereAndWhy) {
  // The cases are no input at all, an element left open, text without any element, and an end tag
  // with the wrong name.
  for (const char* text : {"", "<games><game id=\"1\"></games>", "not xml at all", "<games><game></gam></games>"}) {
    XmlDocument doc;
    EXPECT_FALSE(doc.parse(text)) << text;
    EXPECT_NE(doc.error().find("XML is not well-formed at offset"), std::string::npos) << doc.error();
    // After a failed parse nothing can be selected, not even the elements read before the error.
    EXPECT_TRUE(doc.select("games/game").empty());
  }
}

TEST(XmlDocument, OtherRootSelectsNothing) {
  XmlDocument doc;
  ASSERT_TRUE(doc.parse("<feed><count id=\"1\"/></feed>"));
  EXPECT_TRUE(doc.select("games/count").empty());
  // A path that matches nothing is a normal result and leaves the error empty, unlike the invalid
  // path in the next test.
  EXPECT_EQ(doc.error(), "");
}

TEST(XmlDocument, InvalidPathSelectsNothingAndSaysWhy) {
  XmlDocument doc;
  ASSERT_TRUE(doc.parse(kFeed));
  EXPECT_TRUE(doc.select("games/[").empty());
  EXPECT_NE(doc.error().find("not a valid XML path"), std::string::npos);
}

TEST(XmlDocument, UnparsedDocumentSelectsNothing) {
  XmlDocument doc;
  EXPECT_TRUE(doc.select("games/count").empty());
}

TEST(ToInt16, ConvertsDecimalTextInRange) {
  struct Case {
    const char* text;
    int16_t value;
  };
  // Blanks, tabs and line ends around the number are skipped, a plus sign is allowed, and leading
  // zeros do not make it octal. Both ends of the 16-bit range are included.
  for (const Case& c : {Case{"1", 1}, Case{" 12 ", 12}, Case{"+5", 5}, Case{"-7", -7}, Case{"0003", 3},
                        Case{"32767", 32767}, Case{"-32768", -32768}, Case{"\t42\n", 42}}) {
    Int16Conversion r = toInt16(c.text);
    EXPECT_TRUE(r.ok) << c.text << ": " << r.error;
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(r.error, "");
  }
}

TEST(ToInt16, RejectsOutOfRangeAndNonNumericText) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The first two values are one step outside the range. The long run of nines does not fit in 64
  // bits either, yet must still be reported as out of range, not as text. Fractions, hex, a lone
  // sign, inner blanks and digits outside ASCII are not whole numbers here.
  for (const Case& c :
       {Case{"32768", "\"32768\" is outside the 16-bit range -32768 to 32767"},
        Case{"-32769", "\"-32769\" is outside the 16-bit range -32768 to 32767"},
        Case{"99999999999999999999999", "is outside the 16-bit range"}, Case{"abc", "\"abc\" is not a whole number"},
        Case{"", "\"\" is not a whole number"}, Case{"  ", "is not a whole number"},
        Case{"1.5", "is not a whole number"}, Case{"0x10", "is not a whole number"}, Case{"-", "is not a whole number"},
        Case{"1 2", "is not a whole number"}, Case{"٣", "is not a whole number"}}) {
    Int16Conversion r = toInt16(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << ": " << r.error;
  }
}

}  // namespace

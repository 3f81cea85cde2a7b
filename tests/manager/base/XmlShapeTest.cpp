// The shape check before an XML text is parsed: what counts as nesting, attributes and elements,
// and what is passed over.

#include <gtest/gtest.h>

#include <string>

#include "manager/base/XmlShape.h"

namespace {

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += piece;
  return out;
}

// The outermost element counts as the first level, so Nested(256) is exactly 256 deep, and every
// element is closed again.
std::string Nested(int depth) { return Repeated("<a>", depth) + Repeated("</a>", depth); }

TEST(XmlShape, RefusesOnlyPastEachLimit) {
  drav::XmlShapeLimits small;
  // Only the size and element limits are lowered, so that short texts can reach them; nesting and
  // attributes keep their default limits.
  small.bytes = 100000;
  small.elements = 50;
  struct Case {
    const char* name;
    std::string text;
    // Empty when the text passes, otherwise the whole message, compared word for word.
    std::string refusal;
    bool smallLimits = false;  // 100000 bytes, 50 elements
  };
  // The root counts too: r and 49 children make 50 elements, and 256 unclosed a elements inside r
  // reach depth 257. If the quoted "/>" ended the tag, each a would close itself at depth 2 and
  // the nesting refusal would not come.
  const std::vector<Case> cases = {
      {"256 deep", Nested(256), ""},
      {"257 deep", Nested(257), "Elements nested too deeply."},
      {"siblings and self-closed elements do not nest", "<r>" + Repeated("<a></a><b/>", 300) + "</r>", ""},
      {"a '>' or '/' inside a quoted value", "<r>" + Repeated("<a v=\"x/>\">", 256) + "</r>",
       "Elements nested too deeply."},
      {"tags in comments, CDATA and declarations are not counted",
       "<?xml version=\"1.0\"?><!DOCTYPE r><r><!--" + Nested(300) + "--><![CDATA[" + Nested(300) + "]]></r>",
       ""},
      {"128 attributes", "<a" + Repeated(" x=\"1\"", 128) + "/>", ""},
      {"129 attributes", "<a" + Repeated(" x=\"1\"", 129) + "/>",
       "An element holds more than 128 attributes."},
      {"50 elements", "<r>" + Repeated("<a/>", 49) + "</r>", "", true},
      {"51 elements", "<r>" + Repeated("<a/>", 50) + "</r>", "The file holds more than 50 elements.", true},
      {"over the size", std::string(100001, ' '), "The file is larger than 100000 bytes.", true},
      {"an unterminated value is left to the parser", "<r><b v=\"" + Nested(300), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drav::XmlShapeRefusal(c.text, c.smallLimits ? small : drav::XmlShapeLimits{}), c.refusal);
  }
}

}  // namespace

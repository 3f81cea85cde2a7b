#pragma once
// A look at an XML text's shape before TinyXML parses it. The parser recurses once per level of
// nesting (a deep enough document overflows the stack, and long before that costs seconds),
// compares each new attribute with every earlier one of its element (their count costs its
// square) and keeps every node in memory; a text past what any file the manager reads needs is
// therefore refused first, in one pass over it.

#include <cstddef>
#include <string>
#include <string_view>

namespace drav {

struct XmlShapeLimits {
  std::size_t bytes = std::size_t{16} << 20;
  int nesting = 256;
  int attributes = 128;  // of one element
  int elements = 200000;
};

// Why the text is past the limits (one sentence), or empty. Counted roughly: comments, CDATA,
// declarations and quoted attribute values are passed over, an attribute is an "=" inside a tag,
// and the count stops at the first limit passed. A text the parser will refuse anyway (an
// unterminated tag or value) is left to it.
std::string XmlShapeRefusal(std::string_view text, const XmlShapeLimits& limits = {});

}  // namespace drav

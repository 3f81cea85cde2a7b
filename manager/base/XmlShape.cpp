// The shape check of an XML text.

#include "manager/base/XmlShape.h"

namespace drav {

std::string XmlShapeRefusal(std::string_view text, const XmlShapeLimits& limits) {
  if (text.size() > limits.bytes)
    return "The file is larger than " + std::to_string(limits.bytes) + " bytes.";
  std::size_t at = 0;
  int depth = 0;
  int elements = 0;
  auto skipPast = [&](std::string_view end) {
    const std::size_t found = text.find(end, at);
    at = found == std::string_view::npos ? text.size() : found + end.size();
  };
  auto startsWith = [&](std::string_view head) { return text.substr(at, head.size()) == head; };
  while (at < text.size()) {
    if (text[at] != '<') {
      const std::size_t next = text.find('<', at);
      at = next == std::string_view::npos ? text.size() : next;
    } else if (startsWith("<!--")) {
      skipPast("-->");
    } else if (startsWith("<![CDATA[")) {
      skipPast("]]>");
    } else if (at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '!')) {
      skipPast(">");
    } else if (at + 1 < text.size() && text[at + 1] == '/') {
      if (depth > 0) --depth;
      skipPast(">");
    } else {
      char last = 0;
      int attributes = 0;
      for (++at; at < text.size() && text[at] != '>'; ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
          const std::size_t close = text.find(c, at + 1);
          if (close == std::string_view::npos) return {};
          at = close;
        } else if (c == '=' && ++attributes > limits.attributes) {
          return "An element holds more than " + std::to_string(limits.attributes) + " attributes.";
        }
        last = text[at];
      }
      if (++elements > limits.elements)
        return "The file holds more than " + std::to_string(limits.elements) + " elements.";
      if (last != '/' && ++depth > limits.nesting) return "Elements nested too deeply.";
      if (at < text.size()) ++at;
    }
  }
  return {};
}

}  // namespace drav

#include "manager/missiongen/writer/MissionXmlText.h"

#include "platform/runtime/Strings.h"
#include "simlib/mission/WaypointWords.h"

namespace drav::missiongen {
namespace {

std::string Escape(std::string_view value, bool attribute) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      case '\t':
        out += attribute ? "&#9;" : "\t";
        break;
      case '\r':
        out += attribute ? "&#13;" : "\r";
        break;
      case '\n':
        out += attribute ? "&#10;" : "\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += '?';
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace

std::string XmlAttr(std::string_view value) { return Escape(value, true); }
std::string XmlText(std::string_view value) { return Escape(value, false); }

std::span<const std::string_view> WaypointTypeWords() { return vrt::kWaypointTypeWords; }

bool IsWaypointType(std::string_view word) {
  for (std::string_view type : vrt::kWaypointTypeWords)
    if (runtime::EqualsNoCase(word, type)) return true;
  return false;
}

std::string CheckedPatternWord(std::string_view pattern) {
  std::string_view word = pattern;
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
  if (pattern == "\"\"") return {};
  if (!IsWaypointType(word))
    throw MissionWriteError("Waypoint pattern " + std::string(pattern) + " is not a waypoint type");
  return std::string(word);
}

}  // namespace drav::missiongen

#include "manager/missiongen/writer/MissionXmlText.h"

#include <array>

#include "platform/runtime/Strings.h"

namespace drav::missiongen {
namespace {

// The words of the library's waypoint type table, in its order, as the library writes them.
constexpr std::array<std::string_view, 32> kWaypointTypes = {"Takeoff",
                                                             "Turn",
                                                             "StartLoop",
                                                             "EndLoop",
                                                             "Loiter",
                                                             "Altitude",
                                                             "Stop",
                                                             "Landing",
                                                             "LandAnywhere",
                                                             "EscortingRendezvous",
                                                             "EscortingPoint",
                                                             "EscortingDetach",
                                                             "EscortAttach",
                                                             "EscortPoint",
                                                             "EscortDetachFrom",
                                                             "EscortedRendezvous",
                                                             "EscortedDetach",
                                                             "EscortDetach",
                                                             "Intercept",
                                                             "AllWeapons",
                                                             "Guns",
                                                             "Rockets",
                                                             "Bombing",
                                                             "Torpedo",
                                                             "SearchIntercept",
                                                             "SearchAllWeapons",
                                                             "SearchGuns",
                                                             "SearchRockets",
                                                             "SearchBombing",
                                                             "SearchTorpedo",
                                                             "SearchEnd",
                                                             "Landed"};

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

std::span<const std::string_view> WaypointTypeWords() { return kWaypointTypes; }

bool IsWaypointType(std::string_view word) {
  for (std::string_view type : kWaypointTypes)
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

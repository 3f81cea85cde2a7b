#include "host/HostPilot.h"

#include <charconv>
#include <fstream>

namespace drav::host {

namespace {

// The text of `val="..."` on a line, empty without one.
std::string ValueOf(const std::string& line) {
  const std::size_t at = line.find("val=\"");
  if (at == std::string::npos) return {};
  const std::size_t from = at + 5;
  const std::size_t to = line.find('"', from);
  return to == std::string::npos ? std::string() : line.substr(from, to - from);
}

void Flag(const std::string& value, uint8_t& flag) {
  if (value == "y" || value == "Y") flag = 1;
  if (value == "n" || value == "N") flag = 0;
}

// A whole number from 0 to `highest`; anything else keeps `number`.
void Level(const std::string& value, int highest, int32_t& number) {
  int read = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
  if (error == std::errc() && end == value.data() + value.size() && read >= 0 && read <= highest)
    number = read;
}

bool Holds(const std::string& line, const char* tag) { return line.find(tag) != std::string::npos; }

}  // namespace

vrt::HostPilotInfo ReadPilotChoices(const std::string& uiselPath) {
  vrt::HostPilotInfo record;
  std::ifstream in(uiselPath, std::ios::binary);
  bool inRealism = false;
  for (std::string line; std::getline(in, line);) {
    if (Holds(line, "<Multiplayer>")) break;
    if (Holds(line, "<Realism>")) inRealism = true;
    if (Holds(line, "</Realism>")) break;
    if (!inRealism) continue;
    const std::string value = ValueOf(line);
    if (Holds(line, "<flightModel ")) Level(value, 2, record.realismLevel);
    if (Holds(line, "<weaponEffectiveness ")) Level(value, 2, record.weaponEffectiveness);
    if (Holds(line, "<UnlimitedWeapons ")) Flag(value, record.unlimitedWeapons);
    if (Holds(line, "<UnlimitedFuel ")) Flag(value, record.unlimitedFuel);
    if (Holds(line, "<PlayerInvincible ")) Flag(value, record.invincible);
    if (Holds(line, "<AutoMixture ")) Flag(value, record.mixtureSwitch);
    if (Holds(line, "<GEffects ")) Flag(value, record.visualGEffects);
    if (Holds(line, "<SunGlare ")) Flag(value, record.visualSunGlare);
  }
  return record;
}

bool ReadForceFeedbackChoice(const std::string& uiselPath) {
  std::ifstream in(uiselPath, std::ios::binary);
  uint8_t on = 1;
  for (std::string line; std::getline(in, line);)
    if (Holds(line, "<ForceFeedBackOn ")) Flag(ValueOf(line), on);
  return on != 0;
}

}  // namespace drav::host

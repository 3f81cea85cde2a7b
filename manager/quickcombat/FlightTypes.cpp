#include "manager/quickcombat/FlightTypes.h"

#include "platform/runtime/Convert.h"

namespace drav::quickcombat {

const std::array<FlightType, 9>& FlightTypes() {
  static const std::array<FlightType, 9> kTypes = {{
      {"Free Flight", false, false, false, "Airfield"},
      {"Combat Flight", true, true, false, "Airfield"},
      {"Turkey Shoot", true, false, false, "Airfield"},
      {"Ground Forces", true, true, true, ""},
      {"Railyards", true, true, true, "Railyard"},
      {"Observation Balloons", true, true, true, "Balloon"},
      {"Airfields", true, true, true, "Airfield"},
      {"Over The Lines", true, true, false, ""},
      {"Factories", true, true, true, "Factory"},
  }};
  return kTypes;
}

std::optional<int16_t> FlightTypeCode(std::string_view text) {
  const auto& types = FlightTypes();
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i].text == text) return static_cast<int16_t>(i);
  return std::nullopt;
}

bool IsAirCombatType(std::string_view text) {
  return text == "Free Flight" || text == "Combat Flight" || text == "Turkey Shoot" ||
         text == "Over The Lines";
}

std::optional<SituationFill> SituationsFor(std::string_view type, std::string_view playerRegion,
                                           std::string_view playerNation) {
  if (IsAirCombatType(type)) return SituationFill{{"Head to Head", "Advantage", "Disadvantage"}, 0};
  const std::optional<int16_t> code = FlightTypeCode(type);
  if (!code) return std::nullopt;
  SituationFill fill{{"Attack", "Defend"}, 0};
  if (type != "Observation Balloons") fill.entries.push_back("Reccy");
  // A British squadron at home defends its own ground.
  if (playerRegion == "England" && playerNation == "Britain") fill.selected = 1;
  return fill;
}

std::optional<int16_t> SituationCode(std::string_view situation) {
  if (situation == "Head to Head") return 0;
  if (situation == "Advantage") return 1;
  if (situation == "Disadvantage") return 2;
  return std::nullopt;
}

bool ShowsTargetToAttack(std::string_view situation) { return situation == "Reccy" || situation == "Attack"; }

std::string TargetPicture(std::string_view type, bool attack, std::string_view playerNation) {
  static const std::pair<std::string_view, std::string_view> kStems[] = {
      {"Observation Balloons", "obs_balloon"},
      {"Ground Forces", "Troops"},
      {"Airfields", "airfield"},
      {"Railyards", "railyards"},
      {"Factories", "town"},
  };
  for (const auto& [name, stem] : kStems) {
    if (type != name) continue;
    // The target to defend is the player's side's, the one to attack the other side's.
    const bool central = (playerNation == "Germany") != attack;
    return "Profiles\\" + std::string(central ? "g_" : "a_") + std::string(stem) + "_M.jpg";
  }
  return {};
}

int SelectFallbackAltitude(const StartAltitudeInputs& in, std::string& text) {
  text = std::string(kFallbackAltitude);
  return ApplyStartAltitudeRules(in, text);
}

int ApplyStartAltitudeRules(const StartAltitudeInputs& in, std::string& text) {
  int sounds = 0;
  const auto fallback = [&] { sounds += SelectFallbackAltitude(in, text) + 1; };
  const std::string& type = in.type;
  if (text == "Field" && type != "Airfields" && type != "Turkey Shoot" && type != "Combat Flight" &&
      type != "Free Flight")
    fallback();
  if (text == "Field" && type == "Airfields" && in.situation != "Defend") fallback();
  if (text == "Landing" && type != "Combat Flight" && type != "Free Flight") fallback();
  if (text == "Field" && in.locationIsSight) fallback();
  if (text != "Landing" && text != "Field" && text != "Random" && in.ceiling != 0) {
    // A text that is no whole number (typed into the list) is left as it stands.
    const std::optional<int16_t> feet = runtime::TryCInt(text);
    if (feet && in.ceiling < *feet) {
      text = in.ceilingText;
      ++sounds;
    }
  }
  return sounds;
}

bool TypeMovesStart(std::string_view type, std::string_view start, std::string_view situation) {
  if (type == "Free Flight" || !FlightTypeCode(type)) return false;
  if (type == "Factories") return start == "Field" || start == "Landing";
  if (type == "Airfields") return start == "Field" && situation == "Attack";
  return start == "Field";
}

}  // namespace drav::quickcombat

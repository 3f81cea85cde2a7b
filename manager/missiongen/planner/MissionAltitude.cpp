// The altitude of the player's flight and of the course's waypoints, and their rounding to the
// waypoint editor's steps in the unit the player reads.

#include <cmath>

#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::planner {

namespace {

using runtime::CInt;
using runtime::RoundHalfEven;

constexpr double kFeetPerMetre = 3.28084;
constexpr const char* kExceptionCraft[] = {"Fokker_EI"};

// Fixed altitudes of the low-level mission types, in metres.
struct FixedAltitude {
  const char* type;
  int16_t metres;
};
constexpr FixedAltitude kFixedAltitudes[] = {{"Balloon Busting", 1219},
                                             {"Airfield Attack", 914},
                                             {"Railyard Attack", 914},
                                             {"Ground Forces Attack", 914},
                                             {"Close Air Support", 914}};

// The editor's step within a thousand: feet go to 0, 500 or the next thousand; metres to even
// hundreds.
int32_t SnapFeet(int32_t hundreds) {
  const int32_t thousand = hundreds / 1000 * 1000;
  const int32_t within = hundreds - thousand;
  if (within <= 200) return thousand;
  if (within <= 700) return thousand + 500;
  return thousand + 1000;
}

int32_t SnapMetres(int32_t hundreds) {
  const int32_t thousand = hundreds / 1000 * 1000;
  const int32_t within = hundreds - thousand;
  if (within == 0) return thousand;
  return thousand + (within + 100) / 200 * 200;
}

}  // namespace

bool MissionPlanner::FeetShown() const { return settings_.Vars().GFlightAltUnitsFeet == -1; }

void MissionPlanner::SnapAltitude(int16_t& metres) {
  const bool feet = FeetShown();
  const int32_t step = feet ? 152 : 200;
  int32_t input = metres;
  for (;;) {
    int16_t result;
    if (feet) {
      const double hundreds = RoundHalfEven(RoundHalfEven(input * kFeetPerMetre) / 100) * 100;
      result = CInt(SnapFeet(static_cast<int32_t>(hundreds)) / kFeetPerMetre);
    } else {
      const double hundreds = RoundHalfEven(input / 100.0) * 100;
      result = CInt(static_cast<double>(SnapMetres(static_cast<int32_t>(hundreds))));
    }
    if (result >= g_.GMinWaypointAlt) {
      metres = result;
      return;
    }
    input += step;  // CInt above refuses a value past the 16-bit range, so this ends
  }
}

int16_t MissionPlanner::RoundToUnit(int16_t metres) const {
  if (FeetShown()) {
    const double hundredsOfFeet = RoundHalfEven(RoundHalfEven(metres * kFeetPerMetre) / 100);
    return CInt(hundredsOfFeet * 100 / kFeetPerMetre);
  }
  return CInt(RoundHalfEven(metres / 100.0) * 100);
}

void MissionPlanner::RoundMissionAltitudes() {
  form_.MissionAltitude = RoundToUnit(form_.MissionAltitude);
  SnapAltitude(form_.MissionAltitude);
  SnapAltitude(g_.GWaypoint1Alt);
  SnapAltitude(g_.GCircleUpAlt);
  SnapAltitude(g_.GCircleDownAlt);
  g_.GTargetAlt = form_.MissionAltitude;
  g_.GWaypoint2Alt = form_.MissionAltitude;
  g_.GEscortAttachAlt = CInt(form_.MissionAltitude / 2.0);
  SnapAltitude(g_.GEscortAttachAlt);
  g_.GEscortDetachAlt = form_.MissionAltitude;
  g_.GWaypoint1Alt = RoundToUnit(g_.GWaypoint1Alt);
  g_.GWaypoint2Alt = RoundToUnit(g_.GWaypoint2Alt);
  g_.GEscortAttachAlt = RoundToUnit(g_.GEscortAttachAlt);
  g_.GCircleUpAlt = RoundToUnit(g_.GCircleUpAlt);
  g_.GCircleDownAlt = RoundToUnit(g_.GCircleDownAlt);
}

void MissionPlanner::SetMissionAltitude() {
  int16_t& a = form_.MissionAltitude;
  try {
    const int32_t top = g_.GFlightAltMaxMetres;
    const int32_t bottom = g_.GFlightAltMinMetres;
    a = CInt(std::floor(Draw() * static_cast<double>(top - bottom + 1) + bottom));
    if (g_.GSquadronSecondType == -1) a = CInt((top - a) / 2.0 + a);

    const std::string& type = g_.GMissionType;
    const int32_t ceiling = g_.GPlayerCraftAltitudeMetres;
    if (runtime::ContainsNoCase(type, "Bombing") && g_.GPlayerCraftLoadoutA > 0 &&
        (g_.GPlayerRole == "Recce" || g_.GPlayerRole == "Bomber")) {
      a = CInt(RoundHalfEven(Draw() * 700.0) + ceiling - 700);
    }

    g_.GCameraAltitudeLock = 0;
    if (type == "Reconnaisance") {
      if (g_.GCameraFitted == -1 && g_.GCameraUnavailable == 0) {
        a = CInt(RoundHalfEven(Draw() * 600.0) + ceiling - 700);
        if (a < 0) a = 1000;
        if (g_.GPoorWeatherPlayerFlight != -1) g_.GCameraAltitudeLock = -1;
      } else {
        a = CInt(static_cast<double>(bottom + 600));
      }
    }
    if (type == "Artillery Spotting") {
      a = CInt(RoundHalfEven(Draw() * 300.0) + bottom - 300);
      if (a < 0) a = 1000;
    }

    g_.GMinWaypointAlt = 500;
    if (g_.GPoorWeatherPlayerFlight == -1 && g_.GScriptFlightSizes != -1 && g_.GAIScriptActive != -1) {
      if (a > g_.GPrecipCloudbaseAlt) a = CInt(RoundHalfEven(Draw() * 100.0) + g_.GPrecipCloudbaseAlt - 100);
      if (a < 250) a = 250;
      g_.GMinWaypointAlt = a;
    }

    for (const char* craft : kExceptionCraft) {
      if ((runtime::ContainsNoCase(g_.GPlayerCraftSimName, craft) ||
           runtime::ContainsNoCase(form_.EscortPartnerCraft, craft)) &&
          form_.PlayerFlightEscorts == -1) {
        a = CInt(a * 0.6);
        ctx_.runLog->WriteLine(
            "!!Player Mission Altitude is limited by altitude exception list: PlayerCraft is: " +
            g_.GPlayerCraftSimName + "  Escorted/Escorting Craft is: " + form_.EscortPartnerCraft);
        break;
      }
    }

    if (a > ceiling) a = static_cast<int16_t>(ceiling);
    if (a < g_.GRegionMinAltitude) {
      a = CInt(RoundHalfEven(Draw() * 100.0) + g_.GRegionMinAltitude);
      g_.GMinWaypointAlt = a;
    }

    // The circle-up point follows the escort's joining altitude of the plan standing so far.
    if (form_.PlayerFlightEscorts != 0) {
      g_.GCircleUpAlt = g_.GEscortAttachAlt;
    } else if (g_.GSquadMaxRangeMiles < 10) {
      g_.GCircleUpAlt = CInt(static_cast<double>(a) - g_.GSquadMaxRangeMiles * 50.0);
    } else {
      g_.GCircleUpAlt = CInt(a * 0.75);
    }
    g_.GWaypoint1Alt = CInt(a * (type == "Reconnaisance" ? 0.95 : 0.9));

    for (const FixedAltitude& fixed : kFixedAltitudes) {
      if (type == fixed.type) {
        a = g_.GTargetAlt = g_.GWaypoint2Alt = g_.GCircleDownAlt = fixed.metres;
        break;
      }
    }
    RoundMissionAltitudes();
  } catch (const std::exception&) {
    ctx_.dialogs->MsgBox("Mission Altitude Error");
    ctx_.runLog->WriteLine("!!Mission Altitude Error!!");
    g_.GNextEventAdvance = -1;
  }
}

}  // namespace drav::planner

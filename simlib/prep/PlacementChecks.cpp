#include "simlib/prep/PlacementChecks.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdIni.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelFiles.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldlists/GlobalLayerList.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

namespace {

constexpr uint32_t kGunsMask = 0x10000;
constexpr uint32_t kAllWeaponsMask = 0x50111;
// The one type mask fit for fighter and escort duty.
constexpr UnitTypeMask kFighterBomberMask{0x200, 0};

KdString UnitLabel(const KdString& type, int number) {
  return KdString("unit #") + KdString(number, "%d") + " '" + type + "'";
}

bool HasWaypoints(const AirFormationRecord& f) { return !f.units.empty() && !f.route.waypoints.empty(); }

int32_t FirstWaypointType(const AirFormationRecord& f) { return f.route.waypoints.front()->type; }
int32_t LastWaypointType(const AirFormationRecord& f) { return f.route.waypoints.back()->type; }

bool IsEscortingType(int32_t type) {
  return type == kWpEscortingRendezvous || type == kWpEscortingPoint || type == kWpEscortingDetach;
}

// A readable path gives the empty text, else the first part of it that is not.
// The first part of the path that cannot be read, as this machine names it ("" when all can).
KdString FirstUnreadable(const KdString& path) {
  const KdString bad = KdPathParts(path).FirstInaccessible("r");
  return ShownPath(bad);
}

// Any ERROR ends the run with the whole text.
void FatalOnError(const MissionFindings& findings) {
  if (findings.HasError()) MissionLog().Exception(findings.Text());
}

}  // namespace

PlacementSettings PlacementSettings::FromSimulation() {
  PlacementSettings s;
  s.repair = SimulationXML().dev.correctMissionErrors.IsTrue();
  const XmlBool& xdp = GlobalBuildCfg().JEX_XDP;
  s.soundAndLoadouts = xdp.IsSet() && !xdp.IsTrue();
  s.simFolder = GetCurrentFolder();
  return s;
}

uint32_t WeaponMaskForWaypointType(int32_t type) {
  switch (type) {
    case kWpAllWeapons:
    case kWpSearchAllWeapons:
      return kAllWeaponsMask;
    case kWpGuns:
    case kWpSearchGuns:
      return kGunsMask;
    case kWpRockets:
    case kWpSearchRockets:
      return 0x10;
    case kWpBombing:
    case kWpSearchBombing:
      return 0x1;
    case kWpTorpedo:
    case kWpSearchTorpedo:
      return 0x100;
    default:
      return 0;
  }
}

KdString WeaponMaskToText(uint32_t mask) {
  struct Name {
    uint32_t mask;
    const char* text;
  };
  static constexpr Name kNames[] = {
      {0, "none"},
      {0x1, "bombs"},
      {0x10, "rockets"},
      {0x100, "torpedoes"},
      {0x1000, "bullets"},
      {0x2000, "shells"},
      {0x3000, "bullets or shells"},
      {0x10000, "guns"},
      {0x20000, "flakGuns"},
      {0x40000, "cannon"},
      {0x50000, "guns or cannon"},
      {kAllWeaponsMask, "guns, cannon, bombs, rockets or torpedoes"},
      {0x100000, "dropTanks"},
      {0x1000000, "pylons"},
      {0x2000000, "rocketContainers"},
      {0x4000000, "bombContainers"},
  };
  for (const Name& n : kNames)
    if (n.mask == mask) return n.text;
  return "";
}

int AirfieldKindOf(const KdString& type) {
  const MissionPrepServices& services = TheMissionPrepServices();
  return services.airfieldKindForType ? services.airfieldKindForType(type) : kAirfieldAny;
}

bool IsPlayerFormation(const AirFormationRecord& formation) {
  for (const auto& unit : formation.units)
    if (unit->IsPlayerUnit()) return true;
  return false;
}

bool IsAirshipFormation(const AirFormationRecord& formation) {
  const MissionPrepServices& services = TheMissionPrepServices();
  for (const auto& unit : formation.units) {
    if (services.isAirship) {
      if (services.isAirship(unit->type)) return true;
    } else if (const FlightModel* fm = FindFM(unit->type.CStr()); fm && fm->isAirship) {
      return true;
    }
  }
  return false;
}

void ValidateUnitTypes(const MissionXML& mission, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    const AirFormationRecord& f = *mission.airFormations[i];
    for (size_t j = 0; j < f.units.size(); ++j) {
      const AirUnitRecord& u = *f.units[j];
      if (!FindUnitDataAircraft(u.type.CStr()))
        out.Error(DescribeAirFormation(f, int(i) + 1) + " " + DescribeAirUnit(u, int(j) + 1) +
                  " nicht gefunden.\n\n");
    }
  }
  for (size_t i = 0; i < mission.groundFormations.size(); ++i) {
    const GroundFormationRecord& f = *mission.groundFormations[i];
    for (size_t j = 0; j < f.units.size(); ++j) {
      const GroundUnitRecord& u = *f.units[j];
      if (!FindUnitData(u.type.CStr()))
        out.Error(DescribeGroundFormation(f, int(i) + 1) + " " + DescribeGroundUnit(u, int(j) + 1) +
                  " nicht gefunden.\n\n");
    }
  }
  for (size_t i = 0; i < mission.singleUnits.size(); ++i) {
    const SingleUnitRecord& u = *mission.singleUnits[i];
    if (!FindUnitData(u.type.CStr())) out.Error(UnitLabel(u.type, int(i) + 1) + " nicht gefunden.\n\n");
  }
  const FacilityMasterList& facilities = FacilityMasterList::Instance();
  for (size_t i = 0; i < mission.facilities.size(); ++i) {
    const FacilityRecord& r = *mission.facilities[i];
    if (!facilities.Find(r.type.CStr())) out.Error(UnitLabel(r.type, int(i) + 1) + " nicht gefunden.\n\n");
  }
}

void ValidateFighterDuties(MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    AirFormationRecord& f = *mission.airFormations[i];
    bool escort = false;
    bool fighter = false;
    for (const auto& w : f.route.waypoints) {
      if (w->type == kWpEscortingRendezvous) escort = true;
      if (w->type == kWpIntercept || w->type == kWpSearchIntercept ||
          (w->type == kWpTakeoff && w->outerDistance_met != kUnsetDouble))
        fighter = true;
    }
    if (!escort && !fighter) continue;
    for (size_t j = 0; j < f.units.size(); ++j) {
      const AirUnitRecord& u = *f.units[j];
      const UnitDefinition* aircraft = FindUnitDataAircraft(u.type.CStr());
      if (!aircraft) continue;
      const KdString labels = DescribeAirFormation(f, int(i) + 1) + " " + DescribeAirUnit(u, int(j) + 1);
      const KdString maskText = UnitTypeMaskToText(aircraft->category);
      KdString msg;
      if (!(aircraft->category == kFighterBomberMask))
        msg = labels + " is type " + maskText + " which is not correct for " +
              (escort ? "escort" : "fighter") + " duty.";
      else if (!FirstGunStationFlagged(*aircraft))
        msg = labels + " is type " + maskText + " but has no fixed gun.";
      if (msg.IsEmpty()) continue;
      if (!s.repair) {
        out.Error(msg);
        continue;
      }
      out.Warning(msg + " Fighter waypoint(s) changed to 'turn'");
      for (auto& w : f.route.waypoints)
        if (IsEscortingType(w->type) || w->type == kWpIntercept || w->type == kWpSearchIntercept)
          w->type = kWpTurn;
    }
  }
}

void ValidateAirships(MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    AirFormationRecord& f = *mission.airFormations[i];
    const bool airship = IsAirshipFormation(f);
    const KdString label = DescribeAirFormation(f, int(i) + 1);
    if (airship && f.units.size() > 1) out.Error(label + ": airships must appear in solo formations\n\n");
    for (auto& w : f.route.waypoints) {
      const int32_t type = w->type;
      if (type == kWpTakeoff && airship) {
        SwitchFormationToAirLaunch(f, true);
      } else if (type == kWpStop && !airship) {
        out.RepairOrError(s.repair, label + ": Stop only valid for airships. Changed to Turn\n\n",
                          label + ": Stop only valid for airships\n\n");
        if (s.repair) w->type = kWpTurn;
      } else if (airship && (IsEscortingType(type) || type == kWpIntercept || type == kWpAllWeapons ||
                             type == kWpRockets || type == kWpTorpedo || type == kWpSearchAllWeapons ||
                             type == kWpSearchRockets || type == kWpSearchTorpedo)) {
        const KdString name = WaypointTypeToText(type);
        out.RepairOrError(s.repair, label + ": " + name + " invalid for airships. Changed to Turn\n\n",
                          label + ": " + name + " invalid for airships\n\n");
        if (s.repair) w->type = kWpTurn;
      }
    }
  }
}

// A drone that cannot fly: its type is not one the aircraft can be given, or the pursuit names no
// other aircraft of the mission. Refused before the flight rather than ending it in the air.
void ValidateAirbase(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  const KdString& airbase = mission.params.airbaseText;
  const GlobalLayerList& layer = GlobalLayerList::Instance();
  // Without a global layer (a check outside the start-up) no field can be judged.
  if (airbase.IsEmpty() || layer.Size() == 0 || layer.FindKey(airbase.CStr())) return;
  for (const auto& facility : mission.facilities) {
    if (!facility->name.IsMissing() && facility->name.Equals(airbase.CStr(), kNoCase)) return;
    if (facility->iXMLID != kUnsetInt && airbase.Equals(KdString(facility->iXMLID, "%d").CStr(), kExactCase))
      return;
  }
  // The library flies by the fields it finds in the world and drops this name; a field the
  // world does not hold is a mission made for another installation or another period.
  const KdString words = KdString("Params: Airbase='") + airbase +
                         "' is not a field of the global layer nor of the mission's facilities.";
  out.RepairOrError(s.repair, words + " Flown as given.\n\n", words + "\n\n");
}

void ValidateDrones(const MissionXML& mission, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    const AirFormationRecord& f = *mission.airFormations[i];
    for (size_t j = 0; j < f.units.size(); ++j) {
      const AirUnitRecord& u = *f.units[j];
      const AirUnitDroneRecord& d = u.drone;
      const KdString label =
          DescribeAirFormation(f, int(i) + 1) + " " + DescribeAirUnit(u, int(j) + 1) + ": ";
      if (d.type == kDroneInvalid || d.type == kDroneRevUp || d.type < 0 || d.type > kDroneVrille) {
        out.Error(label + "unknown drone type\n\n");
        continue;
      }
      if (d.type != kDronePursuit) continue;
      const KdString& id = d.XMLID_opponent;
      const std::string text = id.CStr();
      int32_t number = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
      if (text == kMissingValue)
        out.Error(label + "drone pursuit - ID_opponent not specified\n\n");
      else if (ec != std::errc() || end != text.data() + text.size())
        out.Error(label + "drone pursuit - ID_opponent '" + id + "' not valid\n\n");
      else if (!mission.FindAirUnit(number))
        out.Error(label + "drone pursuit - ID_opponent '" + id + "' not found\n\n");
      else if (mission.FindAirUnit(number) == &u)
        out.Error(label + "drone pursuit - opponent is self\n\n");
    }
  }
}

void ValidateSound(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    const AirFormationRecord& f = *mission.airFormations[i];
    for (size_t j = 0; j < f.units.size(); ++j) {
      const AirUnitRecord& u = *f.units[j];
      const KdString label = DescribeAirFormation(f, int(i) + 1) + " " + DescribeAirUnit(u, int(j) + 1);
      const KdString cfg = FindAircraftXdpPath(s.simFolder, u.type) + "sound\\sound.cfg";
      const KdString bad = FirstUnreadable(cfg);
      if (!bad.IsEmpty()) {
        out.RepairOrError(
            s.repair,
            label + ": Sound data not found or not readable. Attempting to proceeding w/o sound.  " + bad +
                "\n\n",
            label + ": Sound data not found or not readable.  " + bad + "\n\n");
        continue;
      }
      // Only a file can hold the settings; a folder of that name is as unusable as bad text.
      std::error_code error;
      KdIni ini(cfg);
      const std::string native = NativePath(cfg.CStr());
      if (!std::filesystem::is_regular_file(native, error) || !ini.Read(true)) {
        const KdString shown(native.c_str());
        out.RepairOrError(
            s.repair,
            label + ": Sound config data not valid. Attempting to proceeding w/o sound.  " + shown + "\n\n",
            label + ": Sound config data not valid.  " + shown + "\n\n");
        continue;
      }
      const KdString alias = ini.GetString("fltsim", "alias", "");
      if (alias.IsEmpty()) continue;
      const KdString aliasBad = FirstUnreadable(s.simFolder + "\\aircraft\\" + alias);
      if (!aliasBad.IsEmpty())
        out.Error(label + ": Sound alias data not found or not readable.  " + aliasBad + "\n\n");
    }
  }
}

namespace {

// False, with the finding, when the type has no loadout number `n`.
bool PayloadDefined(const KdString& label, int n, size_t loadouts, const PlacementSettings& s,
                    MissionFindings& out) {
  if (n >= 0 && n < static_cast<int>(loadouts)) return true;
  out.RepairOrError(s.repair, label + ": Payload " + KdString(n, "%d") + " is not defined. Ignored\n\n",
                    label + ": Payload " + KdString(n, "%d") + " is not defined.\n\n");
  return false;
}

}  // namespace

void ValidatePayloads(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    const AirFormationRecord& f = *mission.airFormations[i];
    for (size_t j = 0; j < f.units.size(); ++j) {
      const AirUnitRecord& u = *f.units[j];
      const int32_t n = u.payload != kUnsetInt ? u.payload : f.payload;
      if (n == kUnsetInt || n == 0) continue;
      const UnitDefinition* aircraft = FindUnitDataAircraft(u.type.CStr());
      if (!aircraft) continue;
      PayloadDefined(DescribeAirFormation(f, int(i) + 1) + " " + DescribeAirUnit(u, int(j) + 1), n,
                     aircraft->aircraft.loadoutData.size(), s, out);
    }
  }
}

void ValidateLoadouts(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    const AirFormationRecord& f = *mission.airFormations[i];
    for (size_t j = 0; j < f.units.size(); ++j) {
      const AirUnitRecord& u = *f.units[j];
      const KdString label = DescribeAirFormation(f, int(i) + 1) + " " + DescribeAirUnit(u, int(j) + 1);
      const int n = u.payload != kUnsetInt ? u.payload : f.payload != kUnsetInt ? f.payload : 0;
      const UnitDefinition* aircraft = FindUnitDataAircraft(u.type.CStr());
      if (!aircraft) continue;
      const auto& loadouts = aircraft->aircraft.loadoutData;
      if (!PayloadDefined(label, n, loadouts.size(), s, out)) continue;
      if (const UnitLoadout* loadout = loadouts[n].get()) {
        for (size_t k = 0; k < loadout->hardPoints.size(); ++k) {
          const auto& entry = loadout->hardPoints[k];
          if (!entry || entry->components.empty()) continue;
          const HardPointComponent& payload = entry->components.front();
          if (payload.quantityMask == 0) continue;
          const KdString head =
              label + " Loadout '" + loadout->name.c_str() + "' HardPoint ID '" + KdString(int(k), "%d");
          if (payload.payloadElement == nullptr)
            out.Error(head + "' has undefined payloadType.\n\n");
          else if (!payload.payloadElement->weapon)
            out.Error(head + "'. PayloadType '" + payload.payloadElement->fileName.c_str() +
                      "' is not defined.\n\n");
        }
      }
      const bool fixedGun = FirstGunStationFlagged(*aircraft) != nullptr;
      for (size_t w = 0; w < f.route.waypoints.size(); ++w) {
        const AirWaypointRecord& waypoint = *f.route.waypoints[w];
        const uint32_t m = WeaponMaskForWaypointType(waypoint.type);
        if (m == 0) continue;
        bool able;
        if (m == kGunsMask)
          able = fixedGun;
        else if (m == kAllWeaponsMask)
          able = fixedGun || LoadoutHasWeaponType(*aircraft, n, static_cast<int32_t>(m));
        else
          able = LoadoutHasWeaponType(*aircraft, n, static_cast<int32_t>(m));
        if (!able)
          out.Error(label + ": " + DescribeWaypoint(waypoint, int(w) + 1) + " requires " +
                    WeaponMaskToText(m) + ".\n\n");
      }
    }
  }
}

void CheckTakeoffFields(MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    AirFormationRecord& f = *mission.airFormations[i];
    if (!HasWaypoints(f) || FirstWaypointType(f) != kWpTakeoff || FieldsOf(f).takeoffField) continue;
    const KdString kind(AirfieldKindName(AirfieldKindOf(f.units.front()->type)));
    const KdString label = DescribeAirFormation(f, int(i) + 1);
    if (IsPlayerFormation(f))
      out.RepairOrError(
          s.repair, label + ": No " + kind + " near player's position. Switching mission to air launch\n\n",
          label + ": No " + kind + " near player's position. Mission cannot run\n\n");
    else
      out.RepairOrError(s.repair, label + ": No " + kind + " nearby. Switching formation to air launch\n\n",
                        label + ": No " + kind + " nearby. Formation cannot takeoff\n\n");
    if (s.repair) SwitchFormationToAirLaunch(f, false);
  }
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    AirFormationRecord& f = *mission.airFormations[i];
    if (!HasWaypoints(f) || LastWaypointType(f) != kWpLanding || FieldsOf(f).landingField) continue;
    const KdString kind(AirfieldKindName(AirfieldKindOf(f.units.front()->type)));
    out.Error(DescribeAirFormation(f, int(i) + 1) + ": No " + kind + " near landing waypoint\n\n");
  }
}

void CheckFieldPlacement(MissionXML& mission, const PlacementSettings& s, MissionFindings& out) {
  for (size_t i = 0; i < mission.airFormations.size(); ++i) {
    AirFormationRecord& f = *mission.airFormations[i];
    if (!HasWaypoints(f) || FirstWaypointType(f) != kWpTakeoff) continue;
    for (size_t j = 0; j < f.units.size(); ++j) {
      const AirUnitRecord& u = *f.units[j];
      // The unset marker is negative too: the scheduling never reached the aircraft.
      if (u.takeoffSlot >= 0) continue;
      const KdString label = DescribeAirFormation(f, int(i) + 1) + " " + DescribeAirUnit(u, int(j) + 1);
      if (IsPlayerFormation(f))
        out.RepairOrError(
            s.repair,
            label + ": Player's formation cannot be placed on field. Switching mission to air launch\n\n",
            label + ": Player's formation cannot be placed on field.\n\n");
      else
        out.RepairOrError(s.repair,
                          label + ": Formation cannot be placed on field. Switching to air launch\n\n",
                          label + ": Formation cannot be placed on field.\n\n");
      if (s.repair) SwitchFormationToAirLaunch(f, false);
      break;
    }
  }
}

void PlacementFindings(MissionXML& mission, const PlacementSettings& s, MissionFindings& findings) {
  ValidateUnitTypes(mission, findings);
  if (findings.HasError()) return;
  ValidateFighterDuties(mission, s, findings);
  ValidateAirships(mission, s, findings);
  ValidateDrones(mission, findings);
  ValidateAirbase(mission, s, findings);
  if (s.soundAndLoadouts) {
    ValidateSound(mission, s, findings);
    ValidateLoadouts(mission, s, findings);
  } else {
    ValidatePayloads(mission, s, findings);
  }
}

void CheckMission(MissionXML& mission, const PlacementSettings& s) {
  MissionFindings findings;
  PlacementFindings(mission, s, findings);
  FatalOnError(findings);
  if (findings.IsEmpty()) return;
  if (s.repair)
    MissionLog().Warning(findings.Text());
  else
    MissionLog().TellUser(findings.Text().CStr(), "Warning");
}

namespace {

void ReportPass(const MissionFindings& findings) {
  FatalOnError(findings);
  if (!findings.IsEmpty()) MissionLog().TellUser(findings.Text().CStr(), "Warning");
}

}  // namespace

void ReportTakeoffFields(MissionXML& mission, const PlacementSettings& s) {
  MissionFindings findings;
  CheckTakeoffFields(mission, s, findings);
  ReportPass(findings);
}

void ReportFieldPlacement(MissionXML& mission, const PlacementSettings& s) {
  MissionFindings findings;
  CheckFieldPlacement(mission, s, findings);
  ReportPass(findings);
}

}  // namespace vrt

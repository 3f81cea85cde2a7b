#include "simlib/interface/LabelText.h"

#include <cmath>

#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/ai/pilot/MindReader.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/Markers.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/Facility.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr int32_t kPilotSystem = 9;
constexpr uint32_t kShipBits = 0x7F000;
constexpr uint32_t kBalloonBit = 0x2000000;
constexpr uint32_t kEquipmentBit = 0x20000000;

const ColoursRecord& Colours() { return GlobalUIXML().colours; }

// Where an object's labels end: its model's radius times 400 times the distance factor.
double LabelRange(const WorldObject& object) {
  const double factor = SettingOr(GlobalUIXML().labels.distanceFactor, 1.0);
  const double radius = object.unitData ? object.unitData->modelRadius_met : 0.0;
  return radius * 400.0 * factor;
}

KdString WithDistance(const KdString& name, double distance) { return name + " - " + RangeText(distance); }

double HorizontalDistance(const WorldObject& a, const WorldObject& b) {
  const KdVec3 d = b.GetPosition_met() - a.GetPosition_met();
  return std::sqrt(d.x * d.x + d.z * d.z);
}

void AircraftLabel(WorldObject& viewer, Aircraft& aircraft, int32_t mode, double distance, KdString& text,
                   int32_t& colour, bool& dots) {
  const double r = LabelRange(aircraft);
  const KdString name = UnitDisplayName(aircraft);
  switch (mode) {
    case kLabelDots:
      if (distance > r / 2.0) {
        colour = Colours().neutralColour;
        dots = IsDotVisible(viewer, aircraft);
      }
      break;
    case kLabelIdentity:
      if (distance < r / 4.0) {
        text = KdString(aircraft.pilotName.c_str()) + "  " + WithDistance(name, distance);
        colour = RelationColour(viewer, aircraft);
      } else if (distance < r / 2.0) {
        text = WithDistance(name, distance);
        colour = RelationColour(viewer, aircraft);
      } else if (distance < r) {
        text = WithDistance("Aircraft", distance);
        colour = Colours().neutralColour;
        dots = IsDotVisible(viewer, aircraft);
      } else {
        colour = Colours().neutralColour;
        dots = GlobalUIXML().labels.dots.on.IsTrue() && IsDotVisible(viewer, aircraft);
      }
      break;
    case kLabelActivity: {
      colour = RelationColour(viewer, aircraft);
      if (distance < 4000.0) {
        text = ActivityText(aircraft);
        break;
      }
      // Far off, a flight speaks through its leader alone.
      if (aircraft.ai && aircraft.ai->CurrentTactic() == TACS_FOLLOWER) break;
      text = ActivityText(aircraft);
      const AI_Formation* flight = aircraft.afr ? aircraft.afr->aiFormation : nullptr;
      Aircraft* leader = flight ? flight->ac_leader : nullptr;
      if (leader && leader != &aircraft && ActivityText(*leader).Equals(text.CStr(), kNoCase))
        text = KdString();
      break;
    }
    case kLabelMindReader: {
      const KdString mind = MindReaderText(aircraft);
      if (mind.IsEmpty()) break;
      text = KdString(static_cast<int>(aircraft.objectId & 0x7FFF), "%04x") + "  " + mind + "  " +
             AltSpeedText(aircraft) + "  " + RangeText(distance) + "  " + SkillName(aircraft) +
             MoraleText(aircraft) + "  PD:" + PilotDamageText(aircraft) + "  AD:" + DamageStageText(aircraft);
      colour = RelationColour(viewer, aircraft);
      break;
    }
    default:
      break;
  }
  if (IsGone_WO(&aircraft))
    colour = Colours().deadColour;
  else if (aircraft.IsOutOfAction())
    colour = Colours().neutralColour;
}

// A facility: its kind, "Airfield - <its name>" for an airbase, or its name alone.
KdString FacilityName(const Facility& facility) {
  const KdString kind = facility.state.entry ? facility.state.entry->type : KdString();
  const KdString place = facility.placeName.c_str();
  if (kind.Equals("Airbase", kNoCase)) return KdString("Airfield - ") + place;
  return kind.IsEmpty() ? place : kind;
}

void OtherLabel(WorldObject& viewer, WorldObject& object, double distance, KdString& text, int32_t& colour) {
  const double r = LabelRange(object);
  const UnitTypeMask mask = object.unitTypeMask;
  const KdString name = UnitDisplayName(object);
  const int32_t relation = RelationColour(viewer, object);
  if (mask.low == kBalloonBit && mask.high == 0) {
    if (distance < r) {
      text = WithDistance(name, distance);
      colour = relation;
    } else if (distance < 2.0 * r) {
      text = WithDistance("Balloon", distance);
      colour = relation;
    }
  } else if ((mask.low & kShipBits) != 0) {
    if (distance < r) {
      text = WithDistance(name, distance);
      colour = relation;
    } else if (distance < 2.0 * r) {
      text = WithDistance("Ship", distance);
      colour = Colours().neutralColour;
    }
  } else if (const auto* facility = static_cast<const Facility*>(CAST::isaFacility(&object))) {
    const bool bridge = KdString(facility->typeName.c_str()).Equals("bridge", kNoCase);
    if (!facility->memberUnits.empty() && !bridge) {
      const KdString label = FacilityName(*facility);
      if (distance < 2.0 * r && !label.IsEmpty()) {
        text = WithDistance(label, distance);
        colour = relation;
      }
    }
  } else if (const auto* formation = static_cast<const GroundFormation*>(CAST::isaGroundFormation(&object))) {
    if (!formation->memberIds.empty()) {
      text = WithDistance("Formation", distance);
      colour = relation;
    }
  } else if (distance < r / 2.0) {
    text = WithDistance(name, distance);
    colour = relation;
  } else if (distance < 2.0 * r) {
    text = WithDistance(mask.low < kEquipmentBit ? "Ground unit" : "Structure", distance);
    colour = relation;
  }
  if (IsGone_WO(&object)) colour = Colours().deadColour;
}

}  // namespace

int32_t RelationColour(WorldObject& viewer, WorldObject& object) {
  if (const auto* aircraft = static_cast<const Aircraft*>(CAST::isaAircraft(&viewer)))
    return LabelRelationColour(*aircraft, object);
  if (object.GetCountryIndex() == -1) return Colours().neutralColour;
  return TheObjectWorld().SameSide(viewer, object) ? Colours().friendColour : Colours().enemyColour;
}

void LabelText(WorldObject& viewer, WorldObject& object, int32_t mode, double distance, KdString& text,
               int32_t& colour, bool& dots) {
  text = KdString();
  if (auto* aircraft = static_cast<Aircraft*>(CAST::isaAircraft(&object))) {
    AircraftLabel(viewer, *aircraft, mode, distance, text, colour, dots);
    return;
  }
  if (mode == kLabelDots || mode == kLabelActivity) return;
  OtherLabel(viewer, object, distance, text, colour);
}

bool IsDotVisible(WorldObject& viewer, WorldObject& object) {
  if (!IsLiveUnit(&object) || !CAST::isaAircraft(&object)) return false;
  if (HorizontalDistance(viewer, object) > SettingOr(GlobalUIXML().labels.dots.maxRange_met, 8000.0))
    return false;
  return CloudDensityBetween(viewer.GetPosition_met(), object.GetPosition_met()) <= 0.875;
}

KdString LabelStatusText(bool labelsOn) {
  if (!CAST::isaAircraft(TheObjectWorld().GetPlayerObject().first)) return KdString();
  if (!labelsOn) return "Labels off";
  const LabelsRecord& labels = GlobalUIXML().labels;
  KdString text = KdString("Labels ") + LabelModeName(labels.mode);
  if (labels.mode == kLabelIdentity && labels.dots.on.IsTrue()) text = text + " + dots";
  if (labels.mode == kLabelMindReader && labels.mindReaderEx.on.IsTrue()) text = text + "Ex";
  return text;
}

KdString AltSpeedText(const Aircraft& aircraft) {
  const double speed = aircraft.fd ? aircraft.fd->trueAirspeed_fps * 0.3048 : 0.0;
  KdString text;
  text.Format(" al %.0f sp %.0f", aircraft.GetAltitude_met(), speed);
  return text;
}

KdString SkillName(const Aircraft& aircraft) {
  const auto* pilot = dynamic_cast<const FullAIPilot*>(aircraft.ai.get());
  switch (pilot ? pilot->skill : 0) {
    case 1:
      return "Rookie ";
    case 2:
      return "Vet ";
    case 3:
      return "Ace ";
    default:
      return "?";
  }
}

KdString MoraleText(const Aircraft& aircraft) {
  if (!aircraft.aur || aircraft.aur->morale == kUnsetInt) return "?";
  return KdString(aircraft.aur->morale, "%d");
}

KdString PilotDamageText(WorldObject& object) {
  return KdString(GetSystemDamage_frac(*object.GetDamageData(), kPilotSystem) * 100.0, "%.0f");
}

KdString DamageStageText(WorldObject& object) {
  return KdString(object.GetDamageData()->overallDamage * 10, "%d");
}

}  // namespace vrt

#include "simlib/config/UiSettings.h"

#include "simlib/core/Log.h"

namespace vrt {

void UIBase::Fields(XmlFieldList& f) const {
  f.Enum("Units", Units, "imperial", ParseUnits, UnitsName).ResetNum(kUnsetInt);
  f.Child("Colours", "colours.", colours);
  f.Child("Labels", "labels.", labels);
  f.Child("HUDText", "HUDText.", hudText);
  f.Child("Coordinates", "coordinates.", coordinates);
  f.Child("TAC", "TAC.", tac);
  f.Child("Map", "map.", map);
  f.Child("Instructor", "instructor.", instructor);
  f.Child("Responses", "responses.", responses);
  f.Child("UrgentMessages", "urgentMsgs.", urgentMessages);
  f.Child("PlayerEffects", "playerEffects.", playerEffects);
}

KdString UIBase::FirstDifference(const XmlRecord& other) const {
  if (Units != static_cast<const UIBase&>(other).Units) return KdString("units");
  return XmlRecord::FirstDifference(other);
}

KdString MakeColourOpaque(const KdString& name, int32_t& colour) {
  if ((static_cast<uint32_t>(colour) >> 24) != 0) return KdString();
  colour = static_cast<int32_t>(static_cast<uint32_t>(colour) | 0xFF000000u);
  return KdString("WARNING ") + name +
         " is fully transparent and will be invisible. Changed to fully opaque.\n";
}

void UIXML::Validate() {
  KdString warnings;
  struct Named {
    const char* name;
    int32_t* colour;
  };
  const Named tested[] = {{"colours.leaderColour", &colours.leaderColour},
                          {"colours.formationColour", &colours.formationColour},
                          {"colours.friendColour", &colours.friendColour},
                          {"colours.enemyColour", &colours.enemyColour},
                          {"colours.playerTargetColour", &colours.playerTargetColour},
                          {"colours.missionColour", &colours.missionColour},
                          {"colours.aiTargetColour", &colours.aiTargetColour},
                          {"colours.neutralColour", &colours.neutralColour},
                          {"colours.frontLineColour", &colours.frontLineColour},
                          {"HUDText.colour", &hudText.colour},
                          {"coordinates.colour", &coordinates.colour},
                          {"instructor.colour", &instructor.colour},
                          {"responses.colour", &responses.colour},
                          {"map.frontLineColour", &map.frontLineColour}};
  for (const Named& n : tested) warnings += MakeColourOpaque(n.name, *n.colour);

  if (map.frontLineWeight_pix <= 0) {
    map.frontLineWeight_pix = 3;
    warnings += "WARNING map.frontLineWeight_pix is invalid. Must be positive. Changed to 3.\n";
  }
  if (map.frontLineWeight_pix > 10) {
    map.frontLineWeight_pix = 3;
    warnings += "WARNING max value for map.frontLineWeight_pix is too large. Max is 10. Changed to 3.\n";
  }
  if (map.frontLineStep_pix <= 0) {
    map.frontLineStep_pix = 2;
    warnings += "WARNING map.frontLineStep_pix is invalid. Must be positive. Changed to 2.\n";
  }
  if (map.frontLineStep_pix > 10) {
    map.frontLineStep_pix = 2;
    warnings += "WARNING max value for map.frontLineStep_pix is too large. Max is 10. Changed to 2.\n";
  }
  if (map.landColour != kUnsetInt) warnings += MakeColourOpaque("map.landColour", map.landColour);
  if (map.waterColour != kUnsetInt) warnings += MakeColourOpaque("map.waterColour", map.waterColour);
  if (map.maxRange_met > 256000) {
    map.maxRange_met = 256000;
    warnings +=
        "WARNING max value for map.maxRange_met is too large. Max is 256000. Changed to "
        "256000.\n";
  }
  if (map.minRange_met < 16000) {
    map.minRange_met = 16000;
    warnings +=
        "WARNING max value for map.minRange_met is too small. Minimum is 16000. Changed "
        "to 16000.\n";
  }
  if (map.maxRange_met < map.minRange_met) {
    map.minRange_met = 32000;
    map.maxRange_met = 256000;
    warnings += "WARNING map.minRange_met > map.maxRange_met. Changed to 32000 and 256000.\n";
  }

  if (!warnings.IsEmpty()) {
    MissionLog().TellUser((KdString("UI.xml\n\n") + warnings).CStr(), "Warning");
    if (saveRepairs) SaveDocument(nullptr);
  }

  if (map.generateLandBackGround.IsTrue() && map.landColour == kUnsetInt)
    map.landColour = static_cast<int32_t>(0xFFF3F1DAu);
  if (map.generateWaterBackGround.IsTrue() && map.waterColour == kUnsetInt)
    map.waterColour = static_cast<int32_t>(0xFF98A6B1u);
}

void UIXML::ApplyCustomerLimits() {
  if (coordinates.state != kCoordNothing && coordinates.state != kCoordFlightData)
    coordinates.state = kCoordNothing;
  labels.mindReaderEx.on = XmlFalse();
  if (labels.mode != kLabelDots && labels.mode != kLabelIdentity && labels.mode != kLabelActivity)
    labels.mode = kLabelIdentity;
  if (saveRepairs) SaveDocument(nullptr);
}

UIXML& GlobalUIXML() {
  static UIXML document;
  return document;
}

}  // namespace vrt

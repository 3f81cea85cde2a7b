#include "simlib/config/UiRecords.h"

namespace vrt {

namespace {

XmlField& FontField(XmlFieldList& f, const int32_t& target, const char* def) {
  return f.Enum("fontSize", target, def, ParseFontSize, FontSizeName).ResetNum(kUnsetInt);
}

XmlField& Flag(XmlFieldList& f, const char* name, const XmlBool& target, const char* def) {
  return f.Bool(name, target, def);
}

}  // namespace

void HUDTextRecord::Fields(XmlFieldList& f) const {
  f.Colour("colour", colour, "0xFF204090");
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "y");
  Flag(f, "dropShadow", dropShadow, "n");
}

void ResponsesRecord::Fields(XmlFieldList& f) const {
  f.Colour("colour", colour, "0xFFFFFF80");
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "n");
  Flag(f, "dropShadow", dropShadow, "y");
}

void CoordinatesRecord::Fields(XmlFieldList& f) const {
  f.Colour("colour", colour, "0xFF204090");
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "y");
  Flag(f, "dropShadow", dropShadow, "n");
  f.Enum("state", state, "nothing", ParseCoordinatesState, CoordinatesStateName).ResetNum(kUnsetInt);
}

void TACRecord::Fields(XmlFieldList& f) const {
  f.Double("currRange_met", currRange_met, 8000);
  f.Double("minRange_met", minRange_met, 499);
  f.Double("maxRange_met", maxRange_met, 8000);
  FontField(f, fontSize, "Small");
}

void MapRecord::Fields(XmlFieldList& f) const {
  Flag(f, "show", show, "n");
  Flag(f, "showRoute", showRoute, "y");
  Flag(f, "showBackGroundImage", showBackGroundImage, "n");
  f.String("backGroundImage", backGroundImage, "map_background.dds");
  Flag(f, "showOverlays", showOverlays, "y");
  FontField(f, fontSize, "Small");
  Flag(f, "showFrontLine", showFrontLine, "y");
  f.Colour("frontLineColour", frontLineColour, "0xFFFFFFFF");
  f.Double("frontLineWeight_pix", frontLineWeight_pix, 3);
  f.Double("frontLineStep_pix", frontLineStep_pix, 2);
  f.Double("currRange_met", currRange_met, 32000);
  f.Double("minRange_met", minRange_met, 64000);
  f.Double("maxRange_met", maxRange_met, 256000);
  Flag(f, "maximizeOnScreen", maximizeOnScreen, "n");
  Flag(f, "generateLandBackGround", generateLandBackGround, kMissingValue);
  f.Colour("landColour", landColour, kMissingValue);
  Flag(f, "generateWaterBackGround", generateWaterBackGround, kMissingValue);
  f.Colour("waterColour", waterColour, kMissingValue);
}

void InstructorRecord::Fields(XmlFieldList& f) const {
  Flag(f, "visible", visible, "y");
  f.Colour("colour", colour, "0xFFFFFFFF");
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "n");
  Flag(f, "dropShadow", dropShadow, "y");
}

void UrgentMessagesRecord::Fields(XmlFieldList& f) const {
  Flag(f, "urgentMsgsAlways", urgentMsgsAlways, "y");
  f.Colour("colour", colour, "0xFFFFA0A0");
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "n");
  Flag(f, "dropShadow", dropShadow, "y");
}

void DotsRecord::Fields(XmlFieldList& f) const {
  Flag(f, "on", on, "n");
  f.String("symbol", symbol, ".");
  f.Colour("colour", colour, "0xFF505050");
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "n");
  Flag(f, "dropShadow", dropShadow, "y");
  f.Double("maxRange_met", maxRange_met, 8000);
}

void MindReaderExRecord::Fields(XmlFieldList& f) const {
  Flag(f, "on", on, "n");
  f.Colour("colour", colour, "0xFFFFFFFF");
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "n");
  Flag(f, "dropShadow", dropShadow, "n");
}

void ColoursRecord::Fields(XmlFieldList& f) const {
  f.Colour("leaderColour", leaderColour, "0xFF405000");
  f.Colour("formationColour", formationColour, "0xFF00600C");
  f.Colour("friendColour", friendColour, "0xFF204090");
  f.Colour("enemyColour", enemyColour, "0xFFB0201C");
  f.Colour("deadColour", deadColour, "0xFF101010");
  f.Colour("neutralColour", neutralColour, "0xFF505050");
  f.Colour("playerTargetColour", playerTargetColour, "0xFFE0E000");
  f.Colour("missionColour", missionColour, "0xFFFF98C0");
  f.Colour("aiTargetColour", aiTargetColour, "0xFF8020E0");
  f.Colour("frontLineColour", frontLineColour, "0xFF101010");
}

void LabelsRecord::Fields(XmlFieldList& f) const {
  f.Enum("mode", mode, "identity", ParseLabelMode, LabelModeName).ResetNum(kUnsetInt);
  f.Child("Dots", "dots.", dots);
  f.Child("MindReaderEx", "mindReaderEx.", mindReaderEx);
  f.Double("distanceFactor", distanceFactor, 1.0);
  FontField(f, fontSize, "VerySmall");
  Flag(f, "backgroundScreen", backgroundScreen, "y");
  Flag(f, "dropShadow", dropShadow, "n");
}

void SplatEffectRecord::Fields(XmlFieldList& f) const {
  f.Double("threshold_pct", threshold_pct, kUnsetDouble).Required();
  f.String("texture", texture, kMissingValue).Required();
  f.Colour("colour", colour, "0xFF7F0000");
}

void PlayerEffectsRecord::Fields(XmlFieldList& f) const {
  f.Double("gTolerance", gTolerance, 8.0);
  Flag(f, "healthEffect", healthEffect, "y");
  f.String("healthTexture", healthTexture, "pilotHealth");
  f.Colour("healthColour", healthColour, "0xFF7F0000");
  Flag(f, "gogglesframeEffect", gogglesframeEffect, "y");
  f.String("gogglesframeTexture", gogglesframeTexture, "GogglesFrame");
  f.Colour("gogglesframeColour", gogglesframeColour, "0xFF050505");
  Flag(f, "gogglesglassEffect", gogglesglassEffect, "y");
  f.String("gogglesglassTexture", gogglesglassTexture, "GogglesGlass");
  f.Colour("gogglesglassColour", gogglesglassColour, "0xFF050505");
  f.Int("rainFramesNum", rainFramesNum, 5);
  f.Int("rainRate", rainRate, 0);
  Flag(f, "isDirty", isDirty, "n");
  Flag(f, "hasCamera", hasCamera, "n");
  Flag(f, "hasRadio", hasRadio, "n");
  Flag(f, "hasNoteBook", hasNoteBook, "n");
  f.Int("cloudBase", cloudBase, 0);
  f.List("SplatEffect", "splatEffects", splatEffects);
}

}  // namespace vrt

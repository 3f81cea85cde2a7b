#include "simlib/units/UnitDataRecords.h"

#include "simlib/config/DamageSystemNames.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/units/UnitEnums.h"

namespace vrt {

KdString UnitRecord::FirstDifference(const XmlRecord& other) const {
  KdString difference = XmlRecord::FirstDifference(other);
  if (difference.IsEmpty()) return difference;
  int dot = difference.Find('.');
  KdString head = dot < 0 ? difference : difference.Mid(0, dot);
  for (const MemberName& entry : MemberNames())
    if (head.Equals(entry.attribute, kExactCase))
      return KdString(entry.member) + (dot < 0 ? KdString() : difference.Mid(dot));
  return difference;
}

// ---------------------------------------------------------------------------------------------

void GeneralRecord::Fields(XmlFieldList& f) const {
  f.String("LongName", longName, "");
  f.String("ShortName", shortName, "");
  f.String("ModelName", modelName, "");
  // A present element without these attributes gives "m3d", "moving" and collision 0, while a
  // reset leaves them unset.
  f.Enum("Class", unitClass, "m3d", UnitClassFromText, UnitClassToText).ResetNum(kUnsetInt);
  f.Double("Radius", decalRadius_met, 10);
  f.Enum("Type", type, "moving", UnitObjectTypeFromText, UnitObjectTypeToText).ResetNum(kUnsetInt);
  f.Enum("Category", category, kMissingValue, UnitCategoryFromText, UnitCategoryToText)
      .Required()
      .ResetNum(kCategoryMissing);
  f.String("PickType", pickType, "");
  f.String("Country", country, "neutral");
  f.Date("EnteredService", enteredService, kMissingValue);
  f.Date("LeftService", leftService, kMissingValue);
  f.Double("Mass", mass_kg, 0);
  f.Double("Worth", worth, 1);
  f.Int("Priority", priority, 0);
  f.Int("Hardness", hardness, 1);
  f.Int("Power", power, 0);
  f.Enum("Collide", collide, "0", CollideFromText, CollideToText).ResetNum(kUnsetInt);
  f.Bool("AllowSpawn", allowSpawn, "n");
  f.Enum("Placement", placement, "missing", UnitPlacementFromText, UnitPlacementToText);
  f.Enum("SceneryLevel", sceneryLevel, "missing", SceneryLevelFromText, SceneryLevelToText);
  f.String("ChecklistURL", checklistURL, "");
  f.String("InfoURL", infoURL, "");
  for (const char* ignored : {"BlastDamageScale", "FireDamageScale", "ImpactDamageScale", "ImpactDamageMod",
                              "BlastDamageMod", "FireDamageMod", "Allegience"})
    f.Ignore(ignored);
}

std::span<const MemberName> GeneralRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"LongName", "longName"},
                                          {"ShortName", "shortName"},
                                          {"ModelName", "modelName"},
                                          {"Class", "unitClass"},
                                          {"Radius", "decalRadius_met"},
                                          {"Type", "type"},
                                          {"Category", "category"},
                                          {"PickType", "pickType"},
                                          {"Country", "country"},
                                          {"EnteredService", "enteredService"},
                                          {"LeftService", "leftService"},
                                          {"Mass", "mass_kg"},
                                          {"Worth", "worth"},
                                          {"Priority", "priority"},
                                          {"Hardness", "hardness"},
                                          {"Power", "power"},
                                          {"Collide", "collide"},
                                          {"AllowSpawn", "allowSpawn"},
                                          {"Placement", "placement"},
                                          {"SceneryLevel", "sceneryLevel"},
                                          {"ChecklistURL", "checklistURL"},
                                          {"InfoURL", "infoURL"}};
  return kNames;
}

void DescriptionRecord::Fields(XmlFieldList& f) const { f.String("String", data, kMissingValue); }

std::span<const MemberName> DescriptionRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"String", "data"}};
  return kNames;
}

void MovingRecord::Fields(XmlFieldList& f) const {
  f.Double("MinSpeed", minSpeed_met, 0);
  f.Double("MaxSpeed", maxSpeed_met, 30);
  f.Double("CruiseSpeed", cruiseSpeed_met, 7);
  f.Int("GroupSize", groupSize, 0);
  f.Int("Type", obsType, 0);
}

std::span<const MemberName> MovingRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"MinSpeed", "minSpeed_met"},
                                          {"MaxSpeed", "maxSpeed_met"},
                                          {"CruiseSpeed", "cruiseSpeed_met"},
                                          {"GroupSize", "groupSize"},
                                          {"Type", "obsType"}};
  return kNames;
}

void AircraftRecord::Fields(XmlFieldList& f) const {
  f.Int("MinAlt", minAlt_met, kUnsetInt);
  f.Int("MaxAlt", maxAlt_met, kUnsetInt).Required();
  f.Int("CruiseAlt", cruiseAlt_met, kUnsetInt);
  f.Int("DryWeight", dryWeight_kg, kUnsetInt);
  f.Int("MaxWeight", maxWeight_kg, kUnsetInt);
  f.Int("FuelWeight", fuelWeight_kg, kUnsetInt);
  f.Int("CombatRadius1", combatRadius1_met, kUnsetInt);
  f.Int("CombatRadius2", combatRadius2_met, kUnsetInt);
  f.Ignore("Crew");
  f.Ignore("CrewSize");
}

std::span<const MemberName> AircraftRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"MinAlt", "minAlt_met"},
                                          {"MaxAlt", "maxAlt_met"},
                                          {"CruiseAlt", "cruiseAlt_met"},
                                          {"DryWeight", "dryWeight_kg"},
                                          {"MaxWeight", "maxWeight_kg"},
                                          {"FuelWeight", "fuelWeight_kg"},
                                          {"CombatRadius1", "combatRadius1_met"},
                                          {"CombatRadius2", "combatRadius2_met"}};
  return kNames;
}

void GroundRecord::Fields(XmlFieldList& f) const {
  f.Double("RoadMove", obsRoadMove, kUnsetDouble);
  f.Double("WaterMove", obsWaterMove, kUnsetDouble);
  f.Double("ForestMove", obsForestMove, kUnsetDouble);
  f.Double("MtnMove", obsMtnMove, kUnsetDouble);
  f.Int("CrewSize", obsCrewSize, kUnsetInt);
}

std::span<const MemberName> GroundRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"RoadMove", "obsRoadMove"},
                                          {"WaterMove", "obsWaterMove"},
                                          {"ForestMove", "obsForestMove"},
                                          {"MtnMove", "obsMtnMove"},
                                          {"CrewSize", "obsCrewSize"}};
  return kNames;
}

void ShipRecord::Fields(XmlFieldList& f) const { f.Double("KeelDepth", obsKeelDepth, kUnsetDouble); }

std::span<const MemberName> ShipRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"KeelDepth", "obsKeelDepth"}};
  return kNames;
}

// ---------------------------------------------------------------------------------------------

void GunStationRecord::Fields(XmlFieldList& f) const {
  f.String("Type", Type, kMissingValue).Required();
  f.Double("UpLimit", upLimit_deg, 0);
  f.Double("DownLimit", downLimit_deg, 0);
  f.Double("LeftLimit", leftLimit_deg, 0);
  f.Double("RightLimit", rightLimit_deg, 0);
  f.Double("RateLimit", rateLimit_deg, 0);
  f.Double("Tracer", tracer_pct, 33);
  f.Int("trigger", trigger, 0);
  f.Enum("SystemID", damageSystemID, "missing", DamageSystemFromName, DamageSystemToName);
  f.Double("ConvergeDistance", convergeDistance_met, 300);
  f.Double("Pitch", pitch_deg, 1);
  f.Int("MaxAmmo", maxAmmo, 1000);
  f.String("MuzzleFlash", muzzleFlash, "");
  f.Bool("UseSmallFlash", useSmallFlash, "0");
  for (const char* ignored : {"RestAzimuth_deg", "Trainable", "Rate", "Name"}) f.Ignore(ignored);
}

std::span<const MemberName> GunStationRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {
      {"UpLimit", "upLimit_deg"},     {"DownLimit", "downLimit_deg"},
      {"LeftLimit", "leftLimit_deg"}, {"RightLimit", "rightLimit_deg"},
      {"RateLimit", "rateLimit_deg"}, {"Tracer", "tracer_pct"},
      {"SystemID", "damageSystemID"}, {"ConvergeDistance", "convergeDistance_met"},
      {"Pitch", "pitch_deg"},         {"MaxAmmo", "maxAmmo"},
      {"MuzzleFlash", "muzzleFlash"}, {"UseSmallFlash", "useSmallFlash"}};
  return kNames;
}

void PadlockLimitRecord::Fields(XmlFieldList& f) const {
  f.Double("AzimuthMin", azimuthMin_deg, -180);
  f.Double("AzimuthMax", azimuthMax_deg, 180);
  f.Double("ElevationMin", elevationMin_deg, -90);
  f.Double("ElevationMax", elevationMax_deg, 90);
}

std::span<const MemberName> PadlockLimitRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"AzimuthMin", "azimuthMin_deg"},
                                          {"AzimuthMax", "azimuthMax_deg"},
                                          {"ElevationMin", "elevationMin_deg"},
                                          {"ElevationMax", "elevationMax_deg"}};
  return kNames;
}

void ViewRecord::Fields(XmlFieldList& f) const {
  f.Enum("event", cmdCode, kMissingValue, ViewEventFromText, ViewEventToText).Required().ResetNum(kUnsetInt);
  f.Double("Azimuth", azimuth_deg, 0);
  f.Double("Elevation", elevation_deg, 0);
  f.Double("X", x, 0);
  f.Double("Y", y, 0);
  f.Double("Z", z, 0);
}

std::span<const MemberName> ViewRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"event", "cmdCode"},
                                          {"Azimuth", "azimuth_deg"},
                                          {"Elevation", "elevation_deg"},
                                          {"X", "x"},
                                          {"Y", "y"},
                                          {"Z", "z"}};
  return kNames;
}

void GunStationIDRecord::Fields(XmlFieldList& f) const { f.Int("ID", ID, kUnsetInt); }

void SeatStationRecord::Fields(XmlFieldList& f) const {
  f.String("Name", name, kMissingValue).Required();
  f.Enum("Type", type, kMissingValue, SeatStationTypeFromText, SeatStationTypeToText)
      .Required()
      .ResetNum(kUnsetInt);
  f.Int("View", view_virtualCockpitIndex, kUnsetInt).Required();
  f.Double("FovUp", fovUp_deg, 20);
  f.Double("FovDown", fovDown_deg, 20);
  f.Double("MaxFov", maxFov_deg, -1);
  f.Child("PadlockLimit", "padlockLimits.", padlockLimits);
  f.ContainerList("Views", "View", "viewRecords", viewRecords);
  f.ContainerList("GunStations", "GunStation", "GunStationIDRecords", GunStationIDRecords);
}

std::span<const MemberName> SeatStationRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {
      {"Name", "name"},       {"Type", "type"},           {"View", "view_virtualCockpitIndex"},
      {"FovUp", "fovUp_deg"}, {"FovDown", "fovDown_deg"}, {"MaxFov", "maxFov_deg"}};
  return kNames;
}

void SeatRecord::Fields(XmlFieldList& f) const {
  f.String("Name", name, "");
  f.ContainerList("Stations", "Station", "stationsRecords", stationsRecords);
}

std::span<const MemberName> SeatRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Name", "name"}};
  return kNames;
}

// ---------------------------------------------------------------------------------------------

void GunRecord::Fields(XmlFieldList& f) const {
  f.Enum("gunType", gunType, kMissingValue, GunTypeFromText, GunTypeToText).Required().ResetNum(kUnsetInt);
  f.Double("Range", range_met, 1000);
  f.String("SoundName", soundName, "default");
  f.Double("Rate", rate_rps, 10);
  f.Double("MuzzleVelocity", muzzleVelocity_met, 750);
  f.Double("TimeAlive", timeAlive_Secs, 2);
  f.Double("Noise", noise_deg, kUnsetDouble).Required();
  f.String("DefaultWeapon", defaultWeapon, "bullet");
  f.String("TargetCategory", targetCategory, kMissingValue);
}

std::span<const MemberName> GunRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Range", "range_met"},
                                          {"SoundName", "soundName"},
                                          {"Rate", "rate_rps"},
                                          {"MuzzleVelocity", "muzzleVelocity_met"},
                                          {"TimeAlive", "timeAlive_Secs"},
                                          {"Noise", "noise_deg"},
                                          {"DefaultWeapon", "defaultWeapon"},
                                          {"TargetCategory", "targetCategory"}};
  return kNames;
}

// ---------------------------------------------------------------------------------------------

void HardpointRecord::Fields(XmlFieldList& f) const {
  f.Int("ID", ID, kUnsetInt).Required();
  f.String("PylonType", pylonType, kMissingValue).Required();
  f.String("PayloadElement", payloadElement, kMissingValue);
  f.String("PayloadType", payloadType, kMissingValue).Required();
  f.Int("Quantity", quantityMask, kUnsetInt).Required();
  f.Double("Fill", fill, 1);
}

std::span<const MemberName> HardpointRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"PylonType", "pylonType"},
                                          {"PayloadElement", "payloadElement"},
                                          {"PayloadType", "payloadType"},
                                          {"Quantity", "quantityMask"},
                                          {"Fill", "fill"}};
  return kNames;
}

void LoadoutRecord::Fields(XmlFieldList& f) const {
  f.String("Name", name, kMissingValue).Required();
  f.String("MissionType", missionType, "");
  f.List("Hardpoint", "hardpointRecords", hardpointRecords);
}

std::span<const MemberName> LoadoutRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Name", "name"}, {"MissionType", "missionType"}};
  return kNames;
}

void LoadoutRecords::Fields(XmlFieldList& f) const {
  f.Int("InternalPylons", internalPylonsMask, 0);
  f.List("Loadout", "data", data);
}

std::span<const MemberName> LoadoutRecords::MemberNames() const {
  static constexpr MemberName kNames[] = {{"InternalPylons", "internalPylonsMask"}};
  return kNames;
}

// ---------------------------------------------------------------------------------------------

void WeaponRecord::Fields(XmlFieldList& f) const {
  f.Enum("WeaponType", weaponType, kMissingValue, WeaponTypeFromText, WeaponTypeToText)
      .Required()
      .ResetNum(kUnsetInt)
      .WordlessWrittenMissing();
  f.Int("ImpactDice", impactDice, 0);
  f.Int("ImpactDieSize", impactDieSize, 1);
  f.Double("ImpactOffset", impactOffset, 0);
  f.Double("ImpactRadius", impactRadius_met, 0);
  f.Int("BlastDice", blastDice, 0);
  f.Int("BlastDieSize", blastDieSize, 1);
  f.Double("BlastOffset", blastOffset, 0);
  f.Double("BlastRadius", blastRadius_met, 0);
  f.Int("FireDice", fireDice, 0);
  f.Int("FireDieSize", fireDieSize, 1);
  f.Double("FireOffset", fireOffset, 0);
  f.Double("FireRadius", fireRadius_met, 0);
  f.String("Crater", crater, "");
  f.String("ExplodeEffect", explodeEffect, "");
  f.String("AirEffect", airEffect, "");
  f.String("GroundEffect", groundEffect, "");
  f.String("WaterEffect", waterEffect, "");
  f.String("MissEffect", missEffect, "");
  f.String("TracerEffect", tracerEffect, "");
  f.Double("WeaponMass", weaponMass_kg, 0);
  f.Double("Drag", drag, 0);
}

std::span<const MemberName> WeaponRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {
      {"WeaponType", "weaponType"},         {"ImpactDice", "impactDice"},
      {"ImpactDieSize", "impactDieSize"},   {"ImpactOffset", "impactOffset"},
      {"ImpactRadius", "impactRadius_met"}, {"BlastDice", "blastDice"},
      {"BlastDieSize", "blastDieSize"},     {"BlastOffset", "blastOffset"},
      {"BlastRadius", "blastRadius_met"},   {"FireDice", "fireDice"},
      {"FireDieSize", "fireDieSize"},       {"FireOffset", "fireOffset"},
      {"FireRadius", "fireRadius_met"},     {"Crater", "crater"},
      {"ExplodeEffect", "explodeEffect"},   {"AirEffect", "airEffect"},
      {"GroundEffect", "groundEffect"},     {"WaterEffect", "waterEffect"},
      {"MissEffect", "missEffect"},         {"TracerEffect", "tracerEffect"},
      {"WeaponMass", "weaponMass_kg"},      {"Drag", "drag"}};
  return kNames;
}

void DeathEffectRecord::Fields(XmlFieldList& f) const {
  // Reset leaves every field unset, so a file without the element writes none back.
  f.Int("Flags", flags, 0).ResetNum(kUnsetInt);
  f.String("GroundMark", groundMark, "").ResetText(kMissingValue);
  f.String("LandEffect", landEffect, "").ResetText(kMissingValue);
  f.String("WaterEffect", waterEffect, "").ResetText(kMissingValue);
}

std::span<const MemberName> DeathEffectRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Flags", "flags"},
                                          {"GroundMark", "groundMark"},
                                          {"LandEffect", "landEffect"},
                                          {"WaterEffect", "waterEffect"}};
  return kNames;
}

void EffectRecord::Fields(XmlFieldList& f) const {
  f.Enum("type", type, kMissingValue, EffectTypeFromText, EffectTypeToText)
      .Required()
      .ResetNum(kEffectMissing);
  f.String("effectName", effectName, kMissingValue).Required();
  f.String("location", location, kMissingValue);
  f.Double("PosX", fwd_met, kUnsetDouble);
  f.Double("PosY", right_met, kUnsetDouble);
  f.Double("PosZ", up_met, kUnsetDouble);
  f.Double("Pitch", pitch_deg, kUnsetDouble);
  f.Double("Bank", roll_deg, kUnsetDouble);
  f.Double("Heading", heading_deg, kUnsetDouble);
  f.Double("MinVel", minVel_met, 1);
  f.Double("MaxVel", maxVel_met, 2000);
  f.Double("MinThrottle", minThrottle_pct, 80);
  f.Double("MaxThrottle", maxThrottle_pct, 150);
}

std::span<const MemberName> EffectRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"PosX", "fwd_met"},
                                          {"PosY", "right_met"},
                                          {"PosZ", "up_met"},
                                          {"Pitch", "pitch_deg"},
                                          {"Bank", "roll_deg"},
                                          {"Heading", "heading_deg"},
                                          {"MinVel", "minVel_met"},
                                          {"MaxVel", "maxVel_met"},
                                          {"MinThrottle", "minThrottle_pct"},
                                          {"MaxThrottle", "maxThrottle_pct"}};
  return kNames;
}

// ---------------------------------------------------------------------------------------------

void BoxMapRecord::Fields(XmlFieldList& f) const {
  f.Enum("SystemID", SystemID, kMissingValue, DamageSystemFromName, DamageSystemToName)
      .Required()
      .ResetNum(kUnsetInt);
  f.Ignore("Name");
  f.Double("Probability", Probability, kUnsetDouble).Required();
  f.Double("Points", Points, kUnsetDouble).Required();
}

void DamageBoxRecord::Fields(XmlFieldList& f) const {
  f.Enum("ID", ID, kMissingValue, DamageBoxNameToCode, DamageBoxCodeToName).Required().ResetNum(kUnsetInt);
  f.Enum("Parent", parent, "Missing", DamageBoxNameToCode, DamageBoxCodeToName);
  f.List("BoxMap", "BoxMapRecords", BoxMapRecords).Required();
}

std::span<const MemberName> DamageBoxRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Parent", "parent"}};
  return kNames;
}

void ThresholdRecord::Fields(XmlFieldList& f) const {
  f.Double("Level", level, kUnsetDouble).Required();
  f.Enum("Effect", effect, kMissingValue, ThresholdEffectFromText, ThresholdEffectToText)
      .Required()
      .ResetNum(kUnsetInt);
  f.String("Parameter", parameter, "");
  f.String("Location", location, "");
}

std::span<const MemberName> ThresholdRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {
      {"Level", "level"}, {"Effect", "effect"}, {"Parameter", "parameter"}, {"Location", "location"}};
  return kNames;
}

void SystemRecord::Fields(XmlFieldList& f) const {
  f.Enum("ID", ID, kMissingValue, DamageSystemFromName, DamageSystemToName).Required().ResetNum(kUnsetInt);
  f.String("Name", name, kMissingValue).Required();
  f.List("Threshold", "ThresholdRecords", ThresholdRecords).Required();
}

std::span<const MemberName> SystemRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Name", "name"}};
  return kNames;
}

// ---------------------------------------------------------------------------------------------

void RunwayRecord::Fields(XmlFieldList& f) const {
  f.Vec3("Start", start_met, kMissingValue).Required();
  f.Vec3("Stop", stop_met, kMissingValue).Required();
  f.Double("Width", width_met, kUnsetDouble).Required();
  f.Double("Turn", turnDistance_met, kUnsetDouble).Required();
  f.Enum("SurfaceType", surfaceType, kMissingValue, SurfaceTypeFromText, SurfaceTypeToText)
      .Required()
      .ResetNum(kUnsetInt);
}

std::span<const MemberName> RunwayRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Start", "start_met"},
                                          {"Stop", "stop_met"},
                                          {"Width", "width_met"},
                                          {"Turn", "turnDistance_met"},
                                          {"SurfaceType", "surfaceType"}};
  return kNames;
}

void PointRecord::Fields(XmlFieldList& f) const { f.Vec3("Position", position_met, kMissingValue); }

std::span<const MemberName> PointRecord::MemberNames() const {
  static constexpr MemberName kNames[] = {{"Position", "position_met"}};
  return kNames;
}

void RouteRecord::Fields(XmlFieldList& f) const {
  f.Int("_dummy", _dummy, kUnsetInt);
  f.List("Point", "pointRecords", pointRecords);
}

void AirbaseRecord::Fields(XmlFieldList& f) const {
  f.Child("Runway", "runwayRecord.", runwayRecord);
  f.ContainerList("Routes", "Route", "routesRecords", routesRecords);
}

}  // namespace vrt

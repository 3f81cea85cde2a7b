// The unit data dump: one unit definition as labelled lines, so that a line-by-line comparison
// of two dumps shows every field in which two readings of the same unit differ.
#include <cstdint>
#include <cstdio>

#include "simlib/config/DamageSystemNames.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/units/UnitDefinition.h"

namespace vrt {

namespace {

// Empty: the log folder.
KdString& DumpFolderText() {
  static KdString folder;
  return folder;
}

KdString Int(int32_t v) { return KdString(static_cast<int>(v), "%d"); }
KdString Hex(uint32_t v) { return KdString(static_cast<int>(v), "0x%08X"); }
KdString Float(double v) { return KdString(v, "%f"); }
KdString FloatF(float v) { return KdString(v, "%f"); }
// Handles are printed as their low 32 bits, without the marker test.
KdString Handle(const void* p) {
  KdString text;
  text.Format("0x%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 0xFFFFFFFFu));
  return text;
}
KdString Byte2(unsigned v) {
  KdString text;
  text.Format("0x%02X", v & 0xFFu);
  return text;
}

KdString FixNegativeZero(const KdString& text) {
  return text.Equals("-0.00000", kExactCase) ? KdString("0.00000") : text;
}

KdString MatrixElement(double v) {
  KdString text;
  text.Format("%.5f", v);
  return FixNegativeZero(text);
}

// The unit type mask's category word, or the mask in hexadecimal when it is no single category.
KdString CategoryText(const UnitTypeMask& mask) {
  for (int32_t code = kCategoryLevelBomber; code <= kCategoryFormation; ++code)
    if (UnitCategoryTypeMask(code) == mask) return UnitCategoryToText(code);
  KdString text;
  text.Format("0x%08X%08X", mask.high, mask.low);
  return text;
}

class DumpWriter {
 public:
  explicit DumpWriter(std::FILE* f) : file_(f) {}
  void Line(const KdString& text) {
    std::fputs(text.CStr(), file_);
    std::fputc('\n', file_);
  }
  void Line(const char* label, const KdString& value) { Line(KdString(label) + value); }
  void Line(const char* label, const std::string& value) { Line(KdString(label) + value.c_str()); }
  void Matrix(const KdString& prefix, const KdMatrix4& m) {
    for (const auto& row : m.m)
      Line(prefix + MatrixElement(row[0]) + "\t" + MatrixElement(row[1]) + "\t" + MatrixElement(row[2]) +
           "\t" + MatrixElement(row[3]));
  }

 private:
  std::FILE* file_;
};

KdString WeaponTypeLine(const KdString& firstLine, int32_t weaponType) {
  KdPathParts parts(firstLine);
  int n = parts.folders.Size();
  auto folder = [&](int fromEnd) { return n > fromEnd ? parts.folders[n - 1 - fromEnd] : KdString(); };
  if (folder(0).Equals("objects", kNoCase)) return "weaponType_016C\tnot set for \\objects\\";
  if (folder(1).Equals("buildings", kNoCase)) return "weaponType_016C\tnot set for \\buildings\\";
  if (folder(1).Equals("vehicles", kNoCase)) return "weaponType_016C\tnot set for \\vehicles\\";
  if (folder(1).Equals("ships", kNoCase)) return "weaponType_016C\tnot set for \\ships\\";
  return KdString("weaponType_016C\t") + WeaponTypeToText(weaponType) + "\t" +
         Hex(static_cast<uint32_t>(weaponType));
}

bool IsIdentity(const KdMatrix4& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m.m[r][c] != (r == c ? 1.0 : 0.0)) return false;
  return true;
}

}  // namespace

const KdString& DumpFolder() { return DumpFolderText().IsEmpty() ? LogFolder() : DumpFolderText(); }
void SetDumpFolder(const char* folder) { DumpFolderText() = folder; }

KdString UnitDataTypeToText(int32_t type) {
  static const char* const kNames[] = {"UnitDataX", "UnitDataContainer", "UnitDataAircraft", "UnitDataShip",
                                       "UnitDataVehicle"};
  if (type >= 0 && type <= 4) return kNames[type];
  return "unknown UnitData type";
}

void UnitDefinition::Dump(const KdString& dumpName, const KdString& mode, const KdString& firstLine) const {
  KdString path = DumpFolder() + dumpName;
  std::string openMode = std::string(mode.CStr()) + "b";
  std::FILE* f = OpenLibraryFile(path.CStr(), openMode.c_str());
  if (!f) MissionLog().Exception(KdString("UnitDataX::Dump failed to open ") + path);
  DumpWriter w(f);

  // 1. Head.
  w.Line(firstLine);
  static const char* const kClassNames[] = {"UnitDataX", "UnitDataContainer", "UnitDataVehicle",
                                            "UnitDataAircraft"};
  w.Line("VFT\t", KdString(kClassNames[static_cast<int>(kind)]));

  // 2. General fields.
  w.Line("objectType_0008\t", UnitDataTypeToText(objectType));
  w.Line("class_000C\t", UnitClassToText(unitClass));
  w.Line("modelRadius_met_0010\t", FloatF(modelRadius_met));
  w.Line("flt_0014\t", FloatF(flt));
  w.Line("placement_0018\t", UnitPlacementToText(placement));
  static const char* const kBoxLabels[] = {
      "bbox_001C.minPt.right\t", "bbox_001C.minPt.up\t", "bbox_001C.minPt.fwd\t", "bbox_001C.zeromin\t",
      "bbox.maxPt.right\t",      "bbox.maxPt.up\t",      "bbox_001C.maxPt.fwd\t", "bbox_001C.zeromax\t"};
  for (int i = 0; i < 8; ++i) w.Line(kBoxLabels[i], FloatF(bbox[i]));
  w.Line("flags_003C\t", Hex(flags));
  w.Line("fileName_0040\t", fileName);
  w.Line("shortName_0044\t", shortName);
  // No host model object exists here: a known model shows as handle 1.
  w.Line("m3d_0048\t", Hex(hasModel ? 1u : 0u));
  if (hasModel) w.Line("m3d_0048->filename_0004\t", modelFile);
  w.Line("decalName_004C\t", decalName);
  w.Line("nContactPoints_00D0\t", Int(static_cast<int32_t>(contactPointData.size())));
  for (size_t i = 0; i < contactPointData.size(); ++i) {
    const UnitContactPoint& p = contactPointData[i];
    KdString line;
    line.Format("contactPointData_00D4[%d]\t%.2f\t%.2f\t%.2f\t%d", static_cast<int>(i),
                static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z), p.number);
    w.Line(line);
  }
  w.Line("int_00D8\t", Hex(0));
  w.Line("int_00DC\t", Hex(0));
  w.Line("infoURL_00E0\t", infoURL);
  w.Line("checkListURL_00FC\t", checkListURL);
  w.Line("type_0118\t", Int(type));
  w.Line("pickType_011C\t", pickType);
  w.Line("category_0138\t", CategoryText(category));
  w.Line("country_0140\t", Int(country));
  w.Line("enteredService_0144\t", Hex(enteredService));
  w.Line("leftService_0148\t", Hex(leftService));
  w.Line("priority_014C\t", Int(priority));
  w.Line("hardness_0150\t", Int(hardness));
  w.Line("worth_0158\t", Float(worth));
  w.Line("sceneryLevel_0160\t", Int(sceneryLevel));
  w.Line("flag_0164\t", Int(flag));
  w.Line("mass_kg_0168\t", FloatF(mass_kg));
  w.Line(WeaponTypeLine(firstLine, weaponType));
  w.Line("collisionType_0170\t", CollideToText(collisionType));

  // 3. Damage model.
  if (!DM) {
    w.Line("DM_0174 NULL");
  } else {
    w.Line("DM_0174->systems_0000.size\t", Hex(static_cast<uint32_t>(DM->systems.size())));
    for (const auto& [code, s] : DM->systems) {
      w.Line(KdString("\tsystemID\t") + Hex(static_cast<uint32_t>(code)) + "\t" + DamageSystemToName(code));
      w.Line("\tstateIx_0010\t", Int(s.stateIx));
      w.Line("\ttotalPoints_0014\t", Int(s.totalPoints));
      w.Line("\tthresholdRecords_0018.size\t", Int(static_cast<int32_t>(s.thresholds.size())));
      for (size_t j = 0; j < s.thresholds.size(); ++j) {
        const DamageThreshold& t = s.thresholds[j];
        w.Line(KdString("\t") + Int(static_cast<int32_t>(j)) + "\tLevel\t" + Int(t.level) + "\tEffect\t" +
               ThresholdEffectToText(t.effect) + "\tParameter\t" + t.parameter.c_str() + "\tLocation\t" +
               t.location.c_str());
      }
      w.Line("\tname_0028\t", s.name);
    }
    w.Line("DM_0174->boxes_000C.size\t", Hex(static_cast<uint32_t>(DM->boxes.size())));
    for (const auto& [code, b] : DM->boxes) {
      w.Line(KdString("\tboxID\t") + Hex(static_cast<uint32_t>(code)) + "\t" + DamageBoxCodeToName(code));
      w.Line("\tboxScoresIx_0010\t", Int(b.boxScoresIx));
      for (size_t k = 0; k < b.maps.size(); ++k)
        w.Line(KdString("\t") + Int(static_cast<int32_t>(k)) + "\tsystemID\t" +
               DamageSystemToName(b.maps[k].systemID) + "\tprobability_pct\t" +
               Int(b.maps[k].probability_pct) + "\tpoints\t" + Int(b.maps[k].points));
      w.Line(KdString("\tparentBox_0024\t") + DamageBoxCodeToName(b.parentBox) + "\t" +
             Hex(static_cast<uint32_t>(b.parentBox)));
      w.Line("\tchildBoxIDs_0028.size\t", Int(static_cast<int32_t>(b.childBoxIDs.size())));
      for (size_t k = 0; k < b.childBoxIDs.size(); ++k)
        w.Line(KdString("\t") + Int(static_cast<int32_t>(k)) + "\t" +
               Hex(static_cast<uint32_t>(b.childBoxIDs[k])) + "\t" + DamageBoxCodeToName(b.childBoxIDs[k]));
      w.Line("\tsumBoxMapPoints_0038\t", Int(b.sumBoxMapPoints));
    }
    w.Line("DM_0174->nSystems_0018\t", Hex(static_cast<uint32_t>(DM->nSystems)));
    w.Line("DM_0174->nBoxes_001C\t", Hex(static_cast<uint32_t>(DM->nBoxes)));
    w.Line("DM_0174->sumBoxPoints_0020\t", Int(DM->sumBoxPoints));
    w.Line("DM_0174->flt_0024\t", FloatF(0.0f));
    w.Line("DM_0174->flt_0028\t", FloatF(0.0f));
    w.Line("DM_0174->flt_002C\t", FloatF(0.0f));
    w.Line("DM_0174->str_0030\t", KdString());
    w.Line("DM_0174->damageRules\t", Handle(DM->damageRules));
    w.Line("DM_0174->damageRulesInitialized\t", Int(DM->damageRulesInitialized ? 1 : 0));
  }

  // 4. Seats: always present, empty for a unit without seats.
  for (size_t i = 0; i < seats.size(); ++i) {
    KdString p = KdString("seats_0178[") + Int(static_cast<int32_t>(i)) + "].";
    w.Line(p + "seatName\t" + seats[i].seatName.c_str());
    w.Line(p + "filler\t" + Hex(0));
    for (size_t j = 0; j < seats[i].stations.size(); ++j) {
      const SeatStation& s = seats[i].stations[j];
      KdString q = p + "stations_0020[" + Int(static_cast<int32_t>(j)) + "].";
      w.Line(q + "type_001C\t" + SeatStationTypeToText(s.type));
      w.Line(q + "virtualCockpitIndex_0020\t" + Int(s.virtualCockpitIndex));
      w.Line(q + "views_0024.size\t" + Int(static_cast<int32_t>(s.views.size())));
      for (const auto& [code, view] : s.views)
        w.Line(KdString("\tcmdCode\t") + Hex(static_cast<uint32_t>(code)) + "\tazimuth_rad\t" +
               FloatF(view.azimuth_rad) + "\televation_rad\t" + FloatF(view.elevation_rad));
      w.Line(q + "padlockLimit_AzimuthMax_rad_0030\t" + FloatF(s.padlockLimit_AzimuthMax_rad));
      w.Line(q + "padlockLimit_AzimuthMin_rad_0034\t" + FloatF(s.padlockLimit_AzimuthMin_rad));
      w.Line(q + "padlockLimit_ElevationMax_rad_0038\t" + FloatF(s.padlockLimit_ElevationMax_rad));
      w.Line(q + "padlockLimit_ElevationMin_rad_003C\t" + FloatF(s.padlockLimit_ElevationMin_rad));
      w.Line(q + "station_FovUp_rad_0040\t" + FloatF(s.station_FovUp_rad));
      w.Line(q + "station_FovDown_rad_0044\t" + FloatF(s.station_FovDown_rad));
      w.Line(q + "maxFOV_deg_0048\t" + FloatF(s.maxFOV_deg));
      for (size_t k = 0; k < s.gunStationIDs.size(); ++k)
        w.Line(q + "gunStationIDs_004C[" + Int(static_cast<int32_t>(k)) + "]\t" + Int(s.gunStationIDs[k]));
    }
  }

  // 5. Weapon.
  if (!weapon) {
    w.Line("weapon_017C NULL");
  } else {
    const UnitDataWeapon& x = *weapon;
    w.Line("weapon_017C->weaponType_0000\t",
           WeaponTypeToText(x.weaponType) + "\t" + Hex(static_cast<uint32_t>(x.weaponType)));
    w.Line("weapon_017C->impactDice_0004\t", Int(x.impactDice));
    w.Line("weapon_017C->impactDieSize_0008\t", Int(x.impactDieSize));
    w.Line("weapon_017C->impactOffset_000C\t", Int(x.impactOffset));
    w.Line("weapon_017C->impactRadius_met_0010\t", Int(x.impactRadius_met));
    w.Line("weapon_017C->blastDice_0014\t", Int(x.blastDice));
    w.Line("weapon_017C->blastDieSize_0018\t", Int(x.blastDieSize));
    w.Line("weapon_017C->blastOffset_001C\t", Int(x.blastOffset));
    w.Line("weapon_017C->blastRadius_met_0020\t", Int(x.blastRadius_met));
    w.Line("weapon_017C->fireDice_0024\t", Int(x.fireDice));
    w.Line("weapon_017C->fireDieSize_0028\t", Int(x.fireDieSize));
    w.Line("weapon_017C->fireOffset_002C\t", Int(x.fireOffset));
    w.Line("weapon_017C->fireRadius_met_0030\t", Int(x.fireRadius_met));
    w.Line("weapon_017C->craterName_0034\t", x.craterName);
    w.Line("weapon_017C->explodeEffect_0050\t", Handle(x.explodeEffect));
    w.Line("weapon_017C->airEffect_0054\t", Handle(x.airEffect));
    w.Line("weapon_017C->groundEffect_0058\t", Handle(x.groundEffect));
    w.Line("weapon_017C->waterEffect_005C\t", Handle(x.waterEffect));
    w.Line("weapon_017C->missEffect_0060\t", Handle(x.missEffect));
    w.Line("weapon_017C->tracerEffect_0064\t", Handle(x.tracerEffect));
    w.Line("weapon_017C->drag_0068\t", FloatF(x.drag));
    w.Line("weapon_017C->weaponMass_kg_006C\t", FloatF(x.weaponMass_kg));
  }

  // 6. Gun.
  if (!udg) {
    w.Line("udg_0180 NULL");
  } else {
    w.Line("udg_0180->gunType_0000\t", Int(udg->gunType));
    w.Line("udg_0180->timePerRound_iTicks_0004\t", Int(udg->timePerRound_iTicks));
    w.Line("udg_0180->muzzleVel_met_0008\t", FloatF(udg->muzzleVel_met));
    w.Line("udg_0180->timeAlive_iTicks_000C\t", Int(udg->timeAlive_iTicks));
    w.Line("udg_0180->range_met_0010\t", FloatF(udg->range_met));
    w.Line("udg_0180->noise_aka_jitter_rad_0014\t", FloatF(udg->noise_aka_jitter_rad));
    w.Line("udg_0180->defaultWeapon_001C\t", udg->defaultWeapon);
    w.Line("udg_0180->soundName_0038\t", udg->soundName);
  }

  // 7. Runway details.
  if (!runwayDetails) {
    w.Line("runwayDetails_0184 NULL");
  } else {
    const UnitDataRunway& r = *runwayDetails;
    auto point = [](const KdVec3& v) { return Float(v.x) + "\t" + Float(v.y) + "\t" + Float(v.z); };
    w.Line("runwayDetails_0184->start_met_0000\t", point(r.start_met));
    w.Line("runwayDetails_0184->stop_met_0020\t", point(r.stop_met));
    w.Line("runwayDetails_0184->width_met_0060\t", Float(r.width_met));
    w.Line("runwayDetails_0184->heading_0068\t", Float(r.heading));
    KdString surface;
    surface.Format("0x%08X", static_cast<unsigned>(r.surfaceType));
    w.Line("runwayDetails_0184->surfaceType_00F4\t", SurfaceTypeToText(r.surfaceType) + "\t" + surface);
    for (size_t i = 0; i < r.obs_routes.size(); ++i)
      for (size_t j = 0; j < r.obs_routes[i].size(); ++j)
        w.Line(KdString("runwayDetails_0184->obs_routes_00F8[") + Int(static_cast<int32_t>(i)) + "][" +
               Int(static_cast<int32_t>(j)) + "]\t" + point(r.obs_routes[i][j]));
  }

  // 8. Gun stations.
  if (!xdpGunStations) {
    w.Line("xdpGunStations_0188 NULL");
  } else {
    for (size_t i = 0; i < xdpGunStations->size(); ++i) {
      const XdpGunStation& s = (*xdpGunStations)[i];
      KdString g = KdString("xdpGunStations_0188[") + Int(static_cast<int32_t>(i));
      w.Line(g + "].gunFlags_0000\t" + Hex(s.gunFlags));
      w.Matrix("xf\t", s.xform);
      if (!s.udxGun) {
        w.Line("udgs.udxGun_0088 NULL");
      } else {
        w.Line(g + "].udxGun_0088\t" + Handle(s.udxGun));
        w.Line(g + "].udxGun_0088->fileName_0040\t" + s.udxGun->fileName.c_str());
      }
      w.Line(g + "].udg_008C\t" + Handle(s.udg));
      w.Line(g + "].limits_0090.left_rad\t" + Float(s.limits.left_rad));
      w.Line(g + "].limits_0090.right_rad\t" + Float(s.limits.right_rad));
      w.Line(g + "].limits_0090.horzRate_radPerTick\t" + Float(s.limits.horzRate_radPerTick));
      w.Line(g + "].limits_0090.down_rad\t" + Float(s.limits.down_rad));
      w.Line(g + "].limits_0090.up_rad\t" + Float(s.limits.up_rad));
      w.Line(g + "].limits_0090.vertRate_radPerTick\t" + Float(s.limits.vertRate_radPerTick));
      w.Line(g + "].tracer_pct_00C0\t" + Int(s.tracer_pct));
      w.Line(g + "].damageSystemNum_00C8\t" + DamageSystemToName(s.damageSystemNum));
      w.Line(g + "].trigger_00C4\t" + Int(s.trigger));
      w.Line(g + "].convergeDistance_met_00CC\t" + FloatF(s.convergeDistance_met));
      w.Line(g + "].pitch_rad_00D0\t" + FloatF(s.pitch_rad));
      w.Line(g + "].maxAmmo_00D4\t" + Int(s.maxAmmo));
      w.Line(g + "].muzzleFlashEffect_00D8\t" + Handle(s.muzzleFlashEffect));
      w.Line(g + "].useSmallFlash_00DC\t" + Int(s.useSmallFlash ? 1 : 0));
      w.Line(g + "].gunBarrels_00E0.size\t" + Int(static_cast<int32_t>(s.gunBarrels.size())));
      for (size_t k = 0; k < s.gunBarrels.size(); ++k) {
        KdString b = g + "].gunBarrels_00E0[" + Int(static_cast<int32_t>(k)) + "].";
        w.Matrix(b + "xform_0000\t", s.gunBarrels[k].xform);
        w.Line(b + "filler0082\t0x0000\t0x0000\t0x0000");
      }
    }
  }

  // 9. Effect data.
  if (!effectDataVector) {
    w.Line("effectDataVector_018C NULL");
  } else {
    const EffectDataVector& v = *effectDataVector;
    w.Line("effectDataVector_018C->vft_0000\t", Hex(0));
    w.Line("effectDataVector_018C->effData_0004.size\t", Int(static_cast<int32_t>(v.effData.size())));
    for (size_t i = 0; i < v.effData.size(); ++i) {
      const EffectData& e = v.effData[i];
      KdString p = KdString("effectDataVector_018C->effData_0004[") + Int(static_cast<int32_t>(i));
      w.Line(p + "].index_0000\t" + Int(e.index));
      w.Line(p + "].effInfo_0004\t" + Handle(e.effInfo));
      w.Matrix("xf\t", e.xform);
      w.Line(p + "].subindex_0088\t" + Int(e.subindex));
      w.Line(p + "].minLimit_008C\t" + FloatF(e.minLimit));
      w.Line(p + "].maxLimit_0090\t" + FloatF(e.maxLimit));
    }
    w.Line("effectDataVector_018C->flag_0014\t", Byte2(v.flag));
    w.Line("effectDataVector_018C->effectIndexMask_0018\t", Hex(v.effectIndexMask));
  }

  // 10.-12. The parts of the larger kinds.
  if (IsContainer()) {
    w.Line("udc->plainName_0190\t", fileName);
    w.Line("udc->cfg_sim_0194\t", fileName);
    w.Line("udc->int_019C\t", Hex(0));
    w.Line("udc->minSpeed_01A0\t", FloatF(container.minSpeed));
    w.Line("udc->maxSpeed_01A4\t", FloatF(container.maxSpeed));
    w.Line("udc->cruiseSpeed_01A8\t", FloatF(container.cruiseSpeed));
  }
  if (IsVehicle()) {
    w.Line("udv->accel_rate_01B0\t", FloatF(vehicle.accel_rate));
    w.Line("udv->decel_rate_01B4\t", FloatF(vehicle.decel_rate));
    w.Line("udv->min_turn_length_01B8\t", FloatF(vehicle.min_turn_length));
  }
  if (IsAircraft()) {
    const AircraftData& a = aircraft;
    w.Line("uda->minAlt_01B0\t", Int(a.minAlt));
    w.Line("uda->maxAlt_01B4\t", Int(a.maxAlt));
    w.Line("uda->cruiseAlt_01B8\t", Int(a.cruiseAlt));
    w.Line("uda->dryWeight_01BC\t", Int(a.dryWeight));
    w.Line("uda->fuelWeight_01C0\t", Int(a.fuelWeight));
    w.Line("uda->fuelFlowPerTick_frac_01C4\t", FloatF(a.fuelFlowPerTick_frac));
    w.Line("uda->maxGroupSize_01C8\t", Int(0));
    w.Line("uda->combatRadius1_01CC\t", Int(a.combatRadius1));
    w.Line("uda->combatRadius2_01D0\t", Int(a.combatRadius2));
    w.Line("uda->flag_01D4\t", Byte2(0));
    w.Line("uda->nPylons_01D8\t", Int(a.nPylons));
    w.Line("uda->pylonMask_01DC;\t", Int(static_cast<int32_t>(a.pylonMask)));
    if (a.pylonXForms.empty()) {
      w.Line("uda->pylonXForms_01E0 is NULL");
    } else {
      for (int i = 0; i < a.nPylons; ++i) {
        KdString head = KdString("uda->pylonXForms_01E0[") + Int(i) + "]";
        if (IsIdentity(a.pylonXForms[static_cast<size_t>(i)])) {
          w.Line(head + " Identity");
        } else {
          w.Line(head + " ");
          w.Matrix("xf\t", a.pylonXForms[static_cast<size_t>(i)]);
        }
      }
    }
    w.Line("uda->nLoadouts_01E4\t", Int(static_cast<int32_t>(a.loadoutData.size())));
    if (a.loadoutData.empty()) w.Line("uda->nLoadouts_01E4 is ZERO");
    for (size_t i = 0; i < a.loadoutData.size(); ++i) {
      const UnitLoadout& l = *a.loadoutData[i];
      KdString p = KdString("uda->nLoadouts_01E4[") + Int(static_cast<int32_t>(i)) + "].";
      w.Line(p + "missionTypeMask_0000\t" + Hex(l.missionTypeMask));
      w.Line(p + "name_0004\t" + l.name.c_str());
      w.Line(p + "nHardPoints_0008\t" + Int(static_cast<int32_t>(l.hardPoints.size())));
      for (size_t j = 0; j < l.hardPoints.size(); ++j) {
        KdString h = p + "hardPoints_000C[" + Int(static_cast<int32_t>(j)) + "].";
        const UnitHardPoint* point = l.hardPoints[j].get();
        if (!point) {
          w.Line(h + " empty hard point");
          continue;
        }
        w.Line(h + "UDX_pylon_0000\t" + Handle(point->UDX_pylon));
        w.Line(h + "nComponents_0004\t" + Int(static_cast<int32_t>(point->components.size())));
        if (point->components.empty()) continue;
        const HardPointComponent& c = point->components.front();
        KdString cp = h + "components_0008.";
        w.Line(cp + "payloadElement\t" + Handle(c.payloadElement));
        w.Line(cp + "payloadElement\t" + Handle(c.payloadType));
        w.Line(cp + "quantityMask\t" + Int(static_cast<int32_t>(c.quantityMask)));
        w.Line(cp + "containerFill_frac\t" + FloatF(c.containerFill_frac));
      }
    }
    w.Line("uda->description_01EC\t", a.description);
    w.Line("uda->aircraftType_01F0\t", Hex(static_cast<uint32_t>(a.aircraftType)));
    w.Line("uda->fuel_kgsPerLitre_01F4\t", FloatF(a.fuel_kgsPerLitre));
    w.Line("uda->sud_01F8->fm_000C->acType\t", a.fmAcType);
    w.Line("uda->sud_01F8->fm_000C->fuelDensity_lbsPerGallon\t", Float(a.fmFuelDensity_lbsPerGallon));
    w.Line("uda->sud_01F8->fm_000C->nContactPoints\t", Float(a.fmContactPoints));
    w.Line("uda->internalPylonsMask_01FC\t", Hex(a.internalPylonsMask));
    w.Line("uda->muzzleVel_0200\t", Float(a.muzzleVel));
  }

  w.Line(KdString());
  std::fclose(f);
}

}  // namespace vrt

#include "simlib/units/DamageBoxCodes.h"

#include <iterator>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

namespace {

constexpr DamageBoxEntry kBoxes[] = {
    {0x10001, "damagebox_fuselage"},
    {0x10002, "damagebox_fuselage1"},
    {0x10004, "damagebox_l_fuselage"},
    {0x10005, "damagebox_r_fuselage"},
    {0x10006, "damagebox_c_fuselage"},
    {0x10009, "damagebox_fuselage_aft"},
    {0x1000A, "damagebox_fuselage_aft1"},
    {0x1000B, "damagebox_fuselage_aft2"},
    {0x1000C, "damagebox_l_fuselage_aft"},
    {0x1000D, "damagebox_r_fuselage_aft"},
    {0x1000E, "damagebox_c_fuselage_aft"},
    {0x1000F, "damagebox_nose"},
    {0x10010, "damagebox_nose1"},
    {0x10011, "damagebox_nose2"},
    {0x10012, "damagebox_l_nose"},
    {0x10013, "damagebox_r_nose"},
    {0x10015, "damagebox_c_nose"},
    {0x10016, "damagebox_tail"},
    {0x10017, "damagebox_tail1"},
    {0x10018, "damagebox_tail2"},
    {0x10019, "damagebox_l_tail"},
    {0x1001A, "damagebox_r_tail"},
    {0x1001B, "damagebox_c_tail"},
    {0x1001C, "damagebox_vertical"},
    {0x1001D, "damagebox_vertical1"},
    {0x1001E, "damagebox_vertical2"},
    {0x1001F, "damagebox_vertical3"},
    {0x10020, "damagebox_l_vertical"},
    {0x10021, "damagebox_r_vertical"},
    {0x10022, "damagebox_c_vertical"},
    {0x10023, "damagebox_canopy0"},
    {0x10024, "damagebox_canopy1"},
    {0x10025, "damagebox_canopy2"},
    {0x10026, "damagebox_canopy3"},
    {0x10027, "damagebox_canopy4"},
    {0x10028, "damagebox_canopy5"},
    {0x10029, "damagebox_canopy6"},
    {0x1002A, "damagebox_canopy7"},
    {0x1002B, "damagebox_engine0"},
    {0x1002C, "damagebox_engine1"},
    {0x1002D, "damagebox_engine2"},
    {0x1002E, "damagebox_engine3"},
    {0x1002F, "damagebox_engine4"},
    {0x10030, "damagebox_engine5"},
    {0x10031, "damagebox_engine6"},
    {0x10032, "damagebox_engine7"},
    {0x10033, "damagebox_l_wing"},
    {0x10034, "damagebox_l_wing1"},
    {0x10035, "damagebox_l_wing2"},
    {0x10036, "damagebox_r_wing"},
    {0x10039, "damagebox_r_wing1"},
    {0x1003A, "damagebox_r_wing2"},
    {0x1003B, "damagebox_l_wing_tip"},
    {0x1003C, "damagebox_l_wing_tip1"},
    {0x1003D, "damagebox_l_wing_tip2"},
    {0x1003E, "damagebox_r_wing_tip"},
    {0x1003F, "damagebox_r_wing_tip1"},
    {0x10040, "damagebox_r_wing_tip2"},
    {0x10041, "damagebox_l_horizontal"},
    {0x10042, "damagebox_l_horizontal1"},
    {0x10043, "damagebox_l_horizontal2"},
    {0x10044, "damagebox_r_horizontal"},
    {0x10045, "damagebox_r_horizontal1"},
    {0x10046, "damagebox_r_horizontal2"},
    {kDamageBoxCanopyObsolete, "damagebox_canopy"},
    {kDamageBoxEngineObsolete, "damagebox_engine"},
};

}  // namespace

DamageBoxCode DamageBoxNameToCode(const KdString& path, const KdString& name, bool required) {
  if (name.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return kDamageBoxMissing;
  }
  if (name.Equals("invalid", kNoCase)) return kDamageBoxInvalid;
  if (name.Equals("missing", kNoCase)) return kDamageBoxMissing;
  if (name.Equals("@@root@@", kNoCase)) return kDamageBoxRoot;
  for (const DamageBoxEntry& b : kBoxes)
    if (name.Equals(b.name, kNoCase)) return b.code;
  XmlFatal(path + " '" + name + "' not valid");
}

KdString DamageBoxCodeToName(DamageBoxCode code) {
  if (code == kDamageBoxInvalid) return KdString("invalid");
  if (code == kDamageBoxRoot) return KdString("@@root@@");
  for (const DamageBoxEntry& b : kBoxes)
    if (b.code == code) return KdString(b.name);
  return KdString("missing");
}

DamageBoxCode RenumberObsoleteDamageBox(DamageBoxCode code) {
  if (code == kDamageBoxCanopyObsolete) return kDamageBoxCanopy0;
  if (code == kDamageBoxEngineObsolete) return kDamageBoxEngine0;
  return code;
}

const DamageBoxEntry* DamageBoxTable(int& count) {
  count = static_cast<int>(std::size(kBoxes));
  return kBoxes;
}

}  // namespace vrt

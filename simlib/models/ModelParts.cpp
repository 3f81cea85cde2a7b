#include "simlib/models/ModelParts.h"

#include <string>

#include "simlib/core/Log.h"

namespace vrt {

namespace {

constexpr int32_t kHide = 0x310013;
constexpr int32_t kShowCap = 0x310012;
constexpr int32_t kPartBit = 0x310011;
constexpr int32_t kVar = 0x130001;
constexpr int32_t kArg = 0x130002;
constexpr int32_t kRotate = 0x130004;

constexpr int32_t Bit(int n) { return static_cast<int32_t>(1u << n); }

void Add(ModelPartEntry& t, const std::string& name, bool before, std::initializer_list<int32_t> words) {
  ModelParts::AddCodes(t, name.c_str(), before, words);
}

// [0x310002, 0, 0x64, 0, 0x10000, 0x130001, v]: a lever moving over its range.
void Lever(ModelPartEntry& t, const std::string& name, int32_t v) {
  Add(t, name, false, {0x310002, 0, 0x64, 0, 0x10000, kVar, v});
}

// "", "1", "2", ...: the stem and its numbered copies.
std::string Numbered(const char* stem, int n) { return n == 0 ? stem : stem + std::to_string(n); }

void Structure(ModelPartEntry& t) {
  const char* surfaces[] = {"l_aileron", "r_aileron", "l_flap", "r_flap", "l_elevon", "r_elevon"};
  const int32_t surfaceVars[] = {0x10030, 0x10031, 0x10032, 0x10033, 0x1003A, 0x1003B};
  for (int s = 0; s < 6; ++s)
    for (int n = 0; n < 3; ++n) Add(t, Numbered(surfaces[s], n), false, {0x310006, kVar, surfaceVars[s]});
  for (int n = 0; n < 3; ++n) {
    Add(t, Numbered("l_elevator", n), true, {kPartBit, Bit(6 + n), kVar, 0x10009});
    Add(t, Numbered("l_elevator", n), false, {0x310006, kVar, 0x10038});
  }
  for (int n = 0; n < 3; ++n) {
    Add(t, Numbered("r_elevator", n), true, {kPartBit, Bit(9 + n), kVar, 0x10009});
    Add(t, Numbered("r_elevator", n), false, {0x310006, kVar, 0x10039});
  }
  for (int n = 0; n < 4; ++n) {
    Add(t, Numbered("rudder", n), true, {kPartBit, Bit(11 + n), kVar, 0x10008});
    Add(t, Numbered("rudder", n), false, {0x310005, kVar, 0x1003C});
  }
  const char* sides[] = {"c", "l", "r"};
  const int32_t wells[] = {0x1005E, 0x10062, 0x10066};
  const int32_t tires[] = {0x1005F, 0x10063, 0x10067};
  for (int s = 0; s < 3; ++s)
    Add(t, std::string(sides[s]) + "_wheelwell", true, {0x31001D, kVar, wells[s], kArg, 0});
  for (int s = 0; s < 3; ++s) Lever(t, std::string(sides[s]) + "_gear", wells[s]);
  for (int n = 0; n < 3; ++n) Lever(t, Numbered("l_flap_key", n), 0x10034);
  for (int n = 0; n < 3; ++n) Lever(t, Numbered("r_flap_key", n), 0x10035);
  Add(t, "c_wheel", false, {0x310005, kVar, 0x10061});
  for (int s = 0; s < 3; ++s) {
    Add(t, std::string(sides[s]) + "_tire_blurred", true, {kShowCap, 1, kVar, tires[s]});
    Add(t, std::string(sides[s]) + "_tire_blurred", false, {0x310006, kRotate, kVar, tires[s] + 1});
  }
  for (int s = 0; s < 3; ++s) {
    Add(t, std::string(sides[s]) + "_tire_still", true, {kHide, 1, kVar, tires[s]});
    Add(t, std::string(sides[s]) + "_tire_still", false, {0x310006, kRotate, kVar, tires[s] + 1});
  }
  Lever(t, "f_canopy", 0x10056);
  Lever(t, "door_passenger", 0x10056);
  Lever(t, "r_canopy", 0x1003E);
  Lever(t, "door_cargo", 0x1003E);
  Lever(t, "bomb_bay", 0x1003F);
  Lever(t, "l_spoiler", 0x10040);
  Lever(t, "r_spoiler", 0x10040);

  // prop and prop0 are engine 0, prop1 to prop5 engines 1 to 5; so for cowl_flap.
  auto engineStem = [](const char* stem, int i) {
    return i == 0 ? std::string(stem) : stem + std::to_string(i - 1);
  };
  for (int i = 0; i < 7; ++i) {
    const int k = i < 2 ? 0 : i - 1;
    const int32_t p = 0x1006E + 6 * k;
    const std::string prop = engineStem("prop", i);
    Add(t, prop, false, {0x310004, kVar, p + 1});
    Add(t, prop + "_still", true, {kHide, 7, kVar, p});
    Add(t, prop + "_slow", true, {kShowCap, 1, kVar, p});
    Add(t, prop + "_blurred", true, {kShowCap, 2, kVar, p});
    Add(t, prop + "_bent", true, {kShowCap, 4, kVar, p});
  }
  for (int i = 0; i < 7; ++i) {
    const int k = i < 2 ? 0 : i - 1;
    Lever(t, engineStem("cowl_flap", i), 0x1006E + 6 * k + 2);
  }

  // Structural parts and their end caps.
  auto caps = [&t](const std::string& part, int32_t e, int c) {
    for (int j = 0; j < 4; ++j)
      Add(t, "endcap" + std::to_string(j) + "_" + part, true, {kShowCap, Bit(c + j), kVar, e});
  };
  for (int n = 0; n < 2; ++n) Add(t, Numbered("fuselage", n), true, {kPartBit, Bit(6 + n), kVar, 0x10008});
  for (int n = 0; n < 2; ++n) {
    const std::string nose = Numbered("nose", n);
    Add(t, nose, true, {kPartBit, Bit(6 + n), kVar, 0x10008});
    Add(t, nose, true, {kHide, Bit(6 + n), kVar, 0x10008});
    caps(nose, 0x1000B, 16 + 4 * n);
  }
  Add(t, "canopy", true, {kPartBit, Bit(15), kVar, 0x10008});
  for (int n = 0; n < 3; ++n)
    Add(t, Numbered("fuselage_aft", n), true, {kPartBit, Bit(8 + n), kVar, 0x10008});
  const int32_t tailCapVar[] = {0x1000B, 0x1000B, 0x1000C};
  const int tailCapBit[] = {24, 28, 0};
  for (int n = 0; n < 3; ++n) {
    const std::string tail = Numbered("tail", n);
    Add(t, tail, true, {kPartBit, Bit(8 + n), kVar, 0x10008});
    Add(t, tail, true, {kHide, Bit(8 + n), kVar, 0x10008});
    caps(tail, tailCapVar[n], tailCapBit[n]);
  }
  // Wings then wing tips, left then right, each with its copies 1 and 2.
  const char* wingParts[] = {"l_wing", "r_wing"};
  const int32_t wingCapVar[2][3] = {{0x1000A, 0x1000A, 0x1000A}, {0x1000A, 0x1000A, 0x1000B}};
  const int wingCapBit[2][3] = {{0, 4, 8}, {24, 28, 0}};
  const int32_t tipCapVar[2][3] = {{0x1000A, 0x1000A, 0x1000A}, {0x1000B, 0x1000B, 0x1000B}};
  const int tipCapBit[2][3] = {{12, 16, 20}, {4, 8, 12}};
  for (int s = 0; s < 2; ++s)
    for (int n = 0; n < 3; ++n) {
      const std::string wing = Numbered(wingParts[s], n);
      Add(t, wing, true, {kHide, Bit(16 + 3 * s + n), kVar, 0x10008});
      Add(t, wing, true, {kPartBit, Bit(22 + 3 * s + n), kVar, 0x10008});
      caps(wing, wingCapVar[s][n], wingCapBit[s][n]);
    }
  for (int s = 0; s < 2; ++s)
    for (int n = 0; n < 3; ++n) {
      const std::string tip = Numbered((std::string(wingParts[s]) + "_tip").c_str(), n);
      Add(t, tip, true, {kHide, Bit(22 + 3 * s + n), kVar, 0x10008});
      Add(t, tip, true, {kPartBit, Bit(22 + 3 * s + n), kVar, 0x10008});
      caps(tip, tipCapVar[s][n], tipCapBit[s][n]);
    }
  for (int n = 0; n < 4; ++n) Add(t, Numbered("vertical", n), true, {kPartBit, Bit(2 + n), kVar, 0x10009});
  for (int n = 0; n < 3; ++n)
    Add(t, Numbered("l_horizontal", n), true, {kPartBit, Bit(28 + n), kVar, 0x10008});
  Add(t, "r_horizontal", true, {kPartBit, Bit(31), kVar, 0x10008});
  Add(t, "r_horizontal1", true, {kPartBit, Bit(0), kVar, 0x10009});
  Add(t, "r_horizontal2", true, {kPartBit, Bit(1), kVar, 0x10009});
  for (int i = 0; i < 7; ++i) {
    const int k = i < 2 ? 0 : i - 1;
    Add(t, engineStem("nacelle", i), true, {kPartBit, Bit(k), kVar, 0x10008});
  }
  for (int i = 0; i < 7; ++i) {
    const int k = i < 2 ? 0 : i - 1;
    const std::string engine = engineStem("engine", i);
    Add(t, engine, true, {kHide, Bit(k), kVar, 0x10008});
    Add(t, engine, true, {kPartBit, Bit(k), kVar, 0x10008});
    caps(engine, 0x1000E, 4 * k);
  }
  for (int i = 0; i < 9; ++i) {
    const int k = i < 2 ? 0 : i - 1;
    Add(t, engineStem("cockpit", i), true, {kHide, Bit(8 + k), kVar, 0x10000});
  }
  for (int n = 0; n < 4; ++n) {
    Add(t, "ejection_part" + std::to_string(n), true, {kHide, Bit(16), kVar, 0x10000});
    Add(t, "ejection0_part" + std::to_string(n), true, {kHide, Bit(16), kVar, 0x10000});
  }
  for (int n = 0; n < 4; ++n)
    Add(t, "ejection1_part" + std::to_string(n), true, {kHide, Bit(17), kVar, 0x10000});
  for (int k = 0; k < 8; ++k) Add(t, "WP" + std::to_string(k), true, {0x310014, kVar, 0x10006, kArg, k});
}

// The instruments and levers of the cockpit: each a dial rotation on its own variable, numbered
// in the order of the names from 0x20002 within the category's range 0x20002 to 0x200CD.
void Instruments(ModelPartEntry& t) {
  const char* single[] = {"airspeed_needle",
                          "vertical_speed_needle",
                          "aux_tank_fuel_needle",
                          "main_tank_fuel_needle",
                          "turn_rate_needle",
                          "slip_ball",
                          "hydraulic_pressure_needle",
                          "pitch_indicator_card",
                          "hydraulic_pressure_light",
                          "stall_warning_light",
                          "fuel_warning_light",
                          "master_switch",
                          "mach_needle",
                          "loadfactor_needle",
                          "suction_needle",
                          "trueairspeed_needle"};
  const char* perEngine[] = {"lever_throttle",
                             "lever_prop_pitch",
                             "lever_mixture",
                             "lever_turbosupercharger",
                             "rpm_needle",
                             "fuel_pressure_needle",
                             "oil_pressure_needle",
                             "oil_temp_needle",
                             "cylinder_temp_needle",
                             "manifold_pressure_needle",
                             "starter",
                             "coolant_temp_needle",
                             "starter_switch",
                             "correctedn1_needle",
                             "correctedn2_needle",
                             "fuelflow_needle",
                             "torque_needle",
                             "egt_needle",
                             "epr_needle",
                             "itt_needle"};
  const char* rest[] = {"lever_water_rudder",
                        "lever_stick_fore_aft",
                        "lever_stick_l_r",
                        "lever_collective",
                        "lever_speed_brake",
                        "lever_parking_brake",
                        "lever_flap",
                        "lever_pedals_l_r",
                        "lever_elevator_trim",
                        "lever_rudder_trim",
                        "lever_landing_gear",
                        "flap_indicator",
                        "fuel_selector",
                        "gear_indicator_r",
                        "gear_indicator_l",
                        "gear_indicator_c",
                        "vc_canopy",
                        "altimeter_needle_hundreds",
                        "altimeter_needle_thousands",
                        "altimeter_needle_tenthousands",
                        "alt_needle_hundreds_metric",
                        "alt_needle_thousands_metric",
                        "alt_needle_tenthousands_metric",
                        "clock_needle_hours",
                        "clock_needle_minutes",
                        "directional_gyro_needle",
                        "compass_dial",
                        "bank_indicator_card"};
  int index = 0;
  auto dial = [&](const std::string& name) {
    Add(t, name, false, {0x310005, kRotate, kVar, 0x20002 + index % (0x200CD - 0x20002 + 1)});
    ++index;
  };
  for (const char* name : single) dial(name);
  for (const char* name : perEngine) {
    dial(name);
    for (int e = 0; e < 8; ++e) dial(name + std::to_string(e));
  }
  for (const char* name : rest) dial(name);
}

void RunningGear(ModelPartEntry& t) {
  const char* prefixes[] = {"a", "b", "f", "r"};
  const int32_t axles[] = {0x4000D, 0x40011, 0x40005, 0x40009};
  for (int p = 0; p < 4; ++p) {
    const std::string x = prefixes[p];
    const int32_t a = axles[p];
    Lever(t, x + "_axle", a);
    for (const char* kind : {"_wheel_still", "_wheel_blurred"}) {
      const std::string name = x + kind;
      Add(t, name, true, {kind[7] == 's' ? kHide : kShowCap, 1, kVar, a + 1});
      Add(t, name, false, {0x310005, kVar, a + 3});
      Add(t, name, false, {0x310006, kRotate, kVar, a + 2});
    }
  }
  for (int32_t mask : {2, 4, 8}) Add(t, "tread0", true, {kHide, mask, kVar, 0x40000});
  for (int n = 1; n <= 3; ++n) Add(t, "tread" + std::to_string(n), true, {kShowCap, Bit(n), kVar, 0x40000});
}

void Cameras(ModelPartEntry& t) {
  for (const char* name : {"camera", "key_frame_animation", "keyframeanimation"})
    Add(t, name, false, {0x310002, 0, 0x7530, 0, 0x7530 << 16, kVar, 0x50000});
}

void DamageStates(ModelPartEntry& t) {
  Add(t, "bldg_damaged", true, {kShowCap, 1, kVar, 0x60000});
  Add(t, "bldg_rubble", true, {kShowCap, 2, kVar, 0x60000});
  Add(t, "bldg_normal", true, {kHide, 1, kVar, 0x60000});
  Add(t, "bldg_normal", true, {kHide, 2, kVar, 0x60000});
  Add(t, "vhcl_normal", true, {kHide, 2, kVar, 0x60000});
  Add(t, "vhcl_damaged", true, {kShowCap, 2, kVar, 0x60000});
  Add(t, "ship_normal", true, {kHide, 2, kVar, 0x60000});
  Add(t, "ship_damaged", true, {kShowCap, 2, kVar, 0x60000});
}

void BulletHoles(ModelPartEntry& t) {
  for (int k = 0; k < 8; ++k)
    Add(t, "canopy0_bullethole" + std::to_string(k), true, {kShowCap, k, kVar, 0x80000});
}

void Gun(ModelPartEntry& t, int i) {
  const int32_t g = 0x10 + i;
  if (i == 0) {
    Add(t, "gun_l_r", false, {0x310005, kRotate, kVar, (g << 16) + 1});
    Add(t, "gun_fore_aft", false, {0x310005, kRotate, kVar, (g << 16) + 2});
  }
  Add(t, "gun" + std::to_string(i) + "_l_r", false, {0x310005, kRotate, kVar, (g << 16) + 1});
  Add(t, "gun" + std::to_string(i) + "_fore_aft", false, {0x310005, kRotate, kVar, (g << 16) + 2});
}

}  // namespace

void ModelParts::AddCodes(ModelPartEntry& table, const char* name, bool toBefore,
                          std::initializer_list<int32_t> words) {
  if (words.size() < 3 || words.size() > 7)
    MissionLog().Exception(KdString("ModelParts::AddCodes: bad count for ") + name);
  int found = -1;
  for (int i = 0; i < table.codes.Size() && found < 0; ++i)
    if (table.codes[i].name.Equals(name, kNoCase)) found = i;
  if (found < 0) {
    ModelPartCode entry;
    entry.name = name;
    found = table.codes.Append(entry);
  }
  KdArray<int32_t>& list = toBefore ? table.codes[found].priorXForm : table.codes[found].afterXForm;
  for (int32_t w : words) list.Append(w);
}

void ModelParts::Build() {
  guns_.Clear();
  guns_.SetSize(kGunCategories);
  void (*fill[])(ModelPartEntry&) = {nullptr, Structure,    Instruments, nullptr,    RunningGear,
                                     Cameras, DamageStates, nullptr,     BulletHoles};
  for (int c = 1; c < kFixedCategories; ++c) {
    categories_[c].categoryId = c;
    if (fill[c]) fill[c](categories_[c]);
  }
  for (int i = 0; i < kGunCategories; ++i) {
    guns_[i].categoryId = 0x10 + i;
    Gun(guns_[i], i);
  }
}

ModelParts::ModelParts() {
  Build();
  for (int i = 0; i < guns_.Size(); ++i)
    for (int j = 0; j < guns_[i].codes.Size(); ++j) {
      KdArray<int32_t>& after = guns_[i].codes[j].afterXForm;
      if (after.Size() != 4) {
        KdString message;
        message.Format("ModelParts guns[%d].pCodes.codes[%d].afterXForm.size != 4", i, j);
        MissionLog().Exception(message);
      }
      after[3] += 10 * i + 1;
    }
}

const ModelPartCode& ModelParts::FindCodes(const char* name) const {
  auto search = [name](const ModelPartEntry& table) -> const ModelPartCode* {
    for (const ModelPartCode& code : table.codes)
      if (code.name.Equals(name, kNoCase)) return &code;
    return nullptr;
  };
  for (int c : {1, 3, 4, 5, 6, 7, 8})
    if (const ModelPartCode* code = search(categories_[c])) return *code;
  for (const ModelPartEntry& gun : guns_)
    if (const ModelPartCode* code = search(gun)) return *code;
  return categories_[1].notFound;
}

const ModelParts& TheModelParts() {
  static const ModelParts parts;
  return parts;
}

}  // namespace vrt

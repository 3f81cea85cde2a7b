#include "simlib/config/DamageSystemNames.h"

#include "simlib/core/XmlRuntime.h"

namespace vrt {

namespace {

struct SystemName {
  int32_t code;
  const char* name;
};

constexpr SystemName kSystems[] = {
    {1, "nose_structure"},
    {2, "coolant_reservoir"},
    {3, "oil_reservoir"},
    {4, "engine_one"},
    {5, "engine_two"},
    {6, "engine_three"},
    {7, "engine_four"},
    {8, "hydraulics_reservoir"},
    {9, "pilot"},
    {10, "radio"},
    {11, "center_fuel_tank"},
    {12, "left_fuel_tank"},
    {13, "left_aux_fuel_tank"},
    {14, "left_tip_fuel_tank"},
    {15, "right_fuel_tank"},
    {16, "right_aux_fuel_tank"},
    {17, "right_tip_fuel_tank"},
    {18, "fuselage_structure"},
    {19, "rudder_cable"},
    {20, "bomb_release"},
    {21, "bomb"},
    {22, "elevator_cable"},
    {23, "left_wing"},
    {24, "left_guns"},
    {25, "left_flap"},
    {26, "aileron_left_cable"},
    {27, "left_gear"},
    {28, "left_wing_tip"},
    {29, "aileron_left"},
    {30, "right_wing"},
    {31, "right_guns"},
    {32, "right_flap"},
    {33, "aileron_right_cable"},
    {34, "right_gear"},
    {35, "right_wing_tip"},
    {36, "aileron_right"},
    {37, "fwd_tail_struct"},
    {38, "rear_tail_struct"},
    {39, "elevator_left"},
    {40, "elevator_right"},
    {41, "rudder"},
    {42, "center_gear"},
    {43, "bomb_bay"},
    {44, "texture_canopy"},
    {45, "machine_guns"},
    {46, "cannon"},
    {47, "left_cannon"},
    {48, "right_cannon"},
    {49, "left_cheek_gun"},
    {50, "right_cheek_gun"},
    {51, "chin_gun"},
    {52, "upper_chin_gun"},
    {53, "radio_room_gun"},
    {54, "left_waist_gun"},
    {55, "right_waist_gun"},
    {56, "lower_gun"},
    {57, "tail_gun"},
    {58, "front_coplt_gun"},
    {59, "upper_rear_gun_left"},
    {60, "upper_rear_gun_right"},
    {61, "lower_rear_gun"},
    {62, "torpedo"},
    {63, "vertical_stabilizer"},
    {64, "right_vertical_stabilizer"},
    {65, "left_vertical_stabilizer"},
    {66, "center_horizontal_stabilizer"},
    {67, "left_horizontal_stabilizer"},
    {68, "right_horizontal_stabilizer"},
    {69, "rudder_left"},
    {70, "rudder_right"},
    {71, "left_tail_boom"},
    {72, "right_tail_boom"},
    {73, "left_tail"},
    {74, "right_tail"},
    {100, "gunner_active"},
    {101, "gunner_inactive"},
};

}  // namespace

int32_t DamageSystemFromName(const KdString& path, const KdString& name, bool required) {
  if (name.IsEmpty()) {
    if (required) XmlFatal(path + " not found");
    return kUnsetInt;
  }
  if (name.Equals("invalid", kNoCase)) return kBadInt;
  if (name.Equals("missing", kNoCase)) return kUnsetInt;
  for (const SystemName& s : kSystems)
    if (name.Equals(s.name, kNoCase)) return s.code;
  XmlFatal(path + " '" + name + "' not valid");
}

KdString DamageSystemToName(int32_t code) {
  if (code == kBadInt) return KdString("invalid");
  for (const SystemName& s : kSystems)
    if (s.code == code) return KdString(s.name);
  return KdString("missing");
}

}  // namespace vrt

#pragma once
// The host's command codes: the commands the player gives to his aircraft, which the library
// answers itself or passes on to the host's own command routine (HostInterface::AircraftCommand).

#include <cstdint>

namespace vrt {

// Command codes of the host (CMD_WAR_EMERGENCY_POWER and CMD_ENGINE_AUTO_START are with the
// plane object).
inline constexpr int32_t CMD_TOGGLE_AI_PILOT = 0xCD;
inline constexpr int32_t CMD_ORDER_ATTACK = 0xCF;
inline constexpr int32_t CMD_HELP_ME = 0xD0;
inline constexpr int32_t CMD_ORDER_REJOIN = 0xD1;
inline constexpr int32_t CMD_ORDER_SPLIT = 0xD2;
inline constexpr int32_t CMD_REPLY_AFFIRMATIVE = 0xD4;
inline constexpr int32_t CMD_REPLY_NEGATIVE = 0xD5;
inline constexpr int32_t CMD_TRIGGER_ALL_DOWN = 0x10002;
inline constexpr int32_t CMD_TRIGGER_1_DOWN = 0x10003;
inline constexpr int32_t CMD_TRIGGER_2_DOWN = 0x10004;
inline constexpr int32_t CMD_TRIGGER_ALL_UP = 0x10005;
inline constexpr int32_t CMD_TRIGGER_1_UP = 0x10006;
inline constexpr int32_t CMD_TRIGGER_2_UP = 0x10007;
inline constexpr int32_t CMD_SELECT_NEXT_WEAPON = 0x10008;
inline constexpr int32_t CMD_USE_SELECTED_WEAPON = 0x1000A;
inline constexpr int32_t CMD_TOGGLE_BOMB_BAY = 0x1000B;
inline constexpr int32_t CMD_FIRE_ROCKET = 0x10010;
inline constexpr int32_t CMD_DROP_BOMB = 0x10011;
inline constexpr int32_t CMD_NEXT_WAYPOINT = 0x10013;
inline constexpr int32_t CMD_PREVIOUS_WAYPOINT = 0x10014;
inline constexpr int32_t CMD_DROP_NOTES = 0x1002E;
inline constexpr int32_t CMD_TOGGLE_LEVEL_AUTOPILOT = 0x10043;
inline constexpr int32_t CMD_TAKE_PHOTO = 0x10071;
inline constexpr int32_t CMD_RELAY_MESSAGE = 0x10117;
inline constexpr int32_t CMD_TAKE_NOTES = 0x10118;
inline constexpr int32_t CMD_LOWER_GUN = 0x10119;
inline constexpr int32_t CMD_RAISE_GUN = 0x1011A;
inline constexpr int32_t CMD_RELOAD_GUN = 0x1011B;
inline constexpr int32_t CMD_ENGINE_BLIP_BEGIN = 0x1014D;
inline constexpr int32_t CMD_ENGINE_BLIP_END = 0x1014E;
inline constexpr int32_t CMD_ORDER_RTB = 0x10193;
inline constexpr int32_t CMD_ATTEMPT_UNJAM = 0x10194;
inline constexpr int32_t CMD_ORDER_LAND = 0x10196;
inline constexpr int32_t CMD_ENGINE_STOP = 0x101C7;
inline constexpr int32_t CMD_TOGGLE_AUTOTRIM = 0x101D7;
// The host's engine-blip commands.
inline constexpr int32_t kHostBlipBegin = 0x100FE;
inline constexpr int32_t kHostBlipEnd = 0x10104;

}  // namespace vrt

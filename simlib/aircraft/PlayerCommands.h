// The player's command processor: the aircraft's command slot, called with every command the
// player gives to his aircraft (code, data word, value). It answers the pilot-assistance, flight
// order, weapon, crew and engine commands itself, each with a one-line response on the screen,
// and passes every other command unchanged to the host's own command routine.
//
// The processor keeps no state. What it reads and switches belongs to the aircraft, its AI
// pilot, its flight, its gun manager and payload; it reaches them through `PlayerCommandTarget`,
// whose defaults answer as an aircraft without those parts would.
#pragma once

#include <cstdint>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/core/KdString.h"
#include "simlib/host/HostCommands.h"
#include "simlib/units/UnitEnums.h"

namespace vrt {

class FlightData;

// The data word of a command the library issues to the aircraft itself.
inline constexpr uintptr_t kInternalCommandMarker = 0xA1A1A1A1u;

// Tactic codes of the AI pilot's and the flight's tactics.
inline constexpr int32_t TACS_A2A = 1;
inline constexpr int32_t TACS_A2AD = 2;
inline constexpr int32_t TACS_A2A_F = 3;
inline constexpr int32_t TACS_A2S = 4;
inline constexpr int32_t TACS_ESCORT = 6;
inline constexpr int32_t TACS_FOLLOWER = 7;
inline constexpr int32_t TACS_GO_HOME = 8;
inline constexpr int32_t TACS_TRANSIT_F = 11;
inline constexpr int32_t kTakeoffFormUp = 10;
inline constexpr int32_t GO_HOME_AVOID = 3;
// "TACS_NONE" .. "TACS_TRANSIT_F", else "unknown 0x%08X".
KdString TacticCodeName(int32_t code);

// Waypoint type codes the next-waypoint order tells apart.
inline constexpr int32_t kWaypointLanding = 9;
inline constexpr int32_t kWaypointEscortingRendezvous = 11;
inline constexpr int32_t kWaypointEscortedRendezvous = 17;
inline constexpr int32_t kWaypointIntercept = 20;
inline constexpr int32_t kWaypointTorpedo = 25;

// Everything the processor reads and switches, supplied by the aircraft.
class PlayerCommandTarget {
 public:
  virtual ~PlayerCommandTarget() = default;

  // The aircraft's flight data; null without one (the engine and autotrim commands then answer
  // as for a stopped engine without fuel).
  virtual FlightData* Flight() { return nullptr; }
  virtual uint32_t ObjectId() const { return 0; }
  virtual bool IsGone() const { return false; }
  virtual bool IsOutOfAction() const { return false; }
  virtual bool ForcedDown() const { return false; }

  // The AI pilot.
  virtual bool AiFlying() const { return false; }
  virtual bool LevelAutopilot() const { return false; }
  virtual void ToggleAIPilot() {}
  virtual void ToggleLevelAutopilot() {}
  virtual bool HasCurrentTactic() const { return false; }
  virtual int32_t CurrentTacticCode() const { return TACS_NONE; }
  virtual int32_t TakeoffState() const { return 0; }

  // The flight.
  virtual bool IsFlightLeader() const { return false; }
  virtual int32_t FlightTacticsDepth() const { return 0; }
  virtual int32_t FlightTopTactic() const { return TACS_NONE; }
  virtual void FlightTacsPop(const char* /*label*/) {}
  virtual int32_t CountMembersInPlay() const { return 1; }
  virtual int32_t CurrentWaypointIndex() const { return 0; }
  virtual int32_t RouteWaypointCount() const { return 0; }
  // The type code of the flight's current waypoint; 1 when the index names no waypoint.
  virtual int32_t CurrentWaypointType() const { return 1; }
  // The flight takes its next waypoint as if it had reached the current one (skip 1).
  virtual void ArrivedAtWaypoint(int32_t /*skip*/) {}
  virtual KdString OnAttack() { return ""; }
  virtual KdString OnRejoin() { return ""; }
  virtual KdString OnSplit() { return ""; }
  virtual KdString OnLand() { return ""; }
  virtual KdString OnRTB() { return ""; }
  virtual void InitGoHome(int32_t /*mode*/) {}
  virtual KdString EscortArrivedAtWaypoint(int32_t /*from*/, int32_t /*to*/) { return ""; }

  // Guns, payload and crew.
  virtual void SetTrigger(int32_t /*typeMask*/, int32_t /*trigger*/, bool /*pressed*/) {}
  virtual KdString SelectNextWeaponText() { return ""; }
  virtual KdString UseSelectedWeaponText() { return ""; }
  virtual KdString ReleaseWeaponText(int32_t /*weaponType*/) { return ""; }
  virtual double BombBayPosition() const { return 0.0; }
  // -1 closing, 1 opening, 0 still.
  virtual int32_t BombBayMotion() const { return 0; }
  // The gun manager's answer to a crew task or the unjam attempt, by command code.
  virtual KdString CrewTask(int32_t /*command*/) { return ""; }

  // Engines; the defaults read and switch the flight data.
  virtual double EngineDamage_sum() const;
  virtual double Fuel_frac() const;
  virtual bool HasWEP() const;
  virtual bool IsWEPEngaged() const;
  virtual bool ToggleWEP();
  virtual bool IsEngineStartingOrRunning() const;
  virtual bool ToggleEngineStart();
  virtual bool HasRotaryEngine() const;

  // The instructor's response line; the world clock; the host's command routine.
  virtual void SetResponseText(const KdString& /*text*/) {}
  virtual double MissionTime() const;
  virtual void HostCommand(int32_t command, uintptr_t data, int32_t value);

 private:
  const FlightData* FlightConst() const { return const_cast<PlayerCommandTarget*>(this)->Flight(); }
};

// The command slot.
void ProcessPlayerCommand(PlayerCommandTarget& aircraft, int32_t command, uintptr_t data, int32_t value);

}  // namespace vrt

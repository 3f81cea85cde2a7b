#pragma once
// The player's own flight (flight B of the squadron): the formation line, the player's machine, his
// wingman and the flight's airmen in the order the gameplay options give, the route and the
// companion flight, appended to the mission all together or not at all.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "manager/base/RequiredHook.h"
#include "manager/missiongen/writer/MissionDocument.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::missiongen {

// Airman k of flight B's roster.
struct FlightBAirman {
  std::string FirstName;  // GFlightAPilots(k)
  std::string LastName;   // GFlightBPilots(k)
  int16_t Skill = 0;
  int16_t Morale = 0;
  int16_t FuelPct = 0;
  int16_t AmmoPct = 0;
  int16_t Loadout = 0;  // GFlightLoadouts(k)
  int16_t RankNum = 0;  // GFlightBRankNum(k)
  std::string Craft;    // GFlightBCraft(k), the base model
  int16_t IsAce = 0;    // GFlightBIsAce(k)
};

// The player's personal wingman (GRosterPlayerExtra(0) -1) from the squadron roster.
struct PlayerWingman {
  std::string FirstName;
  std::string LastName;
  int16_t Skill = 0;
  int16_t Morale = 0;
  std::string CraftSlot;  // GSquadPilotCraftSlot(w): "1" to "3"
};

struct PlayerFlightValues {
  std::string GPlayerNation, GPlayerSquadron, GHomeField;
  int16_t GSquadronSkill = 2;
  std::string GPlayerFormationType{"Chevron"};
  int16_t GFlightBCanBomb = 0;
  int16_t GFormationOffsetScaleA = 5, GFormationOffsetScaleB = 7;
  std::string PlayerDirective;
  std::string GPlayerCraft, GPlayerCraftSimName;
  int16_t GPlayerCraftCruiseSpeed = 0;
  std::array<int16_t, 2> GPlayerLoadout{};
  std::array<int16_t, 10> GCraftLoadoutModelled{};  // by loadout number 1 to 9
  int16_t GCarryNotebook = 0;
  int16_t GPlayerSkillLevel = 0, GFlightFuelPct = 100, GFlightAmmoPct = 100;
  int16_t GPlayerRankNum = 0, GPlayerInRank = 0, GPlayerNeverLeads = 0;
  std::string GMissionType, GMissionCategory, GPlayerRole, TargetType1;
  int16_t PlayerFlightEscorts = 0;
  std::vector<FlightBAirman> FlightB;  // positions 1 to GFlightSize(1), at most 16
  int16_t GFlightBAces = 0, GFlightBAIPilots = 0;
  std::string GPlayerSlotNote;
  bool WingmanFlies = false;
  PlayerWingman Wingman;
  std::array<std::string, 4> GSquadronStateRecord{};  // base model of machine slots 1 to 3
  int16_t GWingmanFuelPct = 100, GWingmanAmmoPct = 100;
  std::string GWingmanTitle;
  int16_t AceSkill = 3;  // GAceSkill(0)
  int16_t GAcesUsePlayerCraft = 0;
  int16_t GTargetAlt = 0, GWaypoint1Alt = 0, GCircleUpAlt = 0;
};

// What the flight leaves for the later writers and steps.
struct PlayerFlightResult {
  int16_t CrewMoraleBonus = 0;
  int16_t GTargetFieldGAIFlight = 0;
  int16_t PlayerPayload = 0;
  int16_t GEscortSpeed = 0;
  int16_t MissionAltitude = 0;
  int16_t Waypoint1Alt = 0;
  int16_t CircleUpAlt = 0;
  int16_t FlightMorale = 0;
  std::string PlayerFlightText;
};

// The briefing's ledger and skin routines and the writers of the route and the companion flight.
struct PlayerFlightServices {
  std::function<void(const std::string& model, const std::string& baseModel, int16_t copyOptional,
                     int16_t copySquad, const std::string& kind, const std::string& skinWord)>
      AddPlayerFlightCraft;
  // The ace skin slot for the base model: "AC1" to "AC4", or "SQ1" when all four are taken.
  std::function<std::string(const std::string& baseModel)> PickPlayerFlightAceSlot;
  std::function<void(const std::string& model, const std::string& baseModel, int position)>
      CopyPlayerFlightAceSkin;
  std::function<void(const std::string& model, const std::string& baseModel, int16_t option)>
      CopyPlayerSquadSkin;
  // Flight A's ace skins (the airman's number in flight A).
  std::function<void(const std::string& model, const std::string& baseModel, int airman)> CopyAFlightAceSkin;
  // The route's waypoint lines (the route is begun and closed around it); sets AIFlightStartMode.
  std::function<void(FlightBlock& block, MissionForm& form)> WriteRoute;
  // The companion flight, appended after the player's formation.
  std::function<void(MissionForm& form)> WriteCompanionFlight;

  // The writers refuse a set with an empty service, by its name, before writing anything.
  void RefuseEmpty() const {
    RequireGiven(AddPlayerFlightCraft, "PlayerFlightServices: AddPlayerFlightCraft");
    RequireGiven(PickPlayerFlightAceSlot, "PlayerFlightServices: PickPlayerFlightAceSlot");
    RequireGiven(CopyPlayerFlightAceSkin, "PlayerFlightServices: CopyPlayerFlightAceSkin");
    RequireGiven(CopyPlayerSquadSkin, "PlayerFlightServices: CopyPlayerSquadSkin");
    RequireGiven(CopyAFlightAceSkin, "PlayerFlightServices: CopyAFlightAceSkin");
    RequireGiven(WriteRoute, "PlayerFlightServices: WriteRoute");
    RequireGiven(WriteCompanionFlight, "PlayerFlightServices: WriteCompanionFlight");
  }
};

inline constexpr std::string_view kPlayerFlightFailureBox = "Fatal error setting up player flight";
inline constexpr std::string_view kPlayerFlightFailureLog = "??Fatal error setting up player flight!!!!!";

// `aiUnitCraft` is the program-wide scratch model GAIUnitCraft. On a failure nothing reaches the
// mission text; the box, the run-log line and GNextEventAdvance -1 report it.
PlayerFlightResult MissionPlayerFlight(AppContext& ctx, WriterState& state, MissionForm& form,
                                       const PlayerFlightValues& values, const PlayerFlightServices& services,
                                       std::string& aiUnitCraft);

}  // namespace drav::missiongen

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "manager/globals/GlobalVars.h"
#include "manager/pilots/PilotsVars.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::pilots {

// What the enlistment form shows of the chosen squadron, and the record values no other subsystem
// keeps.
struct SquadronFormTexts {
  std::string SquadronStatus, AirfieldName, AircraftName, RegionOfOps, CurrentSquadronHeading, Pilot,
      SquadAces;
  bool aircraftAvailable = true;
  std::string GSquadronType, GSquadronAttitude, GSquadronMorale;
  int16_t GHomeDefenceSquadron = 0;
  int16_t SquadDataFallback = 0;
  std::string EORCheckLine;
  std::array<std::string, 11> GSquadAceKeys{}, GSquadAceCrafts{}, AcePrefixes{};
};

// What the readers need of the aircraft checks and the dialogue box.
class SquadronReaderNeighbours {
 public:
  virtual ~SquadronReaderNeighbours() = default;
  // Whether the aircraft is installed (VRTCraftCertify; sets GCraftNotInstalled) and whether its
  // type entry may be flown by the player (AircraftDataCheck).
  virtual bool CraftInstalled(const std::string& craft) = 0;
  virtual bool CraftFlyable(const std::string& craft, const std::string& nation) = 0;
  virtual void ShowDialogue(const std::string& heading, const std::string& text,
                            const std::string& photo) = 0;
};

// The one way the enlistment's readers leave the chosen squadron in the records' program-wide
// variables (the squadron, its aircraft, its aces and the pilots left beside them).
class SquadronRecordHandOver {
 public:
  explicit SquadronRecordHandOver(SquadronStateVars& g) : g_(g) {}
  void Squadron(const std::string& homeField, const std::string& airbase, const std::string& region,
                const std::string& displayName, const std::string& quality) {
    g_.GHomeField = homeField;
    g_.GHomeAirbaseID = airbase;
    g_.GPlayerRegion = region;
    g_.GSquadronDisplayName = displayName;
    g_.GSquadronEmblem = displayName + ".bmp";
    g_.GSquadronQuality = quality;
  }
  void Role(const std::string& role) { g_.GPlayerRole = role; }
  void Craft(const std::string& display, const std::string& name, const std::string& skin) {
    g_.GCraftFriendlyName = display;
    g_.GPlayerCraft = name;
    g_.GPlayerCraftSkin = skin;
  }
  void SimName(const std::string& simName) { g_.GPlayerCraftSimName = simName; }
  // The aircraft cannot be flown yet: no machine and no slot state.
  void NoCraft() {
    g_.GPlayerCraft.clear();
    for (std::size_t k = 1; k <= 3; ++k) {
      g_.GSquadronStateRecord[k].clear();
      g_.GSlotCraftNames[k].clear();
    }
  }
  void Ace(std::size_t k, const std::string& name, const std::string& status) {
    g_.GSquadAceNames[k] = name;
    g_.GSquadAceStatus[k] = status;
  }
  void AcesInService(int16_t n) { g_.GSquadAcesNum = n; }
  void PilotsLeft(int16_t n) { g_.GSquadronPilotsNum = n; }

 private:
  SquadronStateVars& g_;
};

// The readers of the enlistment form: the chosen period record of the squadron's scrambled
// history, and the squadron's aces at the enlistment date.
class SquadronReaders {
 public:
  SquadronReaders(AppContext& ctx, EnlistmentVars& vars, SquadronFormTexts& texts,
                  SquadronReaderNeighbours& nb);

  // Reads record GSquadRecordNum; beyond the last record (or 0) the latest record is taken with a
  // notice. `slot` 1 to 3 chooses the aircraft; any other value leaves the aircraft as it was.
  // False after the error boxes.
  bool SquadronData(int16_t slot);
  // The squadron's aces (from "<nation>Aces.txt", or "TopAces.txt" while GAllAcesOn is 0).
  bool Aces();

 private:
  AppContext& ctx_;
  const GlobalVars& g_;
  EnlistmentVars& v_;
  SquadronFormTexts& t_;
  SquadronRecordHandOver out_;
  SquadronReaderNeighbours& nb_;
};

}  // namespace drav::pilots

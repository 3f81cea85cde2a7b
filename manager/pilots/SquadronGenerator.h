#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/ShellVars.h"
#include "manager/pilots/PilotsVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::pilots {

// What the member generation needs of the squadron and the date.
struct SquadronInputs {
  std::string nation, squadron, role, quality;
  int16_t year = 0, month = 0;
  int16_t acesNum = 0;
  int16_t wingmanOn = 0;
  int16_t playerPhotoNum = 0;
  std::array<std::string, 4> craftSlots{}, reserveCraftNames{};
  std::array<int16_t, 4> reserveMachines{};
  std::string rosterFile;  // without ".txt", under the campaign data folder
  // The pilot rank break points (lowest rank number of the senior and of the middle band) as the
  // rank reader leaves them for this squadron's rank file.
  int16_t seniorBreak = 0, middleBreak = 0;
  // The surnames of the airmen the career already serves with (at a transfer, the roster the pilot
  // leaves): no new airman takes one of them while the last-names file holds others.
  std::vector<std::string> surnamesInUse;
};

// The squadron the program-wide variables hold (nation, squadron, role, quality, date, aces, aircraft
// slots, rank breaks), generated from the roster file `rosterFile`; no reserve aircraft.
SquadronInputs SquadronInputsOf(const ShellVars& shell, const SquadronStateVars& squadron,
                                const PilotVars& pilot, const std::string& rosterFile);

// The pilot rank file of a squadron: naval words choose "NavalRanks.txt", "RAF" wins over them.
std::string PilotRankFile(const std::string& nation, const std::string& squadron);

// Generates the squadron's pilots and observers, its stocks and its machines per aircraft slot.
// Nothing when a file is missing or damaged, a rank file holds more than 16 ranks or leaves a rank
// band empty, or the quality word is unknown: then the three failure boxes have been shown.
std::optional<GeneratedSquadron> CreateSquadDetails(AppContext& ctx, const SquadronInputs& in);

// The pilot and observer record texts (fields joined by ";").
std::string PilotRecord(const Airman& a, int16_t claims, int16_t victories);
std::string ObserverRecord(const Airman& a, int16_t claims, int16_t victories);

}  // namespace drav::pilots

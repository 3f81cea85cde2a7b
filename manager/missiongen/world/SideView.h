#pragma once
// One side of the air war as the squadron choice, the target search and the AI flight builders
// share it: the friendly or the enemy family of the world's variables and the briefing form's,
// bound by reference under one set of names.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/world/BriefFormVars.h"

namespace drav::world {

struct SideView {
  bool enemy = false;
  const char* sideWord;        // "Friendly" or "Enemy"
  const std::string& country;  // the side's nation
  // Prefixes of the side's own and the other side's target and airfield files.
  const std::string& ownFiles;
  const std::string& otherFiles;

  // The region squadron lists the choice draws from; counts [0] region, [1] local.
  const RegionSquadList& regionSquads;
  const RegionSquadList& localSquads;
  const std::array<int16_t, 2>& squadCounts;

  // The squadron picked last.
  std::string& squadName;
  std::string& nation;
  std::string& region;
  std::string& field;  // home field name
  std::string& airbaseId;
  std::string& defaultSkin;
  std::string& skinStem;
  std::string& aceCraft;
  std::string& aceSkinStem;
  std::string& displayName;
  std::string& role;
  std::string& quality;
  double& rangeMiles;
  int16_t& altMaxMetres;
  int16_t& altMinMetres;
  int16_t& distance;
  int16_t& aceCount;
  WorldVars::AceTexts& aceIds;
  std::string& letter;
  std::string& airmen;    // pilots' nationality word
  std::string& unitType;  // the model with its skin slot
  int16_t& craftDataError;

  // The flight being built: rating, deployed flights, home field and target.
  int16_t& skill;
  int16_t& morale;
  std::vector<std::string>& deployed;
  int16_t& deployedNum;
  int16_t& fieldMissing;
  std::string& fieldLat;
  std::string& fieldLon;
  std::string& fieldLat2;
  std::string& fieldLon2;
  int16_t& targetMissing;
  std::string& targetName;
  std::string& targetId;
  std::string& targetLat;
  std::string& targetLon;
  int16_t& strike;
  int16_t& cap;
};

// The friendly (enemy false) or the enemy side over the world's own variables and the form's; the
// rest of the state only read.
SideView SideOf(bool enemy, const GlobalVars& g, WorldVars& w, BriefFormVars& form);

}  // namespace drav::world

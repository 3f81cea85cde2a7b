#include "manager/records/SquadMemberRecord.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using namespace drav::runtime;

namespace {

std::size_t medalIndex(long k, long n) {
  return static_cast<std::size_t>((k - 1) * static_cast<long>(SquadronStateVars::kMaxAirmen) + n);
}

}  // namespace

std::string& SquadPilotMedal(GlobalVars& g, long k, long n) { return g.GSquadPilotMedals.at(medalIndex(k, n)); }
const std::string& SquadPilotMedal(const GlobalVars& g, long k, long n) {
  return g.GSquadPilotMedals.at(medalIndex(k, n));
}

void UnpackSquadPilotFields(GlobalVars& g, long n, const std::vector<std::string>& f) {
  const auto p = static_cast<std::size_t>(n);
  g.GSquadPilotRank.at(p) = f[0];
  g.GSquadPilotFirstName[p] = f[1];
  g.GSquadPilotLastName[p] = f[2];
  g.GSquadPilotClaims[p] = CInt(f[3]);
  g.GSquadPilotKills[p] = CInt(f[4]);
  g.GSquadPilotStatus[p] = f[5];
  g.GSquadPilotRecoveryDays[p] = CInt(f[6]);
  g.GSquadPilotReturnDays[p] = CInt(f[7]);
  g.GSquadPilotLeaveDays[p] = CInt(f[8]);
  g.GSquadPilotReplacementDays[p] = CInt(f[9]);
  g.GSquadPilotCraftRepairDays[p] = CInt(f[10]);
  g.GSquadPilotRankNum[p] = CInt(f[11]);
  g.GSquadPilotPoints[p] = CInt(f[12]);
  g.GSquadPilotPointsAtPromotion[p] = CInt(f[13]);
  g.GSquadPilotMorale[p] = CInt(f[14]);
  g.GSquadPilotSkill[p] = CInt(f[15]);
  g.GSquadPilotBirthDay[p] = f[16];
  g.GSquadPilotBirthMonth[p] = f[17];
  g.GSquadPilotBirthYear[p] = f[18];
  g.GSquadPilotBio[p] = f[19];
  g.GSquadPilotPhotoNum[p] = CInt(f[20]);
  g.GSquadPilotMissions[p] = CInt(f[21]);
  g.GSquadPilotFlyingMinutes[p] = CDbl(f[22]);
  g.GSquadPilotMedalsNum[p] = CInt(f[23]);
  g.GSquadPilotEnlistDate[p] = f[24];
  g.GSquadPilotBirthPlace[p] = f[25];
  g.GSquadPilotMoraleUp[p] = CInt(f[26]);
  g.GSquadPilotMoraleDown[p] = CInt(f[27]);
  for (long k = 1; k <= 6; ++k) SquadPilotMedal(g, k, n) = f[static_cast<std::size_t>(27 + k)];
}

std::string PackSquadPilotRecord(const GlobalVars& g, long n) {
  const auto p = static_cast<std::size_t>(n);
  std::vector<std::string> f = {
      g.GSquadPilotRank.at(p),
      g.GSquadPilotFirstName[p],
      g.GSquadPilotLastName[p],
      CStr(g.GSquadPilotClaims[p]),
      CStr(g.GSquadPilotKills[p]),
      g.GSquadPilotStatus[p],
      CStr(g.GSquadPilotRecoveryDays[p]),
      CStr(g.GSquadPilotReturnDays[p]),
      CStr(g.GSquadPilotLeaveDays[p]),
      CStr(g.GSquadPilotReplacementDays[p]),
      CStr(g.GSquadPilotCraftRepairDays[p]),
      CStr(g.GSquadPilotRankNum[p]),
      CStr(g.GSquadPilotPoints[p]),
      CStr(g.GSquadPilotPointsAtPromotion[p]),
      CStr(g.GSquadPilotMorale[p]),
      CStr(g.GSquadPilotSkill[p]),
      g.GSquadPilotBirthDay[p],
      g.GSquadPilotBirthMonth[p],
      g.GSquadPilotBirthYear[p],
      g.GSquadPilotBio[p],
      CStr(g.GSquadPilotPhotoNum[p]),
      CStr(g.GSquadPilotMissions[p]),
      CStr(g.GSquadPilotFlyingMinutes[p]),
      CStr(g.GSquadPilotMedalsNum[p]),
      g.GSquadPilotEnlistDate[p],
      g.GSquadPilotBirthPlace[p],
      CStr(g.GSquadPilotMoraleUp[p]),
      CStr(g.GSquadPilotMoraleDown[p]),
  };
  for (long k = 1; k <= 6; ++k) f.push_back(SquadPilotMedal(g, k, n));
  f.push_back(CStr(g.GSquadPilotCraftSlotNum[p]));
  f.push_back(g.GSquadPilotCraftName[p]);
  return Join(f, ";");
}

}  // namespace drav::records

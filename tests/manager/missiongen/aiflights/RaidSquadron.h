#pragma once
// The squadron history record of the raiders that the scripted-raid tests fly: a Gotha squadron at
// Rumbeke in Flanders from 1 January 1917 to 31 December 1918.

#include <string>
#include <vector>

#include "manager/records/SquadronField.h"

inline std::vector<std::string> RumbekeGothaHistory() {
  namespace squadron_field = drav::records::squadron_field;
  std::vector<std::string> r(squadron_field::kSquadronRecordLines, "Null");
  r[squadron_field::kHomeField] = r[squadron_field::kAirbaseId] = "Rumbeke";
  r[squadron_field::kFromDay] = r[squadron_field::kFromMonth] = "1";
  r[squadron_field::kFromYear] = "1917";
  r[squadron_field::kToDay] = "31";
  r[squadron_field::kToMonth] = "12";
  r[squadron_field::kToYear] = "1918";
  r[squadron_field::CraftSlot(2, squadron_field::kSlotBaseName)] = "GothaG5";
  r[squadron_field::kRegion] = "Flanders";
  r[squadron_field::kQuality] = "Good";
  r[squadron_field::kEndOfRecord] = "EOR";
  return r;
}

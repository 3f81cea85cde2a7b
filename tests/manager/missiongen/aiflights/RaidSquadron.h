#pragma once
// The squadron history record of the raiders that the scripted-raid tests fly: a Gotha squadron at
// Rumbeke in Flanders from 1 January 1917 to 31 December 1918.

#include <string>
#include <vector>

inline std::vector<std::string> RumbekeGothaHistory() {
  std::vector<std::string> r(65, "Null");
  r[3] = r[4] = "Rumbeke";
  r[5] = r[6] = "1";
  r[7] = "1917";
  r[8] = "31";
  r[9] = "12";
  r[10] = "1918";
  r[16] = "GothaG5";
  r[49] = "Flanders";
  r[55] = "Good";
  r[64] = "EOR";
  return r;
}

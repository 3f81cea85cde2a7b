// The whole aircraft of the sample installation by the unit data's names (lower case, sorted):
// each type, the German squadron slots and each type's pupil and solo units; the skin slots clone
// them.
#pragma once

#include <string>
#include <vector>

namespace vrt::test {

inline const std::vector<std::string>& BundledWholeAircraft() {
  static const std::vector<std::string> names{
      "albatrosd3_j26", "albatrosd3_obs", "albatrosd3_sol", "albatrosd3_sqd", "albatrosd5_obs",
      "albatrosd5_sol", "albatrosd5_sqd", "avro504_obs",    "avro504_sol",    "avro504_sqd",
      "bristolf2b_obs", "bristolf2b_sol", "bristolf2b_sqd", "camel_obs",      "camel_sol",
      "camel_sqd",      "dfwc5_ffa6",     "dfwc5_obs",      "dfwc5_sol",      "dfwc5_sqd",
      "dh2_obs",        "dh2_sol",        "dh2_sqd",        "fe2b_obs",       "fe2b_sol",
      "fe2b_sqd",       "fokkerd7_obs",   "fokkerd7_sol",   "fokkerd7_sqd",   "fokkerdr1_obs",
      "fokkerdr1_sol",  "fokkerdr1_sqd",  "fokkere3_obs",   "fokkere3_sol",   "fokkere3_sqd",
      "lvgc2_ffa6",     "lvgc2_obs",      "lvgc2_sol",      "lvgc2_sqd",      "nieuport17_obs",
      "nieuport17_sol", "nieuport17_sqd", "se5_obs",        "se5_sol",        "se5_sqd",
      "spad13_obs",     "spad13_sol",     "spad13_sqd"};
  return names;
}

}  // namespace vrt::test

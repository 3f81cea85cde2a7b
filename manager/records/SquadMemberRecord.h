#pragma once
// The squadron pilot record: one dossier line of 36 ';'-separated fields (older dossiers hold the
// first 34), unpacked into the pilot roster arrays at a roster position 1 to 16. The dossier load
// and the roster build both read it, and both rebuild it, so the field order lives here once.

#include <string>
#include <vector>

#include "manager/globals/GlobalVars.h"

namespace drav::records {

// Medal k (1 to 6) of roster position n.
std::string& SquadPilotMedal(GlobalVars& g, long k, long n);
const std::string& SquadPilotMedal(const GlobalVars& g, long k, long n);

// Fields 0 to 33 of a split record into the roster arrays of position n. The caller checks the
// field count first; the machine fields 34 and 35 are the caller's to take or default.
void UnpackSquadPilotFields(GlobalVars& g, long n, const std::vector<std::string>& f);

// The 36-field record of position n from the roster arrays (the slot number and machine name last).
std::string PackSquadPilotRecord(const GlobalVars& g, long n);

}  // namespace drav::records

#pragma once
// The data side of a facility world object: its type (an entry of the facility master list), its
// country after the front-line side check, and the spawns of a mission facility. The world
// object itself (construction, host set-up, model, world list) holds a FacilityState and calls
// these rules from its initialisers.

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"
#include "simlib/worldlists/FacilityMasterList.h"

namespace vrt {

class CountryXML;

struct FacilityState {
  const FacilityXML_Game* entry = nullptr;  // owned by the master list; null until initialised
  int32_t countryIndex = -1;
  KdString spawns;      // the mission's Spawns text, else empty
  int32_t oneShot = 0;  // the mission's IsOneShot, set with the spawns

  // Whether the facility's type lists the flag word (ignoring letter case); false without a type.
  bool HasMember(const char* word) const;
};

// The type of a global-layer facility by its name; null after the ERROR line
// "\t<world time>\tFacility::SyncWithGlUnit\t<name>\tnot found".
const FacilityXML_Game* FindGlobalLayerFacilityType(const FacilityMasterList* list, const KdString& name,
                                                    double worldTime);
// The factory's ERROR line for a global-layer facility that could not be initialised.
void ReportFacilityNotCreated(double worldTime, const KdString& name, const KdString& secondName);
// The type of a mission facility; fatal "InitFromXml:: undefined fac '<type>'" when the list
// lacks it.
const FacilityXML_Game& MissionFacilityType(const FacilityMasterList* list, const KdString& type);
// The country of a facility standing on the side `frontLineSide` of the front line (-1: none):
// on the other alliance's side it passes to that alliance's first country.
int32_t FacilityCountryAfterSideCheck(int32_t countryIndex, int32_t frontLineSide,
                                      const CountryXML& countries);
// A mission facility's spawns: taken, with its one-shot value, only when Spawns was given.
void ApplyMissionSpawns(FacilityState& state, const KdString& spawns, XmlBool isOneShot);

}  // namespace vrt

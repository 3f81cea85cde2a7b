#include "simlib/worldlists/FacilityRules.h"

#include "simlib/config/Country.h"
#include "simlib/core/Log.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

bool FacilityState::HasMember(const char* word) const { return entry && entry->HasFlag(word); }

const FacilityXML_Game* FindGlobalLayerFacilityType(const FacilityMasterList* list, const KdString& name,
                                                    double worldTime) {
  const FacilityXML_Game* entry = list ? list->Find(name.CStr()) : nullptr;
  if (!entry) {
    KdString line;
    line.Format("\t%f\tFacility::SyncWithGlUnit\t", worldTime);
    MissionLog().Error(line + name + "\tnot found");
  }
  return entry;
}

void ReportFacilityNotCreated(double worldTime, const KdString& name, const KdString& secondName) {
  KdString line;
  line.Format("\t%f\tFacility::Factory\t", worldTime);
  MissionLog().Error(line + name + "\t" + secondName + "\tCould not be created.");
}

const FacilityXML_Game& MissionFacilityType(const FacilityMasterList* list, const KdString& type) {
  const FacilityXML_Game* entry = list ? list->Find(type.CStr()) : nullptr;
  if (!entry) XmlFatal(KdString("InitFromXml:: undefined fac '") + type + "'");
  return *entry;
}

int32_t FacilityCountryAfterSideCheck(int32_t countryIndex, int32_t frontLineSide,
                                      const CountryXML& countries) {
  if (frontLineSide == -1 || frontLineSide == countries.AllianceIndexOfCountry(countryIndex))
    return countryIndex;
  return countries.FirstCountryIndexOfAlliance(frontLineSide);
}

void ApplyMissionSpawns(FacilityState& state, const KdString& spawns, XmlBool isOneShot) {
  if (spawns.Equals(kMissingValue, kExactCase)) return;
  state.spawns = spawns;
  state.oneShot = isOneShot.IsTrue() ? 1 : 0;
}

}  // namespace vrt

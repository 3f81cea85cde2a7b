// Walks over the installation's aircraft: the installer script's file entries for their
// flight-model files, and a survey of their gun stations.
#include <cstdio>

#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/units/UnitEnums.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

namespace {

// "fighter_bomber": the one type that must carry a fixed gun.
constexpr uint32_t kFighterBomberType = 512;

KdString Fixed3(const KdMatrix4& m, int row) {
  return TabNumber(m.m[row][0]) + TabNumber(m.m[row][1]) + TabNumber(m.m[row][2]);
}

}  // namespace

KdString AircraftInstallScriptPath() { return LogFolder() + "ac.iss"; }

bool WriteAircraftInstallScript(const KdArray<KdString>& names) {
  return WriteAircraftInstallScript(names, AircraftInstallScriptPath().CStr());
}

bool WriteAircraftInstallScript(const KdArray<KdString>& names, const char* path) {
  std::FILE* file = OpenLibraryFile(path, "w");
  if (!file) return false;
  for (const KdString& n : names) {
    const KdString dest = KdString("; DestDir: {app}\\aircraft\\") + n + "\n";
    const KdString source = KdString("Source: aircraft\\") + n + "\\";
    const KdString entries = source + "aircraft.cfg" + dest + source + n + ".air" + dest + source + n +
                             ".vav" + dest + source + n + ".xai" + dest;
    std::fputs(entries.CStr(), file);
  }
  return std::fclose(file) == 0;
}

void GunStationSurvey() {
  const KdArray<KdString> names = AircraftTypeNames(true);
  for (const KdString& name : names) {
    KdString line = KdString("\t") + name;
    const UnitDefinition* unit = FindUnitDataAircraft(name.CStr());
    if (!unit) {
      DevLine(line + "\tno UDA");
      continue;
    }
    line += KdString("\t") + UnitTypeMaskToText(unit->category);
    const XdpGunStation* fixed = FirstGunStationFlagged(*unit);
    line += fixed ? "\tFIXED" : "\t";
    if (const XdpGunStation* trainable = FirstGunStationUnflagged(*unit)) {
      line += KdString("\tTRAINABLE") + Fixed3(trainable->xform, 2);
      if (!trainable->gunBarrels.empty()) line += Fixed3(trainable->gunBarrels.front().xform, 0);
    }
    if (unit->category.low == kFighterBomberType && unit->category.high == 0 && !fixed)
      line += "\tno fixed gun  <<<<<<<<<<<<<<<<";
    DevLine(line);
  }
}

}  // namespace vrt

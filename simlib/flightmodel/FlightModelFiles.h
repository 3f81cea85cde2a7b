// Finding an aircraft type's files: its folder (aircraft\NAME\ below the simulator folder, else
// wherever a search of the tree finds NAME.xdp), a clone file SOURCE.xcl that makes the type take
// the flight-model, autopilot and AI-preference documents of another type, and the host's unit
// names by type. Paths are the library's back-slash paths; folders end with a back-slash.
#pragma once

#include <cstdint>
#include <vector>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"

namespace vrt {

class FlightModel;

// Folders deeper than this below the searched folder are not searched.
inline constexpr int kMaxAircraftSearchDepth = 12;

// The folder (with a trailing back-slash) of the first file named fileName (any letter case) in
// the folder's tree, depth first in name order; "" when there is none. Symbolic links are not
// followed.
KdString FindFileInTree(const KdString& folder, const KdString& fileName);
// The folder that holds NAME.xdp, or "".
KdString FindAircraftXdpPath(const KdString& simFolder, const KdString& unitName);
// The name (without ".xcl") of the first clone file of the folder, or "".
KdString FirstCloneName(const KdString& aircraftFolder);
// "" when the aircraft is no clone (or its source cannot be found); else the source's folder,
// its name and ".XXX". A source that is itself a clone is fatal.
KdString ResolveCloneSource(const KdString& simFolder, const KdString& aircraftFolder,
                            const KdString& unitName);
// Fills the six paths; no folder for the type is fatal.
void FindAircraftFiles(const KdString& simFolder, const KdString& unitName, KdString& cfg, KdString& xdp,
                       KdString& vav, KdString& xai, KdString& xfm, KdString& clone);

// One entry of the host's unit-data list: the unit's name and its 64-bit type mask.
struct UnitTypeEntry {
  KdString name;
  uint32_t maskLow = 0;
  uint32_t maskHigh = 0;
};

// The flight model of a unit by name (the world's GetFM).
using FlightModelLookup = FlightModel* (*)(const KdString& unitName);

// Appends the names of the units whose type mask meets the given mask; without includeClones
// only units whose flight model clones no other type.
void ListUnitNamesByType(KdArray<KdString>& names, bool includeClones, uint32_t maskLow, uint32_t maskHigh,
                         const std::vector<UnitTypeEntry>& units, FlightModelLookup getFM);

}  // namespace vrt

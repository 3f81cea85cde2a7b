#pragma once
// The stand-in host's world outside the library's objects: ground at one elevation with round
// hills on it, water rectangles, and a scenery store of a few boxes (hangars, trees), read from a
// small text file of the host's own ("terrains/VED3_world.txt" in the installation):
//
//   # a comment
//   elevation 25.5
//   water <min east> <min north> <max east> <max north>
//   hill <east> <north> <height> <radius>
//   item <name> <collide> <min x> <min y> <min z> <max x> <max y> <max z>
//   object <item name> <east> <north> <heading in degrees>
//
// Metres, point-decimal whatever the locale; x and east grow east, y up, z and north north.
// A hill rises `height` metres above the elevation at its centre and falls smoothly (a raised
// cosine) to the elevation at `radius`; where hills overlap the higher one counts. Objects stand
// on the ground. Without the file the ground is flat at 0 m, land everywhere, and there is no
// scenery.

#include <string>
#include <vector>

#include "simlib/host/HostInterface.h"

namespace drav::host {

struct WaterRectangle {
  double minEast = 0.0, minNorth = 0.0, maxEast = 0.0, maxNorth = 0.0;
};

struct Hill {
  double east = 0.0, north = 0.0, height = 0.0, radius = 0.0;
};

struct HostWorldItem {
  vrt::HostSceneryItem item;
  int32_t collide = 0;
};

// Host units of a position: metres per longitude unit (east); north counts 128 units a metre.
inline constexpr double kWorldLongitudeUnit_met = 0.006232854952280997;

// Ground kinds the terrain answers.
inline constexpr int32_t kGroundLand = 1;
inline constexpr int32_t kGroundWater = 2;

struct HostWorld {
  double elevation_met = 0.0;
  std::vector<Hill> hills;
  std::vector<WaterRectangle> water;
  std::vector<HostWorldItem> items;
  std::vector<vrt::HostSceneryObject> objects;

  // The kind of ground at a point in metres.
  int32_t GroundKindAt(double east, double north) const;
  // The ground's height and its upward unit normal (east, up, north) at a point in metres.
  double HeightAt(double east, double north) const;
  void NormalAt(double east, double north, double normal[3]) const;
  // The highest ground within `radius` of a point, and the lowest of the centre and sixteen points
  // on the rim.
  void HeightRange(double east, double north, double radius, double& lowest, double& highest) const;
};

// Reads the file's text; false with `error` naming the line it cannot read.
bool ParseHostWorld(const std::string& text, HostWorld& world, std::string& error);
// Reads the file; a missing file leaves the default world and answers true. `error` names the
// file.
bool LoadHostWorld(const std::string& path, HostWorld& world, std::string& error);

}  // namespace drav::host

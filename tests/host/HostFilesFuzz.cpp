// libFuzzer target: arbitrary bytes as one of the stand-in host's own text files. The first byte
// chooses: 0 the world file (terrains/VED3_world.txt), 1 the "--script" file, 2 the shared
// settings' Registry.ini from which the host takes the per-user folder. Each is read from a
// scratch file as VED3 reads it. A refusal whose message names the file is the expected answer to
// a bad file; a finding is a crash, a sanitizer report, a refusal that does not name the file, a
// world whose ground answers a height, normal or height range that is not a finite number (or a
// range whose lowest point is above its highest), a script read out of frame order, or a per-user
// folder that does not end in the host's own folder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostFiles.h"
#include "host/HostWorld.h"
#include "support/FuzzScratch.h"

using namespace drav::host;

namespace {

void Check(bool ok, const char* what) { drav::fuzzing::Check(ok, "host_files_fuzz", what); }

const drav::fuzzing::ScratchDrive& Drive() {
  static const drav::fuzzing::ScratchDrive drive("drav-host-files-fuzz");
  return drive;
}

bool Finite(double v) { return std::isfinite(v); }

// The ground's answers at a point, each a finite number.
void CheckGround(const HostWorld& world, double east, double north) {
  Check(Finite(world.HeightAt(east, north)), "a height is not a number");
  double normal[3];
  world.NormalAt(east, north, normal);
  Check(Finite(normal[0]) && Finite(normal[1]) && Finite(normal[2]), "a normal is not a number");
  double lowest = 0.0, highest = 0.0;
  world.HeightRange(east, north, 50.0, lowest, highest);
  Check(Finite(lowest) && Finite(highest), "a height range is not a number");
  Check(lowest <= highest + 1e-6 * std::max(1.0, std::fabs(highest)), "a height range is upside down");
  (void)world.GroundKindAt(east, north);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int choice = data[0] % 3;
  if (choice == 0) {
    const std::string path = (Drive().root / "VED3_world.txt").string();
    drav::fuzzing::WriteBytes(path, input);
    HostWorld world;
    std::string error;
    if (!LoadHostWorld(path, world, error)) {
      Check(error.find(path) != std::string::npos, "a refused world file is not named");
      return 0;
    }
    CheckGround(world, 0.0, 0.0);
    for (const Hill& hill : world.hills) CheckGround(world, hill.east, hill.north);
    for (const WaterRectangle& w : world.water) CheckGround(world, w.minEast, w.maxNorth);
    for (const vrt::HostSceneryObject& object : world.objects) {
      Check(object.item >= 0 && static_cast<size_t>(object.item) < world.items.size(),
            "an object names no item");
      Check(Finite(object.height), "an object stands at no height");
    }
  } else if (choice == 1) {
    const std::string path = (Drive().root / "flight.script").string();
    drav::fuzzing::WriteBytes(path, input);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!LoadScript(path, events, error)) {
      Check(error.find(path) != std::string::npos, "a refused script is not named");
      return 0;
    }
    for (size_t i = 0; i < events.size(); ++i) {
      Check(events[i].frame >= 0, "an event before the first frame");
      Check(i == 0 || events[i - 1].frame <= events[i].frame, "events out of frame order");
    }
  } else {
    static const bool once = [] {
      ::setenv("DRAV_SETTINGS_DIR", Drive().root.c_str(), 1);
      return true;
    }();
    (void)once;
    drav::fuzzing::WriteBytes(Drive().root / "Registry.ini", input);
    const std::string folder = UserDataFolderFromSettings();
    const std::string own = "/JDX_Games/JDXWW1 Brellmoor";
    Check(folder.size() >= own.size() && folder.compare(folder.size() - own.size(), own.size(), own) == 0,
          "the per-user folder is not the host's own");
  }
  return 0;
}

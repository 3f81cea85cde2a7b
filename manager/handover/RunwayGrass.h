#pragma once
// The grass bed laid over the runway of a grass airbase object when the airfield grass option is
// on: the runway's length, width and centre shift read from its unit data file, then one grass
// patch unit per 35 metres, with edge and corner pieces around the border.

#include <cstdint>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::handover {

struct RunwayData {
  int length = 0;  // start plus stop distance from the object's origin, metres
  int width = 0;
  std::string surface;
  int shift = 0;  // start minus stop distance: twice the runway middle's shift from the origin
};

// Reads GInstallPath + "objects\" + object + ".xdp". A file that cannot be read or a runway line
// that cannot be read is shown ("GetRunwayData: Error Trying to read runway object file" and the
// path); the data then keeps what was read (zeros without a runway line).
RunwayData GetRunwayData(AppContext& ctx, const std::string& object);

// For one airbase line of the facility `fileName`: normalises the line and, when the object's name
// holds "grass", appends one unit line per patch to `appended`. Every patch is laid, however many;
// false (the facility run stops) only when a patch would lie beyond the 16-bit coordinate range.
bool LayRunwayGrass(AppContext& ctx, std::string& line, const std::string& fileName,
                    std::vector<std::string>& appended);

}  // namespace drav::handover

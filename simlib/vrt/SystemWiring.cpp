#include "simlib/vrt/SystemWiring.h"

#include "simlib/core/program/Program.h"
#include "simlib/core/system/BitmapFiles.h"
#include "simlib/core/system/CrashCollector.h"
#include "simlib/core/system/TrackIR.h"

namespace vrt {

void WireSystemServices() {
  ProgramServices& services = TheProgramServices();
  services.startCrashClient = [](const KdString& dumpPath) { return StartCrashClient(dumpPath); };
  services.logSystemInfo = [] { LogSystemInfo(); };
  services.checkLcfFile = [](const KdString& landClass, const KdString& image) {
    CheckLcfFile(landClass, image);
  };
  services.closeTrackIR = [] { CloseTrackIR(); };
}

}  // namespace vrt

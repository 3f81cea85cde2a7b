#include "simlib/vrt/SystemWiring.h"

#include "simlib/core/system/BitmapFiles.h"
#include "simlib/core/system/CrashCollector.h"
#include "simlib/core/system/DisplayModes.h"
#include "simlib/core/system/TrackIR.h"
#include "simlib/program/Program.h"
#include "simlib/program/SimClock.h"
#include "simlib/vrt/HostGraphicsAdapter.h"

namespace vrt {

void WireSystemServices() {
  ProgramServices& services = TheProgramServices();
  services.startCrashClient = [](const KdString& dumpPath) { return StartCrashClient(dumpPath); };
  services.logSystemInfo = [] { LogSystemInfo(); };
  services.checkLcfFile = [](const KdString& landClass, const KdString& image) {
    CheckLcfFile(landClass, image);
  };
  services.closeTrackIR = [] { CloseTrackIR(); };
  SetTrackIRClock(&SimClockSeconds);
  services.checkConfiguredMode = [](bool trustGraphicsConfig) {
    HostGraphicsAdapter adapter(*Hosts().window);
    CheckConfiguredMode(adapter, trustGraphicsConfig);
    adapter.StoreConfiguredMode();
  };
  services.setupPresentParameters = [](const HostGraphicsDescription& d) {
    HostGraphicsAdapter adapter(*Hosts().window);
    SetupPresentParameters(adapter,
                           GraphicsDescription{d.hWnd, d.windowed, d.mode, d.maxHz, d.multisampleType});
  };
  services.formatName = [](uint32_t format) { return D3DFormatName(format); };
}

}  // namespace vrt

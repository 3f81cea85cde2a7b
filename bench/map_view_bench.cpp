// The period map view's redraw (the cut into the render buffer, an overlay, the copy into the
// visible map) on the full-size built period map at zoom 1, 55 and 95, against the 50 ms drag
// tick; and the resident memory of six open views of that map, which share one decoded picture.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/maps/MapView.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/system/SoundSink.h"

using namespace drav;

namespace {

const std::string kMap =
    std::string(DRAV_BINARY_DIR) + "/data/DRAVScenery/Period/1917+6/Map/map_background.jpg";

QApplication& App() {
  static int argc = 1;
  static char name[] = "map_view_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Resident memory of the process in MB.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Views {
  AppContext ctx;
  ScreenVars sv;
  Views() {
    App();
    ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
    ctx.sound = std::make_unique<sys::RecordingSoundSink>();
    ctx.runLog = std::make_unique<MemoryRunLog>();
  }
  std::unique_ptr<maps::MapView> Open(maps::MapScreen screen) {
    auto view = std::make_unique<maps::MapView>(
        ctx, maps::MapViewState{sv, WholeState::Of(ctx), WholeState::Of(ctx)}, screen, maps::KeepThePan());
    view->resize(928, 578);
    view->SetMapImage(maps::MapPictures::Map(kMap));
    view->AddPainter([](maps::MapCanvas& c) {
      c.painter.setPen(QPen(Qt::yellow, 2));
      c.painter.drawEllipse(c.At(3682, 1763), 8, 8);
      c.painter.drawText(c.At(3682, 1763) + QPointF(10, 0), "No. 56 Squadron");
    });
    return view;
  }
};

void BM_MapViewRedraw(benchmark::State& state) {
  Views views;
  auto view = views.Open(maps::MapScreen::kMapRoom);
  if (!view->MapImage()) {
    state.SkipWithError("the built period map is missing (build the target drav_data)");
    return;
  }
  view->Start(3682, 1763);
  view->Geometry().ZoomPercent = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    view->Redraw();
    benchmark::DoNotOptimize(view->RenderBuffer().constBits());
  }
  state.counters["drag_tick_ms"] = 50;
}
BENCHMARK(BM_MapViewRedraw)->Arg(1)->Arg(55)->Arg(95)->Unit(benchmark::kMillisecond);

void BM_SixOpenViews(benchmark::State& state) {
  Views views;
  const double before = ResidentMb();
  std::vector<std::unique_ptr<maps::MapView>> open;
  for (auto _ : state) {
    open.clear();
    for (const maps::MapViewRow& row : maps::MapViewRows()) {
      open.push_back(views.Open(row.screen));
      open.back()->Start(3682, 1763, 60);
    }
  }
  if (!open.front()->MapImage()) {
    state.SkipWithError("the built period map is missing (build the target drav_data)");
    return;
  }
  state.counters["resident_mb"] = ResidentMb() - before;
  state.counters["decoded_pictures"] = maps::MapPictures::HeldCount();
}
BENCHMARK(BM_SixOpenViews)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Loading simulation.xml: the settings document's whole parse (TinyXML parse, record walk,
// after-load step) beside TinyXML's bare parse of the same text.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <fstream>
#include <sstream>
#include <string>

#include "simlib/config/SimulationXML.h"

using namespace vrt;

namespace {

std::string SimulationText() {
  std::ifstream in(DRAV_SOURCE_DIR "/data/host/simulation.xml", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_SimulationXmlLoad(benchmark::State& state) {
  KdString text(SimulationText().c_str());
  SimulationXMLDocument doc;
  doc.filePath = "simulation.xml";
  for (auto _ : state) {
    doc.ParseDocument(text);
    benchmark::DoNotOptimize(doc.read);
  }
}
BENCHMARK(BM_SimulationXmlLoad)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_TinyXmlBareParse(benchmark::State& state) {
  std::string text = SimulationText();
  for (auto _ : state) {
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    benchmark::DoNotOptimize(doc.RootElement());
  }
}
BENCHMARK(BM_TinyXmlBareParse)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

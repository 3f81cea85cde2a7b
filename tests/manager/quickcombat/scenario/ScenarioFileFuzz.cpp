// libFuzzer target: arbitrary bytes as a scenario file, cut into lines as the file layer reads
// them, to the scenario screen's reading and to its one edit of the file, the weather value. A
// file read as damaged is the expected answer to bad input; a crash, a sanitizer report or an
// exception is a finding, and so is a file that reads but no longer does once edited,
// or an edit that a second edit changes again (read, write, read, write: the same file).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "manager/quickcombat/scenario/MissionFilePoke.h"
#include "manager/quickcombat/scenario/ScenarioText.h"
#include "support/FuzzLines.h"

using namespace drav::scenario;
using drav::fuzzing::CrLf;
using drav::fuzzing::Lines;

namespace {

constexpr const char* kDynamicWeather = "VRTDynamicMissionWeather.xml";
constexpr std::size_t kMaxLines = 5000;

// The file as the atomic rewrite leaves it and the reader gets it back.
std::vector<std::string> Stored(const std::vector<std::string>& lines) { return Lines(CrLf(lines)); }

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "scenario file round trip: %s\n", what);
  std::abort();
}

bool Read(const std::vector<std::string>& lines, ScenarioFile& out) {
  out = ReadScenarioFile(lines);
  return !out.damaged;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  ScenarioFile first;
  const bool read = Read(lines, first);
  // The edit as the screen makes it for a file without a weather file of its own; made whether or
  // not the file reads, as the launch's edit meets it either way.
  const PokedFile once =
      PokedMissionLines(lines, kWeatherKeyStart, kWeatherKeyEnd, kDynamicWeather, kMaxLines);
  if (!once.closed) return 0;
  const std::vector<std::string> stored = Stored(once.lines);
  const PokedFile twice =
      PokedMissionLines(stored, kWeatherKeyStart, kWeatherKeyEnd, kDynamicWeather, kMaxLines);
  Check(twice.closed && twice.lines == stored, "a second weather edit changes the file again");
  if (!read || first.otherFormat) return 0;
  // A weather value that held an attribute's or an element's marker could have been what the
  // reading found (a damaged line); any other edit must leave the file readable.
  for (std::size_t i = 0; i < once.lines.size(); ++i) {
    if (once.lines[i] == lines[i]) continue;
    const std::size_t from = lines[i].find(kWeatherKeyStart) + std::string_view(kWeatherKeyStart).size();
    const std::string_view value =
        std::string_view(lines[i]).substr(from, lines[i].find(kWeatherKeyEnd, from) - 1 - from);
    if (value.find_first_of("=<>") != std::string_view::npos) return 0;
  }
  ScenarioFile second;
  Check(Read(stored, second), "the edited file no longer reads");
  return 0;
}

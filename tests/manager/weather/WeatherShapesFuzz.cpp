// libFuzzer target: arbitrary bytes as a weather class's shape file (Weather\<class>Shapes.txt),
// read as the dynamic weather's build reads a system's outline (WeatherShapes::Read), each input
// with a context of its own. The first byte chooses: bits 0-2 the class (the two precipitation
// classes share one file), bits 3-5 the super cell size (0 to 4, and 5, -1 and 11 that no build
// asks for), bits 6-7 the variance asked for (a random one by "Random" or by no name, "Var1" or
// "Var3"). A refusal with the critical error, its box and its log line is the expected answer to a
// bad file; a crash, a sanitizer report or an escaping exception is a finding, and so are these
// broken promises: a refusal without the critical error, a box or a log line naming the file; a
// shape read for a size outside 0 to 4; a random variance named otherwise than " Random:Var<n>"
// with n from 1 to the file's variance headings, or a named one renamed; a variance read whose
// heading is on no line of the file; a letter beyond the size's rows or on no row line of the file;
// the same variance read again by its name, from the reader's copy of the file or from the file by
// a fresh reader, giving another outline.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "manager/weather/WeatherShapes.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "weather_shapes_fuzz", what); }

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

struct Scratch : fuzzing::ScratchDrive {
  fs::path weather = root / "Campaigns/CampaignData/Weather";
  Scratch() : ScratchDrive("drav-weather-shapes-fuzz") { fs::create_directories(weather); }
};

bool SameShape(const weather::ShapeGrid& a, const weather::ShapeGrid& b) {
  for (int column = 1; column <= weather::ShapeGrid::kEdge; ++column)
    for (int row = 1; row <= weather::ShapeGrid::kEdge; ++row)
      if (a.At(column, row) != b.At(column, row)) return false;
  return true;
}

// Whether the text (after "[Var") is a whole number from 1 to `count`.
bool VarianceNumber(std::string_view text, int count) {
  if (text.empty() || text.size() > 6) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch drive;
  if (size == 0) return 0;
  static constexpr const char* kClasses[8] = {"Good",     "Light", "Medium",  "Heavy",
                                              "Variable", "Bad",   "SPrecip", "WPrecip"};
  static constexpr int kSizes[8] = {0, 1, 2, 3, 4, 5, -1, 11};
  static constexpr const char* kNames[4] = {"Random", "", "Var1", "Var3"};
  const std::string weatherClass = kClasses[data[0] & 7];
  const int cellSize = kSizes[(data[0] >> 3) & 7];
  const std::string asked = kNames[data[0] >> 6];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string file = weather::WeatherShapes::FileName(weatherClass);
  fuzzing::WriteBytes(drive.weather / file, bytes);

  TestAppContext app(drive.root);
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Campaigns\\CampaignData\\";
  weather::WeatherShapes shapes(app.ctx);
  std::string name = asked;
  weather::ShapeGrid shape;
  if (!shapes.Read(weatherClass, cellSize, name, shape)) {
    Check(app.ctx.shell.Shell().GCriticalFileError != 0, "a refused shape raised no critical error");
    bool told = false;
    for (const std::string& text : app.dialogs->Texts()) told = told || Holds(text, file);
    Check(told, "a refused shape was not told by its file");
    bool logged = false;
    for (const std::string& line : app.log->lines) logged = logged || Holds(line, file);
    Check(logged, "a refused shape was not logged by its file");
    return 0;
  }
  Check(cellSize >= 0 && cellSize <= 4, "a shape was read for a size outside 0 to 4");
  const std::vector<std::string> lines = fuzzing::Lines(bytes);
  int headings = 0;
  for (const std::string& line : lines)
    if (!line.empty() && !Holds(line, "//") && !Holds(line, "'") && line.rfind("[Var", 0) == 0) ++headings;
  std::string variance = asked;
  if (asked.empty() || asked == "Random") {
    const std::string prefix = " Random:Var";
    Check(
        name.rfind(prefix, 0) == 0 && VarianceNumber(std::string_view(name).substr(prefix.size()), headings),
        "a random variance is named otherwise than one of the file's");
    variance = name.substr(1 + std::string("Random:").size());
  } else {
    Check(name == asked, "a named variance was renamed");
  }
  bool headed = false;
  for (const std::string& line : lines) headed = headed || Holds(line, "[" + variance + "]");
  Check(headed, "a variance read has no heading in the file");

  const int rows = 2 * cellSize + 3;
  for (int row = 1; row <= weather::ShapeGrid::kEdge; ++row)
    for (int column = 1; column <= weather::ShapeGrid::kEdge; ++column) {
      const char letter = shape.At(column, row);
      if (letter == '\0') continue;
      Check(row <= rows, "a letter beyond the size's rows");
      bool onRow = false;
      for (const std::string& line : lines)
        onRow = onRow || (!line.empty() && line[0] == 'R' && line.find(letter) != std::string::npos);
      Check(onRow, "a letter on no row line of the file");
    }

  // Again by its name: from the reader's copy of the file, then from the file by a fresh reader.
  std::string again = variance;
  weather::ShapeGrid kept;
  Check(shapes.Read(weatherClass, cellSize, again, kept) && SameShape(kept, shape),
        "the variance read again by its name gives another outline");
  weather::WeatherShapes fresh(app.ctx);
  again = variance;
  weather::ShapeGrid reread;
  Check(fresh.Read(weatherClass, cellSize, again, reread) && SameShape(reread, shape),
        "a fresh reader gives the variance another outline");
  return 0;
}

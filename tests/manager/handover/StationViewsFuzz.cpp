// libFuzzer target: arbitrary bytes as an aircraft's unit data file (aircraft\B_IN\B_IN.xdp, beside
// the bundled SE5_AC3's), rewritten as the flight's preparation sets the pilot's view limits
// (SetAircraftFOVs), each input with a context of its own; the first byte gives the limits asked
// for (bits 0-3 up from 15 degrees, bits 4-7 down from 10, both beyond the limits the rewrite keeps
// to). A refusal with the critical error, its box and its log line is the expected answer to a bad
// file; a crash, a sanitizer report or an escaping exception is a finding, and so are these broken
// promises: a refusal without the critical error, a box naming an aircraft's file or the fatal log
// line; a refusal that changed a unit data file or removed its ".bdp" counterpart; a rewrite that is
// not each file's lines up to its first "</UnitData>" line (any letter case) with the pilot
// station's opening tag on each made the one station tag of the limits (up 20 to 30, down 13 to 25),
// self-closed when it was and the rest of its line kept, or that leaves a ".bdp" counterpart; a
// rewrite of a file whose station tag is not closed on its line before another tag begins; a file
// that TinyXML reads rewritten into one it does not; a second rewrite that refuses or writes
// otherwise.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml.h>

#include "manager/handover/PilotStationViews.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "station_views_fuzz", what); }

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

struct Scratch : fuzzing::ScratchDrive {
  fs::path aircraft = root / "Sim/aircraft";
  fs::path bundled = aircraft / "SE5_AC3/SE5_AC3.xdp";
  fs::path input = aircraft / "B_IN/B_IN.xdp";
  std::string se5 = fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/host/aircraft/SE5_AC3/SE5_AC3.xdp");
  Scratch() : ScratchDrive("drav-station-views-fuzz") {
    fs::create_directories(bundled.parent_path());
    fs::create_directories(input.parent_path());
  }
};

fs::path Bdp(const fs::path& xdp) { return fs::path(xdp).replace_extension(".bdp"); }

// A file's lines up to its first closing line (any letter case); none without one.
std::optional<std::vector<std::string>> Kept(std::string_view bytes) {
  std::vector<std::string> lines = fuzzing::Lines(bytes);
  const auto end = std::find_if(lines.begin(), lines.end(), [](std::string line) {
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Holds(line, "</unitdata>");
  });
  if (end == lines.end()) return std::nullopt;
  lines.erase(end + 1, lines.end());
  return lines;
}

// What the rewrite makes of the kept lines: on each, the pilot station's opening tag (to its ">")
// becomes the station tag, self-closed when it was, and the rest of the line stays; none when a tag
// is not closed on its line before another tag begins.
std::optional<std::string> Rewritten(std::vector<std::string> lines, const std::string& station) {
  for (std::string& line : lines) {
    const std::size_t at = line.find("<Station Name=\"Pilot\"");
    if (at == std::string::npos) continue;
    const std::size_t close = line.find('>', at);
    if (close == std::string::npos || line.substr(at + 1, close - at - 1).find('<') != std::string::npos)
      return std::nullopt;
    const bool selfClosed = line[close - 1] == '/';
    line = line.substr(0, at) + (selfClosed ? station.substr(0, station.size() - 1) + "/>" : station) +
           line.substr(close + 1);
  }
  return fuzzing::CrLf(lines);
}

// XML holds no NUL character; TinyXML, reading up to the first one, would judge only the text before it.
bool ReadsAsXml(const std::string& text) {
  if (text.find('\0') != std::string::npos) return false;
  TiXmlDocument doc;
  doc.Parse(text.c_str());
  return !doc.Error();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch drive;
  if (size == 0) return 0;
  const int up = 15 + (data[0] & 15), down = 10 + (data[0] >> 4);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzing::WriteBytes(drive.bundled, drive.se5);
  fuzzing::WriteBytes(Bdp(drive.bundled), "binary");
  fuzzing::WriteBytes(drive.input, bytes);
  fuzzing::WriteBytes(Bdp(drive.input), "binary");

  TestAppContext app(drive.root);
  app.ctx.shell.SetInstallFolder("C:\\Sim");
  if (!handover::SetAircraftFOVs(app.ctx, up, down)) {
    Check(app.ctx.shell.Shell().GCriticalFileError != 0, "a refused rewrite raised no critical error");
    bool told = false;
    for (const std::string& text : app.dialogs->Texts())
      told = told || (Holds(text, handover::kStationViewsFailure) && Holds(text, "aircraft"));
    Check(told, "a refused rewrite was not told by its file");
    bool logged = false;
    for (const std::string& line : app.log->lines)
      logged = logged || Holds(line, handover::kStationViewsFailure);
    Check(logged, "a refused rewrite was not logged");
    Check(fuzzing::ReadBytes(drive.bundled) == drive.se5 && fuzzing::ReadBytes(drive.input) == bytes,
          "a refused rewrite changed a unit data file");
    Check(fs::exists(Bdp(drive.bundled)) && fs::exists(Bdp(drive.input)),
          "a refused rewrite removed a .bdp counterpart");
    return 0;
  }
  const std::string station = "<Station Name=\"Pilot\" Type=\"pilot_station\" View=\"0\" FovUp=\"" +
                              std::to_string(std::clamp(up, 20, 30)) + "\" FovDown=\"" +
                              std::to_string(std::clamp(down, 13, 25)) + "\">";
  const auto kept = Kept(bytes);
  const auto keptSe5 = Kept(drive.se5);
  Check(kept && keptSe5, "a file without its closing line was rewritten");
  const std::optional<std::string> rewritten = Rewritten(*kept, station),
                                   rewrittenSe5 = Rewritten(*keptSe5, station);
  Check(rewritten && rewrittenSe5, "a file whose station tag is not closed on its line was rewritten");
  const std::string& input = *rewritten;
  const std::string& se5 = *rewrittenSe5;
  Check(fuzzing::ReadBytes(drive.input) == input, "the input file is not rewritten as it should be");
  Check(fuzzing::ReadBytes(drive.bundled) == se5, "the bundled file is not rewritten as it should be");
  Check(!ReadsAsXml(fuzzing::CrLf(*kept)) || ReadsAsXml(input), "a well-formed file was rewritten malformed");
  Check(ReadsAsXml(se5), "the bundled file was rewritten malformed");
  Check(!fs::exists(Bdp(drive.bundled)) && !fs::exists(Bdp(drive.input)), "a .bdp counterpart is left");

  TestAppContext again(drive.root);
  again.ctx.shell.SetInstallFolder("C:\\Sim");
  Check(handover::SetAircraftFOVs(again.ctx, up, down), "a rewritten file is refused");
  Check(fuzzing::ReadBytes(drive.input) == input && fuzzing::ReadBytes(drive.bundled) == se5,
        "a second rewrite writes otherwise");
  return 0;
}

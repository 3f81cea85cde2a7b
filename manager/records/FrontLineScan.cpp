#include "manager/records/FrontLineScan.h"

#include <array>
#include <stdexcept>

#include "platform/files/TextStream.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using namespace drav::runtime;

namespace {

struct FrontLineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ValueAfter(const std::string& piece, std::string_view marker) {
  const long p = InStr(piece, marker);
  if (p == 0) throw FrontLineError("front line point without marker");
  const long q = InStr(piece, "&quot");
  if (q == 0 || q < p + 5) throw FrontLineError("front line point without end");
  return Mid(piece, p + 5, q - (p + 5));
}

}  // namespace

void ScanFrontLine(
    AppContext& ctx, const std::string& path, const std::string& lat, const std::string& lon,
    const std::function<double(std::string&, std::string&, std::string&, std::string&)>& distance,
    NearestFrontPoint& found, const std::function<void(int, const std::string&)>& line) {
  found = {};
  std::array<std::string, 201> pointLat{}, pointLon{};
  try {
    auto real = ctx.files.RealPath(path);
    if (!real) throw FrontLineError("front line file missing");
    drav::files::TextReader reader;
    if (!reader.Open(real.value).Ok()) throw FrontLineError("front line file missing");
    std::string text;
    if (!reader.ReadLine(text).Ok()) throw FrontLineError("front line file empty");
    if (line) line(0, text);
    std::string posLat = lat, posLon = lon;
    double best = 32767;
    int points = 0;
    for (int i = 1; i <= 200; ++i) {
      if (!reader.ReadLine(text).Ok()) throw FrontLineError("front line file ends early");
      if (ContainsNoCase(text, "</FrontLine>")) break;
      if (line) line(i, text);
      const std::vector<std::string> pieces = Split(text, ";");
      if (pieces.size() < 2) throw FrontLineError("front line point without separator");
      const auto at = static_cast<std::size_t>(i);
      points = i;
      pointLat[at] = ValueAfter(pieces[0], "Lat=");
      pointLon[at] = ValueAfter(pieces[1], "Lon=");
      const double d = distance(posLat, posLon, pointLat[at], pointLon[at]);
      if (d < best) {
        best = d;
        found.point = static_cast<int16_t>(i);
        found.miles = CInt(d);
      }
    }
    // A line of fewer than four points keeps its nearest: there is no point 4 to stand for it.
    if (found.point <= 3 && points >= 4) {
      found.point = 4;
      found.miles = CInt(distance(posLat, posLon, pointLat[4], pointLon[4]));
    }
    found.lat = pointLat[static_cast<std::size_t>(found.point)];
    found.lon = pointLon[static_cast<std::size_t>(found.point)];
  } catch (const std::runtime_error&) {
    ctx.dialogs->MsgBox("Error resolving Nearest Frontlines Point! ");
    ctx.runLog->WriteLine("!!Error resolving Nearest Frontlines Point!!");
  }
}

}  // namespace drav::records

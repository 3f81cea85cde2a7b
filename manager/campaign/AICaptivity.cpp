#include "manager/campaign/AICaptivity.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "manager/records/LatLonText.h"
#include "platform/runtime/Strings.h"

namespace drav::campaign {

namespace {

constexpr int kMaxLines = 200;
constexpr int kMaxBreaks = 4;

struct Point {
  double lat = 0, lon = 0;
};

// Every `what` replaced by `with`.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// One-digit minutes and seconds get their zero.
void ZeroFill(std::string& text) {
  const std::size_t star = text.find('*'), minute = text.find('\'');
  if (star != std::string::npos && minute != std::string::npos && minute - star < 3)
    text = ReplaceAll(text, "*", "*0");
  std::size_t dot = text.find('.');
  if (dot == std::string::npos) dot = text.find(',');
  const long p = dot == std::string::npos ? 0 : static_cast<long>(dot) + 1;
  const std::size_t m = text.find('\'');
  if (m != std::string::npos && p - (static_cast<long>(m) + 1) < 3) text = ReplaceAll(text, "'", "'0");
}

// The text after `marker` and its double quote, up to the first "&quot".
std::string Field(const std::string& piece, const std::string& marker) {
  const std::size_t at = piece.find(marker + "\"");
  if (at == std::string::npos) throw std::runtime_error("front-line point without " + marker);
  const std::size_t from = at + marker.size() + 1, to = piece.find("&quot", from);
  if (to == std::string::npos) throw std::runtime_error("front-line point without &quot");
  return piece.substr(from, to - from);
}

std::vector<Point> ReadFrontLine(AppContext& ctx) {
  const std::string path = ctx.shell.Shell().GCampaignDataPath + "MissionData\\Frontlines.txt";
  auto file = ctx.files.ReadLines(path);
  if (!file.Ok()) throw std::runtime_error(path + ": " + file.status.Message());
  const std::vector<std::string>& lines = file.value;
  std::vector<Point> points;
  for (std::size_t k = 1; k <= kMaxLines; ++k) {
    if (k >= lines.size()) throw std::runtime_error("front line without its end");
    const std::string& line = lines[k];
    if (runtime::ContainsNoCase(line, "</FrontLine>")) return points;
    const std::size_t semi = line.find(';');
    if (semi == std::string::npos) throw std::runtime_error("front-line point without ';'");
    std::string lat = Field(line.substr(0, semi), "Lat="), lon = Field(line.substr(semi + 1), "Lon=");
    points.push_back({records::SimLatLonToDegrees(lat, false), records::SimLatLonToDegrees(lon, true)});
  }
  return {};  // no end within the lines read: no points
}

// One sweep along the line: runs of points beyond the position, split where the hits break off.
struct Sweep {
  int breaks = 0;
  std::array<int, kMaxBreaks + 2> start{}, end{}, brk{};

  template <class Hit, class Far>
  Sweep(int n, Hit hit, Far far) {
    std::array<bool, kMaxBreaks + 2> started{}, open{};
    int previous = 0;
    for (int k = 1; k <= n; ++k) {
      const int s = breaks + 1;
      if (far(k) && open[s]) end[s] = k, open[s] = false;
      if (!hit(k)) continue;
      if (!started[s]) start[s] = k, started[s] = open[s] = true;
      if (previous != 0 && k - previous > 1) {
        if (++breaks > kMaxBreaks) throw std::runtime_error("more than four breaks in the front line");
        brk[breaks] = k;
        start[breaks + 1] = k;
        started[breaks + 1] = open[breaks + 1] = true;
      }
      previous = k;
    }
  }
  int FirstHit(int n, const std::function<bool(int)>& hit) const {
    for (int k = 1; k <= n; ++k)
      if (hit(k)) return k;
    return 0;
  }
  // The run's ends moved in by one where they touch (13.1, 13.2).
  void Adjust(int s) {
    if (brk[s] - end[s] < 2) end[s] = std::max(end[s] - 1, 1);
    if (start[s] - end[s] < 2) start[s] = std::max(start[s] - 1, 1);
  }
};

const char* Word(bool b) { return b ? "True" : "False"; }

}  // namespace

void DetermineAICaptivity(AppContext& ctx, CampaignVars& c, const PilotVars& career, std::string& finalLat,
                          std::string& finalLon) {
  c.JudgeAICaptivity(false);
  if (career.Career().GMissionDurationMinutes < 10 || finalLat.empty() || finalLon.empty()) return;
  try {
    ZeroFill(finalLat);
    ZeroFill(finalLon);
    if (runtime::ContainsNoCase(finalLon, "W")) {
      c.JudgeAICaptivity(ctx.shell.Shell().GPlayerNation != "Britain");
      return;
    }
    if (!runtime::ContainsNoCase(finalLon, "E0")) finalLon = ReplaceAll(finalLon, "E", "E0");
    ctx.runLog->WriteLine("**Final AI Location: Lat:" + finalLat + " Lon:" + finalLon);
    std::string latText = finalLat, lonText = finalLon;
    const double lat = records::SimLatLonToDegrees(latText, false),
                 lon = records::SimLatLonToDegrees(lonText, true);
    const std::vector<Point> p = ReadFrontLine(ctx);
    const int n = static_cast<int>(p.size());
    auto P = [&p](int k) { return p[static_cast<std::size_t>(k - 1)]; };
    auto east = [&](int k) { return P(k).lon > lon; };
    auto south = [&](int k) { return P(k).lat < lat; };
    Sweep ew(n, east, [&](int k) { return P(k).lon < lon; });
    Sweep ns(n, south, [&](int k) { return P(k).lat > lat; });
    ctx.runLog->WriteLine("**Breakpoints in Frontline data follows: NS: " + std::to_string(ns.breaks) +
                          " EW: " + std::to_string(ew.breaks));
    bool hun = false, allied = false;
    if (ew.breaks == 0 && ns.breaks == 0) {
      const int first = ew.FirstHit(n, east);
      if (first > 1) (lat > P(first - 1).lat && lat > P(first).lat ? hun : allied) = true;
      if (first == 1) (lat > P(1).lat ? hun : allied) = true;
    }
    ctx.runLog->WriteLine(
        std::string("**Location data in Frontline data follows for Nil S Points NS & Nil S Points EW: "
                    "LocationIsHunSideOfLines = ") +
        Word(hun) + " LocationIsAlliedSideOfLines = " + Word(allied));
    auto closed = [](const Sweep& w, int s) {
      if (w.end[s] == 0) throw std::runtime_error("a run of the front line that the line never leaves");
    };
    bool decided = false;
    for (int s = 1; s <= ew.breaks && !decided; ++s) {
      ew.Adjust(s);
      decided = true;
      if (lat > P(ew.start[s]).lat) {
        hun = true;
      } else if (closed(ew, s),
                 lat < P(ew.start[s]).lat && lat > P(ew.end[s]).lat && lon < P(ew.end[s]).lon) {
        allied = true;
      } else if (lat < P(ew.end[s]).lat && lat > P(ew.brk[s]).lat && lon > P(ew.end[s]).lon) {
        hun = true;
      } else if (s == ew.breaks && lat < P(ew.brk[s]).lat) {
        allied = true;
      } else {
        decided = false;
      }
    }
    for (int s = 1; s <= ns.breaks && !decided; ++s) {
      ns.Adjust(s);
      decided = true;
      if (lon < P(ns.start[s]).lon) {
        allied = true;
      } else if (closed(ns, s), lon > P(ns.start[s]).lon && lon < P(ns.end[s]).lon) {
        hun = true;
      } else if (lon > P(ns.end[s]).lon && lon < P(ns.brk[s]).lon) {
        allied = true;
      } else if (s == ns.breaks && lon > P(ns.brk[s]).lon) {
        hun = true;
      } else {
        decided = false;
      }
    }
    for (const char* sweep : {"NS Sweep", "EW Sweep"})
      ctx.runLog->WriteLine(std::string("**Location data in Frontline data follows for ") + sweep +
                            ": LocationIsHunSideOfLines = " + Word(hun) +
                            " LocationIsAlliedSideOfLines = " + Word(allied));
    const bool german = ctx.shell.Shell().GPlayerNation == "Germany";
    c.JudgeAICaptivity((german && allied) || (!german && hun));
  } catch (const std::exception& e) {
    ctx.dialogs->MsgBox("Error resolving AI Landing/Captivity Criteria ");
    ctx.runLog->WriteLine(std::string("!!AICapture data Error!! ") + e.what());
  }
}

}  // namespace drav::campaign

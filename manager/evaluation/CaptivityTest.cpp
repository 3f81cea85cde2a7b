// The captivity test: the player's final position against the front line's points, by value.

#include "manager/evaluation/CaptivityTest.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/base/ShellVars.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/records/LatLonText.h"
#include "manager/records/PilotVars.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::evaluation {

using namespace drav::runtime;
using Text = std::string;

namespace {

constexpr int kMaxPoints = 200;
constexpr int kMaxRuns = 5;
// An unset point number reads as lower than every position.
constexpr double kUnset = -std::numeric_limits<double>::infinity();

struct CaptivityFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Point {
  double lat = kUnset, lon = kUnset;
};

// The text of `part` after `marker` and its quotation mark, up to the next "&quot".
Text ValueAfter(const Text& part, const char* marker) {
  const std::size_t at = part.find(marker);
  if (at == Text::npos) throw CaptivityFault("front line point without its position");
  const std::size_t from = at + std::char_traits<char>::length(marker) + 1;
  const std::size_t end = part.find("&quot", from);
  if (end == Text::npos) throw CaptivityFault("front line point without its end");
  return part.substr(from, end - from);
}

double Degrees(Text text, bool longitude) {
  try {
    return records::SimLatLonToDegrees(text, longitude);
  } catch (const records::LatLonTextError&) {
    throw CaptivityFault("position that cannot be read: " + text);
  }
}

// The front line's points 1 to n (entry 0 unset); none when no closing line comes within 200.
std::vector<Point> FrontLine(AppContext& ctx) {
  const Text path = ctx.shell.Shell().GCampaignDataPath + "MissionData\\Frontlines.txt";
  auto lines = ctx.files.ReadLines(path);
  if (!lines) throw CaptivityFault("front line file missing");
  std::vector<Point> points(1);
  for (std::size_t k = 1; k <= kMaxPoints; ++k) {
    if (k >= lines.value.size()) throw CaptivityFault("front line file ends before its closing line");
    const Text& line = lines.value[k];
    if (LCase(line).find("</frontline>") != Text::npos) return points;
    const std::vector<Text> parts = Split(line, ";");
    if (parts.size() < 2) throw CaptivityFault("front line point without its longitude");
    points.push_back(
        {Degrees(ValueAfter(parts[0], "Lat="), false), Degrees(ValueAfter(parts[1], "Lon="), true)});
  }
  return std::vector<Point>(1);
}

struct Run {
  int start = 0, end = 0, next = 0;
  bool started = false, open = false;
};

struct Sweep {
  std::vector<int> inside;
  std::array<Run, kMaxRuns + 1> runs{};  // 1-based
  int breaks = 0;
};

// Walks the points in file order: a run starts at the first inside point, closes at the next
// outside one, and a gap in the inside points is a break that starts the next run.
template <class Inside, class Outside>
Sweep SweepPoints(int n, Inside inside, Outside outside) {
  Sweep s;
  for (int i = 1; i <= n; ++i) {
    Run& current = s.runs[static_cast<std::size_t>(s.breaks + 1)];
    if (outside(i) && current.open) {
      current.end = i;
      current.open = false;
    }
    if (!inside(i)) continue;
    if (!current.started) {
      current.start = i;
      current.started = current.open = true;
    }
    s.inside.push_back(i);
    if (s.inside.size() >= 2 && i > s.inside[s.inside.size() - 2] + 1) {
      if (++s.breaks >= kMaxRuns) throw CaptivityFault("more than four breaks in one sweep");
      s.runs[static_cast<std::size_t>(s.breaks)].next = i;
      Run& following = s.runs[static_cast<std::size_t>(s.breaks + 1)];
      following.start = i;
      following.started = following.open = true;
    }
  }
  return s;
}

// A run's start and end, each moved back one point (never before the first) when the run is short.
void Tighten(Run& r) {
  if (r.next - r.end < 2) r.end = std::max(1, r.end - 1);
  if (r.start - r.end < 2) r.start = std::max(1, r.start - 1);
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

void DetermineCaptivity(AppContext& ctx, EvaluationVars& judged, const PilotVars& career) {
  judged.f_.GOutcomeOverEnemyLines = 0;
  if (career.Career().GMissionDurationMinutes < 10 || IsTrue(judged.f_.GOutcomeLandedHome) ||
      judged.f_.GOutcomeFinalLat.empty() || judged.f_.GOutcomeFinalLon.empty())
    return;
  if (LCase(judged.f_.GOutcomeFinalLon).find('w') != Text::npos) {
    if (ctx.shell.Shell().GPlayerNation != "Britain") judged.f_.GOutcomeOverEnemyLines = -1;
    return;
  }
  ctx.runLog->WriteLine("**Final Player Location: Lat:" + judged.f_.GOutcomeFinalLat +
                        " Lon:" + judged.f_.GOutcomeFinalLon);
  bool hun = false, allied = false;
  auto decide = [&](bool hunSide) {
    hun = hunSide;
    allied = !hunSide;
  };
  try {
    const double lat = Degrees(judged.f_.GOutcomeFinalLat, false),
                 lon = Degrees(judged.f_.GOutcomeFinalLon, true);
    const std::vector<Point> p = FrontLine(ctx);
    const int n = static_cast<int>(p.size()) - 1;
    auto LAT = [&p](int i) { return p[static_cast<std::size_t>(i)].lat; };
    auto LON = [&p](int i) { return p[static_cast<std::size_t>(i)].lon; };
    const Sweep ew = SweepPoints(
        n, [&](int i) { return LON(i) > lon; }, [&](int i) { return LON(i) < lon; });
    const Sweep ns = SweepPoints(
        n, [&](int i) { return LAT(i) < lat; }, [&](int i) { return LAT(i) > lat; });
    ctx.runLog->WriteLine("**Breakpoints in Frontline data follows: NS: " + std::to_string(ns.breaks) +
                          " EW: " + std::to_string(ew.breaks));
    if (ns.breaks == 0 && ew.breaks == 0) {
      const int a = ew.inside.empty() ? 0 : ew.inside.front();
      if (a > 1) decide(!(lat <= LAT(a - 1) || lat <= LAT(a)));
      if (a == 1) decide(!(lat <= LAT(1)));
    }
    ctx.runLog->WriteLine(
        std::string("**Location data in Frontline data follows for Nil S Points NS & Nil S Points EW: "
                    "LocationIsHunSideOfLines = ") +
        TrueFalse(hun) + " LocationIsAlliedSideOfLines = " + TrueFalse(allied));
    bool decided = false;
    for (int r = 1; r <= ew.breaks && !decided; ++r) {
      Run run = ew.runs[static_cast<std::size_t>(r)];
      Tighten(run);
      const int S = run.start, E = run.end, A = run.next;
      decided = true;
      if (lat > LAT(S))
        decide(true);
      else if (lat < LAT(S) && lat > LAT(E) && lon < LON(E))
        decide(false);
      else if (lat < LAT(E) && lat > LAT(A) && lon > LON(E))
        decide(true);
      else if (lat < LAT(A) && r == ew.breaks)
        decide(false);
      else
        decided = false;
    }
    for (int r = 1; r <= ns.breaks && !decided; ++r) {
      Run run = ns.runs[static_cast<std::size_t>(r)];
      Tighten(run);
      const int S = run.start, E = run.end, A = run.next;
      decided = true;
      if (lon < LON(S))
        decide(false);
      else if (lon > LON(S) && lon < LON(E))
        decide(true);
      else if (lon > LON(E) && lon < LON(A))
        decide(false);
      else if (lon > LON(A) && r == ns.breaks)
        decide(true);
      else
        decided = false;
    }
  } catch (const CaptivityFault& e) {
    ctx.dialogs->MsgBox("Error resolving Landing/Captivity Criteria ");
    ctx.runLog->WriteLine(std::string("!!Capture data Error!! ") + e.what());
    judged.f_.GOutcomeOverEnemyLines = 0;
    return;
  }
  for (const char* sweep : {"NS", "EW"})
    ctx.runLog->WriteLine(std::string("**Location data in Frontline data follows for ") + sweep +
                          " Sweep: LocationIsHunSideOfLines = " + TrueFalse(hun) +
                          " LocationIsAlliedSideOfLines = " + TrueFalse(allied));
  const bool german = ctx.shell.Shell().GPlayerNation == "Germany";
  judged.f_.GOutcomeOverEnemyLines = (german ? allied : hun) ? -1 : 0;
  ctx.runLog->WriteLine(
      "**Capture data follows: Player Nation is: " + ctx.shell.Shell().GPlayerNation +
      " Player can be captured criteria is  = " + TrueFalse(IsTrue(judged.f_.GOutcomeOverEnemyLines)));
}

}  // namespace drav::evaluation

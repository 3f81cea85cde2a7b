// vrt-fmenvelope [--check] [--host FOLDER] [NAME...]
//
// Loads aircraft types below FOLDER/aircraft (default: the working folder) as the library does
// when a plane first flies, and prints each one's envelope by altitude: stall, minimum, cruise
// (the middle of the speed band) and maximum speed, best rate of climb and the radius and rate
// of a turn at cruise speed, all at full fuel. Without names, every type folder holding a
// flight-model document is loaded.
//
// --check also tests each row for sense: every value finite, the speeds positive and ordered
// (stall < cruise <= maximum), the turn positive, the climb positive at the lowest altitude, and
// the engine's thrust above nothing at every speed from the stall to the maximum.
//
// Exit status: 0 all loaded (and sensible), 1 a check failed, 2 a type did not load, 3 a bad
// command line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"

using namespace vrt;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vrt-fmenvelope [--check] [--host FOLDER] [NAME...]\n");
  return 3;
}

struct Row {
  double alt_met, stall, minimum, cruise, maximum, climb, turnRadius, turnRate;
  // The lowest speed inside the envelope without thrust; 0 when there is none.
  double noThrust;
};

// The types of the installation with a flight-model document. A folder without its unit data is
// no type the host can fly (its document waits for the rest of the type's files): it is named and
// left out.
std::vector<std::string> TypesWithDocuments(const std::filesystem::path& host) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(host / "aircraft", ec)) {
    if (!entry.is_directory()) continue;
    std::string name = entry.path().filename().string();
    if (!std::filesystem::exists(entry.path() / (name + ".xfm"))) continue;
    if (std::filesystem::exists(entry.path() / (name + ".xdp")))
      names.push_back(name);
    else
      std::printf("%s: no unit data beside its flight-model document; not a type yet, not checked\n",
                  name.c_str());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The reasons a row makes no sense; empty when it does.
std::string Nonsense(const Row& r, bool lowest) {
  std::string why;
  for (double v : {r.stall, r.minimum, r.cruise, r.maximum, r.climb, r.turnRadius, r.turnRate})
    if (!std::isfinite(v)) return "a value is not finite";
  if (!(r.stall > 0.0)) why += " stall not positive;";
  if (!(r.stall < r.cruise)) why += " cruise not above stall;";
  if (!(r.cruise <= r.maximum)) why += " cruise above maximum;";
  if (!(r.minimum > 0.0 && r.minimum <= r.maximum)) why += " minimum speed outside (0, maximum];";
  if (!(r.turnRadius > 0.0) || !(r.turnRate > 0.0)) why += " turn not positive;";
  if (lowest && !(r.climb > 0.0)) why += " no climb at the lowest altitude;";
  if (r.noThrust > 0.0) why += " no thrust from " + std::to_string(static_cast<int>(r.noThrust)) + " m/s;";
  return why;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string host = ".";
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc) {
      host = argv[++i];
    } else if (argv[i][0] == '-') {
      return Usage();
    } else {
      names.push_back(argv[i]);
    }
  }
  std::error_code ec;
  const std::filesystem::path hostFolder = std::filesystem::absolute(host, ec);
  if (names.empty()) names = TypesWithDocuments(hostFolder);
  if (names.empty()) {
    std::fprintf(stderr, "vrt-fmenvelope: no aircraft type with a flight-model document below %s\n",
                 (hostFolder / "aircraft").string().c_str());
    return 2;
  }

  LOG& log = MissionLog();
  log.enabled = false;
  LogThrowMode throwMode(log);

  int status = 0;
  for (const std::string& name : names) {
    FlightModel* fm = nullptr;
    try {
      fm = FlightModel::CreateAndLoad(hostFolder.string().c_str(), name.c_str(), 0, 0, 0, 0, 0);
    } catch (const KdString& message) {
      std::printf("%s: not loaded: %s\n", name.c_str(), message.CStr());
      status = 2;
      continue;
    }
    if (!fm->xfmLoaded) {
      std::printf("%s: not loaded from a flight-model document\n", name.c_str());
      FlightModel::Release(fm);
      status = 2;
      continue;
    }
    const double weight = fm->LoadedWeight_lbs();
    const double ceiling_met = fm->ceiling_ft * kMetresPerFoot;
    std::printf(
        "%s: full-fuel weight %.0f lb, ceiling %.0f m, maximum speed %.0f mph, stall angle %.1f deg\n",
        name.c_str(), weight, ceiling_met, fm->maxSpeed_mph, fm->stallAlpha_deg);
    std::printf("  %7s %8s %8s %8s %8s %8s %9s %8s  (m, m/s, deg/s)\n", "alt", "stall", "min", "cruise",
                "max", "climb", "turn rad", "turn");
    for (double alt = 0.0; alt <= ceiling_met || alt == 0.0; alt += 1000.0) {
      Row r{};
      r.alt_met = alt;
      r.stall = fm->StallSpeed_mps(alt, weight);
      r.minimum = fm->MinSpeed_mps(alt, weight);
      r.cruise = fm->SpeedAtPercent_mps(50.0, alt, weight);
      r.maximum = fm->MaxSpeed_mps(alt, weight);
      double climbSpeed = 0.0;
      fm->BestClimb(alt, weight, climbSpeed, r.climb);
      r.turnRadius = fm->TurnRadius180_met(alt, r.cruise, weight, 1.0);
      r.turnRate = fm->RateOfTurn_deg(alt, r.cruise, weight);
      r.noThrust = fm->SpeedWithoutThrust_mps(alt, r.stall, r.maximum);
      std::printf("  %7.0f %8.1f %8.1f %8.1f %8.1f %8.2f %9.1f %8.1f\n", r.alt_met, r.stall, r.minimum,
                  r.cruise, r.maximum, r.climb, r.turnRadius, r.turnRate);
      if (check) {
        std::string why = Nonsense(r, alt == 0.0);
        if (!why.empty()) {
          std::printf("  FAIL at %.0f m:%s\n", alt, why.c_str());
          if (status == 0) status = 1;
        }
      }
    }
    FlightModel::Release(fm);
  }
  return status;
}

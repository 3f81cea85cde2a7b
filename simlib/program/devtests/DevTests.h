// The library's developer test routines: each prints what a part of the library answers (the
// trainers, the flight-model queries, the formation geometry, the attitude conversions, the
// turbulence noise, the unit data) as tab-separated entries of the mission log, one `LOG::Write`
// entry without category or source per line or table, numbers as "%f" unless said otherwise.
//
// Only `TrainerWIPAllAircraft` has a caller (the program's developer run mode that creates the
// terrain data). Every other routine is for a developer to call, from a debugger or through the
// `vrt-devtest` tool, once the configuration documents, the master lists and the unit data are
// loaded. A name without a flight model ends the run through `GetFM`'s fatal report.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"

namespace vrt {

class FlightModel;

// ---- Trainer runs.

// The trainers these runs drive, handed in by the program that links them: the take-off trainer
// of a type (everything it logs goes to the mission log's current file) and the air-launch
// trainer's envelope pass (quiet false: its table goes to the mission log; its failures throw).
struct DevTrainerRuns {
  std::function<void(const KdString& name, FlightModel& flightModel)> takeoffTrainer;
  std::function<void(const KdString& name, FlightModel& flightModel, bool quiet)> airLaunchEnvelope;
  // The envelope test from a start altitude, and the dump of the type's nine envelope records.
  std::function<void(const KdString& name, FlightModel& flightModel, double startAlt_met)>
      airLaunchEnvelopeTest;
  std::function<void(const FlightModel& flightModel, const KdString& label)> printEnvelopeRecords;
};
DevTrainerRuns& TheDevTrainerRuns();

// The trainer file of a type: "aircraft\" + name + "\xfm\TrainerWIP2.log".
KdString TrainerWIPLogPath(const KdString& name);
// One line to the mission log, then the type's take-off trainer with the mission log pointed at
// the type's trainer file (emptied first), then the type's autopilot document stamped and saved;
// the mission log's former settings are put back afterwards. A fatal report of the trainer
// throws and leaves the mission log on the trainer file.
void TrainerWIP(const KdString& name);
// A name without aircraft unit data is fatal ("No unit data for '" + name + "'").
void TrainerWIPList(const KdArray<KdString>& names);
// Crash tape off, its player and AI switches on, its period 1/16 s (left so), then
// `TrainerWIPList` over every aircraft type that clones no other.
void TrainerWIPAllAircraft();
void AirLaunchEnvelopePass(const KdString& name);
// Names that begin with "gotha_" (any letter case) are skipped.
void AirLaunchEnvelopeAll(const KdArray<KdString>& names);
// The type's air-launch envelope from the start altitude (the flight model's ceiling when unset),
// its table to the mission log; then the type's nine envelope records under its name.
void AirLaunchEnvelopeTest(const KdString& name, double startAlt_met);
void PrintEnvelopeRecords(const KdString& name);

// The names of the aircraft unit types (type mask 1023, kind mask 0) in the unit data's load
// order; without includeClones only the types whose flight model clones no other.
KdArray<KdString> AircraftTypeNames(bool includeClones);

// ---- Flight-model and autopilot-data checks.

inline constexpr double kMphToMps = 0.447040894081788;

// 61 lines for 0, 5, ..., 300 mph at 200 m and full aileron, then one at the published roll speed
// beside the published roll rate.
void RollRateTable(const KdString& name);
void RollRateTableList(const KdArray<KdString>& names);
// The climb loop's gain blend of "aviatik_ci_sqd" at 27.55 m/s for 50, 100, ..., 3750 m.
void CosineInterpTest();
void CosineInterpTest(const KdString& name);
// The Ascent gains ARG (PRG) on the band grid, their derivative tables and a 33 x 33 bicubic
// interpolation of them. A type without Ascent records is fatal.
void BicubicArgTest(const KdString& name);
void BicubicPrgTest(const KdString& name);
void SpeedEnvelopeListing(const KdArray<KdString>& names);
// Air density of "Morane_L_Sqd" at 0, 3000 ft and 10000 ft.
void AirDensityTest();
void AirDensityTest(const KdString& name);

// ---- Formation and attitude geometry.

struct FormationCase {
  KdString aircraft;
  KdString layout;
  int32_t count = 4;
  double scale = 1.0;
  bool mirror = false;
  double alt_met = 0.0;
  // Of the slow-to-fast range; used when speed_mps is unset.
  double percent = kUnsetDouble;
  double speed_mps = kUnsetDouble;
  double weightReduction_lbs = 0.0;
};

// One line; returns the printed turn radius (1.25 x the 180-degree turn radius), metres.
double FormationExtentTest(FormationCase c);
// 131 lines.
void FormationExtentSuite(const KdString& name);
void FormationExtentSuiteList(const KdArray<KdString>& names);
// One line; leaves the "FromWorldEx" elevation and azimuth in the two slots.
void EleAziTest(double pitch_deg, double bank_deg, double heading_deg, double elevation_deg,
                double azimuth_deg, double& resultElevation_deg, double& resultAzimuth_deg);
void EleAziTestSet();
void EleAziBankTests();
// 50 test lines, then a table of 5 elevations by 10 azimuths as one entry.
void EleAziTable(double pitch_deg, double bank_deg);
// 37 lines of 37 angle classes.
void AngleClassMap();
// The class of a row angle p and a column angle q: "___", "I_G", "INT", "P_G" or "PUR".
const char* AngleClass(double p_deg, double q_deg);

// ---- Gradient noise and turbulence shaping.

// Gradient noise over tables of their own, filled at the first call from the world's generator.
double GradientNoise1(double x);
double GradientNoise3(const KdVec3& v);
// Makes the next noise call fill the tables again (tests).
void RequestGradientNoiseTables();
// 19 999 lines of the three shaping channels, 12 statistics lines, one table.
void ShapingNoiseTest();
// 10 statistics lines, one table.
void ShapedNoiseTest();
// 1000 lines.
void Noise1Test();

// ---- Aircraft listings.

// The installer script's file when no other is given: "ac.iss" in the log folder.
KdString AircraftInstallScriptPath();
// Four file entries of an installer script per name; a file that cannot be opened writes nothing
// and answers false.
bool WriteAircraftInstallScript(const KdArray<KdString>& names, const char* path);
bool WriteAircraftInstallScript(const KdArray<KdString>& names);
// One line per aircraft unit type (clones too): its type, fixed and trainable gun stations.
void GunStationSurvey();

// ---- Shared by the routines.

// "\t" + the number as "%f" (the unset marker as "MISSING_VALUE").
KdString TabNumber(double value);
// One mission-log entry without category or source.
void DevLine(const KdString& text);

}  // namespace vrt

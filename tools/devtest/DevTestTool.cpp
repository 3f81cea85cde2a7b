// vrt-devtest [--host FOLDER] [--log FILE] [--out FILE] ROUTINE [NAME...] | --list | --help
//
// Runs one of the library's developer test routines outside the host simulator, after the
// start-up's configuration documents and unit data of the host folder (FOLDER, else the working
// folder) are loaded, in that folder as the working folder. The routine's entries go to the mission log,
// FILE when given, else a scratch file; the log is printed when the routine ends.
//
// ROUTINE is one of the names `vrt-devtest --list` prints. A routine over a list of aircraft
// takes the NAMEs, or every aircraft type that clones none when there is none; a routine of one
// aircraft takes the first NAME (AirLaunchEnvelopeTest a start altitude in metres after it, the
// type's ceiling without one); a routine with a type of its own (CosineInterpTest,
// AirDensityTest) takes a NAME in its place. A routine that writes a file of its own
// (WriteAircraftInstallScript) writes it to FILE of --out, else to its own file in the log
// folder ("..\logs\ac.iss" from the host folder). The tool is a developer build: the customer build
// switch is off, and the trainers are plugged in as the developer run modes plug them. The
// trainers' drones fly on the stand-in host's flight model, wheels and all, as they do in VED3.
//
// Exit status: 0 when the routine ran, 1 when it ended with a fatal report or could not write its
// file, 2 when the host folder could not be read, 3 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "simlib/ai/trainers/DiveSurveys.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"
#include "simlib/program/Program.h"
#include "simlib/program/UnitServices.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/vrt/tools/Survives.h"
#include "simlib/worldobjects/UnitDataLookups.h"

using namespace vrt;

namespace {

// kOneAndNumber: one aircraft name and, optionally, a number after it.
enum class Takes { kNothing, kOne, kOptionalOne, kOneAndNumber, kList };

// A routine answers false when it ran but could not do its work (a file it could not write).
struct Routine {
  const char* name;
  Takes takes;
  std::function<bool(const KdArray<KdString>&)> run;
};

// The file of --out; empty when none was given.
std::string& OutPath() {
  static std::string path;
  return path;
}

const std::vector<Routine>& Routines() {
  auto one = [](void (*f)(const KdString&)) {
    return [f](const KdArray<KdString>& names) {
      f(names[0]);
      return true;
    };
  };
  auto none = [](void (*f)()) {
    return [f](const KdArray<KdString>&) {
      f();
      return true;
    };
  };
  auto list = [](void (*f)(const KdArray<KdString>&)) {
    return [f](const KdArray<KdString>& names) {
      f(names);
      return true;
    };
  };
  // The routine's own type, or the NAME given in its place.
  auto ownType = [](void (*withType)(const KdString&), void (*withOwn)()) {
    return [withType, withOwn](const KdArray<KdString>& names) {
      names.IsEmpty() ? withOwn() : withType(names[0]);
      return true;
    };
  };
  static const std::vector<Routine> routines = {
      {"TrainerWIP", Takes::kOne, one(TrainerWIP)},
      {"TrainerWIPList", Takes::kList, list(TrainerWIPList)},
      {"TrainerWIPAllAircraft", Takes::kNothing, none(TrainerWIPAllAircraft)},
      {"AirLaunchEnvelopePass", Takes::kOne, one(AirLaunchEnvelopePass)},
      {"AirLaunchEnvelopeAll", Takes::kList, list(AirLaunchEnvelopeAll)},
      {"AirLaunchEnvelopeTest", Takes::kOneAndNumber,
       [](const KdArray<KdString>& words) {
         AirLaunchEnvelopeTest(words[0],
                               words.Size() > 1 ? std::strtod(words[1].CStr(), nullptr) : kUnsetDouble);
         return true;
       }},
      {"PrintEnvelopeRecords", Takes::kOne, one(PrintEnvelopeRecords)},
      {"RollRateTable", Takes::kOne, one(RollRateTable)},
      {"RollRateTableList", Takes::kList, list(RollRateTableList)},
      {"CosineInterpTest", Takes::kOptionalOne, ownType(CosineInterpTest, CosineInterpTest)},
      {"BicubicArgTest", Takes::kOne, one(BicubicArgTest)},
      {"BicubicPrgTest", Takes::kOne, one(BicubicPrgTest)},
      {"SpeedEnvelopeListing", Takes::kList, list(SpeedEnvelopeListing)},
      {"AirDensityTest", Takes::kOptionalOne, ownType(AirDensityTest, AirDensityTest)},
      {"AngleClassMap", Takes::kNothing, none(AngleClassMap)},
      {"FormationExtentSuite", Takes::kOne, one(FormationExtentSuite)},
      {"FormationExtentSuiteList", Takes::kList, list(FormationExtentSuiteList)},
      {"EleAziTestSet", Takes::kNothing, none(EleAziTestSet)},
      {"EleAziBankTests", Takes::kNothing, none(EleAziBankTests)},
      {"EleAziTable", Takes::kNothing,
       [](const KdArray<KdString>&) {
         EleAziTable(0, 30);
         return true;
       }},
      {"ShapingNoiseTest", Takes::kNothing, none(ShapingNoiseTest)},
      {"ShapedNoiseTest", Takes::kNothing, none(ShapedNoiseTest)},
      {"Noise1Test", Takes::kNothing, none(Noise1Test)},
      {"WriteAircraftInstallScript", Takes::kList,
       [](const KdArray<KdString>& names) {
         const KdString path = OutPath().empty() ? AircraftInstallScriptPath() : KdString(OutPath().c_str());
         if (WriteAircraftInstallScript(names, path.CStr())) return true;
         std::fprintf(stderr, "vrt-devtest: cannot write '%s'\n", NativePath(path.CStr()).c_str());
         return false;
       }},
      {"GunStationSurvey", Takes::kNothing, none(GunStationSurvey)},
      // The trainers' two dive surveys, which no stage of the training run calls.
      {"SurveyDiveLimits", Takes::kOne,
       [](const KdArray<KdString>& names) {
         SurveyDiveLimits(names[0], GetFM(names[0].CStr()), nullptr);
         return true;
       }},
      {"SurveyYawProblem", Takes::kOne,
       [](const KdArray<KdString>& names) {
         SurveyYawProblem(names[0], GetFM(names[0].CStr()), nullptr);
         return true;
       }},
  };
  return routines;
}

constexpr const char* kUsage =
    "usage: vrt-devtest [--host FOLDER] [--log FILE] [--out FILE] ROUTINE [NAME...] | --list | --help\n"
    "Runs a developer test routine on the host folder FOLDER (the working folder by default) and\n"
    "prints its log (kept in FILE of --log when given). --out names the file a routine writes of its\n"
    "own (WriteAircraftInstallScript; by default ..\\logs\\ac.iss from the host folder). --list\n"
    "names the routines.\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  std::string host = ".";
  std::string logPath;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--list") == 0) {
      for (const Routine& r : Routines()) std::printf("%s\n", r.name);
      return 0;
    }
    if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc) {
      host = argv[++i];
    } else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
      logPath = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      OutPath() = argv[++i];
    } else if (argv[i][0] == '-') {
      return Usage();
    } else {
      words.push_back(argv[i]);
    }
  }
  if (words.empty()) return Usage();
  const Routine* routine = nullptr;
  for (const Routine& r : Routines())
    if (words[0] == r.name) routine = &r;
  if (!routine) {
    std::fprintf(stderr, "vrt-devtest: no routine '%s' (--list names them)\n", words[0].c_str());
    return 3;
  }
  // The number after the name: a start altitude in metres, 0 to 20000.
  const auto isNumber = [](const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && value >= 0.0 && value <= 20000.0;
  };
  if ((routine->takes == Takes::kOne && words.size() != 2) ||
      (routine->takes == Takes::kOptionalOne && words.size() > 2) ||
      (routine->takes == Takes::kOneAndNumber &&
       (words.size() < 2 || words.size() > 3 || (words.size() == 3 && !isNumber(words[2])))) ||
      (routine->takes == Takes::kNothing && words.size() != 1)) {
    std::fprintf(stderr, "vrt-devtest: %s takes %s\n", routine->name,
                 routine->takes == Takes::kOne           ? "one aircraft name"
                 : routine->takes == Takes::kOptionalOne ? "at most one aircraft name"
                 : routine->takes == Takes::kOneAndNumber
                     ? "one aircraft name and a start altitude (0 to 20000 m)"
                     : "no name");
    return 3;
  }

  std::error_code ec;
  const bool scratchLog = logPath.empty();
  if (scratchLog)
    logPath =
        (std::filesystem::temp_directory_path(ec) / ("vrt-devtest-" + std::to_string(getpid()) + ".log"))
            .string();
  logPath = std::filesystem::absolute(logPath, ec).string();
  if (!OutPath().empty()) OutPath() = std::filesystem::absolute(OutPath(), ec).string();
  std::string hostText = std::filesystem::absolute(host, ec).lexically_normal().string();
  if (hostText.size() > 1 && hostText.back() == '/') hostText.pop_back();
  std::filesystem::current_path(hostText, ec);
  if (ec) {
    std::fprintf(stderr, "vrt-devtest: '%s' is no folder\n", hostText.c_str());
    return 2;
  }
  LOG& log = MissionLog();
  log.INIT(true, false, LOG::kThrow, logPath.c_str(), true, false);
  auto printLog = [&] {
    std::ifstream in(logPath, std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
    if (scratchLog) std::filesystem::remove(logPath, ec);
  };

  // A developer run reads the installation; it never repairs it.
  GlobalUIXML().saveRepairs = false;
  const KdString hostFolder(hostText.c_str());
  if (!Survives([&] {
        LoadDocumentSteps(hostFolder);
        LoadUnitData(hostFolder + "\\");
      })) {
    printLog();
    std::fprintf(stderr, "vrt-devtest: '%s' is not a host folder whose unit data loads\n", hostText.c_str());
    return 2;
  }
  // The start-up's own lines are not the routine's.
  log.INIT(true, false, LOG::kThrow, logPath.c_str(), true, false);

  KdArray<KdString> names;
  for (size_t i = 1; i < words.size(); ++i) names.Append(words[i].c_str());
  if (routine->takes == Takes::kList && names.IsEmpty()) names = AircraftTypeNames(false);
  PlugTrainers();
  drav::host::HeadlessHost standIn{0, 16, {}};
  SetHost(&standIn);
  bool done = false;
  const bool ran = Survives([&] { done = routine->run(names); });
  SetHost(nullptr);
  printLog();
  return ran && done ? 0 : 1;
}

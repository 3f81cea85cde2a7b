// libFuzzer target: arbitrary bytes as one of the files the mission brief's staging reads and
// rewrites: an aircraft type's unit data file as the spawns are switched off (SetAircraftSpawns,
// SetAircraftSpawnsAndEffects), the British ownership list of the period's airfields as the player
// facility is made in the global layer (SetPlayerFacility), or the player airfield or vehicle facility
// file as the routed units move (EditPlayerFacilites); each input with a context of its own. A refusal
// told is the expected answer to a bad file; a crash, a sanitizer report, an escaping exception or a
// hang is a finding, and so are these broken promises:
//   - a unit data file is refused when no line within its first 1000 is "</UnitData>", with the
//     critical error and a box naming it, and stays as it was; one taken is cut after that line, only
//     its general and weapon lines change, its spawn is off, at most one ground-crash effect is left
//     on its weapon line, a file rewritten loses its ".bdp" counterpart, and switching the spawns off
//     again changes nothing;
//   - an ownership list of more than 500 lines is refused and leaves global_layer.csv as it was; one
//     taken makes every generic or damaged airfield of the layer British when a name of the list is in
//     its row and French otherwise, the home airfield the player's, and the compiler runs;
//   - a player facility that is taken keeps the airfield's lines in order up to its routes, closed,
//     dropping only unit lines (not buildings), and the vehicle facility holds every unit dropped;
//     one refused is told by its box.
// The first byte chooses: bits 0-1 the file (unit data, ownership list, player airfield, player
// vehicle facility). Unit data: bit 2 the effects drawn too, bit 3 a ".bdp" counterpart. Player
// facilities: bit 2 a German player.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/ToolProcess.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "platform/runtime/Strings.h"
#include "support/FuzzApp.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/PilotByHand.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "staging_files_fuzz", what); }

bool Holds(const std::string& line, std::string_view what) { return line.find(what) != std::string::npos; }

struct Drive : fuzzing::ScratchDrive {
  fs::path install = root / "Sim";
  fs::path store = root / "Store";
  std::string layer, shared, storeAirfield[2], vehicle[2];
  Drive() : ScratchDrive("drav-staging-files-fuzz") {
    const fs::path data = DRAV_SOURCE_DIR "/data";
    layer = fuzzing::ReadBytes(data / "scenery/Period/1917+6/global_layer/global_layer.csv");
    shared = fuzzing::ReadBytes(data / "host/aircraft/AlbatrosD5_AC3/AlbatrosD5_AC3.xdp");
    storeAirfield[0] =
        fuzzing::ReadBytes(data / "scenery/Facilities/Infrastructure/Airfields/airbase_ageneric_1.xml");
    storeAirfield[1] =
        fuzzing::ReadBytes(data / "scenery/Facilities/Infrastructure/Airfields/airbase_ggeneric_1.xml");
    vehicle[0] = fuzzing::ReadBytes(data / "host/facilities/vehicle_aplayer_2.xml");
    vehicle[1] = fuzzing::ReadBytes(data / "host/facilities/vehicle_gplayer_2.xml");
    for (const fs::path& folder :
         {install / "aircraft/Camel_SQ1", install / "aircraft/shared", install / "global_layer",
          install / "assets/WW1Airfields", install / "facilities",
          install / "campaigns/campaigndata/Ownership", store / "Facilities/Infrastructure/Airfields"})
      fs::create_directories(folder);
    fuzzing::WriteBytes(install / "global_layer/mkglob.exe", "");
    // The home airfield's files, under its name of either owner.
    for (const std::string model : {"airbase_ageneric_1", "airbase_fgeneric_1"}) {
      for (const char* tail : {".mos", "_winter.mos"})
        fuzzing::WriteBytes(install / "assets/WW1Airfields" / (model + tail), "mos");
      fuzzing::WriteBytes(
          store / "Facilities/Infrastructure/Airfields" / (model + ".xml"),
          fuzzing::ReadBytes(data / "scenery/Facilities/Infrastructure/Airfields" / (model + ".xml")));
    }
  }
};

// The compiler's run, answered as finished.
struct FinishedCompiler : missiongen::ToolRunner {
  int runs = 0;
  missiongen::ToolOutcome Run(const missiongen::ToolRun&) override {
    ++runs;
    return {missiongen::ToolOutcome::Kind::kFinished, 0, ""};
  }
};

TestAppContext& Context() {
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  GlobalVars& g = app.G();
  g.SetInstallFolder("C:\\Sim");
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Sim\\campaigns\\campaigndata\\";
  g.SetSceneryStore("C:\\Store");
  g.SetCampaignDate(1917, 8, 15);
  g.SetPlayerNation("Britain");
  PilotFieldsByHand(g).GNationLetter = "a";
  PilotFieldsByHand(g).GNationAdjective = "British";
  SquadronFieldsByHand(g).GHomeAirbaseID = "EstreeBlanche";
  missiongen::OrderOfBattleDay oob = g.Staging();
  oob.GBattlePicture = "Ypres";
  g.TakeOrderOfBattle(oob);
  PilotFieldsByHand(g).GMissionType = "Offensive Patrol";
  return app;
}

bool Logged(const TestAppContext& app, std::string_view line) {
  return std::find(app.log->lines.begin(), app.log->lines.end(), line) != app.log->lines.end();
}

void UnitData(const Drive& drive, uint8_t choice, const std::string& input) {
  const bool effects = (choice & 4) != 0;
  const bool counterpart = (choice & 8) != 0;
  const fs::path file = drive.install / "aircraft/Camel_SQ1/Camel_SQ1.xdp";
  const fs::path bdp = drive.install / "aircraft/Camel_SQ1/Camel_SQ1.bdp";
  const fs::path shared = drive.install / "aircraft/shared/Shared.xdp";
  fuzzing::WriteBytes(file, input);
  fuzzing::WriteBytes(shared, drive.shared);
  if (counterpart)
    fuzzing::WriteBytes(bdp, "cache");
  else
    fs::remove(bdp);
  const auto run = [&] {
    TestAppContext& app = Context();
    missiongen::MissionBriefStaging staging(app.ctx, app.G(), app.G(), app.G());
    if (effects)
      staging.SetAircraftSpawnsAndEffects();
    else
      staging.SetAircraftSpawns();
    return &app;
  };
  TestAppContext& app = *run();
  Check(fuzzing::ReadBytes(shared) == drive.shared, "the shared folder's unit data was changed");
  const std::vector<std::string> in = fuzzing::Lines(input);
  std::size_t closing = 0;
  while (closing < in.size() && closing < 1000 && in[closing] != "</UnitData>") ++closing;
  const std::string written = fuzzing::ReadBytes(file);
  if (closing >= in.size() || closing >= 1000) {
    Check(app.ctx.shell.Shell().GCriticalFileError != 0, "a refused unit data file raises no critical error");
    Check(!app.dialogs->Texts().empty() && Holds(app.dialogs->Texts().back(), "Camel_SQ1.xdp"),
          "a refused unit data file's box does not name it");
    Check(written == input, "a refused unit data file was changed");
    Check(fs::exists(bdp) == counterpart, "a refused unit data file lost its counterpart");
    return;
  }
  Check(app.ctx.shell.Shell().GCriticalFileError == 0, "a unit data file taken raises the critical error");
  if (written == input) return;
  Check(!fs::exists(bdp), "a rewritten unit data file keeps its counterpart");
  const std::vector<std::string> out = fuzzing::Lines(written);
  Check(out.size() == closing + 1, "a unit data rewrite is not cut after its closing line");
  const std::string* general = nullptr;
  const std::string* weapon = nullptr;
  for (std::size_t i = 0; i < out.size() && i < in.size(); ++i) {
    if (out[i] != in[i])
      Check(Holds(in[i], "<General Allegience=") || Holds(in[i], "<Weapon WeaponType"),
            "a unit data rewrite changed a line other than its general and weapon lines");
    if (i < closing && Holds(out[i], "<General Allegience=")) general = &out[i];
    if (i < closing && Holds(out[i], "<Weapon WeaponType")) weapon = &out[i];
  }
  if (general && !Holds(*general, "AllowSpawn=\"n\""))
    for (const char* on : {"AllowSpawn=\"y\"", "AllowSpawn=\"Y\"", "AllowSpawn=\"N\""})
      Check(!Holds(*general, on), "a unit data rewrite leaves its spawn on");
  if (effects && weapon) {
    int numbers = 0;
    for (int n = 1; n <= 3; ++n)
      numbers += Holds(*weapon, "GroundEffect=\"fx_fighter_gndcrash_" + std::to_string(n) + "\"") ? 1 : 0;
    Check(numbers <= 1, "a unit data rewrite leaves more than one ground-crash effect");
  }
  if (!effects) {
    run();
    Check(fuzzing::ReadBytes(file) == written, "switching a unit data file's spawns off again changes it");
  }
}

std::string LetterOf(const std::string& row) {
  const std::vector<std::string> f = runtime::Split(row, ",");
  return f.size() > 1 && !f[1].empty() ? f[1].substr(0, 1) : std::string();
}

void Ownership(const Drive& drive, const std::string& input) {
  const fs::path list = drive.install / "campaigns/campaigndata/Ownership/BritainAirfields1917+6.txt";
  const fs::path layerPath = drive.install / "global_layer/global_layer.csv";
  fuzzing::WriteBytes(list, input);
  fuzzing::WriteBytes(layerPath, drive.layer);
  TestAppContext& app = Context();
  FinishedCompiler compiler;
  missiongen::StagingHooks hooks;
  hooks.compiler = &compiler;
  missiongen::MissionBriefStaging(app.ctx, app.G(), app.G(), app.G(), hooks).SetPlayerFacility();
  const std::vector<std::string> names = fuzzing::Lines(input);
  const std::string layer = fuzzing::ReadBytes(layerPath);
  if (names.size() > 500) {
    Check(Logged(app, "!!!! ERROR!: MissionBrief SetPlayerFacility - unmodded GSL.lib will be used"),
          "a refused ownership list is not logged");
    Check(layer == drive.layer && compiler.runs == 0, "a refused ownership list changed the layer");
    return;
  }
  Check(compiler.runs == 1, "an ownership list taken does not run the compiler");
  const std::vector<std::string> before = fuzzing::Lines(drive.layer);
  const std::vector<std::string> after = fuzzing::Lines(layer);
  // The day adds a smoke row after each ground force of the battle; no other row comes or goes.
  std::size_t at = 0;
  for (const std::string& row : before) {
    Check(at < after.size(), "the layer lost a row");
    if (Holds(row, "ageneric") || Holds(row, "adamaged")) {
      bool named = false;
      for (const std::string& name : names) named = named || (!name.empty() && Holds(row, name));
      const std::string expected = Holds(row, ",EstreeBlanche,EstreeBlanche") ? "a" : named ? "a" : "f";
      Check(LetterOf(after[at]) == expected, "an airfield of the layer has another owner than its list says");
      if (Holds(row, ",EstreeBlanche,EstreeBlanche"))
        Check(Holds(after[at], "aplayer"), "the home airfield is not the player's");
    }
    ++at;
    if (at < after.size() && Holds(row, ",groundforces") && Holds(row, "Ypres")) ++at;
  }
  Check(at == after.size(), "the layer gained a row");
}

void PlayerFacility(const Drive& drive, uint8_t choice, const std::string& input, bool vehicleInput) {
  const bool german = (choice & 4) != 0;
  const fs::path airbase = drive.store / "Facilities/Infrastructure/Airfields" /
                           (german ? "airbase_gplayer_1.xml" : "airbase_aplayer_1.xml");
  const fs::path vehicle =
      drive.install / "facilities" / (german ? "vehicle_gplayer_2.xml" : "vehicle_aplayer_2.xml");
  const std::string airbaseIn = vehicleInput ? drive.storeAirfield[german] : input;
  const std::string vehicleIn = vehicleInput ? input : drive.vehicle[german];
  fuzzing::WriteBytes(airbase, airbaseIn);
  fuzzing::WriteBytes(vehicle, vehicleIn);
  TestAppContext& app = Context();
  if (german) {
    app.ctx.shell.SetPlayerNation("Germany");
    PilotFieldsByHand(app.G()).GNationLetter = "g";
  }
  missiongen::MissionBriefStaging(app.ctx, app.G(), app.G(), app.G()).EditPlayerFacilites();
  if (Logged(app, "!!!! ERROR!: MissionBrief EditPlayerFacilities - unmodded GSL.lib will be used")) {
    Check(!app.dialogs->Texts().empty(), "a refused player facility is not told");
    return;
  }
  const std::vector<std::string> in = fuzzing::Lines(airbaseIn);
  const std::vector<std::string> out = fuzzing::Lines(fuzzing::ReadBytes(airbase));
  std::vector<std::string> dropped;
  std::size_t at = 0;
  bool routes = false;
  for (const std::string& line : in) {
    if (at < out.size() && out[at] == line) {
      ++at;
      if (Holds(line, "<Routes>")) {
        routes = true;
        break;
      }
      continue;
    }
    Check(Holds(line, "<Unit Type=") && !Holds(line, "Building"),
          "a player airfield lost a line that is no unit");
    dropped.push_back(line);
  }
  if (routes) {
    std::vector<std::string> closing = {"</Facility>"};
    if (!Holds(out[at - 1], "</Routes>")) closing.insert(closing.begin(), "  </Routes>");
    Check(std::vector<std::string>(out.begin() + static_cast<std::ptrdiff_t>(at), out.end()) == closing,
          "a player airfield is not closed after its routes");
  } else {
    Check(at == out.size(), "a player airfield holds a line not of its file");
  }
  const std::vector<std::string> vehicles = fuzzing::Lines(fuzzing::ReadBytes(vehicle));
  for (const std::string& unit : dropped)
    Check(std::find(vehicles.begin(), vehicles.end(), unit) != vehicles.end(),
          "a unit dropped from the player airfield is not in the vehicle facility");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Drive& drive = fuzzing::TheDrive<Drive>();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] & 3) {
    case 0:
      UnitData(drive, data[0], input);
      break;
    case 1:
      Ownership(drive, input);
      break;
    default:
      PlayerFacility(drive, data[0], input, (data[0] & 3) == 3);
      break;
  }
  return 0;
}

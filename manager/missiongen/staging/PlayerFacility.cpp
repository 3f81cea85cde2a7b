// The player facility in the global layer: the day's edits of global_layer.csv, the copies of the
// home airfield's texture and facility files under the player facility's name, and the compiler.

#include <algorithm>
#include <optional>

#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/missiongen/world/BriefFormVars.h"
#include "platform/runtime/Strings.h"

namespace drav::missiongen {

using namespace drav::runtime;

namespace {

constexpr std::size_t kMaxOwnerLines = 500;
constexpr std::size_t kMaxLayerRows = 100000;
constexpr std::size_t kMaxRoutes = 200;
constexpr std::size_t kMaxVehicleSearchLines = 1000;

const char* const kFacilityFailure =
    "!!!! ERROR!: MissionBrief SetPlayerFacility - unmodded GSL.lib will be used";

// A failure that ends the edit; the staged, unedited library then stays in use.
struct FacilityFailure {
  std::string detail;
};

bool Contains(const std::string& s, const std::string& find) { return s.find(find) != std::string::npos; }

// A row's fields; a row too short for a field the edit writes is given empty fields up to it.
std::vector<std::string> Fields(const std::string& row, std::size_t atLeast = 9) {
  std::vector<std::string> f = Split(row, ",");
  if (f.size() < atLeast) f.resize(atLeast);
  return f;
}

// Every field followed by a comma, the last one included.
std::string JoinRow(const std::vector<std::string>& fields) {
  std::string row;
  for (const std::string& f : fields) row += f + ",";
  return row;
}

std::string ModelName(const std::vector<std::string>& f) { return f[0] + "_" + f[1] + "_" + f[2]; }

}  // namespace

void MissionBriefStaging::SetPlayerFacility() {
  if (shell_.Shell().GInstallPath.empty() || squadron_.Squadron().GHomeAirbaseID.empty()) return;
  const std::string key = PeriodKey(shell_.Shell().GCampaignYear, shell_.Shell().GCampaignMonth);
  try {
    // Owner lists, British, Belgian, American; a missing list counts as empty.
    struct OwnerList {
      const char* file;
      const char* missing;
      const char* letterWord;
      std::vector<std::string> names;
    };
    OwnerList owners[] = {
        {"BritainAirfields",
         "!!MissionBrief SetPlayerFacility - Britain Ownership File Not Found - Skipping :",
         "a",
         {}},
        {"BelgiumAirfields",
         "!!MissionBrief SetPlayerFacility - Belgium Ownership File Not Found - Skipping :",
         "e",
         {}},
        {"USAAirfields",
         "!!MissionBrief SetPlayerFacility - American Ownership File Not Found - Skipping :",
         "u",
         {}},
    };
    for (OwnerList& list : owners) {
      const std::string path = shell_.Shell().GCampaignDataPath + "Ownership\\" + list.file + key + ".txt";
      if (!ctx_.files.FileExists(path)) {
        ctx_.runLog->WriteLine(list.missing + path);
        continue;
      }
      auto lines = ctx_.files.ReadLines(path);
      if (!lines) throw FacilityFailure{lines.status.Message()};
      if (lines.value.size() > kMaxOwnerLines) throw FacilityFailure{path + " holds more than 500 lines"};
      for (std::string& name : lines.value) {
        if (!name.empty()) list.names.push_back(std::move(name));
      }
    }

    const std::string layerPath = shell_.Shell().GInstallPath + "global_layer\\global_layer.csv";
    auto input = ctx_.files.ReadLines(layerPath);
    if (!input) throw FacilityFailure{input.status.Message()};

    const std::string targetID = hooks_.briefForm ? hooks_.briefForm->Form().PlayerTargetID : std::string();
    const std::string playerVariant = shell_.Shell().GPlayerNation == "Germany" ? "gplayer" : "aplayer";
    std::optional<std::string> oldName;
    std::optional<std::string> newName;
    std::vector<std::string> rows;
    auto push = [&rows](std::string row) {
      if (rows.size() >= kMaxLayerRows) throw FacilityFailure{"global_layer.csv holds more than 100000 rows"};
      rows.push_back(std::move(row));
    };
    // Generic and damaged airfields take the owner of the period: French unless a list names them.
    auto owner = [&owners](std::string& row, const char* condition) {
      std::vector<std::string> f = Fields(row, 2);
      f[1] = std::string("f") + condition;
      for (const OwnerList& list : owners) {
        for (const std::string& name : list.names) {
          if (Contains(row, name)) f[1] = list.letterWord + std::string(condition);
        }
      }
      row = JoinRow(f);
    };

    for (std::string& line : input.value) {
      push(std::move(line));
      std::size_t cur = rows.size() - 1;
      if (Contains(rows[cur], ",groundforces")) {
        if (Contains(rows[cur], s_.Staging().GBattlePicture)) {
          std::vector<std::string> f = Fields(rows[cur]);
          f[0] = "ground";
          f[1] = "smoke";
          f[2] = "1";
          f[7] = f[8] = "Battle Smoke";
          push(JoinRow(f));
          cur = rows.size() - 1;
        } else {
          std::vector<std::string> f = Fields(rows[cur], 3);
          f[0] = "military";
          f[2] = "defence";
          rows[cur] = JoinRow(f);
        }
      }
      // Without a planned target (no day planned yet, or a move) no guns range on anything.
      if (pilot_.Career().GMissionType == "Artillery Spotting" && !targetID.empty() &&
          Contains(rows[cur], ",defence") && Contains(rows[cur], targetID) &&
          !Contains(rows[cur], s_.Staging().GBattlePicture)) {
        std::vector<std::string> f = Fields(rows[cur]);
        f[0] = "guns";
        f[1] = pilot_.Career().GNationLetter;
        f[2] = "ranging";
        f[7] = f[8] = pilot_.Career().GNationAdjective + " Guns Test Firing";
        push(JoinRow(f));
        cur = rows.size() - 1;
      }
      if (Contains(rows[cur], "ageneric")) owner(rows[cur], "generic");
      if (Contains(rows[cur], "adamaged")) owner(rows[cur], "damaged");
      if (Contains(rows[cur], squadron_.Squadron().GHomeAirbaseID)) {
        std::vector<std::string> f = Split(rows[cur], ",");
        if (f.size() > 8 && f[8] == squadron_.Squadron().GHomeAirbaseID &&
            f[7] == squadron_.Squadron().GHomeAirbaseID && f[0] == "airbase") {
          oldName = ModelName(f);
          s_.KeepHomeFieldFacilityName(*oldName);
          f[1] = playerVariant;
          f[2] = "1";
          f[7] += " - Home Field";
          newName = ModelName(f);
          rows[cur] = JoinRow(f);
        }
      }
    }

    ctx_.runLog->WriteLine(
        "**MissionBrief SetPlayerFacility - Global_layer.csv Instantiated with player facility: Homefield:" +
        squadron_.Squadron().GHomeAirbaseID);
    ctx_.runLog->WriteLine("**MissionBrief SetPlayerFacility - Attempting to Copy Mos : Original:" +
                           oldName.value_or("") + " New:" + newName.value_or(""));
    if (auto s = ctx_.files.WriteLinesAtomic(layerPath, rows); !s) throw FacilityFailure{s.Message()};
    ctx_.runLog->WriteLine("**MissionBrief SetPlayerFacility - Global_layer.csv written");

    if (oldName && newName) {
      const std::string mos = shell_.Shell().GInstallPath + "assets\\WW1Airfields\\";
      for (const char* tail : {".mos", "_winter.mos"}) {
        if (auto s = ctx_.files.CopyFile(mos + *oldName + tail, mos + *newName + tail); !s)
          throw FacilityFailure{s.Message()};
      }
      ctx_.runLog->WriteLine("**MissionBrief SetPlayerFacility - Mos Created: Original:" + *oldName +
                             " New:" + *newName);
      const std::string xml = shell_.Shell().GSceneryStorePath + "\\Facilities\\Infrastructure\\Airfields\\";
      if (auto s = ctx_.files.CopyFile(xml + *oldName + ".xml", xml + *newName + ".xml"); !s)
        throw FacilityFailure{s.Message()};
      ctx_.runLog->WriteLine("**MissionBrief SetPlayerFacility - Facility Created: Original:" + *oldName +
                             " New Airfield:" + *newName);
    } else {
      // Without a home airfield row there is nothing to copy; the day's other edits are still built.
      ctx_.runLog->WriteLine("!!MissionBrief SetPlayerFacility - Home Field row not found: " +
                             squadron_.Squadron().GHomeAirbaseID);
    }

    const std::string folder = shell_.Shell().GInstallPath + "global_layer\\";
    const auto program = ctx_.files.RealPath(folder + "mkglob.exe");
    const auto workingFolder = ctx_.files.RealPath(folder);
    if (!program || !workingFolder) throw FacilityFailure{"the compiler's folder cannot be found"};
    ProcessToolRunner processRunner;
    ToolRunner& runner = hooks_.compiler ? *hooks_.compiler : processRunner;
    const ToolOutcome outcome = runner.Run({program.value, SplitArgumentLine(kCompilerArguments),
                                            workingFolder.value, hooks_.compilerTimeoutMs});
    if (!outcome.Succeeded()) throw FacilityFailure{"Global layer compiler mkglob.exe " + outcome.Describe()};
    ctx_.runLog->WriteLine("**MissionBrief SetPlayerFacility - Global Layer gsl.lib created ok!");
  } catch (const FacilityFailure& failure) {
    ctx_.runLog->WriteLine("!!MissionBrief SetPlayerFacility - " + failure.detail);
    ctx_.runLog->WriteLine(kFacilityFailure);
  }
}

namespace {

std::string SingleBlanks(std::string text) {
  for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Text from "Position=" to the end of the line; a line without it is a damaged facility file.
std::string FromPosition(const std::string& line) {
  const std::size_t at = line.find("Position=");
  if (at == std::string::npos) throw FacilityFailure{"a route or unit line without a position"};
  return line.substr(at);
}

}  // namespace

void MissionBriefStaging::EditPlayerFacilites() {
  const bool german = shell_.Shell().GPlayerNation == "Germany";
  const std::string airbase = shell_.Shell().GSceneryStorePath + "\\Facilities\\Infrastructure\\Airfields\\" +
                              (german ? "airbase_gplayer_1.xml" : "airbase_aplayer_1.xml");
  const std::string vehicle = shell_.Shell().GInstallPath + "facilities\\" +
                              (german ? "vehicle_gplayer_2.xml" : "vehicle_aplayer_2.xml");
  const std::string tag = "**MissionBrief EditPlayerFacility - ";
  try {
    auto lines = ctx_.files.ReadLines(airbase);
    if (!lines) throw FacilityFailure{lines.status.Message()};
    // Where each route starts.
    std::vector<std::string> routes;
    for (std::size_t i = 0; i + 1 < lines.value.size(); ++i) {
      if (lines.value[i].find("<Route Name=") == std::string::npos) continue;
      std::string start = FromPosition(lines.value[i + 1]);
      start = Replace(Replace(start, " />", ""), "/>", "");
      start = Replace(SingleBlanks(start), ".0", "");
      if (routes.size() >= kMaxRoutes) throw FacilityFailure{"more than 200 routes"};
      routes.push_back(start);
    }
    ctx_.runLog->WriteLine(tag +
                           "Routes Determined - number of routes found:" + std::to_string(routes.size()));
    for (std::size_t k = 0; k < routes.size(); ++k)
      ctx_.runLog->WriteLine(tag + "Routes Determined - Route" + std::to_string(k + 1) + ":" + routes[k]);

    // Units standing at a route's start move to the vehicle facility; the routes are dropped.
    std::vector<std::string> kept;
    std::vector<std::string> routed;
    for (const std::string& line : lines.value) {
      if (line.find("<Unit Type=") != std::string::npos && line.find("Building") == std::string::npos) {
        std::string position = FromPosition(line);
        position = SingleBlanks(position.substr(0, position.find(" Angle=")));
        if (std::find(routes.begin(), routes.end(), position) != routes.end()) {
          if (routed.size() >= kMaxRoutes) throw FacilityFailure{"more than 200 routed units"};
          routed.push_back(line);
          continue;
        }
      }
      kept.push_back(line);
      if (line.find("</Routes>") != std::string::npos && line.find("<Routes>") != std::string::npos) {
        kept.push_back("</Facility>");
        break;
      }
      if (line.find("<Routes>") != std::string::npos) {
        kept.push_back("  </Routes>");
        kept.push_back("</Facility>");
        break;
      }
    }
    if (auto s = ctx_.files.WriteLinesAtomic(airbase, kept); !s) throw FacilityFailure{s.Message()};
    ctx_.runLog->WriteLine(
        tag + "Player Airfield Facility created - number of Routed Units:" + std::to_string(routed.size()));
    for (std::size_t k = 0; k < routed.size(); ++k)
      ctx_.runLog->WriteLine(tag + "Routed Unit" + std::to_string(k + 1) + ":" + routed[k]);

    auto vehicleLines = ctx_.files.ReadLines(vehicle);
    if (!vehicleLines) throw FacilityFailure{vehicleLines.status.Message()};
    std::vector<std::string> out;
    const std::vector<std::string>& in = vehicleLines.value;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const std::string& line = in[i];
      if (line.find("<Facility Type=") != std::string::npos) {
        out.push_back("<Facility Type=\"Action\" Flags=\"noMap\" OuterDistance=\"8001\">");
      } else {
        out.push_back(line);
      }
      if (line.find("<Units>") != std::string::npos) {
        out.insert(out.end(), routed.begin(), routed.end());
        std::size_t j = i + 1;
        while (j < in.size() && j < kMaxVehicleSearchLines && in[j].find("</Units>") == std::string::npos)
          ++j;
        if (j >= in.size() || j >= kMaxVehicleSearchLines)
          throw FacilityFailure{"the vehicle facility has no units end"};
        out.push_back(in[j]);
        i = j;
      }
      if (line.find("</Facility>") != std::string::npos) break;
    }
    if (auto s = ctx_.files.WriteLinesAtomic(vehicle, out); !s) throw FacilityFailure{s.Message()};
    ctx_.runLog->WriteLine(tag + "Player Vehicle Facility created!");
  } catch (const FacilityFailure&) {
    ctx_.runLog->WriteLine("!!!! ERROR!: MissionBrief EditPlayerFacilities - unmodded GSL.lib will be used");
    ctx_.dialogs->MsgBox(
        "Non Critical Error: Editing/creating Player Facility XMLs - Normal Generic Airfield will be used");
  }
}

}  // namespace drav::missiongen

// libFuzzer target: arbitrary bytes as one of the files the airfield facility rewrite reads before a
// flight (PopulateAirfieldFacility): a store airfield facility file beside the bundled others, or the
// German fighter list beside the other craft lists; each input with a context of its own. A refusal
// told with its box is the expected answer to a bad file; a crash, a sanitizer report, an escaping
// exception or a hang is a finding, and so are these broken promises:
//   - a refusal shows the airfield error naming a file, raises the critical error and leaves every
//     host facility file as it was;
//   - a rewrite that succeeds writes every host facility file, each closed by its </Facility> line,
//     and a store file that the library's facility reader loads is rewritten into one it loads too.
// The first byte chooses: bits 0-1 the store file the input stands for (airbase_ageneric_1.xml,
// airbase_ggeneric_1.xml, airbase_fgeneric_1.xml, airbase_adamaged_1.xml), bit 2 the input is the
// German fighter list instead, bit 3 the runway grass, bits 4-5 the year (1915 to 1918), bit 6 a
// German player.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "manager/handover/AirfieldFacilities.h"
#include "simlib/core/Log.h"
#include "simlib/mission/FacilityDocument.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "airfield_facilities_fuzz", what); }

constexpr const char* kStoreFiles[] = {"airbase_ageneric_1.xml", "airbase_ggeneric_1.xml",
                                       "airbase_fgeneric_1.xml", "airbase_adamaged_1.xml"};
constexpr const char* kOld = "old\r\n";

// The craft lists as the staging writes them: a count, then that many models.
const std::map<std::string, std::string>& CraftLists() {
  static const std::map<std::string, std::string> lists = {
      {"britainfightercraft.txt", "2\r\nSE5a_SQ1\r\nCamel_SQ1\r\n"},
      {"britainbombercraft.txt", "1\r\nDH4_SQ1\r\n"},
      {"germanyfightercraft.txt", "3\r\nAlbatrosD3_SQ1\r\nAlbatrosD5_SQ1\r\nPfalzD3_SQ1\r\n"},
      {"germanybombercraft.txt", "0\r\n"},
      {"francefightercraft.txt", "1\r\nSpad13_SQ1\r\n"},
      {"francebombercraft.txt", "0\r\n"}};
  return lists;
}

struct Scratch : fuzzing::ScratchDrive {
  fs::path store = root / "Store/Facilities/Infrastructure/Airfields";
  fs::path host = root / "Sim/facilities";
  fs::path lists = root / "Sim/campaigns/campaigndata";
  std::map<std::string, std::string> bundled;  // the store's bundled airfield files
  Scratch() : ScratchDrive("drav-airfield-facilities-fuzz") {
    for (const fs::path& folder : {store, host, lists}) fs::create_directories(folder);
    for (const char* name : kStoreFiles)
      bundled[name] = fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) /
                                         "data/scenery/Facilities/Infrastructure/Airfields" / name);
  }
};

// Whether the library's facility reader loads the document.
bool LibraryLoads(const std::string& text) {
  vrt::MissionLog().enabled = false;
  vrt::LogThrowMode guard;
  vrt::FacilityXML doc;
  doc.filePath = "facility.xml";
  try {
    doc.ParseDocument(vrt::KdString(text.c_str()));
  } catch (const vrt::KdString&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const Scratch drive;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool listInput = (data[0] & 4) != 0;
  const std::string target = kStoreFiles[data[0] & 3];
  std::map<std::string, std::string> sources = drive.bundled;
  if (!listInput) sources[target] = input;
  for (const auto& [name, bytes] : sources) {
    fuzzing::WriteBytes(drive.store / name, bytes);
    fuzzing::WriteBytes(drive.host / name, kOld);
  }
  for (const auto& [name, bytes] : CraftLists())
    fuzzing::WriteBytes(drive.lists / name, listInput && name == "germanyfightercraft.txt" ? input : bytes);

  TestAppContext app(drive.root);
  app.ctx.shell.SetSceneryStore("C:\\Store");
  app.ctx.shell.SetInstallFolder("C:\\Sim");
  handover::AirfieldInputs in;
  in.campaignYear = 1915 + ((data[0] >> 4) & 3);
  in.grassOn = (data[0] & 8) != 0;
  in.windDirection = 245;
  in.playerNation = (data[0] & 64) ? "Germany" : "Britain";
  in.playerRegion = "Flanders";
  in.playerCraftSlotName = (data[0] & 64) ? "AlbatrosD5_Sqd" : "SE5a_Sqd";
  const bool done = handover::PopulateAirfieldFacility(app.ctx, in);

  if (!done) {
    bool told = false;
    for (const std::string& text : app.dialogs->Texts())
      told = told || text.rfind(std::string(handover::kAirfieldError), 0) == 0;
    Check(told, "a refused rewrite shows no airfield error");
    Check(app.ctx.shell.Shell().GCriticalFileError != 0, "a refused rewrite raises no critical error");
    for (const auto& [name, bytes] : sources)
      Check(fuzzing::ReadBytes(drive.host / name) == kOld, "a refused rewrite changed a host file");
    return 0;
  }
  for (const auto& [name, bytes] : sources) {
    const std::string written = fuzzing::ReadBytes(drive.host / name);
    Check(written != kOld, "a rewrite left a host file as it was");
    const std::vector<std::string> lines = fuzzing::Lines(written);
    bool closed = false;
    for (const std::string& line : lines) closed = closed || line.find("</Facility>") != std::string::npos;
    Check(closed, "a rewritten host file is not closed by its </Facility> line");
    // The bundled files' rewrites load (the rewrite's tests); only what the input changed is loaded.
    if ((listInput || name == target) && LibraryLoads(bytes))
      Check(LibraryLoads(written), "a store file the library loads is rewritten into one it does not");
  }
  return 0;
}

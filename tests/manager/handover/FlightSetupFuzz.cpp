// libFuzzer target: arbitrary bytes as one of the two files a flight's preparation (`Setup_SimXml`)
// rewrites, prepared twice as two flights in a row are. Bit 0 of the first byte chooses:
//   clear: the installation's simulation.xml, pointed at the flight's mission, beside the bundled
//          default copy of uisel.xml;
//   set:   the default copy of uisel.xml, which the flight's entries are written into as the live
//          copy, beside the bundled simulation.xml.
// Bits 1 and 2 choose the mode (campaign, quick combat, scenario, both), the others the flight's
// values. A refusal (false, told, the critical error raised) is the expected answer to a bad file; a
// finding is a crash, a sanitizer report, an escaping exception, a refusal that changed the file
// refused or the live copy, a refusal without a word, a rewrite that loses or adds lines before
// the closing line, a second preparation that writes otherwise than the first, and an XML document
// that the rewrite leaves unreadable or changes otherwise than in the entries it writes: a
// simulation.xml whose root then names another mission, or a live copy whose elements are not the
// default copy's, in the same order.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "manager/app/HandOverReads.h"
#include "manager/handover/MissionSelection.h"
#include "support/FuzzApp.h"
#include "support/SquadronByHand.h"
#include "tests/support/PilotByHand.h"

using namespace drav;

namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "flight_setup_fuzz", what); }

struct Scratch : fuzzing::ScratchDrive {
  fs::path user = root / "User";
  fs::path sim = root / "Sim";
  fs::path defaults = root / "Sim/campaigns/CampaignData/Default";
  std::string bundledSim =
      fuzzing::ReadBytes(DRAV_SOURCE_DIR "/tests/manager/handover/golden/simulation.xml");
  std::string bundledUisel = fuzzing::ReadBytes(DRAV_SOURCE_DIR "/data/campaign/Default/Uisel.xml");
  Scratch() : ScratchDrive("drav-flight-setup-fuzz") {
    fs::create_directories(user);
    fs::create_directories(defaults);
  }
};

const Scratch& Drive() { return fuzzing::TheDrive<Scratch>(); }
TestAppContext& App() { return fuzzing::FreshApp<Scratch>(); }

// Lines as the file layer reads them (each ends at LF, a CR before it dropped).
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// The lines up to and with the first that equals `closing`; empty when none does.
std::vector<std::string> LinesThrough(std::string_view bytes, std::string_view closing) {
  std::vector<std::string> lines = Lines(bytes);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == closing) {
      lines.resize(i + 1);
      return lines;
    }
  return {};
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The document of `text` when TinyXML reads it whole, with a root element.
bool Parse(TiXmlDocument& doc, const std::string& text) {
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  return !doc.Error() && doc.RootElement() != nullptr;
}

void ElementNames(const TiXmlNode* node, std::vector<std::string>& names) {
  for (const TiXmlElement* e = node->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    names.emplace_back(e->Value());
    ElementNames(e, names);
    names.emplace_back("/");
  }
}

// The document printed with the root's mission pointer set to `mission`.
std::string PrintedWithMission(TiXmlDocument& doc, const std::string& mission) {
  doc.RootElement()->SetAttribute("missionXMLFile", mission.c_str());
  TiXmlPrinter printer;
  doc.Accept(&printer);
  return printer.Str();
}

const char* const kMissions[] = {"Raid.xml", "VRT_QC_Mission.xml", "Raid & Return.xml", "Zeppelin's.xml"};
const char* const kCrafts[] = {"SE5a", "Fokker DR1", "Sopwith_Camel_Sqd", "Albatros&D3"};
const char* const kAirbases[] = {"Estree Blanche", "Bertangles", "Marieux <Nord>", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Scratch& drive = Drive();
  TestAppContext& app = App();
  GlobalVars& g = app.G();
  const uint8_t mode = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool uiselMode = (mode & 1) != 0;

  g.SetInstallFolder("C:\\Sim");
  g.SetAppDataFolder("C:\\User");
  g.SetPlayerNation((mode & 0x80) ? "Germany" : "Britain");
  drav::CriticalFileErrorFlag(g).Clear();
  if ((mode & 2))
    g.EnterQuickCombat();
  else
    g.LeaveQuickCombat();
  if ((mode & 4))
    g.EnterCustomMissions();
  else
    g.LeaveCustomMissions();
  SquadronFieldsByHand(g).GPlayerCraft = kCrafts[(mode >> 3) & 3];
  SquadronFieldsByHand(g).GPlayerCraftSimName = std::string(kCrafts[(mode >> 3) & 3]) + "_Sqd";
  SquadronFieldsByHand(g).GHomeAirbaseID = kAirbases[(mode >> 5) & 3];
  g.SetFlightAmmoPct(static_cast<int16_t>(mode));
  g.SetFlightFuelPct(100);
  handover::HandoverVars own;
  own.SelectMissionFile(kMissions[(mode >> 5) & 3]);
  own.ChoosePlayerPayload(static_cast<int16_t>(mode >> 2));
  own.NameWeatherFile(std::string((mode & 8) ? "VRTDynamicWeather" : "Rain & Fog") + ".xml");
  g.ChooseQuickCombatEnemyCraft(g.Installation().GQCEnemyCraftName, "Gotha", "Bristol F2B");
  own.TakeQuickCombatSelection({.wingmen = static_cast<int16_t>(mode >> 4),
                                .enemyWingmen = static_cast<int16_t>(mode & 7),
                                .enemyCraft = kCrafts[(mode >> 1) & 3]});

  const fs::path simFile = drive.sim / "simulation.xml";
  const fs::path defaults = drive.defaults / "uisel.xml";
  const fs::path live = drive.user / "uisel.xml";
  fuzzing::WriteBytes(simFile, uiselMode ? std::string_view(drive.bundledSim) : input);
  fuzzing::WriteBytes(defaults, uiselMode ? input : std::string_view(drive.bundledUisel));
  const std::string lastFlight = "the last flight's copy\r\n";
  fuzzing::WriteBytes(live, lastFlight);
  app.dialogs->Clear();

  const bool done = handover::Setup_SimXml(app.ctx, SelectionReadsOf(app.G()), own, nullptr);
  const std::string sim = fuzzing::ReadBytes(simFile);
  const std::string liveCopy = fuzzing::ReadBytes(live);
  Check(fuzzing::ReadBytes(defaults) == (uiselMode ? std::string(input) : drive.bundledUisel),
        "the default copy of uisel.xml was changed");
  if (!done) {
    Check(g.Shell().GCriticalFileError != 0, "a refused preparation raised no error");
    Check(!app.dialogs->Texts().empty(), "a refused preparation was not told");
    Check(liveCopy == lastFlight, "a refused preparation changed the live uisel.xml");
    if (!uiselMode) Check(sim == input, "a refused simulation.xml was changed");
  } else {
    Check(g.Shell().GCriticalFileError == 0, "a preparation done raised an error");
    const std::string_view rewritten = uiselMode ? std::string_view(liveCopy) : std::string_view(sim);
    const std::vector<std::string> kept =
        LinesThrough(input, uiselMode ? "</UserSelections>" : "</Simulation>");
    Check(!kept.empty(), "a file without its closing line was rewritten");
    Check(Lines(rewritten).size() == kept.size(), "the rewrite lost or added lines");
    TiXmlDocument before;
    if (Parse(before, Joined(kept))) {
      TiXmlDocument after;
      Check(Parse(after, Joined(Lines(rewritten))), "a readable document is unreadable once rewritten");
      if (uiselMode) {
        std::vector<std::string> namesBefore, namesAfter;
        ElementNames(&before, namesBefore);
        ElementNames(&after, namesAfter);
        Check(namesBefore == namesAfter, "the live uisel.xml holds other elements than its default copy");
      } else if (before.RootElement()->Attribute("missionXMLFile") != nullptr) {
        const char* pointed = after.RootElement()->Attribute("missionXMLFile");
        Check(pointed != nullptr && own.View().GMissionXMLFile == pointed,
              "simulation.xml's root does not name the flight's mission");
        Check(PrintedWithMission(before, own.View().GMissionXMLFile) ==
                  PrintedWithMission(after, own.View().GMissionXMLFile),
              "the rewrite of simulation.xml changed more than its mission");
      }
    }
    const std::string first = uiselMode ? liveCopy : sim;
    fuzzing::WriteBytes(live, lastFlight);
    Check(handover::Setup_SimXml(app.ctx, SelectionReadsOf(app.G()), own, nullptr),
          "a prepared flight's files are refused");
    Check(fuzzing::ReadBytes(uiselMode ? live : simFile) == first, "a second preparation writes otherwise");
  }
  app.dialogs->Clear();
  app.log->lines.clear();
  return 0;
}

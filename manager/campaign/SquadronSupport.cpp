// The training squadron, the nearest front-line point, the gun variants of the date and the hub
// heading.

#include <stdexcept>

#include "manager/base/CampaignDialogue.h"
#include "manager/base/RecordFileReader.h"
#include "manager/campaign/SquadronHub.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using namespace drav::runtime;

namespace {
constexpr const char* kCrLf = "\r\n";

// The front-line file is missing or a point cannot be read.
struct FrontLineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

void SquadronHub::TrainingSquadronData() {
  nb_.UnloadDialogue();
  g_.GSquadronFileError = 0;
  const std::string base = g_.GPlayerNation + "Training";
  const std::string path = g_.GCampaignDataPath + "Squadrons\\" + base + ".txt";
  RecordFileReader reader(ctx_);
  std::string eor;
  int recordNumber = 0;
  std::string linesText;
  auto failure = [&] {
    ctx_.dialogs->MsgBox("Training Squadron Data File Error: " + path + ". EOR Check = " + eor +
                             " Record Number " + std::to_string(recordNumber),
                         MsgButtons::kOk, MsgIcon::kCritical);
    ctx_.dialogs->MsgBox(path + " Total Records: " + reader.CountText() + " Lines Per Record: " + linesText);
    ctx_.dialogs->MsgBox(" Fatal error reading file : " + path + " ");
    g_.GSquadronFileError = -1;
  };
  try {
    if (!reader.Open(path, true, base)) {
      failure();
      return;
    }
    recordNumber = 1;
    linesText = g_.GRecordLinesPerRecord;
    // An empty school file is as damaged as a missing one: nothing would say where the trainee is.
    if (reader.Count() < 1 || reader.ReadRecord() != RecordRead::kDone) {
      failure();
      return;
    }
    const bool endsWell = reader.RecordEndsWell();
    eor = reader.EorCheckLine();
    if (!endsWell) {
      failure();
      return;
    }
    g_.GHomeField = reader.Field(0);
    g_.GHomeAirbaseID = reader.Field(1);
    g_.GCraftFriendlyName = reader.Field(2);
    g_.GPlayerCraft = reader.Field(3);
    g_.GPlayerCraftSkin = reader.Field(4);
    g_.GPlayerRegion = reader.Field(6);
    g_.GSquadronEmblem = g_.GPlayerNation + "Blank.bmp";
    g_.GFlightAltMaxMetres = 1524;
    g_.GFlightAltMinMetres = 1524;

    const std::string region = g_.GPlayerRegion == "North" ? std::string("Belgium") : g_.GPlayerRegion;
    state_.TrainingStatus = std::string("Current Status") + kCrLf + kCrLf;
    state_.TrainingStatus += "Location : " + region + kCrLf;
    state_.TrainingStatus += "Training Field : " + g_.GHomeField + kCrLf;
    state_.TrainingStatus += "Training Craft: " + g_.GCraftFriendlyName + kCrLf;
    state_.TrainingStatus += "Current Phase: " + state_.TrainingPhase + kCrLf;

    const bool installed = nb_.CraftInstalled(g_.GPlayerCraft);
    g_.GCraftNotInstalled = VbFlag(!installed);
    if (!installed) {
      const std::string photo = PickPhoto("Killed");
      const std::string message = "Aircraft " + g_.GCraftFriendlyName +
                                  " not available yet therefore you cannot continue in this squadron - new "
                                  "craft are being released all the "
                                  "time please check the Brellmoor web site for more details. There are two "
                                  "reasons why this can happen "
                                  "during a campaign: the craft has been modified in DRAV and thus is no "
                                  "longer valid, or your craft has been "
                                  "upgraded in your campaign to one that is not available yet! To rectify, "
                                  "enlist a new pilot, or select "
                                  "another existing one!";
      DialogueMessage(message, photo);
      return;
    }
    reader.Close();
    SquadronAircraftData("Player", g_.GPlayerCraft, 0);
    g_.GPlayerCraftSimName = ContainsNoCase("Model_T_Ford , bicycle , zeppelin", g_.GPlayerCraft)
                                 ? g_.GPlayerCraft
                                 : g_.GPlayerCraft + "_Sqd";
    ctx_.dialogs->ShowBusy("Getting Squadron HomeField Data");
    nb_.YieldToUi();
    HomeFieldData();
    g_.GCentreOfOperationsLat = g_.GCoordLat;
    g_.GCentreOfOperationsLon = g_.GCoordLon;
    if (g_.GCriticalFileError == -1) failure();
  } catch (const VbError&) {
    failure();
  }
}

void SquadronHub::GetNearestFrontLinesPos(const std::string& lat, const std::string& lon) {
  g_.GNearestFrontIndex = 0;
  g_.GNearestFrontLat.clear();
  g_.GNearestFrontLon.clear();
  const std::string path = g_.GCampaignDataPath + "MissionData\\Frontlines.txt";
  std::array<std::string, 201> pointLat{}, pointLon{};
  try {
    auto real = ctx_.files.RealPath(path);
    if (!real) throw FrontLineError("front line file missing");
    drav::files::TextReader reader;
    if (!reader.Open(real.value).Ok()) throw FrontLineError("front line file missing");
    std::string line;
    if (!reader.ReadLine(line).Ok()) throw FrontLineError("front line file empty");
    g_.GRecordLines[0] = line;
    auto valueAfter = [](const std::string& piece, std::string_view marker) {
      const long p = InStr(piece, marker);
      if (p == 0) throw FrontLineError("front line point without marker");
      const long q = InStr(piece, "&quot");
      if (q == 0 || q < p + 5) throw FrontLineError("front line point without end");
      return Mid(piece, p + 5, q - (p + 5));
    };
    std::string posLat = lat, posLon = lon;
    double best = 32767;
    for (int i = 1; i <= 200; ++i) {
      if (!reader.ReadLine(line).Ok()) throw FrontLineError("front line file ends early");
      if (ContainsNoCase(line, "</FrontLine>")) break;
      g_.GRecordLines[static_cast<std::size_t>(i)] = line;
      const std::vector<std::string> pieces = Split(line, ";");
      if (pieces.size() < 2) throw FrontLineError("front line point without separator");
      pointLat[static_cast<std::size_t>(i)] = valueAfter(pieces[0], "Lat=");
      pointLon[static_cast<std::size_t>(i)] = valueAfter(pieces[1], "Lon=");
      nb_.DistanceCalc(posLat, posLon, pointLat[static_cast<std::size_t>(i)],
                       pointLon[static_cast<std::size_t>(i)]);
      const double d = g_.GDistanceResult;
      if (d < best) {
        best = d;
        g_.GNearestFrontIndex = static_cast<int16_t>(i);
        g_.GNearestFrontMiles = CInt(d);
      }
    }
    if (g_.GNearestFrontIndex <= 3) {
      g_.GNearestFrontIndex = 4;
      nb_.DistanceCalc(posLat, posLon, pointLat[4], pointLon[4]);
      g_.GNearestFrontMiles = CInt(g_.GDistanceResult);
    }
    g_.GNearestFrontLat = pointLat[static_cast<std::size_t>(g_.GNearestFrontIndex)];
    g_.GNearestFrontLon = pointLon[static_cast<std::size_t>(g_.GNearestFrontIndex)];
  } catch (const FrontLineError&) {
    ctx_.dialogs->MsgBox("Error resolving Nearest Frontlines Point! ");
    ctx_.runLog->WriteLine("!!Error resolving Nearest Frontlines Point!!");
  } catch (const VbError&) {
    ctx_.dialogs->MsgBox("Error resolving Nearest Frontlines Point! ");
    ctx_.runLog->WriteLine("!!Error resolving Nearest Frontlines Point!!");
  }
}

void SquadronHub::SetGunRatesOfFire() {
  const int y = g_.GCampaignYear, m = g_.GCampaignMonth;
  const bool lewis12 = y >= 1918 && !(y == 1918 && m <= 4);
  g_.GLewisRof9 = VbFlag(!lewis12);
  g_.GLewisRof12 = VbFlag(lewis12);
  const bool spandau1917 = y > 1917 || (y == 1917 && m >= 4);
  g_.GSpandau1916 = VbFlag(!spandau1917);
  g_.GSpandau1917 = VbFlag(spandau1917);
  const bool vickers12 = y > 1917 || (y == 1917 && m >= 10);
  const bool vickers8 = !vickers12 && y == 1917 && m >= 3;
  g_.GVickersRof6 = VbFlag(!vickers12 && !vickers8);
  g_.GGunRofVariantA = VbFlag(vickers8);
  g_.GGunRofVariantB = VbFlag(vickers12);
  std::string t = lewis12 ? "Lewis ROF:12 " : "Lewis ROF:9 ";
  t += spandau1917 ? "Spandau 1917 " : "Spandau 1916 ";
  t += vickers12 ? "Vickers ROF:12 " : vickers8 ? "Vickers ROF:8 " : "Vickers ROF:6 ";
  ctx_.runLog->WriteLine("--CampaignFlight: Gun Setup Data reported as: " + t + " --");
}

void SquadronHub::ShowPilotStatusHeading() {
  state_.Status = g_.GPilotStatus;
  if (g_.GPilotInTraining != 0) {
    state_.CurrentSquadronHeading = "Trainee Pilot";
    return;
  }
  const std::string& name =
      g_.GSquadronDisplayName.size() < 20 ? g_.GSquadronDisplayName : g_.GPlayerSquadron;
  state_.CurrentSquadronHeading = name + " - " + g_.GPilotRoleTitle;
}

}  // namespace drav::records

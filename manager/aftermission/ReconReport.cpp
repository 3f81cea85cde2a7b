// The reconnaissance results' texts.

#include "manager/aftermission/ReconReport.h"

#include <cstddef>

#include "manager/base/ShellVars.h"
#include "manager/base/SquadronEmblem.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/evaluation/JudgedState.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::aftermission {

using runtime::CStr;
using runtime::IsTrue;
using runtime::Replace;
using runtime::RoundHalfEven;

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Num(long value) { return std::to_string(value); }

void DropLast(std::string& s) {
  if (!s.empty()) s.pop_back();
  s += kCrLf;
}

std::string PilotName(const evaluation::JudgedView& v) {
  return v.rest.shell.Shell().GPlayerRank + " " + v.rest.shell.Shell().GPlayerFirstName + " " +
         v.rest.shell.Shell().GPlayerLastName;
}

bool NoteGood(const evaluation::JudgedView& v, std::size_t k) {
  return IsTrue(v.judged.Judgement().GReconNoteOnTarget[k]) &&
         !IsTrue(v.judged.Judgement().GReconNoteUnsteady[k]) &&
         !IsTrue(v.judged.Judgement().GReconNoteTooLow[k]) &&
         !IsTrue(v.judged.Judgement().GReconNoteVisHigh[k]);
}

bool PlateGood(const evaluation::JudgedView& v, std::size_t k) {
  return IsTrue(v.judged.Judgement().GReconPhotoOnTarget[k]) &&
         !IsTrue(v.judged.Judgement().GReconPhotoTooLow[k]) &&
         !IsTrue(v.judged.Judgement().GReconPhotoTooHigh[k]) &&
         !IsTrue(v.judged.Judgement().GReconPhotoUnsteady[k]) &&
         !IsTrue(v.judged.Judgement().GReconPhotoVisHigh[k]) &&
         !IsTrue(v.judged.Judgement().GReconPhotoPlateFault[k]) &&
         !IsTrue(v.judged.Judgement().GReconPhotoExposureFault[k]) &&
         !IsTrue(v.judged.Judgement().GReconPhotoDamageFault[k]);
}

bool RadioGood(const evaluation::JudgedView& v, std::size_t k) {
  return IsTrue(v.judged.Judgement().GReconRadioOnTarget[k]) &&
         IsTrue(v.judged.Judgement().GReconRadioReceived[k]) &&
         !IsTrue(v.judged.Judgement().GReconRadioTooLow[k]) &&
         !IsTrue(v.judged.Judgement().GReconRadioVisHigh[k]);
}

std::string Height(long metres) {
  return "(" + Num(metres) + "m/" + Num(Feet(static_cast<double>(metres))) + "ft);";
}

// The kind word of the plate pictures and the word of the caption.
std::pair<std::string, std::string> KindWords(const std::string& target) {
  if (target == "airfields") return {"Airfield", "Airfield"};
  if (target == "troops") return {"Troops", "Ground Forces"};
  if (target == "towns") return {"Factory", "Factory"};
  if (target == "railyards") return {"Railyard", "Railyard"};
  if (target == "frontlines" || target == "frontsectors") return {"Frontlines", "Frontlines"};
  return {};
}

}  // namespace

long Feet(double metres) { return static_cast<long>(RoundHalfEven(metres * 3.28084)); }

std::array<int, 5> PlateVariantOrder(float r) {
  std::array<int, 5> order{};
  order[0] = std::min(static_cast<int>(runtime::Int(5.0 * r)) + 1, 5);
  for (std::size_t k = 1; k < order.size(); ++k)
    order[k] = order[k - 1] + 1 > 5 ? order[k - 1] - 4 : order[k - 1] + 1;
  return order;
}

ReconTable BuildReconTable(const evaluation::JudgedView& v,
                           const std::function<std::string(const std::string&)>& pickPicture) {
  ReconTable t;
  t.pilotDate = v.rest.entry.Entry().GCampaignDateText;
  t.squadron = v.squadron.Squadron().GPilotInTraining == -1
                   ? "In Training"
                   : SquadronShownName(v.squadron) + " - " + v.squadron.Squadron().GPilotRoleTitle;
  t.currentStatus = v.squadron.Squadron().GPilotStatus;
  t.pilotName = PilotName(v);
  t.notesTaken = t.photosTaken = "None Taken";
  t.messagesSent = "None Sent";
  t.remarks = "N/A";
  t.totalNotes = CStr(v.career.Career().GReconNotes);
  t.totalPhotos = CStr(v.career.Career().GReconPhotos);
  t.totalRadioMessages = CStr(v.career.Career().GRadioMessagesSent);
  t.totalDrops = CStr(v.career.Career().GReconDrops);
  t.crew = (v.rest.shell.Shell().GPlayerNation == "Germany"
                ? SquadronShownName(v.squadron) + " " + v.career.Career().GFlightUnitName + " Zwei...."
                : SquadronShownName(v.squadron) + " B " + v.career.Career().GFlightUnitName + "....") +
           kCrLf + PilotName(v);

  int items = 0;
  auto show = [&](const std::string& kind) {
    if (!pickPicture) return;
    const std::string path = pickPicture(kind);
    if (path.empty()) return;
    t.picturePath = path;
    t.pictureShown = true;
  };
  // A count above ten stops the table where it stands.
  auto tooMany = [&](int n) {
    if (n <= kMaxReconItems) return false;
    t.failed = true;
    return true;
  };

  for (int n = 1; n <= v.judged.Judgement().GReconNotesCount; ++n) {
    if (tooMany(n)) return t;
    const auto k = static_cast<std::size_t>(n);
    ++items;
    if (n == 1) t.remarks.clear(), t.notesTaken.clear();
    t.notesTaken += "Note" + Num(n) + " T: " + v.judged.Judgement().GReconNoteTime[k] + kCrLf;
    if (NoteGood(v, k)) {
      t.remarks += "Good Intel. Notes ;";
      show("Notes");
    } else {
      t.remarks += "Taken: ";
      if (!IsTrue(v.judged.Judgement().GReconNoteOnTarget[k])) t.remarks += " Wrong Loc. ;";
      if (IsTrue(v.judged.Judgement().GReconNoteUnsteady[k])) t.remarks += " Not Level ;";
      if (IsTrue(v.judged.Judgement().GReconNoteTooLow[k]))
        t.remarks += " Too Low " + Height(v.judged.Judgement().GReconNoteAlt[k]);
      if (IsTrue(v.judged.Judgement().GReconNoteVisHigh[k])) t.remarks += " Poor Visibility ;";
    }
    DropLast(t.remarks);
  }

  const bool dropped = v.judged.Judgement().GReconDropsCount > 0;
  if (v.rest.mission.Plan().GFlightsPlanned == -1 || dropped) {
    if (!dropped && v.judged.Judgement().GReconNotesCount >= 1) t.notesTaken += "Not Dropped";
    if (dropped && v.judged.Judgement().GReconNotesCount >= 1)
      t.notesTaken += std::string("Dropped ") + " T: " + v.judged.Judgement().GReconDropTime[1] + kCrLf;
    if (dropped) {
      t.remarks += " Dropped: ";
      if (IsTrue(v.judged.Judgement().GBagDroppedNotBrought)) t.remarks += " By Mistake ;";
      if (IsTrue(v.judged.Judgement().GBagWrongLocation))
        t.remarks += v.judged.Judgement().GReconDropDistance >= 10000
                         ? std::string(" Wrong Loc. (> 10 Km or 6.21 miles);")
                         : " Wrong Loc. " + Height(v.judged.Judgement().GReconDropDistance);
      if (IsTrue(v.judged.Judgement().GBagAtCorrectLocation)) t.remarks += " At Correct Loc. ;";
      if (IsTrue(v.judged.Judgement().GReconDropTooHigh[1]))
        t.remarks += " Too High " + Height(v.judged.Judgement().GReconDropAlt[1]);
      DropLast(t.remarks);
    }
  }

  for (int n = 1; n <= v.judged.Judgement().GReconPhotosCount; ++n) {
    if (tooMany(n)) return t;
    const auto k = static_cast<std::size_t>(n);
    ++items;
    if (n == 1) t.remarks.clear(), t.photosTaken.clear();
    t.photosTaken += "Plate" + Num(n) + " T: " + v.judged.Judgement().GReconPhotoTime[k] + kCrLf;
    if (PlateGood(v, k)) {
      t.remarks += std::string("Good Plate") + kCrLf;
      continue;
    }
    if (!IsTrue(v.judged.Judgement().GReconPhotoOnTarget[k])) t.remarks += " Wrong Location ;";
    if (IsTrue(v.judged.Judgement().GReconPhotoExposureFault[k])) t.remarks += " Over Exposed ;";
    if (IsTrue(v.judged.Judgement().GReconPhotoPlateFault[k])) t.remarks += " Blurred ;";
    if (IsTrue(v.judged.Judgement().GReconPhotoUnsteady[k])) t.remarks += " Not Level;";
    if (IsTrue(v.judged.Judgement().GReconPhotoTooLow[k])) t.remarks += " Too Low ;";
    if (IsTrue(v.judged.Judgement().GReconPhotoTooHigh[k])) t.remarks += " Too High ;";
    if (IsTrue(v.judged.Judgement().GReconPhotoVisHigh[k])) t.remarks += " Poor Visibility ;";
    if (IsTrue(v.judged.Judgement().GReconPhotoDamageFault[k])) t.remarks += " Plate Damaged ;";
    DropLast(t.remarks);
  }

  for (int n = 1; n <= v.judged.Judgement().GReconRadioCount; ++n) {
    if (tooMany(n)) return t;
    const auto k = static_cast<std::size_t>(n);
    ++items;
    if (n == 1) t.remarks.clear(), t.messagesSent.clear();
    t.messagesSent += "R/T Tx." + Num(n) + " T: " + v.judged.Judgement().GReconRadioTime[k] + kCrLf;
    if (RadioGood(v, k)) {
      t.remarks += std::string("Good Transmission") + kCrLf;
      show("Radio");
      continue;
    }
    t.remarks += "Sent Via R/T: ";
    if (!IsTrue(v.judged.Judgement().GReconRadioOnTarget[k])) t.remarks += " Wrong Location ;";
    if (IsTrue(v.judged.Judgement().GReconRadioTooLow[k]))
      t.remarks += " Too Low " + Height(v.judged.Judgement().GReconRadioAlt[k]);
    if (IsTrue(v.judged.Judgement().GReconRadioVisHigh[k])) t.remarks += " Poor Visibility ;";
    if (!IsTrue(v.judged.Judgement().GReconRadioReceived[k])) t.remarks += " Not Received - Garbled ;";
    DropLast(t.remarks);
  }

  t.plates = v.judged.Judgement().GReconPhotosCount;
  if (t.plates >= 1) t.pictureShown = true;
  if (items >= 1) {
    const double average =
        RoundHalfEven(static_cast<double>(v.judged.Judgement().GReconAllowedDistanceSum) / items);
    const double miles = runtime::Fix(average / 1609 * 100) / 100,
                 km = runtime::Fix(average / 1000 * 100) / 100;
    t.conditions =
        "Approx. Observation Range: " + CStr(miles) + "mi/" + CStr(km) + "km/" + CStr(average) + "m";
  }
  return t;
}

PlatePage BuildPlatePage(const evaluation::JudgedView& v, int n, const std::array<int, 5>& variants) {
  const auto k = static_cast<std::size_t>(n);
  const auto [kind, word] = KindWords(v.rest.mission.Plan().GMissionTargetType);
  const std::string lat = Replace(Replace(v.judged.Judgement().GReconPhotoLat[k], "*", "\""), "N", "N ");
  const std::string lon = Replace(Replace(v.judged.Judgement().GReconPhotoLon[k], "*", "\""), "E", "E ");
  const long feet = Feet(v.judged.Judgement().GReconPhotoAlt[k]);
  const long metres = static_cast<long>(RoundHalfEven(static_cast<double>(feet) / 3.28084));
  const std::string data = "Taken: " + v.judged.Judgement().GReconPhotoTime[k] + kCrLf + "Lat: " + lat +
                           kCrLf + "Lon: " + lon + kCrLf + "Alt: " + Num(feet) + "ft/" + Num(metres) + "m" +
                           kCrLf;
  const std::string folder = v.rest.shell.Shell().GCampaignDataPath + "Recon\\Photos\\RP";
  const std::string head = " Plate " + Num(n) + kCrLf + kCrLf;
  PlatePage page;
  if (PlateGood(v, k)) {
    page.picturePath = folder + kind + "good.bmp";
    page.caption = head + "Plate of the " + word + kCrLf + "Good Plate" + kCrLf + kCrLf + data;
    return page;
  }
  std::string base = kind, suffix, lines;
  const std::string variant = Num(variants[static_cast<std::size_t>((n - 1) % 5)]);
  const bool wrongPlace = !IsTrue(v.judged.Judgement().GReconPhotoOnTarget[k]);
  if (wrongPlace)
    base = "WrongLocation" + variant, suffix = "Good", lines += std::string("Wrong Location") + kCrLf;
  const std::pair<int16_t, std::array<const char*, 3>> faults[] = {
      {v.judged.Judgement().GReconPhotoExposureFault[k], {"OverExposed", "", "Overexposed Plate"}},
      {v.judged.Judgement().GReconPhotoUnsteady[k], {"Oblique", "", "Oblique Angle Plate"}},
      {v.judged.Judgement().GReconPhotoTooLow[k], {"TooLow", "", "Taken Too Low"}},
      {v.judged.Judgement().GReconPhotoTooHigh[k], {"TooHigh", "", "Taken Too High"}},
      {v.judged.Judgement().GReconPhotoPlateFault[k], {nullptr, "Blurred", "Blurred"}},
      {v.judged.Judgement().GReconPhotoVisHigh[k], {nullptr, "Hazy", "Hazy"}}};
  for (const auto& [flag, f] : faults) {
    if (!IsTrue(flag)) continue;
    if (f[0]) base = f[0] + variant;
    suffix = f[1];
    lines += std::string(f[2]) + kCrLf;
    break;
  }
  page.picturePath = folder + base + suffix + ".bmp";
  page.caption = head + lines + kCrLf + data;
  if (wrongPlace) {
    const long d = v.judged.Judgement().GReconPhotoDistance[k];
    page.caption += d >= 10000 ? std::string("Dist. Err: >10Km/6.21mi")
                               : "Dist. Err: " + Num(d) + "m/" + Num(Feet(static_cast<double>(d))) + "ft";
  }
  return page;
}

}  // namespace drav::aftermission

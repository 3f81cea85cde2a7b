// Aircraft records of the nations' aircraft files and the home field's airfield record.

#include <exception>

#include "manager/records/SquadronHub.h"
#include "manager/shell/RecordFileReader.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::records {

using drav::dialogs::DialogKind;
using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;
using namespace drav::runtime;

struct SquadronHub::LoadoutWork {
  SquadronStateVars::LoadoutIds ids{};      // positions 3 to 9 at entries 1 to 7
  SquadronStateVars::LoadoutNames names{};  // positions 1 to 9
  std::array<int16_t, 10> hasModel{};       // by payload number 1 to 9
  int16_t loadoutA = 0;
  int16_t loadoutB = 0;
};

namespace {

int16_t payloadNumber(std::string_view text) {
  const int16_t p = CInt(text);
  if (p < 1 || p > 9) throw VbError(VbErrorCode::SubscriptOutOfRange, "payload number out of range");
  return p;
}

}  // namespace

std::string SquadronHub::AircraftFileNation() const {
  if (!isTrue(g_.GPilotInTraining)) return g_.GPlayerNation;
  if (g_.GPlayerNation == "Germany") return "Germany";
  const std::string& n = g_.GPlayerNation;
  if (n == "Britain" || n == "USA" || n == "France" || n == "Belgium") return "Britain";
  return {};
}

void SquadronHub::CheckACType(std::string_view typeTag, int16_t& aiOnly, int16_t& usable) {
  aiOnly = 0;
  usable = 0;
  if (containsNoCase(typeTag, "AIOnly")) aiOnly = -1;
  if (containsNoCase(typeTag, "AIOnly") || containsNoCase(typeTag, "Normal")) usable = -1;
}

void SquadronHub::GetCraftLoadout(const std::string& line, int position, const std::string& requestKind,
                                  LoadoutWork& work) {
  const auto idx = static_cast<std::size_t>(position - 2);  // positions 3..9 -> entries 1..7
  if (containsNoCase(line, "Camera") || containsNoCase(line, "Radio") || containsNoCase(line, "NoteBook")) {
    const std::vector<std::string> parts = Split(line, ";");
    const int16_t p = payloadNumber(parts.at(0));
    if (containsNoCase(requestKind, "Player")) {
      for (std::size_t i = parts.size() - 1; i >= 1; --i) {
        const std::vector<std::string> item = Split(parts[i], ":");
        const std::vector<std::string> date = Split(item.at(1), "/");
        const int16_t month = CInt(date.at(0));
        const int16_t year = CInt(date.at(1));
        if (year < g_.GCampaignYear || (year == g_.GCampaignYear && month <= g_.GCampaignMonth)) {
          work.ids.at(idx) = p;
          work.names.at(static_cast<std::size_t>(position)) = item.at(0);
          work.hasModel.at(static_cast<std::size_t>(p)) = vbFlag(item.at(2) != "NoModel");
          if (containsNoCase(item[0], "Radio")) g_.GRadioFitted = -1;
          if (containsNoCase(item[0], "Camera")) g_.GCameraFitted = -1;
          if (containsNoCase(item[0], "NoteBook")) g_.GNotebookFitted = -1;
          return;
        }
      }
    }
    work.ids.at(idx) = 0;
    work.names.at(static_cast<std::size_t>(position)).clear();
    work.hasModel.at(static_cast<std::size_t>(p)) = 0;
    return;
  }
  const std::vector<std::string> parts = Split(line, ";");
  const int16_t p = payloadNumber(parts.at(0));
  work.ids.at(idx) = p;
  work.names.at(static_cast<std::size_t>(position)) = parts.at(1);
  work.hasModel.at(static_cast<std::size_t>(p)) = -1;
}

void SquadronHub::AircraftDataFailure(RecordFileReader& reader, const std::string& path) {
  g_.GCriticalFileError = -1;
  const std::string eor = reader.EorCheckLine();
  const int number = reader.Refused() ? 0 : reader.RecordNumber();
  ctx_.runLog->WriteLine("!!!! FATAL ERROR!: CampaignManager SquadronAircraftData : File Error EOR Check = " + eor +
                         " Record Number " + std::to_string(number));
  ctx_.dialogs->MsgBox("Campaign SquadronAircraftData File Error EOR Check = " + eor + " Record Number " +
                           std::to_string(number),
                       MsgButtons::Ok, MsgIcon::Critical);
  ctx_.dialogs->MsgBox(path + " Total Records: " + reader.CountText() + " Lines Per Record: " +
                       g_.GRecordLinesPerRecord);
  ctx_.dialogs->MsgBox(" Fatal error reading file : " + path + " ");
}

void SquadronHub::SquadronAircraftData(const std::string& requestKind, const std::string& model, int16_t slot) {
  if (model.empty()) return;
  const std::string nation = AircraftFileNation();
  const std::string base = nation + "Aircraft";
  const std::string path = g_.GCampaignDataPath + base + ".txt";
  RecordFileReader reader(ctx_);
  LoadoutWork work;
  std::vector<std::string> rec;
  try {
    if (!reader.Open(path, true, base)) {
      AircraftDataFailure(reader, path);
      return;
    }
    bool found = false;
    for (int r = 1; r <= reader.Count(); ++r) {
      if (reader.ReadRecord() != RecordRead::Done) {
        AircraftDataFailure(reader, path);
        return;
      }
      if (reader.Field(0) == model) {
        found = true;
        break;
      }
    }
    if (!found) {
      reader.Close();
      ctx_.dialogs->showMessage(DialogKind::MessageLarge,
                                "Assigned Aircraft not Flyable! : " + model + "Your Campaign is at an end!");
      ctx_.runLog->WriteLine("!! FATAL ERROR!: Aircraft not Found in Aircraft.txt file! : " + model);
      g_.GCriticalFileError = -1;
      return;
    }
    rec = reader.Lines();
    rec.resize(std::max<std::size_t>(rec.size(), 31));
    g_.GPlayerCraftField7 = rec[7];
    CheckACType(rec[8], g_.GCraftTypeAIOnly, g_.GCraftTypeUsable);

    const double lower = std::min<double>(CInt(rec[3]), CInt(rec[7]));
    const int16_t a = CInt(lower / 3.28084);
    const int16_t percent = rec[16] == "Fighter" ? g_.GAIAltitudeSafetyFighter : g_.GAIAltitudeSafetyOther;
    const int16_t altitude = CInt(a - static_cast<double>(a) * percent / 100);

    if (!containsNoCase(rec[4], "Null")) {
      const std::vector<std::string> parts = Split(rec[4], ";");
      work.loadoutA = payloadNumber(parts.at(0));
      work.names[1] = parts.at(1);
      work.hasModel.at(static_cast<std::size_t>(work.loadoutA)) = -1;
    }
    if (!containsNoCase(rec[5], "Null")) {
      const std::vector<std::string> parts = Split(rec[5], ";");
      work.loadoutB = payloadNumber(parts.at(0));
      work.names[2] = parts.at(1);
      work.hasModel.at(static_cast<std::size_t>(work.loadoutB)) = -1;
    }
    const std::vector<std::string> line6 = Split(rec[6], ";");
    const int16_t groundAttack = CInt(line6.at(0));
    const int16_t field6B = CInt(line6.at(1));
    for (int position = 3; position <= 9; ++position) {
      const std::string& line = rec[static_cast<std::size_t>(position + 21)];
      if (!containsNoCase(line, "Null")) GetCraftLoadout(line, position, requestKind, work);
    }
    if (!reader.RecordEndsWell()) {
      AircraftDataFailure(reader, path);
      return;
    }

    if (isTrue(g_.GCraftTypeAIOnly) || !isTrue(g_.GCraftTypeUsable)) {
      if (g_.GSoundsOn == 0) nb_.PlaySoundOpening();
      ctx_.dialogs->showMessage(DialogKind::MessageLarge,
                                "Assigned Aircraft " + model +
                                    " is not flyable: it is an aircraft that only the computer flies.\r\n This "
                                    "Aircraft cannot be flown in Campaign! Your Campaign is at an end!");
      g_.GResponseYes = 0;
      nb_.YieldToUi();
      g_.GCriticalFileError = -1;
      ctx_.runLog->WriteLine("!!!! FATAL ERROR!: CampaignManager SquadronAircraftData : User craft " + model +
                             " found but it is an AI-only aircraft");
      nb_.Exits_Click();
    }

    const double speed = CDbl(rec[1]);
    const double range = CDbl(rec[2]);
    const double ceiling = CDbl(rec[3]);
    const std::string& role = rec[16];
    const auto k = static_cast<std::size_t>(slot);
    if (requestKind == "Player") {
      g_.GCraftFriendlyName = rec[9];
      g_.GPlayerCraftSpeed = speed;
      g_.GPlayerCraftRange = range;
      g_.GPlayerCraftCeiling = ceiling;
      g_.GSquadronRole = role;
      g_.GPlayerCraftCruiseSpeed = CInt(rec[22]);
      g_.GPlayerCraftStallSpeed = CInt(rec[23]);
      g_.GPlayerCraftAltitudeMetres = altitude;
      g_.GPlayerCraftGroundAttack = groundAttack;
      g_.GPlayerCraftField6B = field6B;
      g_.GPlayerCraftLoadoutA = work.loadoutA;
      g_.GPlayerCraftLoadoutB = work.loadoutB;
      g_.GCraftLoadoutIds = work.ids;
      g_.GCraftLoadouts = work.names;
      for (std::size_t p = 1; p <= 9; ++p) g_.GCraftLoadoutHasModel[p] = work.hasModel[p];
      g_.GPlayerCraftEngineType = containsNoCase(rec[19], "inline") ? "Inline" : "Rotary";
      g_.GPlayerCraftCruiseSpeed = CInt(g_.GPlayerCraftCruiseSpeed +
                                        roundHalfEven(static_cast<double>(g_.GPlayerCraftCruiseSpeed) *
                                                      g_.GCraftCruiseSpeedModifier / 100));
    } else if (requestKind == "Slot") {
      g_.GSlotCraftFriendlyName.at(k) = rec[9];
      g_.GSlotCraftRole.at(k) = role;
      g_.GSlotCraftGroundAttack.at(k) = groundAttack;
      g_.GSlotCraftLoadoutA.at(k) = work.loadoutA;
      g_.GSlotCraftLoadoutB.at(k) = work.loadoutB;
      g_.GSlotCraftLoadoutIds.at(k) = work.ids;
      g_.GSlotCraftLoadouts.at(k) = work.names;
    } else if (requestKind == "AceSlot") {
      g_.GAceSlotCraftFriendlyName.at(k) = rec[9];
      g_.GAceSlotCraftSpeed.at(k) = speed;
      g_.GAceSlotCraftRange.at(k) = range;
      g_.GAceSlotCraftCeiling.at(k) = ceiling;
      g_.GAceSlotCraftRole.at(k) = role;
      g_.GAceSlotCraftAltitudeMetres.at(k) = altitude;
      g_.GAceSlotCraftGroundAttack.at(k) = groundAttack;
      g_.GAceSlotCraftField6B.at(k) = field6B;
      g_.GAceSlotCraftLoadoutA.at(k) = work.loadoutA;
      g_.GAceSlotCraftLoadoutB.at(k) = work.loadoutB;
      g_.GAceSlotCraftLoadoutIds.at(k) = work.ids;
      g_.GAceSlotCraftLoadouts.at(k) = work.names;
    } else if (requestKind == "SpecificAce") {
      g_.GSpecificAceCraftSpeed = speed;
      g_.GSpecificAceCraftRange = range;
      g_.GSpecificAceCraftCeiling = ceiling;
      g_.GSpecificAceCraftRole = role;
      g_.GSpecificAceCraftAltitudeMetres = altitude;
      g_.GSpecificAceCraftGroundAttack = groundAttack;
      g_.GSpecificAceCraftField6B = field6B;
      g_.GSpecificAceCraftLoadoutA = work.loadoutA;
      g_.GSpecificAceCraftLoadoutB = work.loadoutB;
      g_.GSpecificAceCraftLoadoutIds = work.ids;
      g_.GSpecificAceCraftLoadouts = work.names;
    }
    reader.Close();
  } catch (const std::exception&) {
    AircraftDataFailure(reader, path);
  }
}

void SquadronHub::HomeFieldData() {
  const std::string path =
      g_.GCampaignDataPath + "Targets\\" + g_.GPlayerAlliance + "Airfields" + g_.GPlayerRegion + ".txt";
  RecordFileReader reader(ctx_);
  auto failure = [&] {
    g_.GCriticalFileError = -1;
    const std::string eor = reader.EorCheckLine();
    const std::string number = std::to_string(reader.RecordNumber());
    ctx_.runLog->WriteLine("!!!! FATAL ERROR!: CampaignManager HomeFieldData File Error EOR Check = " + eor +
                           " Record Number " + number);
    ctx_.dialogs->MsgBox("HomeFieldData File Error EOR Check = " + eor + " Record Number " + number, MsgButtons::Ok,
                         MsgIcon::Critical);
    ctx_.dialogs->MsgBox(path + " Total Records: " + reader.CountText() + " Lines Per Record: " +
                         g_.GRecordLinesPerRecord);
    ctx_.dialogs->MsgBox(" Fatal error reading file from CampaignManager (HomeFieldData) : " + path + " ");
  };
  if (!reader.Open(path, false)) {
    failure();
    return;
  }
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord() != RecordRead::Done) {
      failure();
      return;
    }
    if (reader.Field(1) == g_.GHomeAirbaseID) {
      g_.GCoordLat = reader.Field(2);
      g_.GCoordLon = reader.Field(3);
      g_.GFieldSpawn3Lat = reader.Field(4);
      g_.GFieldSpawn3Lon = reader.Field(5);
      g_.GFieldSpawn2Lat = reader.Field(6);
      g_.GFieldSpawn2Lon = reader.Field(7);
      if (!reader.RecordEndsWell()) {
        failure();
        return;
      }
      reader.Close();
      return;
    }
  }
  ctx_.dialogs->MsgBox("HomeField Not Found! " + path + " " + g_.GHomeAirbaseID, MsgButtons::Ok, MsgIcon::Critical);
  g_.GCriticalFileError = -1;
  reader.Close();
}

}  // namespace drav::records

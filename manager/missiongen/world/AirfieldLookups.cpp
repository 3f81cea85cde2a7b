// Airfield look-ups: the field of an AI squadron in the staged airfield lists.

#include "manager/base/RecordFileReader.h"
#include "manager/missiongen/world/MissionWorld.h"

namespace drav::world {

namespace {

enum Member { kFriendly, kEnemy, kScript };

}  // namespace

void MissionWorld::OtherFriendlyFieldData() { FieldData(kFriendly); }
void MissionWorld::OtherEnemyFieldData() { FieldData(kEnemy); }
void MissionWorld::ScriptFieldData() { FieldData(kScript); }

void MissionWorld::FieldData(int member) {
  std::string alliance, region, key, prefix;
  int16_t* notFound = nullptr;
  switch (member) {
    case kFriendly:
      alliance = reads_.squadron.GPlayerAlliance;
      region = w_.GFriendlySquadRegion;
      key = w_.GFriendlySquadAirbaseID;
      notFound = &form_.OtherFriendlyFieldNotFound;
      prefix = "Other Friendly Field Data File Error EOR Check = ";
      break;
    case kEnemy:
      alliance = reads_.pilot.GAirfieldsFilePrefix;
      region = w_.GEnemySquadRegion;
      key = w_.GEnemySquadAirbaseID;
      notFound = &form_.OtherEnemyFieldNotFound;
      prefix = "Other Enemy Field Data File Error EOR Check = ";
      break;
    default:
      alliance = w_.GAIScriptNation == "Germany" ? "CentralPowers" : "Entente";
      region = w_.GScriptSquadRegion;
      key = w_.GScriptSquadAirbaseID;
      notFound = &form_.ScriptFieldNotFound;
      prefix = "Script Field Data File Error EOR Check = ";
      break;
  }
  *notFound = 0;

  RecordFileReader reader(ctx_);
  auto fail = [&] {
    *notFound = -1;
    reader.ReportFailure(RecordFailureReport::Plain(prefix));
  };
  if (!reader.Open(reads_.shell.GCampaignDataPath + "Targets\\" + alliance + "Airfields" + region + ".txt",
                   false))
    return fail();
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord({false, {}}) != RecordRead::kDone) return fail();
    if (reader.Field(1) != key) continue;
    switch (member) {
      case kFriendly:
        form_.OtherFriendlyFieldName = reader.Field(0);
        form_.OtherFriendlyFieldLat = reader.Field(2);
        form_.OtherFriendlyFieldLon = reader.Field(3);
        form_.OtherFriendlyFieldLat2 = reader.Field(4);
        form_.OtherFriendlyFieldLon2 = reader.Field(5);
        break;
      case kEnemy:
        form_.OtherEnemyFieldLat = reader.Field(2);
        form_.OtherEnemyFieldLon = reader.Field(3);
        form_.OtherEnemyFieldLat2 = reader.Field(4);
        form_.OtherEnemyFieldLon2 = reader.Field(5);
        break;
      default:
        form_.ScriptFieldLat = reader.Field(2);
        form_.ScriptFieldLon = reader.Field(3);
        break;
    }
    if (!reader.RecordEndsWell()) return fail();
    reader.Close();
    return;
  }
  *notFound = -1;
  reader.Close();
}

}  // namespace drav::world

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/flightmodel/AIPreferences.h"
#include "simlib/flightmodel/AutopilotDocument.h"

using namespace vrt;

namespace {

class BundledAutopilotTest : public ConfigDocsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  static std::string AircraftFile(const std::string& aircraft, const char* extension) {
    return HostFile("aircraft/" + aircraft + "/" + aircraft + extension);
  }
};

// Each bundled aircraft's files load without a finding, hold a full band grid, and save back
// byte for byte.
TEST_P(BundledAutopilotTest, FilesLoadAndSaveBackUnchanged) {
  std::string aircraft = GetParam();
  AutopilotSettings ap;
  ASSERT_TRUE(ap.LoadDocument(KdString(AircraftFile(aircraft, ".vav").c_str()), true));
  EXPECT_STREQ(ap.aircraftName.CStr(), aircraft.c_str());
  EXPECT_EQ(ap.speedRecords.size(), 9u);
  EXPECT_EQ(ap.minSpeedRecords.size(), 3u);
  EXPECT_EQ(ap.maxSpeedRecords.size(), 6u);
  EXPECT_EQ(ap.diveSpeedRecords.size(), 36u);
  // The roll limits are a training run's: its trainer flies the nine level bands and the dives of
  // the middle and high bands, and writes nothing for a band where no bank held.
  EXPECT_LE(ap.rollLimitRecords.size(), 15u);
  EXPECT_GE(ap.rollLimitRecords.size(), 13u);
  for (const auto& r : ap.rollLimitRecords)
    EXPECT_TRUE(r->altitudeWord != vavLowAlt || r->speedWord <= vavFastSpeed) << r->speedWord;
  EXPECT_TRUE(ap.tacsTakeoff.read);
  for (int a = vavLowAlt; a <= vavHighAlt; ++a) {
    for (int s = vavSlowSpeed; s <= vavFastSpeed; ++s) {
      SpeedRecord* r = FindAPRecord(ap.speedRecords, a, s, 0, true);
      ASSERT_NE(r, nullptr) << a << " " << s;
      EXPECT_EQ(r->altitudeWord, a);
      EXPECT_EQ(r->speedWord, s);
    }
  }
  EXPECT_NE(ap.FindDiveSpeedRecord(vavLowAlt, 0, 45, true), nullptr);
  std::string saved = ScratchPath(aircraft + ".vav");
  ap.SaveDocument(saved.c_str());
  EXPECT_EQ(ReadAll(saved), ReadAll(AircraftFile(aircraft, ".vav")));

  SimulationXML().weapons.bombMode = kEnumMissing;
  SimulationXML().weapons.rocketMode = kEnumMissing;
  AIPreferences ai;
  ASSERT_TRUE(ai.LoadDocument(KdString(AircraftFile(aircraft, ".xai").c_str()), true));
  EXPECT_GT(ai.bumps, 0.0);
  saved = ScratchPath(aircraft + ".xai");
  ai.SaveDocument(saved.c_str());
  EXPECT_EQ(ReadAll(saved), ReadAll(AircraftFile(aircraft, ".xai")));
  EXPECT_FALSE(LogHasFinding());
}

// A squadron skin slot of a German type and a flight school machine are whole aircraft folders of
// their own: each carries its type's flight model, autopilot and AI preference files unchanged, so
// it flies as its type does.
class BundledSquadronSlots : public ConfigDocsTest {};

TEST_F(BundledSquadronSlots, CarryTheirTypesFilesUnchanged) {
  std::vector<std::pair<std::string, std::string>> slots{
      {"AlbatrosD3_J26", "AlbatrosD3_Sqd"}, {"DFWC5_FFA6", "DFWC5_Sqd"}, {"LVGC2_FFA6", "LVGC2_Sqd"}};
  // So are every type's flight school machines, the solo one and the one the pupil rides as observer.
  for (const char* type : {"SE5", "BristolF2B", "AlbatrosD3", "DFWC5", "Avro504", "LVGC2", "DH2", "Camel",
                           "Nieuport17", "Spad13", "FokkerD7", "FokkerDr1", "AlbatrosD5", "FokkerE3", "FE2b"})
    for (const char* machine : {"_SOL", "_OBS"})
      slots.emplace_back(type + std::string(machine), type + std::string("_Sqd"));
  for (const auto& [slot, type] : slots) {
    for (const char* extension : {".xfm", ".vav", ".xai"}) {
      const std::string slotFile = HostFile("aircraft/" + slot + "/" + slot + extension);
      const std::string typeFile = HostFile("aircraft/" + type + "/" + type + extension);
      EXPECT_FALSE(ReadAll(typeFile).empty()) << typeFile;
      EXPECT_EQ(ReadAll(slotFile), ReadAll(typeFile)) << slotFile;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Aircraft, BundledAutopilotTest,
                         ::testing::Values("SE5_Sqd", "BristolF2B_Sqd", "AlbatrosD3_Sqd", "DFWC5_Sqd",
                                           "Avro504_Sqd", "LVGC2_Sqd", "DH2_Sqd", "Camel_Sqd",
                                           "Nieuport17_Sqd", "Spad13_Sqd", "FokkerD7_Sqd", "FokkerDr1_Sqd",
                                           "AlbatrosD5_Sqd", "FokkerE3_Sqd", "FE2b_Sqd"));

}  // namespace

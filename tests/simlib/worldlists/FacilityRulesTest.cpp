// The data side of facilities: type look-ups with their reports, the front-line side check on a
// hand-built country table, the mission spawns and the flag words.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simlib/config/Country.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/mission/FacilityDocument.h"
#include "simlib/worldlists/FacilityRules.h"

using namespace vrt;

namespace {

class FacilityRulesTest : public LogFixture {
 protected:
  FacilityRulesTest() {
    FacilityXML doc;
    doc.filePath = "facilities\\airbase_test_1.xml";
    doc.ParseDocument("<Facility Type=\"Airbase\" Flags=\"isAirbase,noLabel\"/>");
    list.Add(doc, 0);
    // Countries Britain, France, Germany; alliances Entente (France first) and Central.
    for (const char* id : {"Britain", "France", "Germany"}) {
      auto c = std::make_shared<CountryRecord>();
      c->ID = id;
      countries.countries.push_back(c);
    }
    auto alliance = [this](const char* id, std::initializer_list<const char*> members) {
      auto a = std::make_shared<AllianceRecord>();
      a->ID = id;
      for (const char* m : members) {
        auto member = std::make_shared<AllianceCountryRecord>();
        member->ID = m;
        a->AllianceCountries.push_back(member);
      }
      countries.alliances.push_back(a);
    };
    alliance("Entente", {"France", "Britain"});
    alliance("Central", {"Germany"});
  }
  bool LoggedEnd(const std::string& tail) {
    for (const std::string& l : LogLines())
      if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) return true;
    return false;
  }

  FacilityMasterList list;
  CountryXML countries;
};

TEST_F(FacilityRulesTest, SideCheck) {
  const struct {
    int32_t country, side, expected;
  } cases[] = {
      {0, -1, 0},              // no side at the position
      {0, 0, 0},               // British facility on the Entente side
      {0, 1, 2},               // British facility on the Central side: Germany
      {2, 0, 1},               // German facility on the Entente side: the alliance's first country, France
      {2, 1, 2},  {-1, 0, 1},  // no country: it takes the side's
  };
  for (const auto& c : cases)
    EXPECT_EQ(FacilityCountryAfterSideCheck(c.country, c.side, countries), c.expected)
        << c.country << " " << c.side;
}

TEST_F(FacilityRulesTest, TypeLookUps) {
  EXPECT_EQ(FindGlobalLayerFacilityType(&list, "AIRBASE_test_1", 1.5), &list[0]);
  EXPECT_EQ(FindGlobalLayerFacilityType(&list, "bridge_x_1", 12.25), nullptr);
  EXPECT_TRUE(LoggedEnd("\t12.250000\tFacility::SyncWithGlUnit\tbridge_x_1\tnot found"));
  EXPECT_EQ(FindGlobalLayerFacilityType(nullptr, "airbase_test_1", 0), nullptr);
  ReportFacilityNotCreated(3.0, "bridge_x_1", "Bridge 7");
  EXPECT_TRUE(LoggedEnd("\t3.000000\tFacility::Factory\tbridge_x_1\tBridge 7\tCould not be created."));
  EXPECT_EQ(&MissionFacilityType(&list, "airbase_test_1"), &list[0]);
  try {
    MissionFacilityType(&list, "Depot");
    ADD_FAILURE() << "an undefined facility type was found";
  } catch (const KdString& message) {
    EXPECT_STREQ(message.CStr(), "InitFromXml:: undefined fac 'Depot'");
  }
}

TEST_F(FacilityRulesTest, SpawnsAndFlags) {
  FacilityState state;
  EXPECT_FALSE(state.HasMember("noLabel"));
  ApplyMissionSpawns(state, kMissingValue, XmlTrue());
  EXPECT_STREQ(state.spawns.CStr(), "");
  EXPECT_EQ(state.oneShot, 0);
  ApplyMissionSpawns(state, "FriendlyGround.spawns", XmlTrue());
  EXPECT_STREQ(state.spawns.CStr(), "FriendlyGround.spawns");
  EXPECT_EQ(state.oneShot, 1);
  state.entry = &list[0];
  EXPECT_TRUE(state.HasMember("NOLABEL"));
  EXPECT_FALSE(state.HasMember("noMap"));
}

}  // namespace

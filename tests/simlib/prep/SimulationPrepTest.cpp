// Simulation preparation: the hand-over to the host in order with its values, the objects of the
// first frame, the speed percentages of the routes, the player's start and the front-line
// look-ups.
#include <gtest/gtest.h>

#include <cfloat>
#include <iterator>
#include <memory>

#include "PrepTestSupport.h"
#include "simlib/config/Country.h"
#include "simlib/config/Terrain.h"
#include "simlib/mission/Mission.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/prep/Facility.h"
#include "simlib/prep/PlacementChecks.h"
#include "simlib/prep/SimulationPrep.h"
#include "simlib/prep/SimulationPrepLayer.h"
#include "simlib/worldlists/GlobalLayerList.h"

namespace {

class SimulationPrepTest : public PrepFixture {
 protected:
  void SetUp() override {
    PrepFixture::SetUp();
    SetHost(&host_);
  }
  HandOverHost host_;
};

TEST_F(SimulationPrepTest, HandsTheMissionToTheHostInOrder) {
  MissionXML mission;
  Read(mission, "");
  mission.params.time = 14 * 3600 + 30;
  int worldInits = 0;
  PrepareSim(mission, false, [&] {
    ++worldInits;
    host_.Note("world init");
  });
  EXPECT_EQ(host_.handOver,
            (std::vector<std::string>{"play state 2", "look up MissionState", "manager 77", "mission state",
                                      "range 20000 10000 15000", "run flag 1", "date 1917-4-23 14:0",
                                      "world init", "mission text", "spawn control", "spawning",
                                      "weather .\\weather\\storm.xml", "game state 5", "handed over"}));
  EXPECT_EQ(worldInits, 1);
  EXPECT_EQ(host_.missionText, mission.missionText.CStr());

  // The model-view run mode hands over no mission and does not reset the world.
  host_.handOver.clear();
  PrepareSim(mission, true, [&] { ++worldInits; });
  EXPECT_EQ(worldInits, 1);
  EXPECT_EQ(host_.handOver.size(), 10u);
  EXPECT_EQ(std::count(host_.handOver.begin(), host_.handOver.end(), "mission text"), 0);
}

TEST_F(SimulationPrepTest, RangeDateAndWeatherRules) {
  struct Range {
    int32_t setting, range;
  };
  for (const Range& r : {Range{-5, 0}, Range{25000, 20000}, Range{7, 7}, Range{20000, 20000}})
    EXPECT_EQ(ClampViewRange(r.setting), r.range) << r.setting;
  host_.rangeSetting = 7;
  MissionXML mission;
  Read(mission, "");
  PrepareSim(mission, true, nullptr);
  EXPECT_EQ(host_.handOver[4], "range 7 3 5");

  const MissionDateTime t = DateTimeOfParams(19170423, 14 * 3600 + 59 * 60 + 59.9);
  EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute}),
            (std::vector<int>{1917, 4, 23, 14, 59}));

  struct Weather {
    const char* text;
    const char* path;
  };
  for (const Weather& w :
       {Weather{kMissingValue, ".\\weather\\weather.xml"}, Weather{"storm.xml", ".\\weather\\storm.xml"},
        Weather{"sub\\storm", ".\\weather\\storm.xml"}, Weather{"storm", ".\\weather\\storm.xml"},
        Weather{"a/b/Spring_Good.xml", ".\\weather\\Spring_Good.xml"}})
    EXPECT_STREQ(WeatherPath(w.text).CStr(), w.path) << w.text;
}

TEST_F(SimulationPrepTest, RefusalsOfTheHostAreFatal) {
  MissionXML mission;
  Read(mission, "");
  host_.spawnControl = false;
  EXPECT_EQ(FatalText([&] { PrepareSim(mission, false, nullptr); }), "SpawnControl failed to initialize");
  host_.spawnControl = true;
  host_.missionLoaded = false;
  EXPECT_EQ(FatalText([&] { PrepareSim(mission, false, nullptr); }), "PrepareSim: Mission failed to load");
}

TEST_F(SimulationPrepTest, SpeedPercentagesFollowTheLeadersFlightModel) {
  struct Case {
    double speed, percent;
  };
  for (const Case& c : {Case{50, 100}, Case{40, 50}, Case{70, 200}, Case{20, 0}, Case{30, 0}, Case{500, 1000},
                        Case{230, 1000}, Case{130, 500}})
    EXPECT_DOUBLE_EQ(SpeedPercentOf(c.speed, 30, 50), c.percent) << c.speed;

  MissionXML mission;
  Read(
      mission,
      "<AirFormation Country=\"Britain\" Skill=\"2\" FormType=\"Vic\"><Route>"
      "<Waypoint Type=\"turn\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" Alt=\"1000\"/>"
      "<Waypoint Type=\"turn\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" Alt=\"1000\"/>"
      "<Waypoint Type=\"turn\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" Alt=\"1000\"/></Route>"
      "<Unit Type=\"Camel\"/><Unit Type=\"Bomber\"/></AirFormation>"
      "<AirFormation Country=\"Britain\" Skill=\"2\" FormType=\"Vic\"><Unit Type=\"Camel\"/></AirFormation>");
  auto& route = mission.airFormations[0]->route.waypoints;
  route[0]->speed_abs = 45;
  route[1]->speed_abs = 45;
  route[1]->speed_pct = 12;
  std::vector<std::string> made;
  MissionPrepServices& services = TheMissionPrepServices();
  services.makeAircraft = [&](AirFormationRecord&, AirUnitRecord& unit) -> WorldObject* {
    made.push_back(unit.type.CStr());
    return nullptr;
  };
  services.speedRange = [](const KdString& type, double& slow, double& fast) {
    slow = type.Equals("Camel", kNoCase) ? 30 : 10;
    fast = 50;
    return true;
  };
  CreateMissionAircraft(mission);
  // One aircraft per record of a formation with a route; the leader's speeds scale the route.
  EXPECT_EQ(made, (std::vector<std::string>{"Camel", "Bomber"}));
  EXPECT_DOUBLE_EQ(route[0]->speed_pct, 75.0);
  EXPECT_DOUBLE_EQ(route[1]->speed_pct, 12.0);
  EXPECT_EQ(route[2]->speed_pct, kUnsetDouble);
}

TEST_F(SimulationPrepTest, PlayersStart) {
  const auto player = [](const char* type, const char* alt) {
    return std::string(
               "<AirFormation Country=\"Britain\" Skill=\"2\" FormType=\"Vic\"><Route><Waypoint Type=\"") +
           type + "\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" Alt=\"" + alt +
           "\"/></Route><Unit Type=\"Camel\" IsPlayer=\"y\"/></AirFormation>";
  };
  struct Run {
    std::string body;
    bool airborne;
    double factor;
  };
  for (const Run& r :
       {Run{player("turn", "3000"), true, 0.75}, Run{player("takeoff", "0"), false, 1.0},
        Run{player("turn", "6000"), true, 0.5}, Run{player("turn", "500"), true, 1.0},
        Run{"<AirFormation Country=\"Britain\" Skill=\"2\" FormType=\"Vic\"><Unit Type=\"Camel\"/>"
            "</AirFormation>",
            false, 0.0}}) {
    MissionXML mission;
    Read(mission, r.body);
    Mission state;
    NotePlayerStart(mission, state);
    EXPECT_EQ(state.playerStartsAirborne, r.airborne) << r.body;
    EXPECT_DOUBLE_EQ(state.startAltitudeFactor, r.factor) << r.body;
  }
}

TEST_F(SimulationPrepTest, FrontLineLookUps) {
  MissionXML mission;
  Read(mission, "");
  for (const KdVec3& p :
       {KdVec3{1000, 0, -1000.5, 0}, KdVec3{-1000, 0, 1000.5, 0}, KdVec3{3000, 0, 3000, 0}}) {
    mission.xmiFrontLine.push_back(std::make_unique<xmiFrontLinePointRecord>());
    mission.xmiFrontLine.back()->position = p;
  }
  // The two first points are equally near the origin: the first in list order wins.
  EXPECT_DOUBLE_EQ(DistanceToFrontLine(mission, KdVec3{0, 0, 0, 0}), std::hypot(1000, 1000.5));
  EXPECT_DOUBLE_EQ(NearestFrontLinePoint(mission, KdVec3{0, 0, 0, 0}).x, 1000);
  EXPECT_DOUBLE_EQ(NearestFrontLinePoint(mission, KdVec3{0, 0, 0.25, 0}).x, -1000);
  EXPECT_DOUBLE_EQ(NearestFrontLinePoint(mission, KdVec3{2900, 0, 2900, 0}).x, 3000);
  EXPECT_DOUBLE_EQ(DistanceToFrontLine(mission, KdVec3{0, 500, 1000.5, 0}), std::hypot(1000, 500));

  // The host is asked with integer host positions, truncated toward zero.
  host_.side = 1;
  EXPECT_EQ(FrontLineSideAt(mission, KdVec3{-2.5, 10.01, 3.999, 0}), 1);
  EXPECT_EQ(host_.frontLine,
            (std::vector<int32_t>{-128064, 160440, 0, 128064, -160440, 0, 384000, 481320, 0}));
  EXPECT_EQ(host_.query, (std::vector<int32_t>{511, -401, 1281}));

  MissionXML empty;
  Read(empty, "");
  EXPECT_EQ(DistanceToFrontLine(empty, KdVec3{}), DBL_MAX);
  EXPECT_DOUBLE_EQ(NearestFrontLinePoint(empty, KdVec3{5, 5, 5, 0}).x, 0.0);
}

TEST_F(SimulationPrepTest, TerritoryOfObjects) {
  CountryXML countries;
  countries.LoadDocument(KdString(DRAV_SOURCE_DIR) + "/data/host/country.xml", true);
  const int france = countries.FindCountryIndex("France");
  const int germany = countries.FindCountryIndex("Germany");
  const int britain = countries.FindCountryIndex("Britain");
  MissionXML mission;
  Read(mission, "");
  StaticObject object;
  object.countryIndex = france;
  object.SetPosition_met(KdVec3{-5000, 0, 2000, 0});
  struct Case {
    int32_t side, owner, forStatic;
  };
  // France stays on its own alliance's side though it is not the alliance's first country.
  for (const Case& c : {Case{-1, france, -1}, Case{0, france, britain}, Case{1, germany, germany}}) {
    host_.side = c.side;
    EXPECT_EQ(TerritoryCountry(mission, countries, &object), c.owner) << c.side;
    EXPECT_EQ(TerritoryCountryForStatic(mission, countries, &object), c.forStatic) << c.side;
  }
  // West of the reference stays west.
  EXPECT_LT(host_.query[1], -802190);
  EXPECT_EQ(TerritoryCountry(mission, countries, nullptr), -1);
  EXPECT_EQ(TerritoryCountryForStatic(mission, countries, nullptr), -1);
  UnitDefinition tent(UnitKind::kX, 0, KdString("tent"));
  tent.category = {0, 1};
  object.SetUnitData(&tent);
  EXPECT_EQ(TerritoryCountryForStatic(mission, countries, &object), -1);
}

// The facilities of the terrain's area take the country of the ground they stand on; a facility
// named exactly "bridge" keeps its own, and one beyond the area is not looked at.
TEST_F(SimulationPrepTest, FacilityOwnersFollowTheFrontLine) {
  CountryXML countries;
  countries.LoadDocument(KdString(DRAV_SOURCE_DIR) + "/data/host/country.xml", true);
  const int britain = countries.FindCountryIndex("Britain");
  const int germany = countries.FindCountryIndex("Germany");
  MissionXML mission;
  Read(mission, "");
  LayerFacilities().clear();
  TerrainXML terrain;
  terrain.Origin = KdVec3{1000, 0, 1000, 0};
  terrain.QuadTreeRootDim = 50000;
  struct Case {
    const char* name;
    double east;
    int32_t owner;
  };
  const Case cases[] = {{"Field_Test", 2000, germany},
                        {"Bridge", 2000, britain},
                        {"bridge_north", 2000, germany},
                        {"Field_Test", 60000, britain}};
  for (const Case& c : cases) {
    auto facility = std::make_unique<LayerFacility>();
    facility->name = c.name;
    facility->position = WorldPos::FromMetres(KdVec3{c.east, 0, 1000, 0});
    facility->countryIndex = britain;
    LayerFacilities().push_back(std::move(facility));
  }
  host_.side = countries.AllianceIndexOfCountry(germany);
  SetFacilityOwners(mission, countries, terrain);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(LayerFacilities()[i]->countryIndex, cases[i].owner) << cases[i].name << " " << cases[i].east;
  // On its own side of the line, or on neither, a facility keeps its country.
  for (const int32_t side : {countries.AllianceIndexOfCountry(britain), -1}) {
    LayerFacilities()[0]->countryIndex = britain;
    host_.side = side;
    SetFacilityOwners(mission, countries, terrain);
    EXPECT_EQ(LayerFacilities()[0]->countryIndex, britain) << side;
  }
  LayerFacilities().clear();
}

TEST_F(SimulationPrepTest, GlobalLayerFacilitiesWithMembersNearAPoint) {
  CountryXML countries;
  countries.LoadDocument(KdString(DRAV_SOURCE_DIR) + "/data/host/country.xml", true);
  GlobalLayerList list;
  GlobalLayerEntry field;
  field.Key = "Bailleul";
  field.type = "Field_Test";
  field.geod = WorldPos::FromMetres(KdVec3{10000, 0, 20000, 0});
  field.angle = M_PI / 2;
  field.country = "Germany";
  list.Insert("Bailleul", field);
  GlobalLayerEntry unknown = field;
  unknown.Key = "Nowhere";
  unknown.type = "Unknown_1";
  list.Insert("Nowhere", unknown);
  BuildLayerFacilities(list, FacilityMasterList::Instance(), countries);
  ASSERT_EQ(LayerFacilities().size(), 1u);
  LayerFacility& facility = *LayerFacilities()[0];
  EXPECT_TRUE(CAST::isaGlobalLayerFacility(&facility));
  EXPECT_EQ(facility.secondName, "Bailleul");
  EXPECT_EQ(facility.countryIndex, countries.FindCountryIndex("Germany"));

  int visits = 0;
  ForEachLayerFacilityNear(KdVec3{10000, 0, 20500, 0}, 600, [&](LayerFacility&) { ++visits; });
  ForEachLayerFacilityNear(KdVec3{10000, 0, 21000, 0}, 600, [&](LayerFacility&) { ++visits; });
  EXPECT_EQ(visits, 1);

  // The tent stands 100 m ahead of the facility, which faces east; the unknown type is left out.
  facility.FinishFacility();
  ASSERT_EQ(facility.memberUnits.size(), 1u);
  StaticObject tent;
  facility.memberUnits[0]->InitObject(tent);
  EXPECT_NEAR(tent.GetPosition_met().x, 10100, 0.01);
  EXPECT_NEAR(tent.GetPosition_met().z, 20000, 0.01);
  EXPECT_NEAR(tent.GetHeading_deg(), 100, 1e-6);
  EXPECT_STREQ(tent.unitData->fileName.c_str(), "tent");
  LayerFacilities().clear();
}

// A facility made from the layer belongs to the layer's owner; across the front line it changes
// hands, and the layer learns its new owner.
TEST_F(SimulationPrepTest, LayerFacilityTakesItsLayersCountry) {
  CountryXML& countries = GlobalCountryXML();
  countries.LoadDocument(KdString(DRAV_SOURCE_DIR) + "/data/host/country.xml", true);
  const int france = countries.FindCountryIndex("France");
  const int germany = countries.FindCountryIndex("Germany");
  MissionXML mission;
  Read(mission, "");
  FacilityFrontLineSide() = [&mission](const KdVec3& position) { return FrontLineSideAt(mission, position); };
  struct Case {
    int32_t side, owner;
  };
  // France keeps its field on its own alliance's side though it is not the alliance's first country.
  for (const Case& c : {Case{-1, france}, Case{countries.AllianceIndexOfCountry(france), france},
                        Case{countries.AllianceIndexOfCountry(germany), germany}}) {
    LayerFacility layer;
    layer.name = "Field_Test";
    layer.position = WorldPos::FromMetres(KdVec3{10000, 0, 20000, 0});
    layer.countryIndex = france;
    host_.side = c.side;
    const Facility* facility = Facility::Factory(&layer);
    ASSERT_NE(facility, nullptr);
    EXPECT_EQ(facility->GetCountryIndex(), c.owner) << c.side;
    EXPECT_EQ(layer.countryIndex, c.owner) << c.side;
  }
  FacilityFrontLineSide() = nullptr;
}

// The units of a layer facility placed in the world belong to the facility's owner, not to the
// first country of the side they stand on.
TEST_F(SimulationPrepTest, UnitsOfALayerFacilityBelongToItsOwner) {
  CountryXML& countries = GlobalCountryXML();
  countries.LoadDocument(KdString(DRAV_SOURCE_DIR) + "/data/host/country.xml", true);
  const int france = countries.FindCountryIndex("France");
  WorldObjectMakers& makers = TheWorldObjectMakers();
  makers.facility = [](GlobalLayerUnit* unit) -> WorldObject* { return Facility::Factory(unit); };
  makers.territoryCountryForStatic = [](const StaticObject& object, const GlobalLayerUnit*) {
    return TerritoryCountryForStatic(&object);
  };
  GlobalLayerList list;
  GlobalLayerEntry field;
  field.Key = "Vert Galant";
  field.type = "Field_Test";
  field.geod = WorldPos::FromMetres(KdVec3{10000, 0, 20000, 0});
  field.country = "France";
  list.Insert("Vert Galant", field);
  BuildLayerFacilities(list, FacilityMasterList::Instance(), countries);
  ASSERT_EQ(LayerFacilities().size(), 1u);
  host_.side = countries.AllianceIndexOfCountry(france);
  const WorldObject* facility = GlobalLayerDB::InstantiateFacility(LayerFacilities()[0].get());
  ASSERT_NE(facility, nullptr);
  ASSERT_EQ(LayerFacilities()[0]->memberUnits.size(), 1u);
  const WorldObject* tent = LayerFacilities()[0]->memberUnits[0]->worldObject;
  ASSERT_NE(tent, nullptr);
  EXPECT_EQ(tent->facilityId, facility->objectId);
  EXPECT_EQ(facility->GetCountryIndex(), france);
  EXPECT_EQ(tent->GetCountryIndex(), france);
  LayerFacilities().clear();
}

}  // namespace

// The placement checks over a hand-built world: each rule's findings in both modes as a table,
// the repairs they make to the routes, and how the start-up group reports.
#include <gtest/gtest.h>

#include <functional>

#include "PrepTestSupport.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/prep/PlacementChecks.h"
#include "simlib/worldlists/GlobalLayerList.h"
#include "simlib/worldobjects/Airfield.h"

namespace {

enum class Rule {
  kUnitTypes,
  kDuties,
  kAirships,
  kDrones,
  kSound,
  kLoadouts,
  kTakeoffFields,
  kFieldPlacement,
  kAirbase
};

// One formation "Sq" (ID 10) of the given units and route.
std::string Formation(const std::string& units, const std::string& route, const std::string& extra = "") {
  return "<AirFormation ID=\"10\" SquadName=\"Sq\" Country=\"Britain\" Skill=\"2\" FormType=\"Vic\"" + extra +
         "><Route>" + route + "</Route>" + units + "</AirFormation>";
}
std::string Unit(const char* type, const char* extra = "") {
  return std::string("<Unit Type=\"") + type + "\"" + extra + "/>";
}
// A Camel of the given ID with a drone record of the given attributes.
std::string DroneUnit(const char* id, const char* drone) {
  return std::string("<Unit ID=\"") + id + "\" Type=\"Camel\"><Drone " + drone + "/></Unit>";
}
std::string Waypoint(const char* type, const char* extra = "") {
  return std::string("<Waypoint Type=\"") + type + "\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" Alt=\"1500\"" +
         extra + "/>";
}

const std::string F = "AirFormation #1 Sq ID(10)";

class PlacementChecksTest : public PrepFixture {
 protected:
  std::string Run(Rule rule, MissionXML& mission, bool repair) {
    PlacementSettings s;
    s.repair = repair;
    s.simFolder = root_.c_str();
    MissionFindings out;
    switch (rule) {
      case Rule::kUnitTypes:
        ValidateUnitTypes(mission, out);
        break;
      case Rule::kDuties:
        ValidateFighterDuties(mission, s, out);
        break;
      case Rule::kAirships:
        ValidateAirships(mission, s, out);
        break;
      case Rule::kDrones:
        ValidateDrones(mission, out);
        break;
      case Rule::kSound:
        ValidateSound(mission, s, out);
        break;
      case Rule::kLoadouts:
        ValidateLoadouts(mission, s, out);
        break;
      case Rule::kTakeoffFields:
        CheckTakeoffFields(mission, s, out);
        break;
      case Rule::kFieldPlacement:
        CheckFieldPlacement(mission, s, out);
        break;
      case Rule::kAirbase:
        ValidateAirbase(mission, s, out);
        break;
    }
    return out.Text().CStr();
  }
};

TEST_F(PlacementChecksTest, FindingsOfEveryRuleInBothModes) {
  struct Case {
    const char* name;
    Rule rule;
    std::string body;
    bool repair;
    std::string expected;
    std::function<void(MissionXML&)> prepare = nullptr;
  };
  const std::string takeoffRoute = Waypoint("takeoff") + Waypoint("turn");
  // Paths in findings are this machine's.
  const std::string bad = root_ + "/aircraft/Bomber/sound/";
  const std::string airfields =
      "<Facilities><Facility ID=\"4000\" Type=\"airfield_small\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" "
      "Heading=\"0\" Country=\"Britain\" Name=\"Marieux\"/></Facilities>";
  const Case cases[] = {
      {"unknown aircraft type", Rule::kUnitTypes,
       Formation(Unit("Camel") + Unit("Fokker_X"), Waypoint("turn")), true,
       "ERROR " + F + " unit #2 'Fokker_X' nicht gefunden.\n\n"},
      {"unknown ground unit, single unit and facility", Rule::kUnitTypes,
       "<GroundFormation ID=\"20\" Country=\"Germany\"><Unit ID=\"21\" Type=\"Tank_X\"/><Unit ID=\"22\" "
       "Type=\"lorry\"/></GroundFormation>"
       "<SingleUnits><Unit ID=\"30\" Type=\"tent\" Lat=\"N50*00'00\" Lon=\"E2*00'00\"/>"
       "<Unit ID=\"31\" Type=\"Hut_X\" Lat=\"N50*00'00\" Lon=\"E2*00'00\"/></SingleUnits>"
       "<Facilities><Facility ID=\"40\" Type=\"Nowhere_Field\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" "
       "Heading=\"0\" Country=\"Britain\"/>"
       "<Facility ID=\"41\" Type=\"airfield_small\" Lat=\"N50*00'00\" Lon=\"E2*00'00\" Heading=\"0\" "
       "Country=\"Britain\"/></Facilities>",
       true,
       "ERROR GroundFormation #1 ID(20) unit #1 'Tank_X' nicht gefunden.\n\n"
       "ERROR unit #2 'Hut_X' nicht gefunden.\n\nERROR unit #1 'Nowhere_Field' nicht gefunden.\n\n"},
      {"bomber as escort, repaired", Rule::kDuties,
       Formation(Unit("Bomber"), Waypoint("EscortingRendezvous")), true,
       "WARNING " + F +
           " unit #1 'Bomber' is type level_bomber which is not correct for escort duty. "
           "Fighter waypoint(s) changed to 'turn'"},
      {"bomber as interceptor, refused", Rule::kDuties,
       Formation(Unit("Bomber"), Waypoint("SearchIntercept")), false,
       "ERROR " + F + " unit #1 'Bomber' is type level_bomber which is not correct for fighter duty."},
      {"take-off with an outer distance is a fighter duty", Rule::kDuties,
       Formation(Unit("Bomber"), Waypoint("takeoff", " OuterDistance=\"3000\"")), false,
       "ERROR " + F + " unit #1 'Bomber' is type level_bomber which is not correct for fighter duty."},
      {"fighter without a fixed gun, twice", Rule::kDuties,
       Formation(Unit("NoGun") + Unit("Camel") + Unit("NoGun"), Waypoint("Intercept")), false,
       "ERROR " + F + " unit #1 'NoGun' is type fighter_bomber but has no fixed gun.ERROR " + F +
           " unit #3 'NoGun' is type fighter_bomber but has no fixed gun."},
      {"no duty, no finding", Rule::kDuties, Formation(Unit("Bomber"), Waypoint("takeoff")), false, ""},
      {"two airships in one formation", Rule::kAirships,
       Formation(Unit("Zepp") + Unit("Zepp"), Waypoint("turn")), true,
       "ERROR " + F + ": airships must appear in solo formations\n\n"},
      {"stop for an aeroplane, repaired", Rule::kAirships, Formation(Unit("Camel"), Waypoint("Stop")), true,
       "WARNING " + F + ": Stop only valid for airships. Changed to Turn\n\n"},
      {"stop for an aeroplane, refused", Rule::kAirships, Formation(Unit("Camel"), Waypoint("Stop")), false,
       "ERROR " + F + ": Stop only valid for airships\n\n"},
      {"airship intercept, refused; guns and stop kept", Rule::kAirships,
       Formation(Unit("Zepp"), Waypoint("Intercept") + Waypoint("Guns") + Waypoint("Stop")), false,
       "ERROR " + F + ": Intercept invalid for airships\n\n"},
      {"sound file missing, repaired", Rule::kSound, Formation(Unit("Bomber"), Waypoint("turn")), true,
       "WARNING " + F +
           " unit #1 'Bomber': Sound data not found or not readable. Attempting to proceeding w/o sound.  " +
           bad + "\n\n"},
      {"sound file missing, refused", Rule::kSound, Formation(Unit("Bomber"), Waypoint("turn")), false,
       "ERROR " + F + " unit #1 'Bomber': Sound data not found or not readable.  " + bad + "\n\n"},
      {"sound file unreadable as a file", Rule::kSound, Formation(Unit("Zepp"), Waypoint("turn")), true,
       "WARNING " + F +
           " unit #1 'Zepp': Sound config data not valid. Attempting to proceeding w/o sound.  " + root_ +
           "/aircraft/Zepp/sound/sound.cfg\n\n"},
      {"sound alias missing, in either mode", Rule::kSound,
       Formation(Unit("Camel") + Unit("NoGun"), Waypoint("turn")), true,
       "ERROR " + F + " unit #2 'NoGun': Sound alias data not found or not readable.  " + root_ +
           "/aircraft/Ghost\n\n"},
      {"payload the type does not have, repaired and kept", Rule::kLoadouts,
       Formation(Unit("Bomber", " Payload=\"7\""), Waypoint("turn")), true,
       "WARNING " + F + " unit #1 'Bomber': Payload 7 is not defined. Ignored\n\n"},
      {"the formation's payload the type does not have, refused", Rule::kLoadouts,
       Formation(Unit("Camel"), Waypoint("turn"), " Payload=\"1\""), false,
       "ERROR " + F + " unit #1 'Camel': Payload 1 is not defined.\n\n"},
      {"payloads the loadout cannot carry", Rule::kLoadouts,
       Formation(Unit("Bomber", " Payload=\"1\""), Waypoint("turn")), true,
       "ERROR " + F +
           " unit #1 'Bomber' Loadout 'broken' HardPoint ID '0' has undefined payloadType.\n\n"
           "ERROR " +
           F +
           " unit #1 'Bomber' Loadout 'broken' HardPoint ID '2'. PayloadType 'brick' is not defined.\n\n"},
      {"bombing without bombs, in either mode", Rule::kLoadouts,
       Formation(Unit("Camel") + Unit("Bomber"),
                 Waypoint("turn") + Waypoint("Bombing") + Waypoint("SearchGuns")),
       true,
       "ERROR " + F +
           " unit #1 'Camel': waypoint #2 Bombing requires bombs.\n\n"
           "ERROR " +
           F + " unit #2 'Bomber': waypoint #3 SearchGuns requires guns.\n\n"},
      {"all weapons: a fixed gun or a weapon of the loadout", Rule::kLoadouts,
       Formation(Unit("Camel") + Unit("Bomber") + Unit("NoGun"), Waypoint("AllWeapons")), true,
       "ERROR " + F +
           " unit #3 'NoGun': waypoint #1 AllWeapons requires guns, cannon, bombs, rockets or "
           "torpedoes.\n\n"},
      {"drones that cannot fly, in either mode", Rule::kDrones,
       Formation(DroneUnit("11", "type=\"invalid\"") + DroneUnit("12", "type=\"revUp\"") +
                     DroneUnit("13", "type=\"level\" start_secs=\"10.03\"") +
                     DroneUnit("14", "type=\"pursuit\"") +
                     DroneUnit("15", "type=\"pursuit\" ID_opponent=\"1x\"") +
                     DroneUnit("16", "type=\"pursuit\" ID_opponent=\"99\"") +
                     DroneUnit("17", "type=\"pursuit\" ID_opponent=\"17\"") +
                     DroneUnit("18", "type=\"pursuit\" ID_opponent=\"13\""),
                 Waypoint("turn")),
       true,
       "ERROR " + F + " unit #1 'Camel': unknown drone type\n\nERROR " + F +
           " unit #2 'Camel': unknown drone type\n\nERROR " + F +
           " unit #4 'Camel': drone pursuit - ID_opponent not specified\n\nERROR " + F +
           " unit #5 'Camel': drone pursuit - ID_opponent '1x' not valid\n\nERROR " + F +
           " unit #6 'Camel': drone pursuit - ID_opponent '99' not found\n\nERROR " + F +
           " unit #7 'Camel': drone pursuit - opponent is self\n\n"},
      {"player's take-off without an airfield, repaired", Rule::kTakeoffFields,
       Formation(Unit("Camel", " IsPlayer=\"y\""), takeoffRoute), true,
       "WARNING " + F + ": No airfield near player's position. Switching mission to air launch\n\n"},
      {"player's take-off without an airfield, refused", Rule::kTakeoffFields,
       Formation(Unit("Camel", " IsPlayer=\"y\""), takeoffRoute), false,
       "ERROR " + F + ": No airfield near player's position. Mission cannot run\n\n"},
      {"bomber flight without a bomber field, refused", Rule::kTakeoffFields,
       Formation(Unit("Bomber"), takeoffRoute), false,
       "ERROR " + F + ": No bomber field nearby. Formation cannot takeoff\n\n"},
      {"landing without a field, in either mode", Rule::kTakeoffFields,
       Formation(Unit("Camel"), Waypoint("turn") + Waypoint("Landing")), true,
       "ERROR " + F + ": No airfield near landing waypoint\n\n"},
      {"an aircraft without a lane, repaired", Rule::kFieldPlacement,
       Formation(Unit("Camel") + Unit("Camel") + Unit("Camel"), takeoffRoute), true,
       "WARNING " + F + " unit #2 'Camel': Formation cannot be placed on field. Switching to air launch\n\n",
       [](MissionXML& m) {
         m.airFormations[0]->units[0]->takeoffSlot = 0;
         m.airFormations[0]->units[1]->takeoffSlot = -1;
       }},
      {"the player's aircraft without a lane, refused", Rule::kFieldPlacement,
       Formation(Unit("Camel", " IsPlayer=\"y\""), takeoffRoute), false,
       "ERROR " + F + " unit #1 'Camel': Player's formation cannot be placed on field.\n\n"},
      {"every aircraft with a lane", Rule::kFieldPlacement, Formation(Unit("Camel"), takeoffRoute), false, "",
       [](MissionXML& m) { m.airFormations[0]->units[0]->takeoffSlot = 3; }},
      {"home airbase of the global layer, in any letter case", Rule::kAirbase,
       Formation(Unit("Camel"), Waypoint("turn")), false, "",
       [](MissionXML& m) { m.params.airbaseText = "stemariecappel"; }},
      {"home airbase among the mission's facilities, by name or ID", Rule::kAirbase,
       Formation(Unit("Camel"), Waypoint("turn")) + airfields, false, "",
       [](MissionXML& m) { m.params.airbaseText = "Marieux"; }},
      {"home airbase by the facility's ID", Rule::kAirbase,
       Formation(Unit("Camel"), Waypoint("turn")) + airfields, false, "",
       [](MissionXML& m) { m.params.airbaseText = "4000"; }},
      {"no home airbase", Rule::kAirbase, Formation(Unit("Camel"), Waypoint("turn")), false, ""},
      {"unknown home airbase, repaired", Rule::kAirbase,
       Formation(Unit("Camel"), Waypoint("turn")) + airfields, true,
       "WARNING Params: Airbase='Atlantis' is not a field of the global layer nor of the mission's "
       "facilities. "
       "Flown as given.\n\n",
       [](MissionXML& m) { m.params.airbaseText = "Atlantis"; }},
      {"unknown home airbase, refused", Rule::kAirbase, Formation(Unit("Camel"), Waypoint("turn")), false,
       "ERROR Params: Airbase='Atlantis' is not a field of the global layer nor of the mission's "
       "facilities.\n\n",
       [](MissionXML& m) { m.params.airbaseText = "Atlantis"; }},
  };
  GlobalLayerList::Instance().Clear();
  GlobalLayerList::Instance().Insert("SteMarieCappel", GlobalLayerEntry{});
  TheMissionPrepServices().airfieldKindForType = [](const KdString& type) {
    return type.Equals("Bomber", kNoCase) ? kAirfieldBomber : kAirfieldAny;
  };
  for (const Case& c : cases) {
    MissionXML mission;
    Read(mission, c.body);
    if (c.prepare) c.prepare(mission);
    EXPECT_EQ(Run(c.rule, mission, c.repair), c.expected) << c.name;
  }
  GlobalLayerList::Instance().Clear();
}

TEST_F(PlacementChecksTest, RepairsChangeTheRoutes) {
  MissionXML mission;
  Read(mission,
       Formation(Unit("Bomber") + Unit("Bomber"),
                 Waypoint("EscortingRendezvous") + Waypoint("EscortingPoint") + Waypoint("Intercept") +
                     Waypoint("Bombing") + Waypoint("EscortingDetach") + Waypoint("Stop")) +
           "<AirFormation ID=\"11\" Country=\"Germany\" Skill=\"2\" FormType=\"Vic\"><Route>" +
           Waypoint("takeoff") + Waypoint("Guns") + "</Route>" + Unit("Zepp") + "</AirFormation>" +
           "<AirFormation ID=\"12\" Country=\"Britain\" Skill=\"2\" FormType=\"Vic\"><Route>" +
           Waypoint("takeoff") + "</Route>" + Unit("Camel", " IsPlayer=\"y\"") + "</AirFormation>" +
           "<AirFormation ID=\"13\" Country=\"Britain\" Skill=\"2\" FormType=\"Vic\"><Route>" +
           Waypoint("takeoff") + "</Route>" + Unit("Camel") + "</AirFormation>");
  PlacementSettings s;
  MissionFindings out;
  ValidateFighterDuties(mission, s, out);
  ValidateAirships(mission, s, out);
  CheckTakeoffFields(mission, s, out);
  EXPECT_FALSE(out.HasError()) << out.Text().CStr();
  // Two findings for two bombers, one change of the route; the bombing stays.
  EXPECT_EQ(out.Items().size(), 5u);
  auto types = [&](int f) {
    std::vector<int32_t> t;
    for (const auto& w : mission.airFormations[f]->route.waypoints) t.push_back(w->type);
    return t;
  };
  EXPECT_EQ(types(0), (std::vector<int32_t>{kWpTurn, kWpTurn, kWpTurn, kWpBombing, kWpTurn, kWpTurn}));
  // The airship starts in the air at the ground's height, barely moving; the aeroplanes from
  // 1000 m and then 100 m higher, at 75 %.
  struct Start {
    int formation;
    double alt;
    double pct;
  };
  for (const Start& e : {Start{1, 0.0, 0.1}, Start{2, 1000.0, 75.0}, Start{3, 1100.0, 75.0}}) {
    const AirWaypointRecord& first = *mission.airFormations[e.formation]->route.waypoints.front();
    EXPECT_EQ(first.type, kWpTurn) << e.formation;
    EXPECT_DOUBLE_EQ(first.alt_met, e.alt) << e.formation;
    EXPECT_DOUBLE_EQ(first.position.y, e.alt) << e.formation;
    EXPECT_DOUBLE_EQ(first.speed_pct, e.pct) << e.formation;
  }
  EXPECT_EQ(types(1).back(), kWpGuns);
}

TEST_F(PlacementChecksTest, StartUpGroupReportsAndStops) {
  PlacementSettings s;
  s.simFolder = root_.c_str();
  // An unknown type ends the run before the other rules look at the mission.
  {
    MissionXML mission;
    Read(mission, Formation(Unit("Fokker_X") + Unit("Bomber"), Waypoint("Intercept")));
    EXPECT_EQ(FatalText([&] { CheckMission(mission, s); }),
              "ERROR " + F + " unit #1 'Fokker_X' nicht gefunden.\n\n");
    EXPECT_EQ(mission.airFormations[0]->route.waypoints[0]->type, kWpIntercept);
  }
  // Repairs are logged as one warning; sound and loadouts are judged only when asked for, the
  // payload number always.
  {
    MissionXML mission;
    Read(mission, Formation(Unit("Bomber", " Payload=\"7\""), Waypoint("Stop")));
    CheckMission(mission, s);
    std::vector<std::string> warnings;
    for (const std::string& line : LogLines())
      if (line.find("WARNING") != std::string::npos) warnings.push_back(line);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Stop only valid for airships. Changed to Turn"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find(F + " unit #1 'Bomber': Payload 7 is not defined. Ignored"), std::string::npos)
        << warnings[1];
    // The standard load 0 of a type without loadouts is no fault.
    MissionXML standard;
    Read(standard, Formation(Unit("Bomber", " Payload=\"0\""), Waypoint("turn")));
    MissionFindings findings;
    ValidatePayloads(standard, s, findings);
    EXPECT_TRUE(findings.IsEmpty()) << findings.Text().CStr();
    s.soundAndLoadouts = true;
    s.repair = false;
    MissionXML second;
    Read(second, Formation(Unit("Bomber", " Payload=\"7\""), Waypoint("turn")));
    const std::string fatal = FatalText([&] { CheckMission(second, s); });
    EXPECT_NE(fatal.find("Sound data not found"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("Payload 7 is not defined.\n\n"), std::string::npos) << fatal;
  }
}

TEST_F(PlacementChecksTest, BuildSwitchChoosesSoundAndLoadouts) {
  struct Case {
    XmlBool value;
    bool judged;
  };
  for (const Case& c : {Case{XmlBool{}, false}, Case{XmlBool{1, 0}, false}, Case{XmlBool{0, 0}, true}}) {
    GlobalBuildCfg().JEX_XDP = c.value;
    EXPECT_EQ(PlacementSettings::FromSimulation().soundAndLoadouts, c.judged);
  }
  GlobalBuildCfg().JEX_XDP = XmlBool{};
}

TEST(PlacementWords, WeaponMasks) {
  struct Case {
    int32_t type;
    uint32_t mask;
    const char* text;
  };
  for (const Case& c : {Case{kWpAllWeapons, 0x50111, "guns, cannon, bombs, rockets or torpedoes"},
                        Case{kWpSearchGuns, 0x10000, "guns"}, Case{kWpSearchRockets, 0x10, "rockets"},
                        Case{kWpBombing, 0x1, "bombs"}, Case{kWpSearchTorpedo, 0x100, "torpedoes"},
                        Case{kWpTurn, 0, "none"}}) {
    EXPECT_EQ(WeaponMaskForWaypointType(c.type), c.mask) << c.type;
    EXPECT_STREQ(WeaponMaskToText(c.mask).CStr(), c.text) << c.type;
  }
  EXPECT_STREQ(WeaponMaskToText(0x3000).CStr(), "bullets or shells");
  EXPECT_STREQ(WeaponMaskToText(0x7).CStr(), "");
}

}  // namespace

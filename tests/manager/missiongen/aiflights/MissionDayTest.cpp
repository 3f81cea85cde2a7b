// A whole campaign mission through the mission assembly with the AI builders installed: the calls
// and flights of each kind for a density and weather setting, identifiers without gaps, the
// air-start stacking over shared fields and the attack altitudes carried into the return leg.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "AiWorldFixture.h"
#include "manager/missiongen/writer/MissionAssembly.h"
#include "support/FlightWriters.h"

namespace aitest {
namespace {

using namespace drav::missiongen;
using namespace drav::aiflights;

struct MissionDay : AiWorld {
  AssemblyValues values;
  MissionFlightWriters writers;
  std::map<std::string, int> calls;
  std::string wpLat = "N50*45'0", wpLon = "E2*45'0";

  MissionDay(int16_t density, int16_t weather) {
    driveC.Write("World/MissionData/Frontlines.txt",
                 "<FrontLine Name=\"Flanders\">\r\n"
                 "    <Point Lat=\"N50*50'0.000&quot;\" Lon=\"E02*55'0.000&quot;\" />\r\n"
                 "</FrontLine>\r\nEOF\r\n");
    values.Head.GPlayerNation = "Britain";
    values.Head.GCampaignHour = values.GCampaignHour = 9;
    values.GMissionType = "Offensive Patrol";
    values.Activity.GSeason = "Summer";
    values.Activity.GFriendlyAirActivity = 6;
    values.Activity.GEnemyAirActivity = 6;
    values.Activity.GCampaignAirDensity = density;
    values.Activity.GWeatherAirFactor = weather;
    values.Activity.EnemySquadsInRegion = 3;
    values.Facilities.GPlayerNation = "Britain";
    values.Facilities.GAllegiance = "Germany";
    values.Facilities.HomeField1 = {"N50*35'28.000", "E02*18'52.000"};
    values.Facilities.HomeField2 = values.Facilities.HomeField3 = values.Facilities.HomeField1;
    values.Facilities.Target = {"N50*50'10.000", "E02*59'40.000"};
    // The player's own flight, one unit and its entry, as the player-flight writer leaves them.
    writers.MissionPlayerFlight = [](MissionForm& f) {
      f.Ids.Restart();
      FlightBlock b(f.Ids, {"cap", "Britain", "56Sqn", "A", 2, 6, 0, "Chevron", "0.5"});
      b.PlayerUnit({"SE5a_Sqd", 0, 2, 100, 100});
      b.BeginRoute();
      b.PlainWaypoint("turn", "95", false, {"N50*35'28.000", "E02*18'52.000"}, 500);
      b.Close();
      b.Deployed().FriendlySquads.push_back(
          SquadDeployedEntry("56Sqn", "0", "Estree Blanche", "GroundStart", "MissionPlayerFlight"));
      AppendFlight(f, b);
    };
    InstallAIFlightBuilders(writers, c);
    // Only this builders, each call counted.
    auto count = [this](std::function<void(MissionForm&)>& hook, const char* name) {
      hook = [this, name, inner = hook](MissionForm& f) {
        ++calls[name];
        inner(f);
      };
    };
    count(writers.OtherFighterGAIFlights, "OtherFighterGAIFlights");
    count(writers.OtherFriendlyFighterFlights, "OtherFriendlyFighterFlights");
    count(writers.OtherFriendlyFighterDelayedFlights, "OtherFriendlyFighterDelayedFlights");
    count(writers.OtherFriendlyBomberFlights, "OtherFriendlyBomberFlights");
    count(writers.OtherFriendlyBomberDelayedFlights, "OtherFriendlyBomberDelayedFlights");
    count(writers.OtherEnemyFighterGAIFlights, "OtherEnemyFighterGAIFlights");
    count(writers.OtherEnemyFighterFlights, "OtherEnemyFighterFlights");
    count(writers.OtherEnemyFighterDelayedFlights, "OtherEnemyFighterDelayedFlights");
    count(writers.OtherEnemyBomberFlights, "OtherEnemyBomberFlights");
    count(writers.OtherEnemyBomberDelayedFlights, "OtherEnemyBomberDelayedFlights");
    for (auto* h :
         {&writers.SetupMissionAIScriptFlights, &writers.OtherFriendlyAceFlights,
          &writers.MissionEnemyFlights, &writers.MissionEnemyAceFlight, &writers.OtherEnemyAceFlights})
      *h = nullptr;
    writers.FriendlyAircraftDeployed = &ledger.Friendly();
    writers.EnemyAircraftDeployed = &ledger.Enemy();
  }
  void Create() {
    drav::testing::WriteNoOtherFlights(writers);
    CreateMissionFile(t.ctx, writer, form, values, writers, filters, wpLat, wpLon);
  }

  // Built flights of each builder, from the deployed lists.
  std::map<std::string, int> Built() const {
    std::map<std::string, int> built;
    for (const DeployedList* list : {&form.FriendlySquadsDeployed, &form.EnemySquadsDeployed})
      for (std::size_t i = 1; i <= list->Count(); ++i) {
        const std::string& e = list->Entry(i);
        const std::size_t at = e.find("; From '") + 8;
        ++built[e.substr(at, e.find('\'', at) - at)];
      }
    built.erase("MissionPlayerFlight");
    return built;
  }
};

TEST(MissionDay, CallsAndFlightsOfEachKindFollowDensityAndWeather) {
  using Counts = std::map<std::string, int>;
  struct Case {
    int16_t density, weather;
    Counts calls;
    Counts built;
  };
  const Counts dense = {{"OtherFighterGAIFlights", 2},
                        {"OtherFriendlyFighterFlights", 2},
                        {"OtherFriendlyFighterDelayedFlights", 2},
                        {"OtherFriendlyBomberFlights", 2},
                        {"OtherFriendlyBomberDelayedFlights", 2},
                        {"OtherEnemyFighterGAIFlights", 2},
                        {"OtherEnemyFighterFlights", 2},
                        {"OtherEnemyFighterDelayedFlights", 2},
                        {"OtherEnemyBomberFlights", 2},
                        {"OtherEnemyBomberDelayedFlights", 2}};
  const Counts thin = {{"OtherFighterGAIFlights", 1},     {"OtherFriendlyFighterFlights", 1},
                       {"OtherFriendlyBomberFlights", 1}, {"OtherEnemyFighterGAIFlights", 1},
                       {"OtherEnemyFighterFlights", 1},   {"OtherEnemyBomberFlights", 1}};
  const Case cases[] = {
      // Density 8 and good weather: two calls of every kind. The world limits what is built: a
      // squadron flies at most twice (the enemy's fighter squadron flies both as interceptors, so
      // its patrols stay at home), a waiting flight closes its field.
      {8,
       2,
       dense,
       {{"OtherFighterGAIFlights", 1},
        {"OtherFriendlyFighterFlights", 2},
        {"OtherFriendlyBomberFlights", 2},
        {"OtherEnemyFighterGAIFlights", 2},
        {"OtherEnemyBomberFlights", 2}}},
      // Density 3 in poor weather: one call of each kind and no delayed flights at all; this time
      // the friendly interceptors' squadron shares the player's field, whose runway the player takes.
      {3,
       1,
       thin,
       {{"OtherFriendlyFighterFlights", 1},
        {"OtherFriendlyBomberFlights", 1},
        {"OtherEnemyFighterGAIFlights", 1},
        {"OtherEnemyFighterFlights", 1},
        {"OtherEnemyBomberFlights", 1}}},
  };
  for (const Case& k : cases) {
    MissionDay d(k.density, k.weather);
    d.Create();
    EXPECT_EQ(d.calls, k.calls) << "density " << k.density;
    EXPECT_EQ(d.Built(), k.built) << "density " << k.density;
  }
}

TEST(MissionDay, IdentifiersRunWithoutGapsAndFieldsStackTheirAirStarts) {
  MissionDay d(8, 2);
  d.Create();
  const std::vector<std::string> lines = Lines(d.form.MissionXmlText);
  int formations = 0, routes = 0, units = 0;
  for (const std::string& l : lines) {
    if (l.rfind("<AirFormation ", 0) == 0) {
      EXPECT_EQ(AttrOf(l, "ID"), std::to_string(6000 + formations++));
    } else if (l.rfind("<Route ", 0) == 0) {
      EXPECT_EQ(AttrOf(l, "ID"), std::to_string(5000 + routes++));
    } else if (l.rfind("<Unit ", 0) == 0) {
      EXPECT_EQ(AttrOf(l, "ID"), std::to_string(9570 + units++));
    }
  }
  // One formation per entry, the player's own included.
  EXPECT_EQ(formations,
            static_cast<int>(d.form.FriendlySquadsDeployed.Count() + d.form.EnemySquadsDeployed.Count()));
  EXPECT_EQ(routes, formations);
  EXPECT_NE(std::find(d.Log().begin(), d.Log().end(), "Total Aircraft Deployed: " + std::to_string(units)),
            d.Log().end());

  // Every regular fighter flight over its home field starts 300 m above each earlier air start there.
  for (const DeployedList* list : {&d.form.FriendlySquadsDeployed, &d.form.EnemySquadsDeployed}) {
    for (std::size_t i = 1; i <= list->Count(); ++i) {
      const std::string& e = list->Entry(i);
      const std::size_t tail = e.find("; Start Over Home Field at Altitude:");
      if (tail == std::string::npos || e.find("FighterFlights'") == std::string::npos) continue;
      const std::string field = e.substr(0, e.find(";AirStart"));
      const std::string fieldName = field.substr(field.rfind(';') + 1);
      int earlier = 0;
      for (std::size_t j = 1; j < i; ++j)
        if (list->Entry(j).find(";" + fieldName + ";AirStart") != std::string::npos) ++earlier;
      EXPECT_EQ(e.substr(tail + 36), std::to_string(500 + 300 * earlier)) << e;
    }
  }
}

TEST(MissionDay, AttackAltitudesCarryIntoTheReturnLeg) {
  int attacks = 0;
  for (int seed = 1; seed <= 6; ++seed) {
    MissionDay d(8, 2);
    d.t.ctx.random.Randomize(seed);
    d.Create();
    std::string attackAlt;
    std::vector<std::string> route;
    for (const std::string& l : Lines(d.form.MissionXmlText)) {
      if (l.rfind("<Route ", 0) == 0) route.clear();
      if (l.rfind("<Waypoint ", 0) == 0) route.push_back(l);
      if (l != "</Route>" || route.size() < 2) continue;
      for (const std::string& w : route)
        if (AttrOf(w, "Type") == "AllWeapons") {
          ++attacks;
          const std::string alt = AttrOf(w, "Alt");
          const std::string back = alt == "1250" ? "938" : alt == "1050" ? "788" : "";
          ASSERT_FALSE(back.empty()) << w;
          EXPECT_EQ(AttrOf(route[route.size() - 2], "Alt"), back);
          EXPECT_EQ(AttrOf(route.back(), "Alt"), back);
        }
    }
  }
  EXPECT_GT(attacks, 0);
}

// The builders are not installed with a neighbour's service missing: the mission would be written
// with that flight's skins never copied.
TEST(MissionDay, TheBuildersRefuseAServiceSetWithOneMissingByItsName) {
  AiWorld w;
  w.c.services.CopyEnemyAceSkin = {};
  MissionFlightWriters writers;
  try {
    InstallAIFlightBuilders(writers, w.c);
    ADD_FAILURE() << "installed without CopyEnemyAceSkin";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "AIFlightServices: CopyEnemyAceSkin was not given");
  }
}

}  // namespace
}  // namespace aitest

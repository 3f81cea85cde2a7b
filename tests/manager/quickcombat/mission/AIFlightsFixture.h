#pragma once
// A quick-combat mission half built for the enemy flights and the top covers: the player's flight
// has written formation 6000, route 5000 and units 9570 to 9572, and left its altitude and four
// course points. The craft look-ups answer with the records the test sets.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "manager/app/QuickCombatStateOf.h"
#include "manager/handover/HandoverVars.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "platform/runtime/Strings.h"
#include "support/StartupByHand.h"
#include "support/TestAppContext.h"
#include "tests/manager/quickcombat/StoredChoices.h"
#include "tests/manager/quickcombat/mission/QCLookUpsSupport.h"
#include "tests/support/SquadronByHand.h"

namespace drav::quickcombat {

// One waypoint line as a test reads it.
struct Waypoint {
  std::string type, at, warp, alt;
  bool formUp = false;
  bool operator==(const Waypoint&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Waypoint& w) {
  return o << w.type << "@" << w.at << ":" << w.warp << ":" << w.alt << (w.formUp ? "F" : "");
}

inline CraftFound Craft(std::string simName, std::string role, int16_t cruise, int16_t ceilingMetres,
                        int16_t groundAttack = 0, int16_t loadoutA = 0) {
  CraftFound c;
  c.simName = std::move(simName);
  c.role = std::move(role);
  c.cruise = cruise;
  c.altitudeMetres = ceilingMetres;
  c.groundAttack = groundAttack;
  c.loadoutA = loadoutA;
  c.payload = loadoutA > 0 ? 1 : 0;
  return c;
}

class AIFlightsFixture : public ::testing::Test {
 protected:
  AIFlightsFixture() {
    GlobalVars& g = G();
    drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleA = 5;
    drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleB = 7;
    drav::startup::StartupFieldsByHand(g).GAIRouteOffset = 0.07;
    drav::startup::StartupFieldsByHand(g).GMissionStartWaypoint = "takeoff";
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerSquadron = "No. 56 Squadron";
    g.SetCampaignDate(1917, g.Shell().GCampaignMonth, g.Shell().GCampaignDay);
    drav::quickcombat::TakeChoices(g, [&](auto& ch) {
      ch.GEnemyPilotSkillType = 2;
      ch.GPilotSkillType = 2;
      ch.GQCEnemyNumWingmen = 3;
      ch.GQCEnemyCraftDistance = 2;
      ch.GQCEnemyTargetDistance = 2;
    });
    state.FormationID = 6001;
    state.RouteID = 5001;
    state.UnitID = 9573;
    state.PlayerAltitude = 2500;
    state.StartLat = "N50*30'0";
    state.StartLon = "E2*45'0";
    state.CourseLat1 = state.CourseLat2 = "N50*30'10.8";
    state.CourseLon1 = "E2*44'49.2";
    state.CourseLon2 = "E2*45'10.8";
    state.CourseLat3 = "N50*29'49.2";
    state.CourseLon3 = "E2*45'0";
    state.CourseLat4 = "N50*30'21.6";
    state.CourseLon4 = "E2*45'21.6";
    screen.QCType = "Combat Flight";
    screen.SituationList = "Head to Head";
    screen.NationsList = "Germany";
    screen.QCEnemyAltitude = "10000";
    screen.EnemyAircraftList = "Albatros D.III";
    screen.EnemyCoverAircraftList = "Pfalz D.III";
    screen.CoverAircraftList = "Sopwith Camel";
    screen.EnemyPayloadList = "None";
    screen.FriendlyFormationType = "Vic";
    screen.EnemyFormationType = "Diamond";
    run.lookUps.EnemyAircraftData = [this] { return found(enemy); };
    run.lookUps.EnemyCoverAircraftData = [this] { return found(enemyCover); };
    run.lookUps.UserCoverAircraftData = [this] { return found(cover); };
  }

  GlobalVars& G() { return t.G(); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = runtime::Split(state.MissionText, "\r\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last line end
    return lines;
  }
  static std::string Attr(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const auto at = line.find(key);
    if (at == std::string::npos) return "<none>";
    const auto from = at + key.size();
    return line.substr(from, line.find('"', from) - from);
  }
  std::vector<std::string> LinesOf(const std::string& element) const {
    std::vector<std::string> out;
    for (const std::string& l : Lines())
      if (l.rfind("<" + element + " ", 0) == 0) out.push_back(l);
    return out;
  }
  // The waypoints, each point named by the start location ("S") or the course point it is as the
  // state holds them after the writers.
  std::vector<Waypoint> Waypoints() const {
    const std::map<std::string, std::string> names = {
        {state.StartLat + "&quot;/" + state.StartLon + "&quot;", "S"},
        {state.CourseLat1 + "&quot;/" + state.CourseLon1 + "&quot;", "1"},
        {state.CourseLat2 + "&quot;/" + state.CourseLon2 + "&quot;", "2"},
        {state.CourseLat3 + "&quot;/" + state.CourseLon3 + "&quot;", "3"},
        {state.CourseLat4 + "&quot;/" + state.CourseLon4 + "&quot;", "4"}};
    std::vector<Waypoint> out;
    for (const std::string& l : LinesOf("Waypoint")) {
      const auto name = names.find(Attr(l, "Lat") + "/" + Attr(l, "Lon"));
      out.push_back({Attr(l, "Type"), name == names.end() ? "?" : name->second, Attr(l, "IsWarpable"),
                     Attr(l, "Alt"), Attr(l, "FormUp") == "waypoint"});
    }
    return out;
  }
  const dialogs::ScriptedDialogs& Dialogs() const { return *t.dialogs; }

  TestAppContext t;
  QCMissionState state;
  QCScreenView screen;
  handover::HandoverVars own;
  QCMissionRun run{
      t.ctx, QuickCombatStateOf(t.G()), state, screen, own, FindsNoCraftButTheEnemys(t.ctx, screen)};
  std::optional<CraftFound> enemy = Craft("AlbatrosD3_QC1", "Fighter", 100, 5000);
  std::optional<CraftFound> enemyCover = Craft("PfalzD3_SQ1", "Fighter", 95, 4800);
  std::optional<CraftFound> cover = Craft("Camel_SQ2", "Fighter", 90, 5200);

 private:
  static std::optional<CraftFound> found(const std::optional<CraftFound>& c) { return c; }
};

}  // namespace drav::quickcombat

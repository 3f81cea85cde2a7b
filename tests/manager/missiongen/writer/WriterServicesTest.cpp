// The flight writers take no set of services with one missing: each names the missing one before it
// writes anything, so a mission is never written with a skin, a course or a companion skipped.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/writer/AFlight.h"
#include "manager/missiongen/writer/CompanionFlight.h"
#include "manager/missiongen/writer/PlayerFlight.h"
#include "manager/missiongen/writer/PlayerRoute.h"
#include "manager/missiongen/writer/ScriptedFlight.h"
#include "support/FlightWriters.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;

namespace {

struct Writers {
  TestAppContext t;
  WriterState writer = WriterStateOf(t.G());
  MissionForm form;
  std::array<LatLon, 3> points{};
  PlayerRouteValues route;
  std::string aiUnitCraft = "SE5a_SQ1";
  PlayerFlightServices player;
  RouteCoursePoints courses;
  CompanionServices companion;
  ScriptedFlightServices scripted;

  Writers() {
    drav::testing::GiveNoOtherServices(player);
    drav::testing::GiveNoOtherServices(courses, points);
    drav::testing::GiveNoOtherServices(companion, points);
    drav::testing::GiveNoOtherServices(scripted, points);
  }
};

TEST(WriterServices, EachWriterRefusesASetWithAServiceMissingByItsName) {
  struct Case {
    std::string hook;
    std::function<void(Writers&)> empty;
    std::function<void(Writers&)> write;
  };
  const auto flyPlayer = [](Writers& w) {
    (void)MissionPlayerFlight(w.t.ctx, w.writer, w.form, PlayerFlightValues{}, w.player, w.aiUnitCraft);
  };
  const auto flyA = [](Writers& w) {
    (void)MissionAFlight(w.t.ctx, w.form, AFlightValues{}, w.route, w.player, w.courses, w.points,
                         w.aiUnitCraft);
  };
  const std::vector<Case> cases = {
      {"PlayerFlightServices: WriteCompanionFlight", [](Writers& w) { w.player.WriteCompanionFlight = {}; },
       flyPlayer},
      {"PlayerFlightServices: CopyAFlightAceSkin", [](Writers& w) { w.player.CopyAFlightAceSkin = {}; },
       flyA},
      {"RouteCoursePoints: AroundTargetPosition", [](Writers& w) { w.courses.AroundTargetPosition = {}; },
       flyA},
      {"RouteCoursePoints: PatrolAnArea", [](Writers& w) { w.courses.PatrolAnArea = {}; },
       [](Writers& w) {
         FlightBlock b(w.form.Ids, {"cap", "Britain", "No. 56 Squadron", "B", 2, 6, 0, "Chevron", "0.5"});
         WritePlayerRoute(b, w.form, w.route, w.courses, w.points, w.t.ctx.random);
       }},
      {"CompanionServices: CopyFriendlySquadSkin", [](Writers& w) { w.companion.CopyFriendlySquadSkin = {}; },
       [](Writers& w) {
         WriteCompanionFlight(w.t.ctx, w.form, CompanionValues{}, w.route, w.companion, w.points);
       }},
      {"ScriptedFlightServices: FriendlyAircraftData",
       [](Writers& w) { w.scripted.FriendlyAircraftData = {}; },
       [](Writers& w) {
         (void)PlayerScriptedFlight(w.t.ctx, w.writer, w.form, PlayerFlightValues{}, ScriptedFlightValues{},
                                    w.route, w.scripted, w.aiUnitCraft);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    Writers w;
    c.empty(w);
    try {
      c.write(w);
      ADD_FAILURE() << "written without " << c.hook;
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), c.hook + " was not given");
    }
    EXPECT_TRUE(w.form.MissionXmlText.empty());
    EXPECT_TRUE(w.t.dialogs->Texts().empty());
  }
}

}  // namespace

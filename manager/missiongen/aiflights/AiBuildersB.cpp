// The hooks of the scripted raids, the ace flights and the mission enemy flights.

#include "manager/missiongen/aiflights/AiBuilders.h"
#include "manager/missiongen/aiflights/EnemyEncounters.h"
#include "manager/missiongen/aiflights/ScriptedRaids.h"

namespace drav::aiflights {

void InstallAIFlightBuildersB(missiongen::MissionFlightWriters& w, AIFlightContext& c) {
  using missiongen::MissionForm;
  // Each builder's target notes go on to the mission's notes after its call.
  auto hook = [&c](void (*builder)(AIFlightContext&, MissionForm&)) {
    return [&c, builder](MissionForm& form) {
      builder(c, form);
      MoveTargetNotes(c, form);
    };
  };
  w.SetupMissionAIScriptFlights = hook([](AIFlightContext& ai, MissionForm& form) {
    if (ai.script != nullptr) SetupMissionAIScriptFlights(ai, form, *ai.script);
  });
  w.OtherFriendlyAceFlights = hook(&OtherFriendlyAceFlights);
  w.OtherEnemyAceFlights = hook(&OtherEnemyAceFlights);
  w.MissionEnemyFlights = hook(&MissionEnemyFlights);
  w.MissionEnemyAceFlight = hook(&MissionEnemyAceFlight);
}

}  // namespace drav::aiflights

#pragma once
// The library object: every table of hooks through which one part of the library reaches
// another, as members of one object. The attach makes it once and connects it
// (simlib/vrt/Connect.h); a test makes a fresh one, whose empty tables are current while it
// lives, and connects only what it tries.

#include <tuple>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/aircraft/SurfaceCrash.h"
#include "simlib/core/HookTable.h"
#include "simlib/mission/Mission.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/program/Program.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/ObjectInfo.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class Library {
 public:
  // Fresh, empty tables, current from now on.
  Library() : saved_(Install(this)) {}
  // The tables current before this object are current again.
  ~Library() { Restore(saved_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  ProgramServices program;
  MissionServices mission;
  MissionPrepServices prep;
  WorldObjectMakers objectMakers;
  AirfieldServices airfields;
  ObjectInfoServices objectInfo;
  AircraftServices aircraft;
  ContactHooks contacts;
  FlightStepStages flightStages;
  ForceFeedbackHooks forceFeedback;
  FormationTacticFactories formationTactics;

 private:
  using Saved = std::tuple<ProgramServices*, MissionServices*, MissionPrepServices*, WorldObjectMakers*,
                           AirfieldServices*, ObjectInfoServices*, AircraftServices*, ContactHooks*,
                           FlightStepStages*, ForceFeedbackHooks*, FormationTacticFactories*>;
  static Saved Install(Library* l) {
    return Saved{CurrentTable<ProgramServices>::Swap(&l->program),
                 CurrentTable<MissionServices>::Swap(&l->mission),
                 CurrentTable<MissionPrepServices>::Swap(&l->prep),
                 CurrentTable<WorldObjectMakers>::Swap(&l->objectMakers),
                 CurrentTable<AirfieldServices>::Swap(&l->airfields),
                 CurrentTable<ObjectInfoServices>::Swap(&l->objectInfo),
                 CurrentTable<AircraftServices>::Swap(&l->aircraft),
                 CurrentTable<ContactHooks>::Swap(&l->contacts),
                 CurrentTable<FlightStepStages>::Swap(&l->flightStages),
                 CurrentTable<ForceFeedbackHooks>::Swap(&l->forceFeedback),
                 CurrentTable<FormationTacticFactories>::Swap(&l->formationTactics)};
  }
  static void Restore(const Saved& saved) {
    std::apply(
        [](auto*... tables) { (CurrentTable<std::remove_pointer_t<decltype(tables)>>::Swap(tables), ...); },
        saved);
  }
  Saved saved_;
};

}  // namespace vrt

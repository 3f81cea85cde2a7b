#pragma once
// The library object: every table of hooks through which one part of the library reaches
// another, and every object the library keeps from one call to the next (its world, clock,
// random generator, mission, displays: simlib/core/LibraryState.h), as members of one object.
// The attach makes it once and connects it (simlib/vrt/Connect.h); a test makes a fresh one,
// whose empty tables and fresh world are current while it lives, and connects only what it
// tries. Two library objects in one process share none of these; the caller of one enters it
// (`Entry`) for the length of each call.

#include <tuple>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/aircraft/SurfaceCrash.h"
#include "simlib/core/HookTable.h"
#include "simlib/core/LibraryState.h"
#include "simlib/mission/Mission.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/program/Program.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/ObjectInfo.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class Library {
 public:
  // Fresh, empty tables and a fresh world, current from now on.
  Library() : saved_(Install(this)) {}
  // Its objects end while its tables are still current (their destructors may use them); then
  // the library current before this object is current again.
  ~Library() {
    state.Clear();
    Restore(saved_);
  }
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
  // Declared last, so that the tables outlive the objects that use them.
  LibraryState state;

 private:
  using Saved = std::tuple<LibraryState*, ProgramServices*, MissionServices*, MissionPrepServices*,
                           WorldObjectMakers*, AirfieldServices*, ObjectInfoServices*, AircraftServices*,
                           ContactHooks*, FlightStepStages*, ForceFeedbackHooks*, FormationTacticFactories*>;
  static Saved Install(Library* l) {
    return Saved{LibraryState::Swap(&l->state),
                 CurrentTable<ProgramServices>::Swap(&l->program),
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
    LibraryState::Swap(std::get<0>(saved));
    std::apply(
        [](LibraryState*, auto*... tables) {
          (CurrentTable<std::remove_pointer_t<decltype(tables)>>::Swap(tables), ...);
        },
        saved);
  }
  Saved saved_;

 public:
  // Makes a library current for the length of a call into it, and the one current before
  // current again at its end.
  class Entry {
   public:
    explicit Entry(Library& library) : saved_(Install(&library)) {}
    ~Entry() { Restore(saved_); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    Saved saved_;
  };
};

}  // namespace vrt

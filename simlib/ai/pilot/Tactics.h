// The tactic framework: a tactic carries its code and answers its step, its form-up question and
// its two names. Only the idle tactic exists yet; the others arrive with their own behaviours.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/core/KdString.h"

namespace vrt {

class Aircraft;
class AIPilot;
class AI_Formation;

class TacticsBase {
 public:
  // An individual tactic of a pilot; its aircraft only when the pilot is an AI pilot.
  TacticsBase(AIPilot* owner, int32_t tacticCode);
  // A formation tactic of a flight.
  TacticsBase(AI_Formation* flight, int32_t tacticCode);
  virtual ~TacticsBase() = default;
  TacticsBase(const TacticsBase&) = delete;
  TacticsBase& operator=(const TacticsBase&) = delete;

  virtual void Think() {}
  // Fatal in the base: only tactics that lead a form-up answer it.
  virtual bool IsLeadingFormUp();
  virtual KdString Name() const { return "NONE"; }
  virtual KdString FriendlyName() const { return ""; }
  // The tactic's own state (0 for a tactic without states): the aircraft's tests read it.
  virtual int32_t StateValue() const { return 0; }

  int32_t code = 0;
  AI_Formation* aif = nullptr;
  AIPilot* pilot = nullptr;
  Aircraft* ac = nullptr;
};

// The idle tactic (code 0), owned by a pilot but tied to none.
std::unique_ptr<TacticsBase> TacticsNoneFactory(AIPilot* owner);

// Makers of a pilot's own tactics that live outside the pilot's library; an empty one gives none.
struct PilotTacticFactories {
  std::function<std::unique_ptr<TacticsBase>(AIPilot* owner)> takeoff;
  std::function<std::unique_ptr<TacticsBase>(AIPilot* owner)> land;
};
PilotTacticFactories& ThePilotTacticFactories();

}  // namespace vrt

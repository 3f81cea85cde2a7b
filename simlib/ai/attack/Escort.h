// The escort tactic of a flight (one per flight, made with it): the escort states, the slots above
// and behind the escorted flight, and the escort's start, step, route alignment and end.
#pragma once

#include <cstdint>
#include <vector>

#include "simlib/ai/pilot/Tactics.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class AirFormationRecord;

inline constexpr int32_t ESCORT_NONE = 0;
inline constexpr int32_t ESCORT_ATTACHED = 1;
inline constexpr int32_t ESCORT_RELEASED = 2;
inline constexpr int32_t ESCORT_COMPLETE = 3;
inline constexpr int32_t ESCORT_FAILED = 4;
inline constexpr int32_t ESCORT_ABANDONED = 5;
KdString EscortStateText(int32_t state);

// The escort slots (right, up, ahead) of the mission's "escort" layout, or i x 300 m above and
// behind for slot i without one; the flight at index k of the escorted flight's escorts takes
// slot k + 1.
std::vector<KdVec3> EscortSlots();

class TacticsEscort : public TacticsBase {
 public:
  explicit TacticsEscort(AI_Formation* flight);

  void InitEscort(AirFormationRecord& escorted);
  void Think() override;
  bool IsLeadingFormUp() override { return false; }
  KdString Name() const override;
  KdString FriendlyName() const override;
  int32_t StateValue() const override { return escortState; }
  void OnEscortNewWaypt(const KdVec3& position);
  // Aligns the own route with the escorted flight's; the answer is the player's reply text.
  KdString ArrivedAtWaypoint(int32_t from, int32_t to);
  void OnEscortReleased();
  void Terminated(int32_t reason);

  int32_t escortState = ESCORT_FAILED;
  AirFormationRecord* escorted = nullptr;
  std::vector<KdVec3> pendingWaypoints;
  int32_t pendingReason = 0;
  std::vector<KdVec3> slots;

 private:
  KdString HeadLine(const char* text) const;
};

// Fills the flights' escort factory and the escort services.
void RegisterEscort();

}  // namespace vrt

#pragma once
// The player's request for a transfer to another squadron, kept in the dossier's five transfer
// fields (state, target squadron, wait days, result, target quality) and saved with it. The map
// room's transfer panel makes or revises it, the hub explains or retracts it, and the outcome
// evaluation counts its wait down and answers it. This is the one place that writes the request.

#include <cstdint>
#include <string>

#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::campaign {

class TransferRequestStore {
 public:
  TransferRequestStore(SquadronStateVars& s, PilotVars& p) : s_(s), p_(p) {}

  // A request is waiting for approval.
  bool Pending() const { return s_.GTransferRequestState == "Requested"; }
  const std::string& TargetSquadron() const { return s_.GTransferTargetSquadron; }
  const std::string& Result() const { return s_.GTransferResult; }
  int16_t WaitDays() const { return s_.GTransferWaitDays; }

  // The wait of a new request from a uniform draw r in [0, 1): 2 + 3r to the nearest whole day,
  // halves to even (2, 3, 4 or 5).
  static int16_t WaitDaysOf(float r);
  // Makes the request to `squadron` (rated `quality` in its period record), replacing one that is
  // pending; false, and nothing changes, for an empty squadron name.
  bool Request(const std::string& squadron, const std::string& quality, float r);
  // Withdraws the request: no wait, and "Null" in every text field.
  void Retract();

 private:
  // The request's fields: four in the squadron state, the target's quality with the pilot's.
  SquadronStateVars& s_;
  PilotVars& p_;
};

}  // namespace drav::campaign

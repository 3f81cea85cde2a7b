#pragma once

#include <optional>
#include <string>
#include <vector>

#include "manager/pilots/PilotRoster.h"
#include "manager/pilots/PilotsVars.h"
#include "manager/pilots/SquadronGenerator.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::records {
class PilotStats;
}  // namespace drav::records

namespace drav::pilots {

// What the enlistment needs of the forms around it. Tests give a recorder.
class EnlistmentNeighbours {
 public:
  virtual ~EnlistmentNeighbours() = default;
  // The campaign dialogue box with the refusal and its photo; the form stays open behind it.
  virtual void ShowRefusal(const std::string& heading, const std::string& text, const std::string& photo) = 0;
  // The form's name inputs now read what EnlistmentVars holds (after a name refusal).
  virtual void NamesReset() {}
  // The home field's layout values are drawn anew for the new pilot.
  virtual void SetPlayerFieldData() {}
  // After an automatic deployment the campaign is entered at once.
  virtual void EnterCampaign() = 0;
};

// The Enlist button of the enlistment form as logic: checks what the form holds, settles the
// rank, finds a free pilot number, has the squadron generated, writes the new pilot's dossier,
// flight log, claims log and squadron log as one commit, deletes a re-enlisted pilot's old files
// after that, and makes the new pilot active.
class Enlistment {
 public:
  enum class Result { kRefused, kNoNumber, kFailed, kEnlisted };

  // Reads the career (the photo's number) and the squadron state (the squadron, its craft and
  // ranks); its changes go through `nb`.
  Enlistment(AppContext& ctx, const PilotVars& pilot, const SquadronStateVars& squadron, EnlistmentVars& vars,
             records::PilotStats& stats, PilotRoster& roster, EnlistmentNeighbours& nb);

  Result EnlistPilot_Click();
  // The first number from 1 to 100 without a dossier; nothing (after its message) when all exist.
  std::optional<int16_t> FindNewPilotNum();
  // The rank list of the squadron's service (names in file order); empty after the error boxes.
  std::vector<std::string> Rank();
  // The squadron the generation starts from, read from the program-wide variables.
  SquadronInputs SquadronInputsNow() const;

  // Defined only by the build check that shows a write into another subsystem's state refused.
  struct OwnershipProbe;

 private:
  void Refuse(const std::string& text, const char* kind);
  bool SettleRank();

  AppContext& ctx_;
  const PilotVars& pilot_;
  const SquadronStateVars& squadron_;
  EnlistmentVars& v_;
  records::PilotStats& stats_;
  PilotRoster& roster_;
  EnlistmentNeighbours& nb_;
};

}  // namespace drav::pilots

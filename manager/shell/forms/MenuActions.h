#pragma once
// What the main menu's entries call in the other parts of the manager. The start-up wires a real
// implementation; tests record the calls.

namespace drav::forms {

class MenuActions {
 public:
  virtual ~MenuActions() = default;
  // The program's end (runs the exit sequence).
  virtual void Exits_Click() = 0;
  // Opens the pilot dossier book in "select" mode.
  virtual void ShowPilots() {}
  // Shows the workshop form, not modal.
  virtual void ShowWorkshop() {}
  // Unloads the workshop form (the menu unloads).
  virtual void UnloadWorkshop() {}
  // Unloads the campaign dialogue box.
  virtual void UnloadCampaignDialogue() {}
  // Entries of the campaign, quick combat and custom missions.
  virtual void Campaigns_Click() {}
  virtual void QCMission_Click() {}
  virtual void CustomMission_Click() {}
};

}  // namespace drav::forms

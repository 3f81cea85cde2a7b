#pragma once
// The aircraft data sheet's logic: what the sheet shows of one aircraft record of a nation's
// aircraft file (name, introduction, crew, figures, powerplant, armament, description, profile
// picture) and how it closes. The form only draws this and forwards clicks, hovers and keys.

#include <functional>
#include <string>
#include <vector>

#include "manager/shell/forms/ScreenVars.h"
#include "platform/system/KeyState.h"

namespace drav {
struct AppContext;
struct SquadronStateVars;
}  // namespace drav

namespace drav::pilots {

struct AircraftSheetView {
  std::string name = "AircraftName";
  std::string introduction = "RoleType";
  std::string crew = "Crew";
  std::string maxSpeed = "MaxSpeed";
  std::string maxAlt = "MaxAlt";
  std::string maxRange = "MaxRange";
  std::string powerplant = "Powerplant";
  std::string arms = "Arms";
  std::string general = "General";
  // Manager paths (backslashes) of the frame and the profile picture; empty: nothing to show.
  std::string framePath;
  std::string snapshotPath;
  bool exitLit = false;
  bool open = false;
};

// What closing the sheet closes of the screens under it. Both are required: the sheet refuses an
// empty one at construction (std::logic_error naming it).
struct AircraftSheetClosing {
  std::function<void()> hideMissionDetails;  // the results table
  std::function<void()> closeDialogue;       // the campaign dialogue box whose Details opened it
};
// The closing of a sheet opened over a screen of its own (the workshops, the squadron finder, quick
// combat, the scenario screen): neither a results table nor a dialogue box lies under it.
inline AircraftSheetClosing ClosesNothingUnder() {
  return {[] {}, [] {}};
}

class AircraftSheetLogic {
 public:
  // The screens' state is the sheet's sounds; the squadron state it reads for the sounds option.
  AircraftSheetLogic(AppContext& ctx, ScreenVars& screen, const SquadronStateVars& squadron,
                     AircraftSheetClosing closing);

  // Fills the sheet with the aircraft `craft` (record key, letter case ignored) of `nation`'s
  // aircraft file and opens it. A damaged file or a missing record is reported, sets
  // GCriticalFileError and leaves what the sheet had. The sheet is worded for a pilot of `reader`
  // (a German pilot's in German); other screens' sheets are in English.
  void Show(const std::string& nation, const std::string& craft, const std::string& reader = std::string());
  void HoverExit(bool lit) { view_.exitLit = lit; }
  // Closed by a click or a key: the page sound, then the results table hidden and the campaign
  // dialogue box closed with the sheet.
  void Close();
  // The 150 ms key poll: Space or Esc gives the click sound, then Close. Keys held since before
  // the sheet opened do not count until they are released.
  void Tick();
  // The sheet lost the focus: it goes without a sound and leaves the other screens alone.
  void LostFocus() { view_.open = false; }

  const AircraftSheetView& View() const { return view_; }

 private:
  bool ReadAircraftRecord();
  void Fill(const std::vector<std::string>& record);

  AppContext& ctx_;
  ScreenVars& screen_;
  const SquadronStateVars& squadron_;
  AircraftSheetClosing closing_;
  std::string nation_;
  std::string craft_;
  std::string reader_;
  AircraftSheetView view_;
  sys::AnswerKeys keys_;
};

}  // namespace drav::pilots

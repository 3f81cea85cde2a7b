#pragma once
// The victory claim form without its widgets: the craft lists from the period's staged craft
// files, the witness list, the eight claim lines filled from the top, and the exit that asks for
// confirmation, hands the lines and the witness to the evaluation's assessment and settles how
// many claims are filed. It writes no file; the dossier save writes the filed lines.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "manager/evaluation/ClaimAssessment.h"
#include "manager/evaluation/MissionEvaluation.h"

namespace drav {
struct AppContext;
}
namespace drav::evaluation {
class AircraftNames;
}

namespace drav::aftermission {

inline constexpr int kClaimLines = 8;
inline constexpr const char* kClearClaimLine = "Clear Claim Line";
inline constexpr const char* kCraftHit = "Craft hit";
inline constexpr const char* kNoWitness = "No Witness";
inline constexpr const char* kWitnessPrompt = "Squadron Witness First Name and Last Name";
inline constexpr const char* kClaimCompleted = "Claim Completed?";
// An exit with no claim line: nothing is filed.
inline constexpr const char* kClaimErroneous =
    "No claim has been entered - Proceed? - no claim will be filed!";

struct ClaimLine {
  bool shown = false, enabled = false;
  int position = -1;  // the picked entry, -1 when none
  std::string craft;
  bool commentEnabled = false;
  std::string comment;
};

struct ClaimFormView {
  std::string picturePath, formName{"Action Report Form "}, formDate, intro, outro;
  std::vector<std::string> entries;  // every craft box's entries, in order
  std::array<ClaimLine, kClaimLines> lines;
  bool witnessShown = false;
  std::vector<std::string> witnesses;
  std::string witness;
  bool open = true;
};

class ClaimFormLogic {
 public:
  // `claimable`: the victories the flight earned; `realismEasy` as the assessment scores it. The
  // form reads the flight and the squadron from `state` (an evaluation's judged state, or the
  // program's).
  ClaimFormLogic(AppContext& ctx, const evaluation::JudgedState& state, evaluation::AircraftNames& names,
                 int16_t claimable, bool realismEasy);

  // Load and Show_Claim_Form: the lists, the lines and the texts for the player's nation.
  void ShowClaimForm(const std::string& nation);
  // The player picks entry `position` of line `line`'s craft box (lines from 1).
  void PickCraft(int line, int position);
  void SetComment(int line, const std::string& text);
  void SetWitness(const std::string& witness) { view_.witness = witness; }
  // The lit exit's click; the form's loss of focus runs it too. One exit at a time.
  void Exit();
  void FocusLost();

  const ClaimFormView& View() const { return view_; }
  const std::vector<std::string>& CraftModels() const { return models_; }
  // The flight the form files its claims for.
  const evaluation::JudgedState& Judged() const { return state_; }
  // After the close: the claims filed (GClaimableVictories), the rejection and the filed lines.
  int16_t ClaimableVictories() const { return claimable_; }
  bool Rejected() const { return rejected_; }
  const evaluation::ClaimFormAnswer& Answer() const { return answer_; }

 private:
  void MakeCraftList(const std::string& nation);
  void AddCraftFile(const std::string& nation, const std::string& path, bool skipKnown);
  void MakeWitnessList();
  void ResetLine(int line);
  bool Yes(const std::string& question);

  AppContext& ctx_;
  evaluation::JudgedState state_;
  evaluation::AircraftNames& names_;
  ClaimFormView view_;
  std::vector<std::string> craftNames_, models_;  // models_: the model of each box entry
  int16_t claimable_;
  bool realismEasy_;
  bool exitBusy_ = false;
  bool rejected_ = false;
  evaluation::ClaimFormAnswer answer_;
};

}  // namespace drav::aftermission

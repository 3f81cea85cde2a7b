#pragma once
// The assessment of the victory claim form: each used claim line is scored 0 to 100 by its craft,
// the words of its description, the realism level and a witness who flew today, and the number
// of lines is compared with the victories the flight earned. The form (an interface of its own)
// hands in what the player entered; the result becomes the evaluation's filed claims.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "manager/evaluation/MissionEvaluation.h"

namespace drav {}  // namespace drav

namespace drav::evaluation {

// What the player entered on the form.
struct ClaimFormEntries {
  struct Line {
    std::string craft;  // empty: the line is not used
    int position = -1;  // the craft's entry in the form's list, -1 when typed
    std::string description;
  };
  std::array<Line, 8> lines;
  std::string witness;
  std::vector<std::string> craftModels;  // the model of the list entry at each position
};

struct ClaimAssessment {
  std::array<int16_t, 9> used{};  // 1-based, 1 for a used line
  std::array<std::string, 9> craft, craftModel, description;
  std::array<int16_t, 9> score{};
  int16_t witnessBonus = 0;
  int16_t count = 1;  // used lines, 1 when none
  int linesUsed = 0;
  bool erroneous = false, noClaims = false, tooManyClaims = false, noVictories = false;
};

// `claimable` is the number of victories the flight earned (GClaimsAvailable).
ClaimAssessment AssessClaims(const JudgedView& v, const ClaimFormEntries& form, int claimable,
                             bool realismEasy);

// The assessed lines as the evaluation files them (rejected when the report was erroneous).
ClaimFormAnswer FiledClaims(const ClaimAssessment& assessment);

}  // namespace drav::evaluation

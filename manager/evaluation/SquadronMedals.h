#pragma once
// A computer-flown airman's decoration, decided each time one of his victory claims is confirmed:
// the award table of the player's nation and the campaign year, at most six medals.

namespace drav {

struct GlobalVars;

}  // namespace drav

namespace drav::evaluation {

// Airman `k` (1 to 16) of the squadron roster: every row of the year's table that his victories
// and medal count meet awards its medal into his next slot. GAIMedalAwarded and GAIMedalText
// (the last award's text, for the squadron report) tell the caller; both are reset first.
void AIMedals(GlobalVars& g, int k);

}  // namespace drav::evaluation

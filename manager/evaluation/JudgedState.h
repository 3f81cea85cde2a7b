#pragma once
// The state an evaluation judges a flight on: the judgement, the career and the squadron's state it
// works on, and the rest of the program's state, which it only reads. The screens it shows on the
// way (the debrief's results page, the claim form) read the flight from it and file their claims
// into it, so that they show the flight as judged so far and change nothing else.

namespace drav {

struct EvaluationVars;
struct GlobalVars;
struct PilotVars;
struct SquadronStateVars;

}  // namespace drav

namespace drav::evaluation {

struct JudgedView {
  JudgedView(const EvaluationVars& j, const PilotVars& c, const SquadronStateVars& s, const GlobalVars& r)
      : judged(j), career(c), squadron(s), rest(r) {}
  // The program's own state, for the screens shown outside an evaluation.
  JudgedView(const GlobalVars& g);  // NOLINT(google-explicit-constructor)

  const EvaluationVars& judged;
  const PilotVars& career;
  const SquadronStateVars& squadron;
  const GlobalVars& rest;
};

struct JudgedState {
  JudgedState(EvaluationVars& j, PilotVars& c, SquadronStateVars& s, const GlobalVars& r)
      : judged(j), career(c), squadron(s), rest(r) {}
  JudgedState(GlobalVars& g);  // NOLINT(google-explicit-constructor)

  EvaluationVars& judged;
  PilotVars& career;
  SquadronStateVars& squadron;
  const GlobalVars& rest;
  JudgedView View() const { return {judged, career, squadron, rest}; }
};

}  // namespace drav::evaluation

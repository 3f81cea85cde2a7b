// The player's orders to his flight (attack my target, return to base, rejoin, land, leave the
// flight) and the flight queries the player's command processor asks, for the player's aircraft.
#include "simlib/ai/attack/Orders.h"

#include "simlib/ai/attack/Escort.h"
#include "simlib/ai/attack/TacticsA2S.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/landing/FlightSetUp.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr uint32_t kFighterType = 0x200;

KdString AirfieldKindToText(int32_t kind) {
  switch (kind) {
    case 0:
      return "an airfield";
    case 1:
      return "a bomber field";
    case 2:
      return "an airship field";
    default:
      return "a ??? field";
  }
}

bool AllFighters(const AI_Formation& f) {
  for (Aircraft* a : aif::MembersInPlay(f))
    if (a->unitTypeMask.low != kFighterType) return false;
  return true;
}

class FlightCommandTarget : public PlayerCommandTarget {
 public:
  FlightCommandTarget(Aircraft& aircraft, AI_Formation& flight) : a_(aircraft), f_(flight) {}

  bool IsFlightLeader() const override { return f_.ac_leader == &a_; }
  int32_t FlightTacticsDepth() const override { return static_cast<int32_t>(f_.tacsStack.size()); }
  int32_t FlightTopTactic() const override { return aif::TacsTop(f_); }
  void FlightTacsPop(const char* label) override {
    if (TacticsBase* top = aif::TacsPop(f_, label))
      if (FullAIPilot* p = aif::PilotOf(f_.ac_leader)) p->tactic = top;
  }
  int32_t CountMembersInPlay() const override { return aif::CountMembersInPlay(f_); }
  int32_t CurrentWaypointIndex() const override { return f_.wayptIx; }
  int32_t RouteWaypointCount() const override { return aif::RouteLength(f_); }
  int32_t CurrentWaypointType() const override { return aif::CurrentWaypointType(f_); }
  void ArrivedAtWaypoint(int32_t skip) override { aif::ArrivedAtWaypoint(f_, skip != 0); }
  void InitGoHome(int32_t mode) override { aif::InitGoHome(f_, mode); }
  KdString EscortArrivedAtWaypoint(int32_t from, int32_t to) override {
    auto* escort = static_cast<TacticsEscort*>(f_.tacticsEscort);
    return escort ? escort->ArrivedAtWaypoint(from, to) : KdString("");
  }

  KdString OnAttack() override;
  KdString OnRTB() override;
  KdString OnRejoin() override;
  KdString OnLand() override;
  KdString OnSplit() override;

 private:
  // Every member in play whose tactic is its ground attack.
  template <class Each>
  void ForEachAttacker(Each each) {
    for (Aircraft* a : aif::MembersInPlay(f_)) {
      FullAIPilot* p = aif::PilotOf(a);
      if (p && p->tacsA2S && p->tactic == p->tacsA2S.get()) each(*static_cast<TacticsA2S*>(p->tactic));
    }
  }

  Aircraft& a_;
  AI_Formation& f_;
};

KdString FlightCommandTarget::OnAttack() {
  HostObjects* host = Hosts().objects;
  uint32_t id = 0;
  if (!host || !host->PlayerTargetSelection(id)) return "error SNO";
  if (id == 0) return "no target selected";
  WorldObject* target = TheObjectWorld().GetObjectByID(id);
  // A target no longer in the world is not read at all.
  if (!target) return "target is gone";
  const KdString name(ObjectName(*target).c_str());
  auto* plane = static_cast<Aircraft*>(CAST::isaAircraft(target));
  if ((plane && plane->IsOutOfAction()) || IsGone_WO(target)) return name + " is gone";
  Aircraft* leader = f_.ac_leader;
  if (!leader) return "error SNO";
  if (TheObjectWorld().SameSide(*leader, *target)) return name + " is friendly";
  if (!plane) {
    const WeaponsRecord& w = SimulationXML().weapons;
    aif::InitA2S(f_, 21, "", id, kUnsetDouble, w.A2STime, w.A2SPasses, nullptr);
    return name + " - ground attack - ok ";
  }
  if (leader->unitTypeMask.low != kFighterType) return "must be a fighter";
  if (!AllFighters(f_)) return "formation is not all fighters";
  const auto& airAttack = TheFlightOrderServices().airAttack;
  if (!airAttack || !airAttack(f_, *plane)) return name + " - air attack - not available";
  return name + " - air attack - ok ";
}

KdString FlightCommandTarget::OnRTB() {
  aif::TerminateA2SSearch(f_);
  // The flight's own fight, not its stack: the stack keeps the fight while the members fight alone.
  if (f_.ac_leader && aif::TacticOf(f_.ac_leader) == TACS_A2A_F) {
    if (const auto& end = TheFlightOrderServices().endFormationFight) end(f_);
    return "ok";
  }
  ForEachAttacker([](TacticsA2S& attack) { attack.Terminate(A2S_END_RTB); });
  if (const auto& end = TheFlightOrderServices().endSoloFights) end(f_);
  return "ok";
}

KdString FlightCommandTarget::OnRejoin() {
  for (auto e = f_.tacsStack.rbegin(); e != f_.tacsStack.rend(); ++e)
    if (e->wayptType >= 27 && e->wayptType <= 31) {
      e->wayptType = 0;
      e->targetID = kMissingValue;
    }
  ForEachAttacker([](TacticsA2S& attack) { attack.Terminate(A2S_END_REJOIN); });
  return "ok";
}

KdString FlightCommandTarget::OnLand() {
  Aircraft* leader = f_.ac_leader;
  if (!leader) return "error SNO";
  const int32_t kind = AirfieldKindForAircraft(*leader);
  AirfieldMgr* field = FindAirfield(leader->GetCountryIndex(), leader->GetPosition_met(), 1500.0,
                                    "AI_Formation::OnLand", kind);
  if (!field) return "not over " + AirfieldKindToText(kind);
  aif::ReleaseEscorts(f_);
  InitFlightLanding2(f_, *field);
  return "ok";
}

KdString FlightCommandTarget::OnSplit() {
  if (aif::CountMembersInPlay(f_) <= 1) return "you are already alone in your formation";
  KdString line;
  const KdString tactic = f_.ac_leader ? aif::TacticsCodeToText(aif::TacticOf(f_.ac_leader)) : KdString("");
  line.Format("\t%f\tPLAYER SPLIT\t%s\t0x%08X\t%s\tcurrTactic\t%s", TheObjectWorld().gameClock,
              aif::Label(f_).CStr(), static_cast<unsigned>(a_.objectId), a_.name.c_str(), tactic.CStr());
  MissionLog().Write(line.CStr());
  const bool wasLeader = f_.ac_leader == &a_;
  AirFormationRecord* own = aif::LeaveFormation(f_, &a_, false);
  if (wasLeader)
    if (Aircraft* next = aif::NextLeaderCandidate(f_, &a_)) aif::NewLeader(f_, next);
  if (own && own->aiFormation) aif::InitGoHome(*own->aiFormation, GO_HOME_AVOID);
  return "you have left the formation";
}

}  // namespace

FlightOrderServices& TheFlightOrderServices() { return CurrentLibraryState<FlightOrderServices>(); }

std::unique_ptr<PlayerCommandTarget> MakeFlightCommandTarget(Aircraft& aircraft) {
  AI_Formation* flight = aif::Of(&aircraft);
  if (!flight) return nullptr;
  return std::make_unique<FlightCommandTarget>(aircraft, *flight);
}

}  // namespace vrt

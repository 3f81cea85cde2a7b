// The duty roster's manning: the training flight, the drawing of the named airmen, their order
// by rank, the observers of the two-seater crews and the two roster texts with their titles.

#include <algorithm>

#include "manager/records/DutyRoster.h"
#include "manager/records/DutyRosterDetail.h"
#include "platform/runtime/Convert.h"

namespace drav::records {

using namespace drav::runtime;

namespace {

constexpr const char* kCrLf = "\r\n";
// Unsuitable candidates allowed per group of a flight, and draws allowed per observer.
constexpr int kMaxFailures = 100;
constexpr int kMaxObserverDraws = 1002;
// Candidates already taken are drawn again without counting; this only bounds a broken table.
constexpr int kMaxDraws = 100000;

bool IsTwoSeatRole(const std::string& role) { return role == "Bomber" || role == "Reconnaissance"; }

bool Suits(const std::string& seats, const std::string& role) {
  if (seats == "Single Seater") return role == "Fighter" || role == "Ground Attack";
  return IsTwoSeatRole(role);
}

}  // namespace

void DutyRoster::TrainingFlight() {
  Flight b = Flight::B(r_, reads_.squadron, loadouts_);
  b.firstNames[1] = reads_.pilot.Career().GInstructorFirstName;
  b.lastNames[1] = reads_.pilot.Career().GInstructorLastName;
  b.rank[1] = reads_.pilot.Career().GInstructorRank;
  b.skill[1] = 3;
  b.morale[1] = 10;
  b.ammoPct[1] = b.fuelPct[1] = 100;
  b.payload[1] = 0;
  b.rankNum[1] = 100;
  r_.GFlightBPilotsNum = 1;
  r_.GFlightSize = {0, 1};

  const std::string trainer = reads_.pilot.Career().GInstructorRank + " " +
                              reads_.pilot.Career().GInstructorFirstName + " " +
                              reads_.pilot.Career().GInstructorLastName + " (Trainer) ";
  const std::string player = ctx_.shell.Shell().GPlayerRank + " " + ctx_.shell.Shell().GPlayerFirstName +
                             " " + ctx_.shell.Shell().GPlayerLastName;
  std::string& title = r_.GFlightBTitle;
  std::string& text = r_.GFlightBRosterText;
  if (reads_.pilot.Career().GTrainingNavigation == 2) {
    title = "Training Flight: 1 Aircraft";
    text = player + " (Pl.) " + kCrLf;
  } else if (reads_.pilot.Career().GTrainingTakeoffs > 1) {
    title = "Training Flight: 2 Aircraft";
    text = trainer + kCrLf + player + " (Pl.) " + kCrLf;
  } else {
    title = "Training Flight: 1 Aircraft";
    text =
        trainer + kCrLf + player + " (Pl. as observer) " + kCrLf +
        " Note: You are in the observer seat and you must simply observe how your Trainer flies the machine!";
  }
  labels_.DutyRosterListB2 = title + kCrLf + kCrLf + text + kCrLf;
  ctx_.dialogs->CloseBusy();
  nb_.ShowHub();
}

void DutyRoster::Manning(Day& day) {
  StoreCounts(r_, day);
  Flight a = Flight::A(r_, reads_.squadron, loadouts_);
  Flight b = Flight::B(r_, reads_.squadron, loadouts_);
  if (r_.GFlightAFlies == -1) {
    Log("Making Pilots List Flight A! ");
    DrawAces(a, r_.GFlightAAcesNum);
    DrawPilots(a, r_.GFlightAPilotsNum);
  }
  Log("Making Pilots List Flight B! ");
  DrawAces(b, r_.GFlightBAcesNum);
  DrawPilots(b, r_.GFlightBPilotsNum);
  OrderByRank(a);
  OrderByRank(b);
  // A squadron that does not operate today sends up neither flight: the player's flight text names
  // only who flies with him, so the briefing lists no airman who stays on the ground.
  if (!Operating()) a.records = b.records = 0;
  r_.GFlightSize = {static_cast<int16_t>(a.records), static_cast<int16_t>(b.records)};

  r_.GFlightARosterText = FlightAText(a);
  r_.GFlightBRosterText = FlightBText(b, r_.GFlightBAcesNum);
  Log("Number of Pilots A Flight: " + std::to_string(r_.GFlightAPilotsNum));
  Log("Number of Aces A Flight: " + std::to_string(r_.GFlightAAcesNum));
  Log("Number of Pilots B Flight: " + std::to_string(r_.GFlightBPilotsNum));
  Log("Number of Aces B Flight: " + std::to_string(r_.GFlightBAcesNum));
  Titles(a, b);
  ShowRoster(a, b);
  ctx_.dialogs->CloseBusy();
  nb_.ShowHub();
}

void DutyRoster::DrawAces(Flight& flight, int16_t& aces) {
  const int candidates = reads_.squadron.Squadron().GSquadAcesNum;
  int placed = 0, failures = 0;
  std::string lastRole;
  for (int draws = 0; placed < aces && draws < kMaxDraws; ++draws) {
    const std::size_t ace = AceIndex(reads_.squadron, Pick(candidates));
    if (aceDrawn_.at(ace)) continue;
    lastRole = reads_.squadron.Squadron().GSquadAceCraftRole.at(ace);
    if (!Suits(flight.seats, lastRole)) {
      if (++failures >= kMaxFailures) {
        Log(std::string("!!Could not find a suitable Ace for Role!: ") + flight.seats + " ; " + lastRole +
            " (From " + flight.Letter() + " Flight Aces)");
        break;
      }
      continue;
    }
    aceDrawn_.at(ace) = true;
    const auto i = static_cast<std::size_t>(++flight.records);
    flight.firstNames.at(i) = reads_.squadron.Squadron().GSquadAceNames.at(ace);
    flight.lastNames.at(i) = reads_.squadron.Squadron().GSquadAceLastNames.at(ace);
    flight.skill.at(i) = 3;
    flight.morale.at(i) = 10;
    flight.ammoPct.at(i) = flight.fuelPct.at(i) = 100;
    flight.payload.at(i) = 0;
    flight.rank.at(i) = reads_.squadron.Squadron().GSquadAceRank.at(ace);
    flight.rankNum.at(i) = CInt(reads_.squadron.Squadron().GSquadAceRankNum.at(ace));
    flight.craftName.at(i) = reads_.squadron.Squadron().GSquadAceCraftName.at(ace);
    flight.craftModel.at(i) = reads_.squadron.Squadron().GSquadAceCraftModel.at(ace);
    flight.skin.at(i) = reads_.squadron.Squadron().GSquadAceCraftSkin.at(ace);
    flight.craftRole.at(i) = lastRole;
    flight.craftSlot.at(i) = 1;
    flight.isAce.at(i) = -1;
    flight.aceIndex.at(i) = static_cast<int16_t>(ace);
    ++placed;
    if (reads_.squadron.Squadron().GSquadAceCraftLoadoutA.at(ace) == 0) {
      Log(std::string("!!") + flight.Letter() + " Flight Aces Cannot Bomb! ");
      (flight.isA ? r_.GFlightACanBomb : r_.GFlightBCanBomb) = 0;
    }
    // The first number of the machine record's line 6 counts its fixed guns.
    if (flight.isA && reads_.squadron.Squadron().GSquadAceCraftGroundAttack.at(ace) == 0) {
      Log("!!A Flight Aces Cannot Dogfight No Fixed Gun! ");
      r_.GFlightACanDogfight = 0;
    }
  }
  aces = static_cast<int16_t>(placed);
}

void DutyRoster::DrawPilots(Flight& flight, int16_t& pilots) {
  const int candidates = reads_.squadron.Squadron().GActivePilotsNum;
  const bool wingmanFlies = r_.GRosterPlayerExtra[0] == -1;
  int placed = 0, failures = 0;
  bool lastNoMachine = false;
  std::string lastRole;
  for (int draws = 0; placed < pilots && candidates > 0 && draws < kMaxDraws; ++draws) {
    const int n = reads_.squadron.Squadron().GActivePilotList.at(static_cast<std::size_t>(Pick(candidates)));
    if (n < 1 || n > 16) throw std::out_of_range("roster position " + std::to_string(n));
    const auto p = static_cast<std::size_t>(n);
    if (pilotDrawn_.at(p) || (wingmanFlies && n == reads_.squadron.Squadron().GWingmanSquadIndex)) continue;
    const int slot = CInt(reads_.squadron.Squadron().GSquadPilotCraftSlot.at(p));
    if (slot < 1 || slot > 3) throw std::out_of_range("aircraft slot " + std::to_string(slot));
    const auto s = static_cast<std::size_t>(slot);
    lastRole = reads_.squadron.Squadron().GSlotCraftRole.at(s);
    lastNoMachine = reads_.squadron.Squadron().GSquadPilotCraftAllocated.at(p) != -1;
    if (lastNoMachine || !Suits(flight.seats, lastRole)) {
      if (++failures >= kMaxFailures) {
        if (lastNoMachine)
          Log(std::string("!!Cannot Find a Pilot that has an Aircraft!! Reducing ") + flight.Letter() +
              " Flight Pilots by 1)");
        else if (flight.isA)
          Log("!!Could not find a suitable Pilot for Role!: " + flight.seats + " ; " + lastRole +
              " (From A Flight)");
        else
          Log("!!Could not find a suitable pilot for Role!: " + flight.seats + " ; " + lastRole +
              " (From B Flight)");
        if (flight.isA && !lastNoMachine && flight.records == 0) {
          r_.GFlightAFlies = 0;
          r_.GFlightAEscortsB = 0;
        }
        break;
      }
      continue;
    }
    pilotDrawn_.at(p) = true;
    const auto i = static_cast<std::size_t>(++flight.records);
    flight.firstNames.at(i) = reads_.squadron.Squadron().GSquadPilotFirstName.at(p);
    flight.lastNames.at(i) = reads_.squadron.Squadron().GSquadPilotLastName.at(p);
    flight.skill.at(i) = reads_.squadron.Squadron().GSquadPilotSkill.at(p);
    flight.morale.at(i) = reads_.squadron.Squadron().GSquadPilotMorale.at(p);
    flight.ammoPct.at(i) = flight.fuelPct.at(i) = 100;
    flight.payload.at(i) = 0;
    flight.rank.at(i) = reads_.squadron.Squadron().GSquadPilotRank.at(p);
    flight.rankNum.at(i) = reads_.squadron.Squadron().GSquadPilotRankNum.at(p);
    flight.craftName.at(i) = reads_.squadron.Squadron().GSlotCraftFriendlyName.at(s);
    flight.craftModel.at(i) = reads_.squadron.Squadron().GSquadronCraftSlots.at(s);
    flight.skin.at(i).clear();
    flight.craftRole.at(i) = lastRole;
    flight.craftSlot.at(i) = static_cast<int16_t>(slot);
    flight.isAce.at(i) = 0;
    flight.aceIndex.at(i) = 0;
    ++placed;
    if (reads_.squadron.Squadron().GSlotCraftLoadoutA.at(s) == 0) {
      Log(std::string("!!") + flight.Letter() + " Flight Pilots Cannot Bomb! ");
      (flight.isA ? r_.GFlightACanBomb : r_.GFlightBCanBomb) = 0;
    }
    if (flight.isA && reads_.squadron.Squadron().GSlotCraftGroundAttack.at(s) == 0) {
      Log("!!A Flight Pilots Cannot Dogfight No Fixed Gun! ");
      r_.GFlightACanDogfight = 0;
    }
  }
  pilots = static_cast<int16_t>(placed);
}

// Highest rank number first; among equals the earlier record keeps the lead.
void DutyRoster::OrderByRank(Flight& flight) {
  for (int i = 1; i < flight.records; ++i) {
    int best = i;
    for (int j = i + 1; j <= flight.records; ++j)
      if (flight.rankNum.at(static_cast<std::size_t>(j)) > flight.rankNum.at(static_cast<std::size_t>(best)))
        best = j;
    if (best != i) flight.Swap(static_cast<std::size_t>(i), static_cast<std::size_t>(best));
  }
}

// An observer in service, not the player's own and not yet flying; 0 when none was found.
int DutyRoster::DrawObserver() {
  const int count = reads_.squadron.Squadron().GSquadronObserversNum;
  if (count < 1) return 0;
  for (int draw = 0; draw < kMaxObserverDraws; ++draw) {
    const int k = std::min(Pick(count), 16);
    const auto o = static_cast<std::size_t>(k);
    if (reads_.squadron.Squadron().GSquadObserverStatus.at(o) == "In Service" &&
        k != reads_.squadron.Squadron().GPlayerObserverIndex && r_.GObserverOnDuty.at(o) != -1)
      return k;
  }
  return 0;
}

std::string DutyRoster::ObserverName(int observer) const {
  const auto o = static_cast<std::size_t>(observer);
  return reads_.squadron.Squadron().GSquadObserverRank.at(o) + " " +
         reads_.squadron.Squadron().GSquadObserverFirstName.at(o) + " " +
         reads_.squadron.Squadron().GSquadObserverLastName.at(o);
}

void DutyRoster::AddObserverPair(const std::string& first, const std::string& last, int observer,
                                 bool player) {
  const auto o = static_cast<std::size_t>(observer);
  r_.GObserverOnDuty.at(o) = -1;
  if (r_.GObserverPairsNum >= 30) return;
  r_.GObserverPairs.at(static_cast<std::size_t>(++r_.GObserverPairsNum)) =
      first + "," + last + (player ? "(Pl.);" : ";") +
      reads_.squadron.Squadron().GSquadObserverFirstName.at(o) + "," +
      reads_.squadron.Squadron().GSquadObserverLastName.at(o) + ";" + std::to_string(observer);
}

std::string DutyRoster::FlightAText(Flight& flight) {
  std::string text;
  for (int r = 1; r <= flight.records; ++r) {
    const auto i = static_cast<std::size_t>(r);
    text += flight.Line(i) + kCrLf;
    if (!IsTwoSeatRole(flight.craftRole.at(i))) continue;
    const int o = DrawObserver();
    if (o == 0) continue;
    text += "  ( " + reads_.pilot.Career().GObserverTitle + ": " + ObserverName(o) + " )" + kCrLf;
    AddObserverPair(flight.firstNames.at(i), flight.lastNames.at(i), o, false);
  }
  return text;
}

// The player's line, his wingman's and his observer's.
std::string DutyRoster::PlayerBlock(const std::string& ending, bool withObserver, bool ownWithColon) {
  std::string block = ctx_.shell.Shell().GPlayerRank + " " + ctx_.shell.Shell().GPlayerFirstName + " " +
                      ctx_.shell.Shell().GPlayerLastName + ending + kCrLf;
  const int w = reads_.squadron.Squadron().GWingmanSquadIndex;
  if (w >= 1 && w <= 16) {
    const auto p = static_cast<std::size_t>(w);
    const std::string wingman = reads_.squadron.Squadron().GSquadPilotRank.at(p) + " " +
                                reads_.squadron.Squadron().GSquadPilotFirstName.at(p) + " " +
                                reads_.squadron.Squadron().GSquadPilotLastName.at(p);
    if (r_.GRosterPlayerExtra[0] == -1)
      block += wingman + " -- (" + reads_.pilot.Career().GWingmanTitle + ") " + kCrLf;
    else if (!IsTwoSeatRole(reads_.squadron.Squadron().GSquadronRole) &&
             reads_.squadron.Squadron().GSquadPilotStatus.at(p) != "In Service")
      block += "** " + reads_.pilot.Career().GWingmanTitle + " " +
               reads_.squadron.Squadron().GSquadPilotStatus.at(p) + " **" + kCrLf;
  }
  if (!withObserver) return block;
  const int own = reads_.squadron.Squadron().GPlayerObserverIndex;
  const bool ownServes =
      own >= 1 && own <= 16 &&
      reads_.squadron.Squadron().GSquadObserverStatus.at(static_cast<std::size_t>(own)) == "In Service";
  const int o = ownServes ? own : DrawObserver();
  if (o == 0) return block;
  const bool colon = !ownServes || ownWithColon;
  block +=
      "  ( " + reads_.pilot.Career().GObserverTitle + (colon ? ": " : " ") + ObserverName(o) + " )" + kCrLf;
  AddObserverPair(ctx_.shell.Shell().GPlayerFirstName, ctx_.shell.Shell().GPlayerLastName, o, true);
  return block;
}

std::string DutyRoster::FlightBText(Flight& flight, int16_t aces) {
  const bool twoSeatSquadron = IsTwoSeatRole(reads_.squadron.Squadron().GSquadronRole);
  std::string text;
  const auto recordLine = [&](std::size_t i) {
    std::string line = flight.Line(i) + kCrLf;
    if (!IsTwoSeatRole(flight.craftRole.at(i))) return line;
    const int o = DrawObserver();
    if (o == 0) return line;
    AddObserverPair(flight.firstNames.at(i), flight.lastNames.at(i), o, false);
    return line + "  ( " + reads_.pilot.Career().GObserverTitle + " " + ObserverName(o) + " )" + kCrLf;
  };

  if (!IsTrue(r_.GPlayerInRank) && !IsTrue(r_.GPlayerNeverLeads)) {
    text = PlayerBlock(" (Pl. - Always " + reads_.pilot.Career().GFlightLeaderTitle + ") ", twoSeatSquadron,
                       true);
    for (int r = 1; r <= flight.records; ++r) text += recordLine(static_cast<std::size_t>(r));
    return text;
  }
  // By rank he is the junior of the airmen of his own rank: he follows them.
  bool placed = false;
  for (int r = 1; r <= flight.records; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (!placed && !IsTrue(r_.GPlayerNeverLeads) &&
        flight.rankNum.at(i) < reads_.squadron.Squadron().GPlayerRankNum) {
      const std::string ending =
          r == 1 ? " (Pl. - " + reads_.pilot.Career().GFlightLeaderTitle + ") " : " (Pl.) ";
      text += PlayerBlock(ending, IsTwoSeatRole(flight.craftRole.at(i)) && r > aces, false);
      placed = true;
    }
    text += recordLine(i);
  }
  if (!placed) text += PlayerBlock(" (Pl.) ", twoSeatSquadron, false);
  return text;
}

void DutyRoster::Titles(const Flight& a, const Flight& b) {
  const bool germany = ctx_.shell.Shell().GPlayerNation == "Germany";
  const int wingman = r_.GRosterPlayerExtra[0] == -1 ? 1 : 0;
  const int n = b.records + 1 + wingman;
  if (germany) flightUnit_.Name(a.records > 4 || n > 4 ? "Schwarm" : "Kette");
  const std::string& unit = reads_.pilot.Career().GFlightUnitName;
  r_.GFlightBTitle = germany ? unit + " Zwei  (" + std::to_string(n) + " Flieger)"
                             : "B " + unit + "  (" + std::to_string(n) + (n == 1 ? " Pilot)" : " Pilots)");
  if (a.records > 0 && r_.GFlightAFlies == -1) {
    const int m = a.records;
    r_.GFlightATitle = germany ? unit + " Eins  (" + std::to_string(m) + " Flieger)"
                               : "A " + unit + "  (" + std::to_string(m) + (m == 1 ? " Pilot)" : " Pilots)");
  }
}

void DutyRoster::LabelRoster() {
  const auto label = [](const std::string& title, const std::string& text) {
    return title + kCrLf + kCrLf + text + kCrLf;
  };
  if (reads_.squadron.Squadron().GPilotInTraining == -1) {
    labels_.DutyRosterListB2 = label(r_.GFlightBTitle, r_.GFlightBRosterText);
    return;
  }
  labels_.DutyRosterListA = label(r_.GFlightATitle, r_.GFlightARosterText);
  labels_.DutyRosterListB = label(r_.GFlightBTitle, r_.GFlightBRosterText);
}

bool DutyRoster::Operating() const {
  return reads_.squadron.Squadron().GSquadronOperational == -1 ||
         reads_.squadron.Squadron().GSquadronMoving == -1;
}

void DutyRoster::ShowRoster(const Flight&, const Flight&) {
  if (Operating()) {
    LabelRoster();
    Log("**Duty Roster Done!");
    Log(labels_.DutyRosterListA);
    Log(labels_.DutyRosterListB);
    return;
  }
  labels_.DutyRosterListA = labels_.DutyRosterListB = std::string("No Operations Today") + kCrLf;
  r_.GFlightSize = {0, 0};
  r_.GFlightAAcesNum = r_.GFlightAPilotsNum = r_.GFlightBAcesNum = r_.GFlightBPilotsNum = 0;
}

}  // namespace drav::records

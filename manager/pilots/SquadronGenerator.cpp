#include "manager/pilots/SquadronGenerator.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/pilots/Biographies.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::pilots {

using drav::runtime::CInt;
using drav::runtime::ContainsNoCase;
using drav::runtime::CStr;

namespace {

constexpr int kMaxAirmen = GeneratedSquadron::kMaxAirmen;

// A failure of the generation: the record or airman being processed and the roster file's head.
struct GenerationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Run {
  Run(AppContext& c, const SquadronInputs& i) : ctx(c), in(i) {}
  AppContext& ctx;
  const SquadronInputs& in;
  std::string eorCheckLine;
  int number = 0;  // record or airman being processed
  std::string rosterPath, rosterCount, rosterLines;

  float Rnd() { return ctx.random.Rnd(); }
  int16_t Draw(float scale, float offset) { return CInt(Rnd() * scale + offset); }

  std::vector<std::string> Lines(const std::string& path) {
    auto file = ctx.files.ReadLines(path);
    if (!file.Ok()) throw GenerationError(file.status.Message());
    return file.value;
  }
};

// A list file: its first line the number of entries N, then the entries.
struct ListFile {
  std::vector<std::string> lines;
  int16_t n = 0;
  // k = CInt(Rnd * (N - 1) + 1), the k-th entry.
  std::string Draw(Run& r) const {
    int16_t k = r.Draw(static_cast<float>(n - 1), 1.0f);
    return lines[static_cast<std::size_t>(k)];
  }
};

ListFile ReadList(Run& r, const std::string& name) {
  ListFile f;
  f.lines = r.Lines(r.ctx.shell.Shell().GCampaignDataPath + r.in.nation + name);
  if (f.lines.empty()) throw GenerationError(name + " is empty");
  f.n = CInt(f.lines[0]);
  if (f.n < 1 || static_cast<std::size_t>(f.n) >= f.lines.size())
    throw GenerationError(name + " announces " + f.lines[0] + " entries");
  return f;
}

std::vector<std::string> ReadRanks(Run& r, const std::string& path) {
  std::vector<std::string> lines = r.Lines(path);
  if (lines.empty()) throw GenerationError(path + " is empty");
  int16_t n = CInt(lines[0]);
  if (n < 1 || n > kMaxAirmen) throw GenerationError(path + " holds " + lines[0] + " ranks");
  std::vector<std::string> names{""};
  for (int k = 1; k <= n; ++k) {
    std::size_t at = static_cast<std::size_t>(2 + (k - 1) * 3);
    if (at >= lines.size()) throw GenerationError(path + " ends before rank " + std::to_string(k));
    names.push_back(lines[at]);
  }
  return names;
}

void CheckRosterFile(Run& r) {
  std::vector<std::string> lines = r.Lines(r.rosterPath);
  if (lines.size() < 2) throw GenerationError(r.rosterPath + " lacks its head lines");
  r.rosterCount = lines[0];
  r.rosterLines = lines[1];
  int16_t count = CInt(lines[0]);
  int16_t per = CInt(lines[1]);
  if (count < 0 || count > kMaxAirmen || per < 1) throw GenerationError(r.rosterPath + " has a bad head");
  for (int k = 1; k <= count; ++k) {
    r.number = k;
    std::size_t last = static_cast<std::size_t>(1 + k * per);
    if (last >= lines.size()) throw GenerationError(r.rosterPath + " ends early");
    r.eorCheckLine = lines[last];
    if (r.eorCheckLine != "EOR") throw GenerationError("record without EOR");
  }
}

int16_t BaseComplement(const std::string& nation, bool fighter, int y, int m) {
  if (nation == "USA") return 15;
  if (nation == "Britain") {
    if (fighter) return y == 1917 ? 11 : y == 1918 ? 15 : 9;
    return (y == 1917 || y == 1918) ? 11 : 9;
  }
  if (nation == "France" || nation == "Belgium") {
    if (fighter) {
      if ((y == 1917 && m > 6) || y == 1918) return 14;
      return (y == 1917 && m > 2) ? 9 : 5;
    }
    return ((y == 1917 && m > 2) || y == 1918) ? 9 : 5;
  }
  if (nation == "Germany") {
    if (fighter) {
      if ((y == 1916 && m > 9) || y == 1917) return 13;
      return y == 1918 ? 11 : 5;
    }
    return y == 1918 ? 8 : 5;
  }
  throw GenerationError("unknown nation " + nation);
}

// Claims, victories, morale base and skill of a quality word in one column of the quality table.
struct Quality {
  int16_t c, v, a, b;
};

Quality QualityValues(const std::string& quality, int column) {
  static const char* kWords[] = {"Elite", "Good", "Average", "Poor"};
  static const Quality kTable[4][4] = {
      {{3, 6, 9, 3}, {3, 6, 9, 3}, {2, 2, 8, 3}, {2, 3, 8, 3}},
      {{2, 4, 8, 2}, {2, 4, 8, 2}, {2, 1, 7, 2}, {2, 2, 7, 2}},
      {{1, 3, 7, 2}, {1, 3, 8, 2}, {1, 1, 6, 2}, {1, 1, 6, 2}},
      {{1, 1, 6, 1}, {1, 1, 7, 1}, {0, 0, 5, 1}, {1, 0, 5, 1}},
  };
  for (int q = 0; q < 4; ++q)
    if (quality == kWords[q]) return kTable[q][column];
  throw GenerationError("unknown squadron quality \"" + quality + "\"");
}

bool SlotUsable(const std::string& name) { return !ContainsNoCase(name, "Identical") && name != "Invalid"; }

std::string BirthDay(Run& r) { return CStr(std::clamp<int>(r.Draw(29, 1), 1, 30)); }
std::string BirthMonth(Run& r) { return CStr(std::clamp<int>(r.Draw(11, 1), 1, 12)); }

void BirthData(Run& r, Airman& a) {
  a.birthDay = BirthDay(r);
  a.birthMonth = BirthMonth(r);
  a.birthYear = CStr(1916 - r.Draw(10, 20));
}

void EnlistDate(Run& r, Airman& a) {
  std::string day = BirthDay(r);
  std::string month = BirthMonth(r);
  int year = 1910 + r.Draw(6, 1);
  if (year >= r.in.year) year = r.in.year - 1;
  a.enlistDate = day + "/" + month + "/" + CStr(year);
}

void Career(Run& r, Airman& a) {
  static const std::pair<const char*, int> kFactor[] = {
      {"Elite", 5}, {"Good", 3}, {"Average", 2}, {"Poor", 1}};
  int factor = 1;
  for (const auto& [word, f] : kFactor)
    if (r.in.quality == word) factor = f;
  a.missions = static_cast<int16_t>(r.Draw(15, 1) * factor);
  a.flyingMinutes = std::max(1, r.Draw(40, 30) * a.missions);
}

// A photo number unlike the player's and every one in `taken`.
int16_t DrawPhoto(Run& r, const std::vector<int16_t>& taken) {
  const int16_t top = r.in.nation == "USA" ? 56 : 100;
  for (;;) {
    int16_t p = std::max<int16_t>(1, std::min<int16_t>(top, r.Draw(static_cast<float>(top), 1)));
    if (p != r.in.playerPhotoNum && std::find(taken.begin(), taken.end(), p) == taken.end()) return p;
  }
}

// A last name unlike every one in `taken`, drawn again up to `limit` times; then the first of the
// file's names not taken, so that no surname repeats while the file holds a free one. A draw that
// meets no taken name is the draw as it comes.
std::string DrawLastName(Run& r, const ListFile& names, const std::vector<std::string>& taken, int limit) {
  auto isTaken = [&taken](const std::string& name) {
    return std::find(taken.begin(), taken.end(), name) != taken.end();
  };
  std::string name = names.Draw(r);
  for (int repeats = 0; isTaken(name);) {
    if (++repeats == limit) {
      r.ctx.runLog->WriteLine("!! " + std::to_string(limit) + " Squadron surnames in a row identical!!");
      for (int k = 1; k <= names.n; ++k)
        if (!isTaken(names.lines[static_cast<std::size_t>(k)]))
          return names.lines[static_cast<std::size_t>(k)];
      break;
    }
    name = names.Draw(r);
  }
  return name;
}

std::string CommonFields(const Airman& a, int16_t claims, int16_t victories) {
  std::string s = a.rank + ";" + a.firstName + ";" + a.lastName + ";" + CStr(claims) + ";" + CStr(victories) +
                  ";In Service;0;0;0;0;0;" + CStr(a.rankNum) + ";1500;1500;" + CStr(a.morale) + ";" +
                  CStr(a.skill) + ";" + a.birthDay + ";" + a.birthMonth + ";" + a.birthYear + ";" + a.bio +
                  ";" + CStr(a.photo) + ";" + CStr(a.missions) + ";" + CStr(a.flyingMinutes) + ";0;" +
                  a.enlistDate + ";" + a.birthPlace;
  return s;
}

constexpr const char* kSixMedals = ";Null;Null;Null;Null;Null;Null";

// The bands cannot leave a needed rank without candidates: the draw would never end.
void CheckRankBands(int n, int s1, int s2, int pilots, int last) {
  auto empty = [](int low, int high) { return low > high; };
  bool bad = empty(std::max(s1, 1), n);
  if (pilots >= 2) bad = bad || empty(std::max(s2, 1), std::min(s1 - 1, n));
  if (pilots > last) bad = bad || empty(1, std::min(s2 - 1, n));
  if (bad)
    throw GenerationError("rank bands of " + std::to_string(n) + " ranks with break points " +
                          std::to_string(s1) + " and " + std::to_string(s2) + " leave a band empty");
}

}  // namespace

SquadronInputs SquadronInputsOf(const ShellVars& shell, const SquadronStateVars& squadron,
                                const PilotVars& pilot, const std::string& rosterFile) {
  SquadronInputs in;
  in.nation = shell.Shell().GPlayerNation;
  in.squadron = squadron.Squadron().GPlayerSquadron;
  in.role = squadron.Squadron().GPlayerRole;
  in.quality = squadron.Squadron().GSquadronQuality;
  in.year = shell.Shell().GCampaignYear;
  in.month = shell.Shell().GCampaignMonth;
  in.acesNum = squadron.Squadron().GSquadAcesNum;
  in.wingmanOn = squadron.Squadron().GWingmanOn;
  in.playerPhotoNum = pilot.Career().GPlayerPhotoNum;
  for (std::size_t k = 1; k <= 3; ++k) in.craftSlots[k] = squadron.Squadron().GSquadronCraftSlots[k];
  in.rosterFile = rosterFile;
  in.seniorBreak = squadron.Squadron().GRankBreakSlot1;
  in.middleBreak = squadron.Squadron().GRankBreakSlot2;
  return in;
}

std::string PilotRankFile(const std::string& nation, const std::string& squadron) {
  std::string list = "Ranks.txt";
  for (const char* naval : {"MFJ", "MFFA", "Seefrosta", "RNAS", "Marine"})
    if (ContainsNoCase(squadron, naval)) list = "NavalRanks.txt";
  if (ContainsNoCase(squadron, "RAF")) list = "RAFRanks.txt";
  return "Pilots\\" + nation + list;
}

std::string PilotRecord(const Airman& a, int16_t claims, int16_t victories) {
  return CommonFields(a, claims, victories) + ";0;0" + kSixMedals + ";0;";
}

std::string ObserverRecord(const Airman& a, int16_t claims, int16_t victories) {
  return CommonFields(a, claims, victories) + kSixMedals;
}

std::optional<GeneratedSquadron> CreateSquadDetails(AppContext& ctx, const SquadronInputs& in) {
  Run r(ctx, in);
  const std::string& data = ctx.shell.Shell().GCampaignDataPath;
  r.rosterPath = data + in.rosterFile + ".txt";
  try {
    CheckRosterFile(r);
    r.number = 0;

    GeneratedSquadron s;
    s.pilotRecords.fill("N/A");
    s.observerRecords.fill("N/A");
    s.slotReserve = in.reserveMachines;
    for (int k = 1; k <= 3; ++k) s.slotReserveTexts[k] = "0";

    const bool fighter = in.role == "Fighter";
    const int y = in.year;
    int16_t base = BaseComplement(in.nation, fighter, y, in.month);
    for (int k = 1; k <= 3; ++k)
      if (ContainsNoCase(in.craftSlots[k], "Zep") || ContainsNoCase(in.craftSlots[k], "Gotha")) {
        s.secondType = -1;
        s.secondTypeSlot = static_cast<int16_t>(k);
      }

    const int years = 1918 - y;
    const bool germany = in.nation == "Germany";
    const bool alwaysFighter = in.nation == "USA";
    const bool asFighter = fighter || alwaysFighter;
    bool observerDrawn = !asFighter;
    s.playerSquadIndex = asFighter ? 1 : 0;
    if (germany)
      s.fuelStock = static_cast<int16_t>((fighter ? 800 : 1100) - 50 * years);
    else
      s.fuelStock = static_cast<int16_t>((asFighter ? 1000 : 1200) - 50 * years);
    s.ammoStock = static_cast<int16_t>((germany && !fighter ? 1100 : 1000) - 50 * years);
    Quality q = QualityValues(in.quality, germany ? (fighter ? 1 : 3) : (asFighter ? 0 : 2));
    int pilots = std::clamp(base - in.acesNum, 1, kMaxAirmen);

    if (in.wingmanOn == 0) s.playerSquadIndex = 0;
    int observers = std::min(in.acesNum + pilots + 1, kMaxAirmen);
    if (observerDrawn)
      s.playerObserverIndex =
          static_cast<int16_t>(std::clamp<int>(r.Draw(static_cast<float>(observers), 1), 1, observers));

    ListFile first = ReadList(r, "FirstNames.txt");
    ListFile last = ReadList(r, "LastNames.txt");
    ListFile places = ReadList(r, "POBs.txt");
    s.pilots.resize(static_cast<std::size_t>(pilots));
    for (Airman& a : s.pilots) a.firstName = first.Draw(r);

    std::vector<std::string> ranks = ReadRanks(r, data + PilotRankFile(in.nation, in.squadron));
    const int n = static_cast<int>(ranks.size()) - 1;
    const int s1 = in.seniorBreak, s2 = in.middleBreak;
    const int lastMiddle = pilots > 2 ? pilots - 2 : 2;
    CheckRankBands(n, s1, s2, pilots, lastMiddle);
    for (int i = 1; i <= pilots; ++i) {
      r.number = i;
      Airman& a = s.pilots[static_cast<std::size_t>(i - 1)];
      int rank = 0;
      for (;;) {
        rank = r.Draw(static_cast<float>(n - 1), 1);
        bool fits = i == 1 ? rank >= s1 : i <= lastMiddle ? (rank >= s2 && rank < s1) : rank < s2;
        if (fits) break;
      }
      // The senior airman flies with the squadron: he leads it at the senior band's first rank (a
      // Major, a Hauptmann), never at a rank above it, which commands wings, not flights.
      if (i == 1) rank = std::min(rank, s1);
      rank = std::clamp(rank, 1, n);
      ctx.runLog->WriteLine("Pilot:" + std::to_string(i) + " Rank:" + ranks[static_cast<std::size_t>(rank)] +
                            " Ranknum:" + std::to_string(rank));
      a.rank = ranks[static_cast<std::size_t>(rank)];
      a.rankNum = static_cast<int16_t>(rank);
      a.morale = static_cast<int16_t>(r.Draw(4, 0) + q.a - 3);
      a.skill = static_cast<int16_t>(std::clamp<int>(q.b, 1, 3));
      static const int kOrder[3][3] = {{1, 2, 3}, {2, 3, 1}, {3, 2, 1}};
      const int* order = kOrder[rank >= s1 ? 0 : rank >= s2 ? 1 : 2];
      for (int k = 0; k < 3; ++k)
        if (SlotUsable(in.craftSlots[order[k]])) {
          a.craftSlot = CStr(order[k]);
          ++s.slotMachines[order[k]];
          break;
        }
    }

    if (s.secondType == -1) {
      s.slotMachines = {};
      s.slotMachines[s.secondTypeSlot] = static_cast<int16_t>(pilots + 1);
    }
    for (int k = 1; k <= 3; ++k)
      if (s.slotMachines[k] > 0) {
        ++s.slotMachines[k];
        s.slotEstablishment[k] = s.slotMachines[k];
        s.slotActive[k] = -1;
        s.slotReserve[k] = 2;
      }
    for (int k = 1; k <= 3; ++k) {
      if (SlotUsable(in.craftSlots[k]) && s.slotReserve[k] == 0) s.slotReserve[k] = 2;
      s.slotMachineTexts[k] = CStr(s.slotMachines[k]) + ";" + in.craftSlots[k];
      s.slotReserveTexts[k] = CStr(s.slotReserve[k]) + ";" + in.reserveCraftNames[k];
      s.machinesTotal = static_cast<int16_t>(s.machinesTotal + s.slotMachines[k]);
      s.reserveTotal = static_cast<int16_t>(s.reserveTotal + s.slotReserve[k]);
    }
    s.aceMachines = in.acesNum;
    s.aceReserveMachines = 2;
    s.totalComplement = static_cast<int16_t>(in.acesNum + pilots);

    std::vector<std::string> surnames = in.surnamesInUse;
    for (Airman& a : s.pilots) {
      a.lastName = DrawLastName(r, last, surnames, 50);
      surnames.push_back(a.lastName);
    }
    std::vector<int16_t> photos;
    for (Airman& a : s.pilots) BirthData(r, a);
    for (Airman& a : s.pilots) photos.push_back(a.photo = DrawPhoto(r, photos));
    for (Airman& a : s.pilots) Career(r, a);
    for (Airman& a : s.pilots) EnlistDate(r, a);
    for (Airman& a : s.pilots) a.birthPlace = places.Draw(r);
    (void)GetSkillMorale(ctx, "Pilot", s.pilots, 0, s.pilots.size() - 1);

    // The new squadron's airmen bring their victories and no claim still waiting: the daily status
    // confirms waiting claims, and claims of flights nobody flew gave them victories and medals in
    // the career's first days. The claims' draws stay, so the rest of the roster is as it was.
    int16_t v = q.v;
    constexpr int16_t kNoClaimsWaiting = 0;
    for (int i = 1; i <= pilots; ++i) {
      s.pilotRecords[static_cast<std::size_t>(i)] =
          PilotRecord(s.pilots[static_cast<std::size_t>(i - 1)], kNoClaimsWaiting, v);
      (void)r.Draw(2, 0);
      v = static_cast<int16_t>(std::max(0, v - r.Draw(2, 0)));
    }

    s.observers.resize(static_cast<std::size_t>(observers));
    for (Airman& a : s.observers) a.firstName = first.Draw(r);
    std::vector<std::string> observerRanks =
        ReadRanks(r, data + "Pilots\\" + in.nation + "ObserverRanks.txt");
    const int no = static_cast<int>(observerRanks.size()) - 1;
    for (Airman& a : s.observers) {
      int rank = std::min(no, r.Draw(static_cast<float>(no), 0) + 1);
      a.rank = observerRanks[static_cast<std::size_t>(rank)];
      a.rankNum = static_cast<int16_t>(rank);
      a.morale = static_cast<int16_t>(r.Draw(2, 0) + q.a - 2);
      a.skill = static_cast<int16_t>(std::clamp<int>(q.b, 1, 3));
    }
    for (std::size_t i = 0; i < s.observers.size(); ++i) {
      // Every observer differs from every airman before him, the first one too.
      s.observers[i].lastName = DrawLastName(r, last, surnames, 20);
      surnames.push_back(s.observers[i].lastName);
    }
    for (Airman& a : s.observers) BirthData(r, a);
    for (Airman& a : s.observers) photos.push_back(a.photo = DrawPhoto(r, photos));
    for (Airman& a : s.observers) EnlistDate(r, a);
    for (Airman& a : s.observers) Career(r, a);
    for (Airman& a : s.observers) a.birthPlace = places.Draw(r);
    (void)GetSkillMorale(ctx, "Observer", s.observers, 0, s.observers.size() - 1);
    for (std::size_t i = 0; i < s.observers.size(); ++i)
      s.observerRecords[i + 1] = ObserverRecord(s.observers[i], kNoClaimsWaiting, v);
    return s;
  } catch (const std::exception& e) {
    ctx.runLog->WriteLine(std::string("!!") + e.what());
    ctx.dialogs->MsgBox("Error Creating Pilots Squadron Details. Error EOR Check = " + r.eorCheckLine +
                            " Record Number " + std::to_string(r.number),
                        drav::dialogs::MsgButtons::kOk, drav::dialogs::MsgIcon::kCritical);
    ctx.dialogs->MsgBox(r.rosterPath + " Total Records: " + r.rosterCount +
                        " Lines Per Record: " + r.rosterLines);
    ctx.dialogs->MsgBox(
        "Check that all Name, Rank, Bio and POB files are intact - re-install DRAV if unsure!");
    return std::nullopt;
  }
}

}  // namespace drav::pilots

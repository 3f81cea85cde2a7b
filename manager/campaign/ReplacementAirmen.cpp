// New pilots and observers for the squadron's roster slots (declared in SquadronDays.h).

#include <algorithm>
#include <stdexcept>

#include "manager/campaign/SquadronDays.h"
#include "manager/campaign/SquadronDaysShared.h"
#include "manager/pilots/Biographies.h"
#include "manager/records/SquadMemberRecord.h"

namespace drav::campaign {

namespace {

constexpr int kRedrawBudget = 150;
std::size_t I(int n) { return static_cast<std::size_t>(n); }

}  // namespace

int ReplacementAirmen::Near(double n) { return DayDraw(ctx_, draw_).Near(n); }

const std::vector<std::string>& ReplacementAirmen::List(const std::string& name) {
  auto found = lists_.find(name);
  if (found != lists_.end()) return found->second;
  const std::string path = ctx_.shell.Shell().GCampaignDataPath + ctx_.shell.Shell().GPlayerNation + name;
  auto file = ctx_.files.ReadLines(path);
  if (!file.Ok()) throw std::runtime_error(path + ": " + file.status.Message());
  std::vector<std::string> lines = file.value;
  const int n = lines.empty() ? 0 : runtime::CInt(lines[0]);
  if (n < 1 || I(n) >= lines.size())
    throw std::runtime_error(path + " does not hold the entries it announces");
  lines.resize(I(n) + 1);
  return lists_.emplace(name, std::move(lines)).first->second;
}

// The k-th entry for k = near(u (N - 1) + 1).
std::string ReplacementAirmen::Draw(const std::string& name) {
  const std::vector<std::string>& lines = List(name);
  const int n = static_cast<int>(lines.size()) - 1;
  const float u = draw_ ? draw_() : ctx_.random.Rnd();
  const int k =
      std::clamp(static_cast<int>(runtime::RoundHalfEven(u * static_cast<float>(n - 1) + 1.0f)), 1, n);
  return lines[I(k)];
}

// A surname no airman of the roster bears, pilots and observers alike (the one whose slot is being
// filled among them): drawn again within the day's budget, then the first of the list's names still
// free, so that no surname repeats while the list holds a free one. A draw that meets no one's
// surname is the draw as it comes.
std::string ReplacementAirmen::LastName() {
  auto taken = [this](const std::string& name) {
    for (int p = 1; p <= pilotsSeen_; ++p)
      if (r_.GSquadPilotLastName[I(p)] == name) return true;
    for (int o = 1; o <= observersSeen_; ++o)
      if (r_.GSquadObserverLastName[I(o)] == name) return true;
    return false;
  };
  std::string name = Draw("LastNames.txt");
  while (taken(name)) {
    if (++redraws_ > kRedrawBudget) {
      const std::vector<std::string>& names = List("LastNames.txt");
      const auto free =
          std::find_if(names.begin() + 1, names.end(), [&](const std::string& n) { return !taken(n); });
      if (free != names.end()) name = *free;
      break;
    }
    name = Draw("LastNames.txt");
  }
  return name;
}

int16_t ReplacementAirmen::Photo() {
  const bool usa = ctx_.shell.Shell().GPlayerNation == "USA";
  auto taken = [this](int h) {
    if (h == career_.Career().GPlayerPhotoNum) return true;
    for (int p = 1; p <= pilotsSeen_; ++p)
      if (r_.GSquadPilotPhotoNum[I(p)] == h) return true;
    for (int o = 1; o <= observersSeen_; ++o)
      if (r_.GSquadObserverPhotoNum[I(o)] == h) return true;
    return false;
  };
  // At most 33 numbers are ever taken, so a free one is found; a generator that keeps repeating
  // itself ends the day's update instead of the program.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    const int h = usa ? std::min(Near(56) + 1, 56) : std::min(Near(100) + 1, 100);
    if (!taken(h)) return static_cast<int16_t>(h);
  }
  throw std::runtime_error("no free photo number drawn");
}

// The slots a new airman's name and photo must differ from: the roster as counted, and the recruits
// already added before him on the same day.
void ReplacementAirmen::Seen(int pilotSlot, int observerSlot) {
  pilotsSeen_ = std::clamp(std::max<int>(r_.GSquadronPilotsNum, pilotSlot - 1), 0, 16);
  observersSeen_ = std::clamp(std::max<int>(r_.GSquadronObserversNum, observerSlot - 1), 0, 16);
}

std::string ReplacementAirmen::BirthDayText() { return std::to_string(std::clamp(Near(29) + 1, 1, 30)); }
std::string ReplacementAirmen::BirthMonthText() { return std::to_string(std::clamp(Near(11) + 1, 1, 12)); }
std::string ReplacementAirmen::BirthYearText() { return std::to_string(1916 - (Near(10) + 20)); }

std::string ReplacementAirmen::EnlistDate() {
  const int day = std::clamp(Near(29) + 1, 1, 30);
  const int month = std::clamp(Near(11) + 1, 1, 12);
  int year = Near(6) + 1 + 1910;
  if (year >= ctx_.shell.Shell().GCampaignYear) year = ctx_.shell.Shell().GCampaignYear - 1;
  return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

// near(u (N - 3) + 1): the ranks below the top two.
int ReplacementAirmen::RankDraw(int ranks) {
  const float u = draw_ ? draw_() : ctx_.random.Rnd();
  const double v = static_cast<double>(u * static_cast<float>(ranks - 3)) + 1.0;
  return std::clamp(static_cast<int>(runtime::RoundHalfEven(v)), 1, std::max(ranks, 1));
}

std::string ReplacementAirmen::BirthPlace() { return Draw("POBs.txt"); }

std::string ReplacementAirmen::Biography(const std::string& role, int16_t skill, int16_t morale) {
  std::vector<pilots::Airman> one(1);
  one[0].skill = skill;
  one[0].morale = morale;
  (void)pilots::GetSkillMorale(ctx_, role, one, 0, 0);
  return one[0].bio;
}

// 5 for "Poor" up to 8 for "Elite"; 6 for any other word.
int16_t ReplacementAirmen::MoraleBase() const {
  const std::string& q = r_.GSquadronQuality;
  if (q == "Elite") return 8;
  if (q == "Good") return 7;
  if (q == "Poor") return 5;
  return 6;
}

void ReplacementAirmen::Pilot(int slot, NewAirman mode) {
  SquadronStateFields& r = r_;
  if (slot < 1 || slot > 16) throw std::runtime_error("pilot slot outside the roster");
  Seen(slot, 0);
  const std::size_t s = I(slot);
  r.GSquadPilotStatus[s] = "In Service";
  r.GSquadPilotCraftSlotNum[s] = 0;
  r.GSquadPilotCraftSlotPrev[s] = 0;
  r.GSquadPilotCraftName[s].clear();
  // Drawn as ever, and held at the senior band's first rank (a Major, a Hauptmann): the ranks above
  // it command wings, not flights.
  int rank = RankDraw(r.GPilotRankCount);
  if (r.GRankBreakSlot1 >= 1) rank = std::min<int>(rank, r.GRankBreakSlot1);
  r.GSquadPilotRankNum[s] = static_cast<int16_t>(rank);
  r.GSquadPilotRank[s] = r.GPilotRankNames[I(rank)];
  r.GSquadPilotFirstName[s] = Draw("FirstNames.txt");
  r.GSquadPilotLastName[s] = LastName();
  r.GSquadPilotClaims[s] = 0;
  const bool twoSeater = r.GSquadronRole == "Reconnaissance" || r.GSquadronRole == "Bomber";
  const std::string& q = r.GSquadronQuality;
  int x = 0;
  const bool known = q == "Elite" || q == "Good" || q == "Average" || q == "Poor";
  if (known) {
    if (!twoSeater && q == "Elite") x = Near(2);
    if ((!twoSeater && q == "Good") || (twoSeater && q == "Elite")) x = Near(1);
    const bool seasoned = (!twoSeater && (q == "Elite" || q == "Good")) || (twoSeater && q == "Elite");
    r.GSquadPilotSkill[s] = static_cast<int16_t>(x > 0 ? 2 : 1);
    r.GSquadPilotMissions[s] = static_cast<int16_t>(seasoned ? 5 * x : 1);
  }
  r.GSquadPilotKills[s] = static_cast<int16_t>(x);
  r.GSquadPilotRecoveryDays[s] = r.GSquadPilotReturnDays[s] = r.GSquadPilotLeaveDays[s] = 0;
  r.GSquadPilotReplacementDays[s] = r.GSquadPilotCraftRepairDays[s] = 0;
  r.GSquadPilotPoints[s] = r.GSquadPilotPointsAtPromotion[s] = 1500;
  int morale = Near(3) + MoraleBase() - 3;
  if (mode == NewAirman::kRecruit) morale = std::max(morale, 1);
  r.GSquadPilotMorale[s] = static_cast<int16_t>(morale);
  r.GSquadPilotMoraleUp[s] = r.GSquadPilotMoraleDown[s] = 0;
  r.GSquadPilotBirthDay[s] = BirthDayText();
  r.GSquadPilotBirthMonth[s] = BirthMonthText();
  r.GSquadPilotBirthYear[s] = BirthYearText();
  r.GSquadPilotPhotoNum[s] = Photo();
  double minutes = static_cast<double>(Near(10) + 40) * r.GSquadPilotMissions[s];
  minutes = std::max(minutes, mode == NewAirman::kRecruit ? 20.0 : 1.0);
  r.GSquadPilotFlyingMinutes[s] = minutes;
  r.GSquadPilotMedalsNum[s] = 0;
  for (long k = 1; k <= 6; ++k) records::SquadPilotMedal(r, k, slot) = "Null";
  r.GSquadPilotEnlistDate[s] = EnlistDate();
  r.GSquadPilotBirthPlace[s] = BirthPlace();
  r.GSquadPilotBio[s] = Biography("Pilot", r.GSquadPilotSkill[s], r.GSquadPilotMorale[s]);
}

void ReplacementAirmen::Observer(int slot) {
  SquadronStateFields& r = r_;
  if (slot < 1 || slot > 16) throw std::runtime_error("observer slot outside the roster");
  Seen(0, slot);
  const std::size_t s = I(slot);
  r.GSquadObserverStatus[s] = "In Service";
  const int rank = RankDraw(career_.Career().GObserverRankCount);
  r.GSquadObserverRankNum[s] = static_cast<int16_t>(rank);
  r.GSquadObserverRank[s] = career_.Career().GObserverRankNames[rank];
  r.GSquadObserverFirstName[s] = Draw("FirstNames.txt");
  r.GSquadObserverLastName[s] = LastName();
  r.GSquadObserverClaims[s] = r.GSquadObserverKills[s] = 0;
  r.GSquadObserverHospitalDays[s] = r.GSquadObserverEvadeDays[s] = r.GSquadObserverLeaveDays[s] = 0;
  r.GSquadObserverReplacementDays[s] = r.GSquadObserverField10[s] = 0;
  r.GSquadObserverPoints[s] = r.GSquadObserverPromotionPoints[s] = 1500;
  r.GSquadObserverMorale[s] = static_cast<int16_t>(Near(3) + MoraleBase() - 3);
  r.GSquadObserverBirthDay[s] = BirthDayText();
  r.GSquadObserverBirthMonth[s] = BirthMonthText();
  r.GSquadObserverBirthYear[s] = BirthYearText();
  r.GSquadObserverPhotoNum[s] = Photo();
  const std::string& q = r.GSquadronQuality;
  const int factor = q == "Elite" ? 5 : q == "Good" ? 3 : q == "Average" ? 2 : 1;
  r.GSquadObserverMissions[s] = static_cast<int16_t>((Near(10) + 2) * factor);
  r.GSquadObserverFlyingMinutes[s] = static_cast<double>(Near(10) + 40) * r.GSquadObserverMissions[s];
  r.GSquadObserverMedalsNum[s] = 0;
  for (long k = 1; k <= 6; ++k)
    r.GSquadObserverMedals.at(static_cast<std::size_t>((k - 1) * 16 + slot)) = "Null";
  r.GSquadObserverEnlistDate[s] = EnlistDate();
  r.GSquadObserverBirthPlace[s] = BirthPlace();
  r.GSquadObserverBio[s] = Biography("Observer", r.GSquadObserverSkill[s], r.GSquadObserverMorale[s]);
}

}  // namespace drav::campaign

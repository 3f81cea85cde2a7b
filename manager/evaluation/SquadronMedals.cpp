// The squadron airmen's award tables.

#include "manager/evaluation/SquadronMedals.h"

#include <optional>
#include <string>
#include <vector>

#include "manager/base/ShellVars.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/evaluation/MedalRules.h"
#include "manager/records/RecordsVars.h"
#include "platform/runtime/Strings.h"

namespace drav::evaluation {

namespace {

struct Award {
  const char* medal;
  const char* text;
};

struct Row {
  int low, high;  // victories
  int below;      // the medal count must be below this; 0: no medal held
  Award a;
  Award b{nullptr, nullptr};  // given instead of `a` when the airman's latest medal is `a`
};

constexpr int kMore = 32767;
constexpr Award kMC{"Military Cross", " Awarded a Military Cross"};
constexpr Award kDSO{"Distinguished Service Order", " Awarded a Distinguished Service Order"};
constexpr Award kVC{"Victoria Cross", " Awarded a Victoria Cross"};
constexpr Award kGoblet{"Ehrenbecher", " Awarded a goblet"};
constexpr Award kEK2{"Eisernes Kreuz 2 Klasse", " Awarded an Eisernes Kreuz 2 Klasse"};
constexpr Award kEK1{"Eisernes Kreuz 1 Klasse", " Awarded an Eisernes Kreuz 1 Klasse"};
constexpr Award kHohenzollern{"Kreuz der Ritter des Koniglichen Hausordens von Hohenzollern",
                              " Awarded a Kreuz der Ritter des Koniglichen Hausordens von Hohenzollern"};
constexpr Award kPLM{"Orden Pour le Merite", " Awarded an Orden Pour le Merite"};
constexpr Award kPhilipp{"Ritterkreuz des Orden Philipps des Grosmutigen 1 Klassen",
                         " Awarded a Ritterkreuz des Orden Philipps des Grosmutigen 1 Klassen"};
constexpr Award kMMJ{"Militar-Max-Joseph-Orden", " Awarded a Militar-Max-Joseph-Orden"};
constexpr Award kFriedrich{"Friedrichs-Orden 1 Klasse mit Schwertern",
                           " Awarded a Friedrichs-Orden 1 Klasse mit Schwertern"};
constexpr Award kCroix{"Croix de Guerre", " Awarded a Croix de Guerre"};
constexpr Award kMedaille{"Medaille Militaire", " Awarded a Medaille Militaire"};
constexpr Award kLegion{"Chevalier de la Legion d'Honneur", " Awarded a Chevalier de la Legion d'Honneur"};
constexpr Award kDSC{"Distinguished Service Cross", " Awarded a Distinguished Service Cross"};

// The rows whose victory counts are open: they lie after the 12-victory row and before the last
// one, at 15 and 18 victories as the player's table begins the same awards.
const std::vector<Row>& Block(const std::string& nation, int year) {
  static const std::vector<Row> kNone;
  static const std::vector<Row> kBritain1916 = {{5, 5, 0, kMC},  {6, 6, 2, kDSO},  {7, 7, 3, kMC},
                                                {8, 8, 4, kDSO}, {12, 12, 5, kVC}, {15, 15, 6, kVC, kDSO}};
  static const std::vector<Row> kBritain1917 = {{2, 2, 0, kMC},    {12, 12, 2, kDSO}, {14, 14, 3, kMC},
                                                {17, 17, 4, kDSO}, {22, 22, 5, kVC},  {30, 30, 6, kVC, kDSO}};
  static const std::vector<Row> kBritain1918 = {
      {2, 2, 0, kMC},
      {6, 6, 2, {"Air Force Medal", " Awarded a Air Force Medal"}},
      {8, 8, 3, {"Distinguished Flying Cross", " Awarded a Distinguished Flying Cross"}},
      {15, 15, 4, kDSO},
      {25, 25, 5, kMC},
      {30, 30, 6, kVC}};
  static const std::vector<Row> kGermany1916 = {{1, 1, 0, kGoblet},      {2, 2, 2, kEK2},
                                                {5, 5, 3, kEK1},         {9, 9, 4, kHohenzollern},
                                                {10, 10, 5, kPLM},       {12, 12, 6, kPLM, kPhilipp},
                                                {15, 15, 6, kPLM, kMMJ}, {18, kMore, 6, kPLM, kFriedrich}};
  static const std::vector<Row> kGermany1917 = {{1, 1, 0, kGoblet},      {2, 2, 2, kEK2},
                                                {5, 5, 3, kEK1},         {10, 10, 4, kHohenzollern},
                                                {20, 20, 5, kPLM},       {22, 22, 6, kPLM, kPhilipp},
                                                {25, 25, 6, kPLM, kMMJ}, {36, kMore, 6, kPLM, kFriedrich}};
  static const std::vector<Row> kGermany1918 = {
      {1, 1, 0, kGoblet},
      {2, 2, 2, kEK2},
      {5, 5, 3, kEK1},
      {30, 30, 4, kPLM},
      {40, 40, 5, kPLM, kPhilipp},
      {50, 50, 6, kPLM, kFriedrich},
      {70,
       kMore,
       6,
       kPLM,
       {"Roter Adler-Orden 3 Klasse mit Krone und Schwertern",
        " Awarded a Roter Adler-Orden 3 Klasse mit Krone und Schwertern"}}};
  // The British and American decorations of the French and American tables are left out: a nation
  // gives only its own.
  static const std::vector<Row> kFrance1916 = {{3, 3, 0, kCroix}, {5, 5, 2, kMedaille}, {7, 8, 3, kLegion}};
  static const std::vector<Row> kFrance1917 = {
      {8, 8, 0, kCroix}, {12, 12, 2, kMedaille}, {15, 15, 3, kLegion}};
  static const std::vector<Row> kFrance1918 = {
      {10, 10, 0, kCroix}, {12, 12, 2, kMedaille}, {12, 18, 3, kLegion}};
  static const std::vector<Row> kBelgium = {
      {8, 8, 0, kCroix},
      {12, 12, 2, {"Decoration Militaire", " Awarded a Decoration Militaire"}},
      {15, 15, 3, {"Chevalier de l'order Leopold II", " Awarded a Chevalier de l'order Leopold II"}},
      {18, 18, 4, {"Ordre de la Couronne", " Awarded an Order de la Couronne"}},
      {22, kMore, 5, {"Chevalier de l'order Leopold", " Awarded a Chevalier de l'order Leopold"}}};
  static const std::vector<Row> kUsa1918 = {
      {5, 5, 0, kDSC},
      {10, 10, 3, {"Citation Star", " Awarded a Citation Star"}},
      {12, 12, 4, {"Distinguished Service Medal", " Awarded a Distinguished Service Medal"}},
      {18,
       18,
       6,
       {"Distinguished Service Cross & Oak Leaf cluster",
        " Awarded a Distinguished Service Cross & Oak Leaf cluster"}}};
  auto byYear = [year](const std::vector<Row>& early, const std::vector<Row>& mid,
                       const std::vector<Row>& late) -> const std::vector<Row>& {
    return year < 1917 ? early : year == 1917 ? mid : late;
  };
  if (nation == "Britain") return byYear(kBritain1916, kBritain1917, kBritain1918);
  if (nation == "Germany") return byYear(kGermany1916, kGermany1917, kGermany1918);
  if (nation == "France") return byYear(kFrance1916, kFrance1917, kFrance1918);
  if (nation == "Belgium") return kBelgium;
  if (nation == "USA" && year > 1917) return kUsa1918;
  return kNone;
}

const SquadronStateFields& Fields(const SquadronStateVars& s) { return s.Squadron(); }
const SquadronStateFields& Fields(const SquadronStateFields& s) { return s; }

// Over the program's squadron state (its named operation awards) or the squadron procedures' copy
// of its fields.
template <class State>
std::optional<std::string> AwardOn(State& state, const std::string& nation, int day, int month, int year,
                                   int k) {
  const SquadronStateFields& s = Fields(state);
  constexpr int kMaxMedals = static_cast<int>(RecordsVars::kMedals);
  constexpr int kAirmen = static_cast<int>(RecordsVars::kMaxAirmen);
  std::optional<std::string> text;
  if (k < 1 || k > kAirmen) return text;
  auto slot = [&s, k](int i) -> const std::string& {
    return s.GSquadPilotMedals[static_cast<std::size_t>((i - 1) * kAirmen + k)];
  };
  const int16_t& n = s.GSquadPilotMedalsNum[k];
  if (n >= kMaxMedals) return text;
  const int v = s.GSquadPilotKills[k];
  for (const Row& row : Block(nation, year)) {
    if (v < row.low || v > row.high) continue;
    if (row.below == 0 ? n != 0 : n >= row.below) continue;
    const bool second = row.b.medal && n >= 1 &&
                        runtime::LCase(slot(n)).find(runtime::LCase(row.a.medal)) != std::string::npos;
    const Award& award = second ? row.b : row.a;
    if (!MayReceiveMedal(award.medal, nation, s.GSquadPilotRank[k], day, month, year)) continue;
    state.AwardAirmanMedal(k, award.medal);
    text = award.text;
  }
  return text;
}

}  // namespace

std::optional<std::string> AwardAIMedals(SquadronStateVars& s, const std::string& nation, int day, int month,
                                         int year, int k) {
  return AwardOn(s, nation, day, month, year, k);
}

std::optional<std::string> AwardAIMedals(SquadronStateFields& s, const std::string& nation, int day,
                                         int month, int year, int k) {
  return AwardOn(s, nation, day, month, year, k);
}

void AIMedals(EvaluationVars& judged, SquadronStateVars& s, const ShellVars& shell, int k) {
  const std::optional<std::string> text =
      AwardAIMedals(s, shell.Shell().GPlayerNation, shell.Shell().GCampaignDay, shell.Shell().GCampaignMonth,
                    shell.Shell().GCampaignYear, k);
  judged.TakeAIMedal(text);
}

}  // namespace drav::evaluation

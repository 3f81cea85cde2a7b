// The squadron airmen's medals: the award table's rows by nation, year, victories and medals held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/evaluation/SquadronMedals.h"
#include "manager/globals/GlobalVars.h"
#include "support/EvaluationByHand.h"
#include "tests/support/SquadronByHand.h"

namespace {

using drav::GlobalVars;

constexpr int kAirman = 3;

std::string& Slot(GlobalVars& g, int i) {
  return SquadronFieldsByHand(g).GSquadPilotMedals[static_cast<std::size_t>((i - 1) * 16 + kAirman)];
}

struct Case {
  const char* nation;
  int year;
  int victories;
  std::vector<std::string> held;
  std::vector<std::string> wantHeld;  // the slots afterwards
  const char* text;
  const char* rank = "";
  int month = 8, day = 4;
};

// Confirms one more victory of the airman through the real award and checks his slots and text.
void Check(const Case& c) {
  SCOPED_TRACE(std::string(c.nation) + " " + std::to_string(c.year) + " " + std::to_string(c.victories) +
               " " + c.rank);
  GlobalVars g;
  g.SetPlayerNation(c.nation);
  g.SetCampaignDate(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month), static_cast<int16_t>(c.day));
  SquadronFieldsByHand(g).GSquadPilotRank[kAirman] = c.rank;
  SquadronFieldsByHand(g).GSquadPilotKills[kAirman] = static_cast<int16_t>(c.victories);
  SquadronFieldsByHand(g).GSquadPilotMedalsNum[kAirman] = static_cast<int16_t>(c.held.size());
  for (std::size_t i = 0; i < c.held.size(); ++i) Slot(g, static_cast<int>(i + 1)) = c.held[i];
  drav::EvaluationFieldsByHand(g).GAIMedalText = "old";
  drav::EvaluationFieldsByHand(g).GAIMedalAwarded = -1;
  drav::evaluation::AIMedals(g, g, g, kAirman);
  EXPECT_EQ(g.Squadron().GSquadPilotMedalsNum[kAirman], static_cast<int16_t>(c.wantHeld.size()));
  for (std::size_t i = 0; i < c.wantHeld.size(); ++i)
    EXPECT_EQ(Slot(g, static_cast<int>(i + 1)), c.wantHeld[i]);
  EXPECT_EQ(g.Judgement().GAIMedalText, c.text);
  EXPECT_EQ(g.Judgement().GAIMedalAwarded, std::string(c.text).empty() ? 0 : -1);
  EXPECT_TRUE(g.Squadron()
                  .GSquadPilotMedals[static_cast<std::size_t>(kAirman + 1)]
                  .empty());  // other airmen untouched
}

TEST(SquadronMedals, TheYearsTableAwardsEveryRowThatFires) {
  const std::string mc = "Military Cross", dso = "Distinguished Service Order";
  const std::string plm = "Orden Pour le Merite", fo = "Friedrichs-Orden 1 Klasse mit Schwertern";
  const std::vector<Case> cases = {
      {"Britain", 1916, 5, {}, {mc}, " Awarded a Military Cross"},
      {"Britain", 1916, 6, {mc}, {mc, dso}, " Awarded a Distinguished Service Order"},
      {"Britain", 1916, 9, {mc, dso}, {mc, dso}, ""},
      {"Britain", 1916, 11, {mc, dso}, {mc, dso}, ""},
      {"Britain",
       1916,
       15,
       {mc, dso, mc, dso, "Victoria Cross"},
       {mc, dso, mc, dso, "Victoria Cross", dso},
       " Awarded a Distinguished Service Order"},
      {"Britain", 1918, 6, {mc}, {mc, "Air Force Medal"}, " Awarded a Air Force Medal"},
      // Two rows meet 12 victories: the text is the last award's.
      {"France",
       1918,
       12,
       {"Croix de Guerre"},
       {"Croix de Guerre", "Medaille Militaire", "Chevalier de la Legion d'Honneur"},
       " Awarded a Chevalier de la Legion d'Honneur"},
      {"France",
       1917,
       15,
       {"Croix de Guerre", "Medaille Militaire"},
       {"Croix de Guerre", "Medaille Militaire", "Chevalier de la Legion d'Honneur"},
       " Awarded a Chevalier de la Legion d'Honneur"},
      {"Belgium",
       1916,
       18,
       {"a", "b", "c"},
       {"a", "b", "c", "Ordre de la Couronne"},
       " Awarded an Order de la Couronne"},
      {"Germany", 1916, 1, {}, {"Ehrenbecher"}, " Awarded a goblet"},
      {"Germany",
       1917,
       10,
       {"Ehrenbecher", "Eisernes Kreuz 2 Klasse"},
       {"Ehrenbecher", "Eisernes Kreuz 2 Klasse",
        "Kreuz der Ritter des Koniglichen Hausordens von Hohenzollern"},
       " Awarded a Kreuz der Ritter des Koniglichen Hausordens von Hohenzollern"},
      {"USA", 1917, 5, {}, {}, ""},
      {"USA", 1918, 5, {}, {"Distinguished Service Cross"}, " Awarded a Distinguished Service Cross"},
      {"Britain",
       1917,
       30,
       {mc, dso, mc, dso, "Victoria Cross", mc},
       {mc, dso, mc, dso, "Victoria Cross", mc},
       ""},
  };
  for (const Case& c : cases) Check(c);
}

// An airman's medal is his own nation's, of his rank, and instituted by the day; the German
// tables give the Iron Cross 1st Class in every year.
TEST(SquadronMedals, OnlyHisOwnNationsMedalsOfHisRankOnceInstituted) {
  const std::string mc = "Military Cross", ek2 = "Eisernes Kreuz 2 Klasse", ek1 = "Eisernes Kreuz 1 Klasse";
  const std::vector<std::string> german = {"Ehrenbecher", ek2};
  const std::vector<Case> cases = {
      {"Britain", 1918, 8, {mc, "x"}, {mc, "x"}, "", "Lieutenant", 5, 30},
      {"Britain",
       1918,
       8,
       {mc, "x"},
       {mc, "x", "Distinguished Flying Cross"},
       " Awarded a Distinguished Flying Cross",
       "Lieutenant",
       6,
       3},
      {"Britain", 1918, 6, {mc}, {mc}, "", "Captain"},
      {"Britain", 1918, 6, {mc}, {mc, "Air Force Medal"}, " Awarded a Air Force Medal", "Flight Sergeant"},
      {"France", 1916, 15, {"a", "b", "c"}, {"a", "b", "c"}, "", "Sergent"},
      {"France", 1917, 22, {}, {}, "", "Adjudant"},
      {"France", 1918, 24, {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"}, "", "Capitaine"},
      {"Germany",
       1916,
       5,
       german,
       {"Ehrenbecher", ek2, ek1},
       " Awarded an Eisernes Kreuz 1 Klasse",
       "Leutnant"},
      {"Germany",
       1917,
       5,
       german,
       {"Ehrenbecher", ek2, ek1},
       " Awarded an Eisernes Kreuz 1 Klasse",
       "Unteroffizier"},
      {"Germany", 1918, 30, {"Ehrenbecher", ek2, ek1}, {"Ehrenbecher", ek2, ek1}, "", "Vizefeldwebel"},
      {"USA", 1918, 7, {"Distinguished Service Cross"}, {"Distinguished Service Cross"}, "", "Captain"},
  };
  for (const Case& c : cases) Check(c);
}

TEST(SquadronMedals, AGermanAceAlternatesHisOrdersUntilHeHoldsSix) {
  GlobalVars g;
  g.SetPlayerNation("Germany");
  g.SetCampaignDate(1916, g.Shell().GCampaignMonth, g.Shell().GCampaignDay);
  SquadronFieldsByHand(g).GSquadPilotMedalsNum[kAirman] = 2;
  Slot(g, 1) = "Ehrenbecher";
  Slot(g, 2) = "Eisernes Kreuz 2 Klasse";
  std::vector<std::string> awarded;
  for (int v = 18; v <= 24; ++v) {
    SquadronFieldsByHand(g).GSquadPilotKills[kAirman] = static_cast<int16_t>(v);
    drav::evaluation::AIMedals(g, g, g, kAirman);
    if (g.Judgement().GAIMedalAwarded) awarded.push_back(g.Judgement().GAIMedalText);
  }
  EXPECT_EQ(awarded,
            (std::vector<std::string>{
                " Awarded an Orden Pour le Merite", " Awarded a Friedrichs-Orden 1 Klasse mit Schwertern",
                " Awarded an Orden Pour le Merite", " Awarded a Friedrichs-Orden 1 Klasse mit Schwertern"}));
  EXPECT_EQ(g.Squadron().GSquadPilotMedalsNum[kAirman], 6);
  EXPECT_EQ(Slot(g, 6), "Friedrichs-Orden 1 Klasse mit Schwertern");
}

}  // namespace

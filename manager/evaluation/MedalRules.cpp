// The decorations' nations, institution dates and ranks.
//
// Source: the British awards as P.E. Abbott and J.M.A. Tamplin, British Gallantry Awards, give
// their warrants (written from memory); the German, French, Belgian and American founding dates
// from general reference works (written from memory). The Ehrenbecher's founding date is not
// known: it counts as existing from the start of the war, as the Iron Cross renewed on
// 5 August 1914 does. Which Belgian orders' knights' crosses went to other ranks is not known
// either: they count as open to every rank.

#include "manager/evaluation/MedalRules.h"

#include <array>
#include <string>

#include "platform/runtime/Strings.h"

namespace drav::evaluation {

namespace {

enum class Ranks { kAny, kOfficers, kOtherRanks };

struct MedalRule {
  const char* name;
  const char* nation;    // the nation that gives it
  int year, month, day;  // instituted
  Ranks ranks;
};

constexpr std::array kRules{
    MedalRule{"Victoria Cross", "Britain", 1856, 1, 29, Ranks::kAny},
    MedalRule{"Distinguished Service Order", "Britain", 1886, 9, 6, Ranks::kOfficers},
    MedalRule{"Military Cross", "Britain", 1914, 12, 28, Ranks::kOfficers},
    MedalRule{"Distinguished Conduct Medal", "Britain", 1854, 12, 4, Ranks::kOtherRanks},
    MedalRule{"Military Medal", "Britain", 1916, 3, 25, Ranks::kOtherRanks},
    MedalRule{"Distinguished Flying Cross", "Britain", 1918, 6, 3, Ranks::kOfficers},
    MedalRule{"Air Force Cross", "Britain", 1918, 6, 3, Ranks::kOfficers},
    MedalRule{"Distinguished Flying Medal", "Britain", 1918, 6, 3, Ranks::kOtherRanks},
    MedalRule{"Air Force Medal", "Britain", 1918, 6, 3, Ranks::kOtherRanks},
    MedalRule{"Ehrenbecher", "Germany", 1914, 8, 5, Ranks::kAny},
    MedalRule{"Eisernes Kreuz 2 Klasse", "Germany", 1914, 8, 5, Ranks::kAny},
    MedalRule{"Eisernes Kreuz 1 Klasse", "Germany", 1914, 8, 5, Ranks::kAny},
    MedalRule{"Orden Pour le Merite", "Germany", 1740, 6, 1, Ranks::kOfficers},
    MedalRule{"Kreuz der Ritter des Koniglichen Hausordens von Hohenzollern", "Germany", 1851, 8, 23,
              Ranks::kOfficers},
    MedalRule{"Albrechts-Ordens 2 Klasse mit Schwertern", "Germany", 1850, 12, 31, Ranks::kOfficers},
    MedalRule{"Militar St Heinrich-Orden", "Germany", 1736, 10, 7, Ranks::kOfficers},
    MedalRule{"Militar-Max-Joseph-Orden", "Germany", 1806, 3, 1, Ranks::kOfficers},
    MedalRule{"Militar-Verdienstorden 4 Klasse mit Schwertern", "Germany", 1866, 7, 19, Ranks::kOfficers},
    MedalRule{"Militar-Verdienstorden", "Germany", 1866, 7, 19, Ranks::kOfficers},
    MedalRule{"Ritterkreuz des Orden Philipps des Grosmutigen 1 Klassen", "Germany", 1840, 5, 1,
              Ranks::kOfficers},
    MedalRule{"Friedrichs-Orden 1 Klasse mit Schwertern", "Germany", 1830, 1, 1, Ranks::kOfficers},
    MedalRule{"Roter Adler-Orden 3 Klasse mit Krone und Schwertern", "Germany", 1792, 6, 12,
              Ranks::kOfficers},
    MedalRule{"Croix de Guerre", "France", 1915, 4, 8, Ranks::kAny},
    MedalRule{"Medaille Militaire", "France", 1852, 1, 22, Ranks::kOtherRanks},
    MedalRule{"Chevalier de la Legion d'Honneur", "France", 1802, 5, 19, Ranks::kAny},
    MedalRule{"Croix de Guerre", "Belgium", 1915, 10, 25, Ranks::kAny},
    MedalRule{"Decoration Militaire", "Belgium", 1873, 12, 23, Ranks::kAny},
    MedalRule{"Chevalier de l'ordre de Leopold II", "Belgium", 1900, 8, 24, Ranks::kAny},
    MedalRule{"Chevalier de l'order Leopold II", "Belgium", 1900, 8, 24, Ranks::kAny},
    MedalRule{"Ordre de la Couronne", "Belgium", 1897, 6, 15, Ranks::kAny},
    MedalRule{"Chevalier de l'ordre de Leopold", "Belgium", 1832, 7, 11, Ranks::kAny},
    MedalRule{"Chevalier de l'order Leopold", "Belgium", 1832, 7, 11, Ranks::kAny},
    MedalRule{"Distinguished Service Cross", "USA", 1918, 1, 2, Ranks::kAny},
    MedalRule{"Distinguished Service Cross & Oak Leaf cluster", "USA", 1918, 1, 2, Ranks::kAny},
    MedalRule{"Distinguished Service Medal", "USA", 1918, 1, 2, Ranks::kAny},
    MedalRule{"Citation Star", "USA", 1918, 7, 9, Ranks::kAny},
    MedalRule{"Medal of Honor", "USA", 1862, 7, 12, Ranks::kAny},
};

// The ranks below the commissioned ones in the services' rank lists; every other rank is an
// officer's.
constexpr std::array kOtherRanks{"air mechanic 2nd class",
                                 "air mechanic 1st class",
                                 "corporal",
                                 "sergeant",
                                 "flight sergeant",
                                 "soldat",
                                 "caporal",
                                 "sergent",
                                 "adjudant",
                                 "gefreiter",
                                 "unteroffizier",
                                 "vizefeldwebel",
                                 "offizierstellvertreter",
                                 "flugmaat",
                                 "vizeflugmeister",
                                 "private"};

}  // namespace

bool IsOfficerRank(const std::string& rank) {
  const std::string r = runtime::LCase(runtime::Trim(rank));
  for (const char* other : kOtherRanks)
    if (r == other) return false;
  return true;
}

bool MayReceiveMedal(const std::string& medal, const std::string& nation, const std::string& rank, int day,
                     int month, int year) {
  const std::string name = runtime::LCase(runtime::Trim(medal));
  for (const MedalRule& rule : kRules) {
    if (runtime::LCase(rule.name) != name || nation != rule.nation) continue;
    if (year * 10000 + month * 100 + day < rule.year * 10000 + rule.month * 100 + rule.day) return false;
    if (runtime::Trim(rank).empty() || rule.ranks == Ranks::kAny) return true;
    return IsOfficerRank(rank) == (rule.ranks == Ranks::kOfficers);
  }
  return false;
}

}  // namespace drav::evaluation

#pragma once
// A British squadron on 7 May 1917 with its nation's aces file: Albert Ball, whose victory list
// holds victories on 6 May, on the campaign date and the day after it, and James McCudden, whose
// list does not exist.

#include <string>
#include <vector>

#include "../shell/forms/FormsTestSupport.h"
#include "FinderWorld.h"
#include "manager/globals/GlobalVars.h"
#include "tests/support/SquadronByHand.h"

namespace ace_world {

inline std::vector<std::string> AceRecord(const std::string& key, const std::string& first,
                                          const std::string& last, const std::string& list) {
  return {key,  first,  last,   "0",    "56Sqn", "Null", "1",    "1",       "1919",
          list, "Null", "Null", "Null", "Null",  "Null", "Null", "Captain", "EOR"};
}

inline void Write(FormsWorld& w) {
  auto& g = w.t.G();
  g.SetPlayerNation("Britain");
  SquadronFieldsByHand(g).GAllAcesOn = -1;
  g.SetCampaignDate(1917, 5, 7);
  std::vector<std::string> aces{"2", "18"};
  for (const auto& rec : {AceRecord("B001", "Albert", "Ball", "BallKill.txt"),
                          AceRecord("B002", "James", "McCudden", "McCuddenKill.txt")})
    aces.insert(aces.end(), rec.begin(), rec.end());
  aces.push_back("EOF");
  w.File("BritainAces.txt", finder_world::Crlf(aces));
  w.File("Aces/BallKill.txt", finder_world::Crlf({"3", "5", "x", "6", "5", "1917", "EOR", "x", "7", "5",
                                                  "1917", "EOR", "x", "8", "5", "1917", "EOR"}));
}

}  // namespace ace_world

// What each kind of event row says on the action line and files in the lists, under the filters.

#include <cctype>

#include "ReplayFixture.h"

namespace {

const std::string kAt = "N50*50'00.000;E03*00'00.000";

// A unit block: id, name, type, position, altitude and distance from the player.
std::string U(const std::string& id, const std::string& name, const std::string& alt = "1500",
              const std::string& dist = "300") {
  return id + ";" + name + ";" + name + "_type;" + kAt + ";" + alt + ";" + dist;
}

const std::string kClock = "S;%;4;5;1917;9;20;0;";
std::string Row(const std::string& keyword, const std::string& rest) {
  std::string head = kClock;
  head.replace(head.find('%'), 1, keyword);
  return head + rest;
}

const std::string kPlayer = "04010001", kMate = "04010002", kHun = "04010005", kFlak = "04010009";

enum Filter { kNone, kSquad, kAir, kAll };

struct Case {
  const char* what;
  Filter filter;
  std::vector<std::string> rows;
  std::vector<std::string> halts;  // sentences before the mission's end
  std::vector<std::string> playerActions = {};
  std::vector<std::string> squadActions = {};
  int destroyed = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ReplayRows : public ReplayFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ReplayRows, SaysAndFiles) {
  const Case& c = GetParam();
  std::string rows;
  for (const std::string& r : c.rows) rows += (rows.empty() ? "" : "\n") + r;
  Table(Around(rows));
  engine.flags.PlayerSquadOnly = c.filter == kSquad;
  engine.flags.AllAirUnits = c.filter == kAir;
  engine.flags.ShowAllUnits = c.filter == kAll;
  std::vector<std::string> halts = Halts();
  ASSERT_FALSE(halts.empty());
  EXPECT_EQ(halts.back().rfind("Mission Ended at: ", 0), 0u) << halts.back();
  halts.pop_back();
  EXPECT_EQ(halts, c.halts);
  EXPECT_EQ(engine.PlayerActionList(), c.playerActions);
  EXPECT_EQ(engine.SquadActionList(), c.squadActions);
  EXPECT_EQ(engine.DestroyedCount(), c.destroyed);
}

const std::string T = "09h20:00 ";

// Each case is named by its words.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.what; *c != 0; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Movements, ReplayRows,
    ::testing::Values(
        Case{"a squadmate's take-off",
             kSquad,
             {Row("Takeoff", U(kMate, "Camel2") + ";No. 3 Squadron;Clairmarais")},
             {"Camel2(#4402) (No. 3 Squadron) becomes airborne from Clairmarais."},
             {},
             {T + "Camel2(#4402) (No. 3 Squadron) becomes airborne from Clairmarais"}},
        Case{"another squadron's take-off without a filter",
             kNone,
             {Row("Takeoff", U(kHun, "Hun") + ";Jasta 11;Rumbeke")},
             {}},
        Case{"a quick-combat unit's take-off and ditching",
             kAll,
             {Row("Takeoff", U(kHun, "Hun") + ";MISSING_VALUE;Rumbeke"),
              Row("Ditched", U(kHun, "Hun") + ";MISSING_VALUE")},
             {"Hun(#4405) (QC Sqd) becomes airborne from Rumbeke.", "Hun(#4405) (MISSING_VALUE) ditches."}},
        Case{"the player ditches",
             kNone,
             {Row("Ditched", U(kPlayer, "Camel") + ";No. 3 Squadron")},
             {"Lt John Smith ditches."},
             {T + "Lt John Smith ditches"}},
        Case{"a landing at a friendly field",
             kAir,
             {Row("LandedAtFriendly", U(kHun, "Hun") + ";Jasta 11;Rumbeke")},
             {"Hun(#4405) (Jasta 11) lands at Rumbeke."}},
        Case{"a stick of bombs is one release",
             kAir,
             {Row("BombDropped", U(kHun, "Hun") + ";Jasta 11"),
              Row("BombDropped", U(kHun, "Hun") + ";Jasta 11"),
              Row("BombDropped", U(kHun, "Hun") + ";Jasta 11"),
              Row("RocketFired", U(kMate, "Camel2") + ";No. 3 Squadron"),
              Row("BombDropped", U(kHun, "Hun") + ";Jasta 11")},
             {"Hun(#4405) (Jasta 11) drops bombs.", "Camel2(#4402) (No. 3 Squadron) fires rockets.",
              "Hun(#4405) (Jasta 11) drops bombs."},
             {},
             {T + "Camel2(#4402) (No. 3 Squadron) fires rockets."}},
        Case{"a row with both release words is a bomb drop",
             kAll,
             {Row("BombDropped", U(kHun, "Hun") + ";Jasta 11;RocketFired")},
             {"Hun(#4405) (Jasta 11) drops bombs."}},
        Case{"the player's rockets and bombs",
             kNone,
             {Row("RocketFired", U(kPlayer, "Camel") + ";No. 3 Squadron"),
              Row("BombDropped", U(kHun, "Hun") + ";Jasta 11"),
              Row("BombDropped", U(kPlayer, "Camel") + ";No. 3 Squadron")},
             {"Lt John Smith fires rockets.", "Lt John Smith drops bombs."},
             {T + "Lt John Smith fires rockets"},
             {T + "Lt John Smith fires rockets.", T + "Lt John Smith drops bombs."}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Collisions, ReplayRows,
    ::testing::Values(
        Case{"the player hits a tree",
             kNone,
             {Row("Collision", U(kPlayer, "Camel") + ";No. 3 Squadron;scenery; ;Oak;" + kAt + ";0;0")},
             {"Lt John Smith Sopwith Camel(No. 3 Squadron) collides with a tree or building."},
             {T + "Lt John Smith Sopwith Camel(No. 3 Squadron) collides with a tree or building"},
             {T + "Lt John Smith Sopwith Camel(No. 3 Squadron) collides with a tree or building."},
             1},
        Case{"two computer-flown aircraft without a filter",
             kNone,
             {Row("Collision", U(kHun, "Hun") + ";Jasta 11;" + U("04011005", "Hun2") + ";Jasta 11")},
             {}},
        Case{"two computer-flown aircraft",
             kAir,
             {Row("Collision", U(kHun, "Hun") + ";Jasta 11;" + U("04011005", "Hun*2") + ";Jasta 11")},
             {"Hun(#4405) (Jasta 11)  collides with Hun2(#8501)."}},
        Case{
            "the player and another aircraft",
            kNone,
            {Row("Collision", U(kPlayer, "Camel") + ";No. 3 Squadron;" + U("04011005", "Hun") + ";Jasta 11")},
            {"Lt John Smith collides with Hun(#8501)."},
            {T + "Lt John Smith collides with Hun(#8501)"},
            {T + "Lt John Smith collides with Hun(#8501)."}},
        Case{"two aircraft as the outcome recording writes them",
             kAir,
             {"2026/12/20 02:23:08 ;Collision;15;8;1917;9;20;0;04010027;Albatros D.III;albatrosd3_sq1;"
              "N50*51'59.1128;E02*48'51.2846;1761;28115;Jasta26-B;0401002C;Albatros D.III;albatrosd3_sq1;"
              "N50*51'58.9493;E02*48'51.5022;1764;28115"},
             {"Albatros D.III(#4439) (Jasta26-B)  collides with Albatros D.III(#4444)."}},
        Case{"an unknown object",
             kAll,
             {Row("Collision", U(kHun, "Hun") + ";Jasta 11;" + U("00000007", "Crate") + ";")},
             {"Hun(#4405) (Jasta 11)  collides with Unknown."},
             {},
             {},
             1}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Hits, ReplayRows,
    ::testing::Values(
        Case{"one aircraft hits another",
             kAir,
             {Row("RoundHit", "AIHitAI;" + U(kHun, "Albatros*D3", "1500", "2012") + ";Jasta 11;" +
                                  U(kMate, "Camel2", "1600", "2200") + ";No. 3 Squadron;" +
                                  U("04020001", "Bullet"))},
             {"AlbatrosD3(#4405) (Jasta 11) flying at an altitude of 4921 ft. takes hits from Camel2(#4402) "
              "(No. 3 "
              "Squadron) flying at an altitude of 5249 ft. Action 1.25 mi. from player."},
             {},
             {T + "AlbatrosD3(#4405) (Jasta 11) flying at an altitude of 4921 ft. takes hits from "
                  "Camel2(#4402) (No. "
                  "3 Squadron) flying at an altitude of 5249 ft. Action 1.25 mi. from player."}},
        Case{"hits between computer-flown aircraft without a filter",
             kNone,
             {Row("RoundHit",
                  "AIHitAI;" + U(kHun, "Hun") + ";Jasta 11;" + U(kMate, "Camel2") + ";No. 3 Squadron;x")},
             {}},
        Case{"a search light never shows",
             kAll,
             {Row("RoundHit", "PlayerIsHit;" + U(kPlayer, "Camel") + ";No. 3 Squadron;" +
                                  U(kFlak, "Search Light") + "; ;x")},
             {}},
        Case{"anti-aircraft fire close by",
             kNone,
             {Row("RoundHit", "PlayerIsHit;" + U(kPlayer, "Camel", "1000", "0") + ";No. 3 Squadron;" +
                                  U(kFlak, "GU Flak", "0", "20") + "; ;x")},
             {"Lt John Smith's Sopwith Camel (Speed: 101 mph, altitude: 3281 ft.) takes hits from "
              "Flak(#4409) at "
              "very close range."},
             {T + "Lt John Smith's Sopwith Camel (Speed: 101 mph, altitude: 3281 ft.) takes hits from "
                  "Flak(#4409) at "
                  "very close range."}},
        Case{"a blast at the miles threshold",
             kAll,
             {Row("BlastHit", "AIHitAIFriendly;" + U(kHun, "Hun", "1500", "1609") + ";Jasta 11;" +
                                  U(kFlak, "Flak") + "; ;x")},
             {"Hun(#4405) receives blast damage from Flak(#4409). Action 5279 ft. from player."}},
        Case{"a target of the FU class and the player's own hits stay hidden",
             kAll,
             {Row("RoundHit",
                  "AIHitAI;" + U(kHun, "FU Depot") + "; ;" + U(kMate, "Camel2") + ";No. 3 Squadron;x"),
              Row("RoundHit", "PlayerHitSelf;" + U(kPlayer, "Camel") + ";No. 3 Squadron;" +
                                  U(kPlayer, "Camel") + ";No. 3 Squadron;x")},
             {}},
        Case{"the player hits a balloon",
             kNone,
             {Row("RoundHit", "PlayerHitTarget;" + U(kHun, "Balloon", "800", "1610") + ";Ballon Abt 1;" +
                                  U(kPlayer, "Camel", "900", "0") + ";No. 3 Squadron;x")},
             {"Lt John Smith's Gun Rounds hit Balloon(#4405) at a distance of 1 mi. (Speed: 101 mph, "
              "altitude: 2953 "
              "ft.)"},
             {T + "Lt John Smith's Gun Rounds hit Balloon(#4405) at a distance of 1 mi. (Speed: 101 mph, "
                  "altitude: "
                  "2953 ft.)"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Losses, ReplayRows,
    ::testing::Values(
        Case{"a squadmate's fatal crash",
             kSquad,
             {Row("FatalCrash", U(kMate, "Camel2") + ";No. 3 Squadron")},
             {"Camel2(#4402) (No. 3 Squadron) suffers a fatal crash."},
             {},
             {T + "Camel2(#4402) (No. 3 Squadron) fatal crash"},
             1},
        Case{
            "the player forced down by an aircraft",
            kNone,
            {Row("ForcedDown", U(kPlayer, "Camel") + ";No. 3 Squadron;" + U(kHun, "Albatros") + ";Jasta 11")},
            {"Lt John Smith was forced down by damage from Albatros(#4405) (Jasta 11)."},
            {T + "Lt John Smith Sopwith Camel(No. 3 Squadron) forced down by damage from Albatros(#4405) "
                 "(Jasta 11)"},
            {T + "Lt John Smith Sopwith Camel(No. 3 Squadron) forced down by damage from Albatros(#4405) "
                 "(Jasta 11)"},
            1},
        Case{"a loss in the flight's first seconds",
             kNone,
             {"S;FatalCrash;4;5;1917;9;5;8;" + U(kPlayer, "Camel") + ";No. 3 Squadron"},
             {}},
        Case{"an aircraft lost to friendly fire",
             kAll,
             {Row("DestroyedByFriendly", U(kMate, "Camel2", "100", "3219") + ";No. 3 Squadron")},
             {"Camel2(#4402) destroyed by: friendly fire. Action 2 mi. from player."},
             {},
             {T + "Camel2(#4402) destroyed by: friendly fire. Action 2 mi. from player."}},
        Case{
            "a balloon brought down from the ground",
            kAll,
            {Row("BalloonDestroyed", U(kHun, "Balloon", "500", "2500") + "; ;" + U(kFlak, "GU Flak") + "; ")},
            {"Balloon(#4405)destroyed by: Flak(#4409). Action 1.55 mi. from player."},
            {},
            {},
            1},
        Case{
            "a ship is no air unit",
            kAll,
            {Row("DestroyedByEnemy", U(kHun, "Ship Emden") + "; ;" + U(kMate, "Camel2") + ";No. 3 Squadron")},
            {"Ship Emden(#4405) destroyed by: Camel2(#4402)(No. 3 Squadron). Action 984 ft. from player."},
            {},
            {T +
             "Ship Emden(#4405) destroyed by: Camel2(#4402)(No. 3 Squadron). Action 984 ft. from player."}},
        Case{"the player's recon notes and another unit's radio",
             kAll,
             {Row("ReconNotesDropped", U(kPlayer, "Camel") + ";No. 3 Squadron"),
              Row("RadioMessageSent", U(kHun, "Hun") + ";MISSING_VALUE")},
             {"Lt John Smith takes down Recon Notes.",
              "Hun(#4405) (MISSING_VALUE) carries out Reconnaissance work."},
             {T + "Lt John Smith takes down Recon Notes"}}),
    CaseName);

}  // namespace

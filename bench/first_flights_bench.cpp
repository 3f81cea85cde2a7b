// New pilots' first flights, flown by the library: for each nation the squadron finder lets a new
// pilot enlist in on the sample installation (Britain, France, Germany, the USA and Belgium are
// tried; one whose search offers no squadron is skipped and said so), a new pilot is enlisted
// through the program's own widgets (the finder's first offer of any role, in 1917, in 1918 for
// the USA) and flies his first flight whole in VED3 with nobody at the controls, N times, each
// with another seed of the manager's dice. The goal: at least 17 of 20 come back.
//
// For each nation it counts the flights flown, those that came back (not killed nor captured, by
// the manager's judgement), and of them those the host saw landed at an airfield, at home or
// elsewhere; the killed, the captured and the wounded; the rounds the player's aircraft fired by
// the host's outcomes (all its guns) and by its event table's rounds remaining; and the rounds of
// his observer's guns where he has one, from the flown mission log's firing lines of the guns of
// the aircraft's gunner stations. Each flight is printed too: its squadron, aircraft, mission, the
// host's final status and the verdict.
//
// Each flight runs in a process of its own (this program started again with --fly-one), so that
// one flight's failed check or crash neither ends the bench nor carries into the next; each flies
// VED3 in its own scratch folder. The processes' output lies in build/bench/first-flights-runs/.
//
// Run: `DRAV_JOBS=3 scripts/build first_flights_bench`, then
// `build/bench/first_flights_bench` (all nations), or one nation with
// `--benchmark_filter=BM_FirstFlights/Germany`. DRAV_FIRST_FLIGHTS sets N (20 by default) and
// DRAV_FIRST_SEED the first seed (1 by default; the flights take N seeds on from it),
// DRAV_BENCH_JOBS the flights flown at once (3 by default); DRAV_BENCH_KEEP set keeps each flight's
// outcomes, event table, mission log and run log beside its result. QT_QPA_PLATFORM is offscreen unless
// the environment sets it.
//
// A run of N=20 (3 Jan. 2027, 3 at once, about 10 minutes and 75 s for No. 20 Squadron; "landed": came back
// and landed at an airfield, at home or elsewhere; rounds: all flights' sum, by the outcomes and by the
// table; the observer's over the flights with one):
//   nation          flown came back  landed  killed  captured  wounded   rounds  (table)     observer
//   Britain            20        14      14       6         0        0      793      793            -
//   France             20        11      10       9         0        0     1573     1573            -
//   Germany            20        17      16       3         0        0     1437     1437            -
//   USA      the finder offers no squadron of USA
//   Belgium  the finder offers no squadron of Belgium
//   Britain/20Sqn      20        17      17       3         0        0       76       76  76 (20 fl.)
// Run again later the same day, Britain and France only, after the followers came to predict their
// leader with his acceleration (as buildCfg.xml ships it) and the whole-circle arrival, the way home
// and the render delay were mended:
//   Britain            20         8       8      12         0        0     1052     1052            -
//   France             20        11      11       9         0        0     1222     1222            -
// The same build with followers at constant speed (follower_uses_LIN_VEL_not_LIN_ACC="y") brings
// 16 of Britain's 20 back: the S.E.5 flown as a follower by the library now keeps its leader's turns
// into the fight.
// Britain again, after a round behind a fighter's crew came to strike its structure rather than
// its pilot and the pull-up of a low damaged machine to climb it clear (4 of the 5 killed by the
// enemy, one by a friend):
//   Britain            20        15      13       5         0        0      855      855            -
// Run again the same day, Britain and France only, after a follower came to turn its slots with
// its leader's predicted track no further than it can turn itself over its look-ahead:
//   Britain            20        13      13       7         0        0      528      528            -
//   France             20         8       8      12         0        0     1803     1803            -
// All of France's killed and five of Britain's were shot down in a fight; of Britain's other two,
// one burnt after touching a mate low over the aerodrome they attacked and one flew into the ground
// out of his dive on it. Each flight is a chain of fights whose outcome a small change anywhere
// moves: the same figures with the bound at the follower's turn at its heading effort were 12, 11.
// With both changes together, and the idle aircraft's and the guns' search savings (one physics
// thread per flight, four flights at a time):
//   Britain            20        15      15       5         0        0      863      863            -
//   France             20        14      12       6         0        0     1784     1784            -
// Again on 3 Jan. 2027, after a fight came to judge whether the player's machine flown by the
// library attacks it by that machine's own fight, as for any machine the AI flies (before, with
// the same build less that change: 15, 14 and 17):
//   Britain            20        16      16       4         0        0      845      845            -
//   France             20        14      12       6         0        0     2393     2393            -
//   Germany            20        16      16       4         0        0     1619     1619            -
// Flown side by side, the same mission with one machine the player's (the library flying it) and
// then an AI machine's flies the same fight, its formation, its fights and its ground attacks, up
// to the player's machine's ground look-ups, whose schedule is its own. Six of the ten allied
// pilots killed were shot down by the observers of the DFW C.V two-seaters they attacked (one after
// his own target was wrecked, circling to wait for his leader beside their flight); the new pilot
// is the only novice of his flight.
// The finder's first offers were always 84Sqn (SE5_Sqd), SPA73 (Spad13_Sqd) and Jasta7
// (AlbatrosD3_Sqd); 20Sqn flew the FE2b_Sqd, whose only gun is the observer's. Only
// Germany's and No. 20 Squadron's meet the goal. France's one "came back" that did not land was a
// crash the host called fatal to the machine with the pilot unhurt, which the evaluation takes for
// a machine written off.
// On 4 Jan. 2027, each flight kept, with the library as on 3 January's last run (France first, then
// Britain, Germany and No. 20 Squadron; a first Britain run lost five flights to the host failing
// while the library was rebuilt under it and was flown again):
//   Britain            20        18      18       2         0        0     2092     2092            -
//   France             20        17      17       3         0        0     1230     1230            -
//   Germany            20        16      16       4         0        0     1864     1864            -
//   Britain/20Sqn      20        20      20       0         0        0      182      182 182 (20 fl.)
// What killed them, by the event table's hits on the player (range, and his height against the
// shooter's). France: two by DFW C.V observers and one by an Albatros D.V ace (3 hits at 508 m,
// from 42 m below). Seed 6 closed on a DFW from 20 m above at 225 m to 75 m, and later sat level
// behind it at 25-50 m for six seconds: 103 of his 111 hits came with him between 10 m below and
// 25 m above it, 77 within 100 m. Seed 2 came from 80 m below it at 90 m, then level behind it at
// 80-140 m. Both attacked from within the observer's arc: behind the DFW at its height, where its
// Parabellum (turning 150 degrees each way, depressing 10 below its level) bears. Britain: one by
// a DFW's observer in an airfield attack (12 hits over three minutes, from 100 m below, from 170 m
// above and at last level at 400 m), one by an Albatros D.V ace at 104 m. Germany: a Bristol
// F.2B's crew (131 hits, level at 225-250 m), an F.E.2b's nose gunner (he 90-120 m below it at
// 375-475 m: the chase's point under and ahead of its track lies in a pusher's forward arc), two by
// Nieuports and S.E.5s (one crashed after it).
// Why: the new pilot is the only novice (skill 1) of his flight, whose others are skill 2 and 3
// (SPA 73's all skill 3). A fight chases a two-seater from below and behind, but the settings' odds
// give a novice that chase at 0.6 of its starts (a veteran 0.8, an ace always) and otherwise its
// substitute, the plain pursuit, which chases from behind at the target's height.
// host_two_seater_attack_tests flies one novice's S.E.5 against one DFW, and as an ace's follower
// against two, as an AI machine and as the player's, the library flying it: the same fight to the
// step, over four draws each; alone, each attacked by the plain pursuit. The lone fight flown by an
// ace (skill 3) was no safer, each rule working as meant (4 Jan. 2027, six draws): he meets the DFW
// almost head-on (24 degrees off its reciprocal), 667 m off and 41 m above, and a near, level
// opponent that is no fighter gets the chase from below whatever the angles; its lead retreats on
// its first step, for he lies ahead of the DFW along its track (567 m), which ends the lead. The
// retreat's turn about passes 450-370 m off and 28-33 degrees off the DFW's nose, inside its
// observer's arc: hit 8-12 times in the 6 s from 93.25 s, he was shot down at 94.3 s or, in five
// draws, withdrawn at 99.25 s with no fixed gun ready, and lost later; he never fired. The retreat
// holds the reciprocal of his heading at the break, here about the DFW's own course ahead of it,
// where a faster attacker does not come back behind it while it holds that course; but the hits
// come in the turn that any reading of the retreat flies. No rule was found that flies the
// player's machine worse than an AI machine of his skill;
// Britain and France meet the goal.
// Later on 4 Jan. 2027, each flight kept, with the library of commit 20f45a59 (Britain first, then France,
// Germany and No. 20 Squadron):
//   Britain            20        16      16       4         0        0     1584     1584            -
//   France             20        17      17       3         0        0     1715     1715            -
//   Germany            20        15      15       5         0        0     1164     1164            -
//   Britain/20Sqn      20        15      15       5         0        0        6        6   6 (20 fl.)
// What killed Germany's five, by the event table's hits on him and the flown mission log; none showed a
// rule of the fight misapplied, and none came in the two-seater chase. Three times a Nieuport came onto
// his tail while he fought another (seeds 6, 17 and 19): the lone fight turns on a new attacker at its
// look round every 6 s, only once that one has him in its guns (175 m) and only if the look sees him, at
// 0.1 a look astern for a single-seater's pilot. Seed 19's attacker was 399 m and then 199 m astern at two
// looks (no more than a pursuit danger) and was taken at the third, at 37 m, after its first hit; seed 6's
// was not found at two looks while it hit him from 165-172 m, and was taken at 172 m half a second before
// his end; seed 17's ace, one of three Nieuports that fell on him, shot him from 42-49 m behind at his
// height. Seed 3: his engine worn to 8 of its 30 points by the running failures (1 % a minute), his lone
// fight against an S.E.5 ace withdrew at each 10-s decision (the engine's -2.6), and his flight of one,
// attacked, turned him back to it 11 s and 6 s later (a self-defence decision fights whatever its score);
// he was shot from 38-55 m, 9-23 m above him. Seed 18: flying on in his flight past a Bristol F.2b wrecked
// to 80 % and low, which the flight takes for no opponent, he was struck by its observer's Lewis from
// 80-130 m below at 310-420 m, the first round wounding him 92 %; an F.E.2b's round finished him. All five
// were flown the same three times. No. 20 Squadron's F.E.2bs lost five, all to Albatros fighters, four of
// them shooting from 10-90 m below, and their observers fired 6 rounds in all (182 in the run before);
// they were not looked into further. Of the four only France meets the goal.
// The ace against the lone DFW (host_two_seater_attack_tests' fixture with the fighter's skill 3, four
// draws as an AI machine and one as the player's, each the same): both his fixed guns read ready from the
// fight's start at 84 s until between 94 and 95 s, when one of the observer's rounds into his fuselage
// fell to the guns' system (one round in ten there, and a single round fills its 5 points) and broke it.
// The Vickers and the Lewis share that system, so from then neither was ready, and the fight withdrew at
// its next decision, at 99.25 s. He never fired: closing and then retreating, he never had the DFW ahead
// within range. Ten of his hits came in 1.2 s from 93.25 s as the two passed (the DFW turning for home
// from 90.6 s), not in the retreat's turn alone: with the retreat held on the DFW's reciprocal instead
// (tried, not kept) he still took eight in that time and lost his guns the same. The readiness test reads
// no rounds left, only the station's capacity, so a fixed gun whose rounds are spent still counts as
// ready; no flight here spent them.
// Later on 4 Jan. 2027, Germany alone, each flight kept, after a flight of fighters came to weigh its
// leader's machine as his lone fight does before it turns on an attacker (one that would withdraw runs
// as the lone fight's withdrawal runs), and a wrecked or low opponent whose gunner can still fire came
// to stay an opponent:
//   Germany            20        19      19       1         0        0      719      719            -
// Seeds 3 and 18 came back, in other chains of fights than before (seed 3 fought no lone fight); the
// new self-defence ran in 16 of the 20 flights, once for the new pilot himself (seed 7, came back).
// Seed 12 was wounded 61 % by a Nieuport and went home 60 % damaged; he was lost on his way in to land
// at Aertrycke. A first run of the same day, with such a flight sent straight home (or kept on its way
// home) instead of the lone fight's run, also brought 19 of 20 back (1034 rounds); its loss, seed 18,
// touched a mate and, going home damaged, was shot by a Bristol's crew.
// Later on 4 Jan. 2027, Britain, France and Germany, before and after a pilot whose lone fight is over and
// who forms up after it came to answer the rounds that strike him (he turns on the shooter, as in any
// other tactic); before, he circled waiting for his leader under fire. Two of Britain's flights after the
// change were not flown (the disk was full) and were flown again alone; France's seed 7 before stopped on
// the library's exception: a leader, his fight over at 3941 s, popped his form-up off a stack holding only
// his landing (after, that flight's chain went otherwise and it flew whole).
//   before: Britain      20        16      16       4         0        0     1419     1419            -
//           France       19        15      14       4         0        0     1377     1377            -
//           Germany      20        18      17       2         0        0     1278     1278            -
//   after:  Britain      20        17      17       3         0        0     1678     1678            -
//           France       20        18      18       2         0        0     1403     1403            -
//           Germany      20        16      16       4         0        0     1251     1251            -
// Britain's losses before: seed 1 shot by a DFW C.V's observer while he dived on its field (3 hits at
// 460-480 m), seed 10 by a DFW's observer from 44 m as he chased it from 10 m below, seed 18 by an
// Albatros D.V ace as he went home damaged, seed 14 by DFW observers while he circled beside their flight
// after wrecking one of them: 14 rounds in 8 s, none answered. After, seed 14 turned on the DFW at its
// first round and took 8, but that round had wounded him 61 % and he bled to death on his way home; seeds
// 1 and 10 flew as before. In each changed flight (Britain's 18, Germany's 12, 18 and 19) the first step
// that differs is the change itself: some pilot waiting after his fight turning on an enemy that shot him.
// Germany's seed 12 is that pilot: he turned on the Nieuport shooting him as he circled and was shot down
// by it 8 s later; seed 19 landed and died of a wound taken 15 minutes before.
// Later on 4 Jan. 2027, each flight kept, five at once, before and after a machine parked at the end of
// its landing came to fail no more (its engine's running failure once went on striking it while the
// mission ran on):
//   before: Britain      20        19      19       1         0        0     2056     2056            -
//           France       20        16      15       4         0        0     2579     2579            -
//           Germany      20        18      18       2         0        0     2407     2407            -
//           Britain/20Sqn 20       18      18       2         0        0      134      134 134 (20 fl.)
//   after:  Britain      20        13      13       7         0        0     2351     2351            -
//           France       20        18      17       2         0        0     1915     1915            -
//           Germany      20        17      17       3         0        0     1803     1803            -
//           Britain/20Sqn 20       17      17       3         0        0      113      113 113 (20 fl.)
// France's seed 16 before landed at Proven unhurt and parked; a mate smashed on his landing roll
// held the unattended run open for 32 minutes, the parked SPAD's engine failure struck every minute
// and at 15 of its 25 points the engine caught fire: "FatalFire", killed. Every other loss, before
// and after, was shot down in a fight or died of a wound taken in one: by two-seaters' observers
// (DFW C.V, in their arc, at 150-480 m), by fighters from behind (Albatros, Nieuport, often aces;
// three times with the player never having fired), or bleeding on his way to the nearest field after
// breaking off (four of Britain's seven after, one of Germany's). A parked machine no longer draws
// its failures' chances from the generator the world shares, so from the first landing of a flight
// every later draw moves: the after figures are other chains of fights, not the change's doing (in
// Britain's seed 1 the first line that differs is a flying S.E.5's engine wear, a second after
// another S.E.5 parked).
// Britain alone on 4 Jan. 2027, each flight kept, seeds 1-20 and 21-40 (DRAV_FIRST_SEED=21) at once, three
// flights each, before and after a flight whose leader's machine would withdraw from a wrecked or low
// attacker came to run from it rather than take it for no opponent:
//   before: Britain 1-20   20        16      16       4         0        0     1685     1685            -
//           Britain 21-40  20        18      18       2         0        0     1405     1405            -
//   after:  Britain 1-20   20        17      17       3         0        0     2025     2025            -
//           Britain 21-40  20        17      17       3         0        0     1166     1166            -
// Before: seed 1 wounded 46 % by two DFW C.V observers (340-420 m, 110-120 m above him) as he dived on
// their field, turned on them and 10 s later ran for the nearest field, 9 minutes off, past 70 % on the
// way; seed 6, waiting for his leader beside a DFW flight after wrecking one and downing another, took
// six rounds in 1.4 s from a third's observer (180 m, its arc); seed 11, chasing a DFW within its
// flight, was shot by two of its mates' observers (57-97 m, level); seed 17 was worn down by an
// Albatros D.III ace from behind over two minutes and shot as he ran; seed 40, one S.E.5 against three
// Albatros D.Vs, was wounded 61 % and bled past 70 % in the circuit of the field 80 s away. Seed 37,
// his machine 60 % damaged, ran straight home low from an airfield attack with an Albatros D.V ace
// 200-250 m behind him and took some forty rounds in 25 s unanswered: his flight's self-defence took
// the Albatros, under 200 m, for no opponent. After, his flight ran from it at its next round and he
// came back; the other flights' chains moved (a changed decision anywhere moves the later draws).
// After, seed 12 reached the field he ran for at 1866 m, wounded 46 %, and circled down at 4.5 m/s
// for five and a half minutes, dying in the air at 340 m.
// France alone on 5 Jan. 2027, before and after pursuit B's gun attack came to measure its drift from
// astern off the opponent's plane of symmetry (before, seed 16 fought a DFW C.V for 230 s from below
// without a round: each pull-up fell back within half a second, 130-150 m under his tail):
//   before: France         20        14      14       6         0        0     3110     3110            -
//   after:  France         20        12      12       8         0        0     3146     3146            -
// After, seed 16 fired 642 rounds and shot down the DFW whose observer had killed him before, then
// was wounded by another's observer and crashed; seed 6 was shot by a DFW's observer beside the one
// he attacked and seed 8 by an Albatros D.V, later in flights whose chains had moved.
// France and No. 20 Squadron on 5 Jan. 2027, each flight kept, before and after a two-seater's
// defence came to turn only for a gun that bears astern (the F.E.2b's nose gun, turning 120 degrees
// either way, does not; before, the pusher flew the defence against an attacker astern, its turn
// bringing no gun to bear, in four of No. 20 Squadron's five losses):
//   before: France         20        12      12       8         0        0     3247     3247            -
//           Britain/20Sqn  20        15      14       5         0        0      498      498 498 (20 fl.)
//   after:  France         20        14      14       6         0        0     2989     2989            -
//           Britain/20Sqn  20        17      16       3         0        0      341      341 341 (20 fl.)
// After, No. 20 Squadron's seeds 4 and 19 came back; its three lost were wounded in a fight, went
// home and died of the wound on the way or after landing. France's seeds 8 and 11 came back in
// chains of fights that an F.E.2b's changed defence moved; of its six lost, DFW C.V observers shot
// one chasing them (1) and wounded two who died of it later (6, 16), Albatros D.Vs shot two (7,
// 17), and one touched a mate (19), as before.
// France and No. 20 Squadron on 5 Jan. 2027, each flight kept, before and after a bleeding pilot's
// way home and landing circle came to come down at 10 m/s rather than the altitude loop's 3-5 m/s:
//   before: France         20        14      14       6         0        0     2964     2964            -
//           Britain/20Sqn  20        17      16       3         0        0      321      321 321 (20 fl.)
//   after:  France         20        16      15       4         0        0     2077     2077            -
//           Britain/20Sqn  20        18      18       2         0        0      570      570 570 (20 fl.)
// Before, France's seed 16 was wounded 76 % at 3000 m, came down at 3.3 m/s and died ten minutes
// later in Proven's circle at 1150 m; No. 20 Squadron's seeds 11 and 17 came down at 4.5 m/s and
// bled to death at 300 m on their way. After, the bleeding came down at 9-10 m/s (France's seed 1
// from 4000 m to 700 m in six minutes), but most of the wounded had further to go than the minutes
// left them: seed 1 and No. 20 Squadron's seed 11 (the same chain as before) died on the way at
// cruising speed, and its seed 12, down at the field, died taxiing to his place. A bleeding pilot
// anywhere moves the later draws, so France's other changes are other chains of fights.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/manager/app/CareerDays.h"

using namespace drav;
using namespace drav::programtest;

namespace {

// Each nation with the finder's first offer of any role; then one two-seater fighter squadron, so
// that the observer's guns are counted too (a nation's first offers may all be single-seaters).
const char* const kCases[] = {"Britain", "France", "Germany", "USA", "Belgium", "Britain/20Sqn"};

int EnvOr(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

fs::path RunsFolder() { return fs::path(DRAV_BINARY_DIR) / "bench" / "first-flights-runs"; }

// ---------------------------------------------------------------------------------------------
// One flight, in the child process.

struct Flight {
  std::string nation;
  int seed = 0;
  bool enlisted = false, flown = false, killed = false, captured = false, wounded = false;
  std::string squadron, aircraft, mission, hostStatus, airfield, note;
  long rounds = -1;          // the host's outcomes: every gun of the player's aircraft
  long tableRounds = -1;     // the event table's rounds remaining, first row less last
  long observerRounds = -1;  // the mission log's firing lines of the gunner stations' guns; -1: no observer
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> Fields(const std::string& line, char by) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, by)) out.push_back(field);
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The player's record of the host's outcomes.
void ReadOutcomes(const std::string& text, Flight& f) {
  TiXmlDocument doc;
  doc.Parse(text.c_str());
  const TiXmlElement* root = doc.RootElement();
  for (const TiXmlElement* e = root ? root->FirstChildElement("Pilot") : nullptr; e;
       e = e->NextSiblingElement("Pilot")) {
    const char* player = e->Attribute("IsPlayer");
    if (!player || Lower(player) != "y") continue;
    if (const char* a = e->Attribute("AircraftType")) f.aircraft = a;
    if (const char* s = e->Attribute("FinalStatus")) f.hostStatus = s;
    if (const char* s = e->Attribute("AirfieldName")) f.airfield = s;
    if (const char* r = e->Attribute("RoundsExpended")) f.rounds = std::atol(r);
    return;
  }
}

// The event table's rows of the player's aircraft: its id, and the rounds its guns spent between
// the first row and the last.
std::string ReadEventTable(const std::string& text, Flight& f) {
  std::string id;
  long first = -1, last = -1;
  for (const std::string& row : Lines(text)) {
    const std::vector<std::string> cells = Fields(row, ';');
    auto at =
        std::find_if(cells.begin(), cells.end(), [](const std::string& c) { return c.rfind("0x", 0) == 0; });
    if (at == cells.end() || cells.end() - at < 10) continue;
    id = Lower(*at);
    const long left = std::atol(at[8].c_str()) + std::atol(at[9].c_str());
    if (first < 0) first = left;
    last = left;
  }
  if (first >= 0) f.tableRounds = first - last;
  return id;
}

// The guns of the aircraft's gunner stations, by the names the mission log gives them, less any
// the pilot's station has too; empty when the aircraft has no gunner.
std::set<std::string> ObserverGuns(const fs::path& install, const std::string& aircraft, bool& hasGunner) {
  hasGunner = false;
  TiXmlDocument doc((install / "aircraft" / aircraft / (aircraft + ".xdp")).string().c_str());
  if (!doc.LoadFile() || !doc.RootElement()) return {};
  std::vector<std::string> names;  // by gun station index
  if (const TiXmlElement* list = doc.RootElement()->FirstChildElement("GunStations"))
    for (const TiXmlElement* s = list->FirstChildElement("GunStation"); s;
         s = s->NextSiblingElement("GunStation")) {
      const std::string type = s->Attribute("Type") ? s->Attribute("Type") : "";
      std::string name = type;
      TiXmlDocument gun((install / "guns" / (type + ".xdp")).string().c_str());
      if (gun.LoadFile() && gun.RootElement())
        if (const TiXmlElement* general = gun.RootElement()->FirstChildElement("General"))
          if (const char* shortName = general->Attribute("ShortName")) name = shortName;
      names.push_back(Lower(name));
    }
  std::set<std::string> pilots, gunners;
  const TiXmlElement* seats = doc.RootElement()->FirstChildElement("Seats");
  for (const TiXmlElement* seat = seats ? seats->FirstChildElement("Seat") : nullptr; seat;
       seat = seat->NextSiblingElement("Seat"))
    for (const TiXmlElement* stations = seat->FirstChildElement("Stations"); stations;
         stations = stations->NextSiblingElement("Stations"))
      for (const TiXmlElement* st = stations->FirstChildElement("Station"); st;
           st = st->NextSiblingElement("Station")) {
        const std::string type = Lower(st->Attribute("Type") ? st->Attribute("Type") : "");
        const bool gunner = type != "pilot_station" && type != "bomber_station";
        const TiXmlElement* guns = st->FirstChildElement("GunStations");
        for (const TiXmlElement* g = guns ? guns->FirstChildElement("GunStation") : nullptr; g;
             g = g->NextSiblingElement("GunStation")) {
          const int k = g->Attribute("ID") ? std::atoi(g->Attribute("ID")) : -1;
          if (k < 0 || k >= static_cast<int>(names.size())) continue;
          (gunner ? gunners : pilots).insert(names[static_cast<std::size_t>(k)]);
          hasGunner = hasGunner || gunner;
        }
      }
  std::set<std::string> out;
  for (const std::string& g : gunners)
    if (!pilots.count(g)) out.insert(g);
  return out;
}

// The rounds the mission log's firing lines give the player's aircraft's guns named `guns`.
long RoundsOfGuns(const std::string& log, const std::string& id, const std::set<std::string>& guns) {
  long n = 0;
  for (const std::string& line : Lines(log)) {
    const std::vector<std::string> cells = Fields(line, '\t');
    for (std::size_t k = 1; k + 2 < cells.size(); ++k)
      if (cells[k] == "rounds" && Lower(cells[k - 1]) == id && guns.count(Lower(cells[k + 1])))
        n += std::atol(cells[k + 2].c_str());
  }
  return n;
}

// The first fatal failure of the program-test support's checks, where and what.
struct FirstFailure : ::testing::EmptyTestEventListener {
  std::string text;
  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    if (r.fatally_failed() && text.empty())
      text = std::string(r.file_name() ? fs::path(r.file_name()).filename().string() : "") + ":" +
             std::to_string(r.line_number()) + ": " + r.summary();
  }
};

// The enlistment failed in the finder: its nation, year or search.
bool FinderFailed(const std::string& failure) {
  for (const char* sign : {"offered:", "was never offered", "the finder's year is", "Criteria().nation"})
    if (failure.find(sign) != std::string::npos) return true;
  return false;
}

// `which`: a nation, or a nation and the squadron sought, "Britain/20Sqn". With `keep`, the host's
// files and the manager's run log are copied beside the result as `keep`-NAME.
Flight FlyOne(const std::string& which, int seed, const std::string& keep) {
  const std::string nation = which.substr(0, which.find('/'));
  const std::string squadron = which.find('/') == std::string::npos ? "" : which.substr(which.find('/') + 1);
  auto* failure = new FirstFailure;  // the listeners own it
  ::testing::UnitTest::GetInstance()->listeners().Append(failure);
  Flight f;
  f.nation = which;
  f.seed = seed;
  SampleInstallation inst;
  CareerDays days(inst);
  days.stopAfterFlights = 1;
  // Nobody at the stand-in's controls: the library flies the player's aircraft until it is down.
  const fs::path wrapper = inst.scratch.Path() / "VED3-unattended";
  {
    std::ofstream out(wrapper);
    out << "#!/bin/sh\nexec '" << (fs::path(DRAV_BINARY_DIR) / "bin/VED3").string()
        << "' --unattended \"$@\"\n";
  }
  fs::permissions(wrapper, fs::perms::owner_all);
  const auto host = [&inst](std::string_view key, const std::string& value) {
    inst.store->SaveSetting(settings::kManagerApp, handover::kHostSection, key, value);
  };
  host(handover::kHostProgramKey, wrapper.string());
  host(handover::kHostFrameBudgetKey, "0");
  host(handover::kHostTimeoutKey, "1200");
  inst.StartAndExit([&](app::ProgramHooks& hooks) {
    days.Enlist(hooks, squadron, nation == "USA" ? 1918 : 1917, "", nation);
    if (::testing::Test::HasFatalFailure()) return;
    f.enlisted = true;
    inst.live->ctx.random.Randomize(static_cast<uint32_t>(seed));
    days.onBriefing = [&](briefing::BriefingForm&) { f.mission = days.Vars()->Career().GMissionType; };
    // The first day that offers a flight; days the weather keeps on the ground pass.
    for (int day = 0; day < 14 && days.flights == 0 && !::testing::Test::HasFatalFailure(); ++day) {
      days.FlyTheDayAndLeave(hooks);
      if (days.flights > 0 || ::testing::Test::HasFatalFailure()) break;
      days.EnterHub(hooks);
      days.NextMission();
      days.LeaveHub();
    }
    const GlobalVars* g = days.Vars();
    if (!g) return;
    f.squadron = g->Squadron().GPlayerSquadron;
    f.flown = days.flights >= 1;
    f.killed = g->Squadron().GPlayerDied == -1 || g->Squadron().GPilotStatus == "Deceased";
    // Killed behind the enemy's lines counts as killed.
    f.captured =
        !f.killed && (g->Squadron().GPlayerCaptured == -1 || g->Squadron().GPilotStatus == "Captured");
    f.wounded = g->Career().GPlayerWounded == -1;
    if (!f.flown)
      f.note = "no flight: " + (days.days.empty() ? std::string("the hub failed") : days.days.back());
  });
  // After a flight that ended the career the hub may be covered; only a failure that kept the
  // flight from being flown is told.
  if (!failure->text.empty() && !f.flown) {
    std::string text = failure->text;
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    f.note +=
        (f.note.empty() ? "" : "; ") + std::string(f.enlisted ? "" : "not enlisted: ") + text.substr(0, 300);
  }
  if (!keep.empty()) {
    std::error_code ignored;
    for (const fs::path& file :
         {inst.scratch.Path() / inst.User("outcomes.xml"), inst.scratch.Path() / inst.User("vrtData.dat"),
          inst.scratch.Path() / "Logs" / "mission.log",
          inst.scratch.Path() / "Logs" / std::string(kRunLogFileName)})
      fs::copy_file(file, keep + "-" + file.filename().string(), fs::copy_options::overwrite_existing,
                    ignored);
  }
  if (f.flown) {
    ReadOutcomes(ReadAll(inst.scratch.Path() / inst.User("outcomes.xml")), f);
    const std::string id = ReadEventTable(ReadAll(inst.scratch.Path() / inst.User("vrtData.dat")), f);
    bool hasGunner = false;
    const std::set<std::string> guns =
        ObserverGuns(inst.scratch.Path() / "JDXWW1 Brellmoor", f.aircraft, hasGunner);
    if (hasGunner)
      f.observerRounds = RoundsOfGuns(ReadAll(inst.scratch.Path() / "Logs" / "mission.log"), id, guns);
    if (id.empty()) f.note += " the event table has no row of the player's aircraft";
  }
  return f;
}

void WriteFlight(const Flight& f, const fs::path& file) {
  std::ofstream out(file);
  out << "nation=" << f.nation << "\nseed=" << f.seed << "\nenlisted=" << f.enlisted << "\nflown=" << f.flown
      << "\nkilled=" << f.killed << "\ncaptured=" << f.captured << "\nwounded=" << f.wounded
      << "\nsquadron=" << f.squadron << "\naircraft=" << f.aircraft << "\nmission=" << f.mission
      << "\nhostStatus=" << f.hostStatus << "\nairfield=" << f.airfield << "\nrounds=" << f.rounds
      << "\ntableRounds=" << f.tableRounds << "\nobserverRounds=" << f.observerRounds << "\nnote=" << f.note
      << "\n";
}

Flight ReadFlight(const fs::path& file) {
  Flight f;
  std::map<std::string, std::string> v;
  for (const std::string& line : Lines(ReadAll(file))) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
  }
  f.nation = v["nation"];
  f.seed = std::atoi(v["seed"].c_str());
  f.enlisted = v["enlisted"] == "1";
  f.flown = v["flown"] == "1";
  f.killed = v["killed"] == "1";
  f.captured = v["captured"] == "1";
  f.wounded = v["wounded"] == "1";
  f.squadron = v["squadron"];
  f.aircraft = v["aircraft"];
  f.mission = v["mission"];
  f.hostStatus = v["hostStatus"];
  f.airfield = v["airfield"];
  f.rounds = v.count("rounds") ? std::atol(v["rounds"].c_str()) : -1;
  f.tableRounds = v.count("tableRounds") ? std::atol(v["tableRounds"].c_str()) : -1;
  f.observerRounds = v.count("observerRounds") ? std::atol(v["observerRounds"].c_str()) : -1;
  f.note = v.count("note") ? v["note"] : "no result: the flight's process ended early (see its log)";
  return f;
}

// ---------------------------------------------------------------------------------------------
// The bench, in the parent process: the flights of one nation, some at once.

std::string gSelf;

struct Tally {
  int flown = 0, back = 0, landed = 0, killed = 0, captured = 0, wounded = 0, observed = 0;
  long rounds = 0, tableRounds = 0, observerRounds = 0;
  std::vector<std::string> rows;
  std::string skipped;
};
std::map<std::string, Tally> gTallies;

// A flight's files in the runs folder: its case, its seed.
std::string Stem(std::string which, int seed) {
  std::replace(which.begin(), which.end(), '/', '-');
  return which + "-" + std::to_string(seed);
}

pid_t Start(const std::string& nation, int seed, const fs::path& result, const fs::path& log) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
  }
  const std::string seedText = std::to_string(seed);
  execl(gSelf.c_str(), gSelf.c_str(), "--fly-one", nation.c_str(), seedText.c_str(), result.c_str(),
        static_cast<char*>(nullptr));
  _exit(127);
}

void BM_FirstFlights(benchmark::State& state, const std::string& nation) {
  const int n = EnvOr("DRAV_FIRST_FLIGHTS", 20);
  const int jobs = EnvOr("DRAV_BENCH_JOBS", 3);
  Tally t;
  for (auto _ : state) {
    t = Tally{};
    fs::create_directories(RunsFolder());
    std::vector<Flight> flights;
    std::map<pid_t, int> running;  // process: seed
    const int first = EnvOr("DRAV_FIRST_SEED", 1);
    int next = first;
    bool offered = true;
    while ((next < first + n && offered) || !running.empty()) {
      while (next < first + n && offered && static_cast<int>(running.size()) < jobs) {
        const std::string stem = Stem(nation, next);
        fs::remove(RunsFolder() / (stem + ".result"));
        running[Start(nation, next, RunsFolder() / (stem + ".result"), RunsFolder() / (stem + ".log"))] =
            next;
        ++next;
      }
      int status = 0;
      const pid_t done = wait(&status);
      if (done < 0) break;
      const auto it = running.find(done);
      if (it == running.end()) continue;
      const std::string stem = Stem(nation, it->second);
      Flight f = ReadFlight(RunsFolder() / (stem + ".result"));
      f.nation = nation;
      f.seed = it->second;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        f.note += " (the process ended with " +
                  (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                       : "code " + std::to_string(WEXITSTATUS(status))) +
                  ")";
      running.erase(it);
      // A nation whose finder offers no squadron is not tried again.
      if (!f.enlisted && FinderFailed(f.note)) offered = false;
      flights.push_back(f);
    }
    std::sort(flights.begin(), flights.end(),
              [](const Flight& a, const Flight& b) { return a.seed < b.seed; });
    for (const Flight& f : flights) {
      std::ostringstream row;
      row << "  " << nation << " seed " << f.seed << ": ";
      if (!f.flown) {
        row << "not flown: " << f.note;
        t.rows.push_back(row.str());
        continue;
      }
      ++t.flown;
      const bool back = !f.killed && !f.captured;
      const bool landed = f.hostStatus == "LandedAtDestination" || f.hostStatus == "LandedAtFriendly";
      t.back += back;
      t.landed += back && landed;
      t.killed += f.killed;
      t.captured += f.captured;
      t.wounded += f.wounded;
      t.rounds += std::max(0L, f.rounds);
      t.tableRounds += std::max(0L, f.tableRounds);
      if (f.observerRounds >= 0) ++t.observed, t.observerRounds += f.observerRounds;
      row << f.squadron << ", " << f.aircraft << ", " << f.mission << ": host " << f.hostStatus
          << (f.airfield.empty() || f.airfield == "None" ? "" : " at " + f.airfield) << "; "
          << (f.killed     ? "killed"
              : f.captured ? "captured"
              : f.wounded  ? "came back wounded"
                           : "came back")
          << "; rounds " << f.rounds << " (table " << f.tableRounds << ")";
      if (f.observerRounds >= 0) row << ", observer " << f.observerRounds;
      if (!f.note.empty()) row << " [" << f.note << "]";
      t.rows.push_back(row.str());
    }
    if (t.flown == 0 && !offered) t.skipped = "the finder offers no squadron of " + nation;
  }
  gTallies[nation] = t;
  for (const std::string& r : t.rows) std::cout << r << "\n";
  if (!t.skipped.empty()) {
    state.SkipWithError(t.skipped.c_str());
    return;
  }
  state.counters["flown"] = t.flown;
  state.counters["came_back"] = t.back;
  state.counters["landed"] = t.landed;
  state.counters["killed"] = t.killed;
  state.counters["captured"] = t.captured;
  state.counters["wounded"] = t.wounded;
  state.counters["rounds_per_flight"] = t.flown ? static_cast<double>(t.rounds) / t.flown : 0;
  state.counters["observer_rounds_per_flight"] =
      t.observed ? static_cast<double>(t.observerRounds) / t.observed : 0;
  state.counters["goal_back_of_20"] = 17;
}

void PrintTable() {
  if (gTallies.empty()) return;
  std::printf("\n%-14s %6s %9s %7s %7s %9s %8s %8s %8s %12s\n", "nation", "flown", "came back", "landed",
              "killed", "captured", "wounded", "rounds", "(table)", "observer");
  for (const char* nation : kCases) {
    const auto it = gTallies.find(nation);
    if (it == gTallies.end()) continue;
    const Tally& t = it->second;
    if (!t.skipped.empty()) {
      std::printf("%-14s %s\n", nation, t.skipped.c_str());
      continue;
    }
    const std::string observer =
        t.observed ? std::to_string(t.observerRounds) + " (" + std::to_string(t.observed) + " fl.)" : "-";
    std::printf("%-14s %6d %9d %7d %7d %9d %8d %8ld %8ld %12s\n", nation, t.flown, t.back, t.landed, t.killed,
                t.captured, t.wounded, t.rounds, t.tableRounds, observer.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--fly-one") {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string result = argv[4];
    const std::string keep = std::getenv("DRAV_BENCH_KEEP") ? result.substr(0, result.rfind('.')) : "";
    WriteFlight(FlyOne(argv[2], std::atoi(argv[3]), keep), result);
    std::fflush(nullptr);
    _exit(0);
  }
  gSelf = fs::canonical("/proc/self/exe").string();
  for (const char* nation : kCases)
    benchmark::RegisterBenchmark((std::string("BM_FirstFlights/") + nation).c_str(),
                                 [nation](benchmark::State& s) { BM_FirstFlights(s, nation); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}

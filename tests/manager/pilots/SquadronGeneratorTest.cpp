// The squadron member generation and the biographies on small hand-built files.

#include <fstream>
#include <iterator>

#include "Golden.h"
#include "PilotsFixture.h"
#include "manager/pilots/Biographies.h"
#include "manager/pilots/SquadronGenerator.h"
#include "platform/runtime/Strings.h"

namespace {

class GeneratorTest : public PilotsFixture {
 protected:
  SquadronInputs Inputs(const std::string& nation, const std::string& role, int year, int month, int aces,
                        const std::string& quality = "Elite") {
    SquadronInputs in;
    in.nation = nation;
    in.squadron = "56Sqn";
    in.role = role;
    in.quality = quality;
    in.year = static_cast<int16_t>(year);
    in.month = static_cast<int16_t>(month);
    in.acesNum = static_cast<int16_t>(aces);
    in.wingmanOn = -1;
    in.playerPhotoNum = 7;
    in.craftSlots = {"", "Camel", "IdenticalAsSlot1", "Invalid"};
    in.reserveCraftNames = in.craftSlots;
    in.rosterFile = "56SqnRoster";
    in.seniorBreak = 4;
    in.middleBreak = 2;
    return in;
  }
  std::vector<std::string> Fields(const std::string& record) { return drav::runtime::Split(record, ";"); }
};

// Complements, stocks and the first pilot's victories follow the nation, role, date and quality; no
// airman brings a claim still waiting, which the daily status would confirm without a flight.
TEST_F(GeneratorTest, ComplementAndStocksByNationDateAndQuality) {
  struct Case {
    const char* nation;
    const char* role;
    int year, month, aces;
    int pilots, observers, fuel, ammo;
    const char *claims, *victories;
  };
  const Case cases[] = {
      {"Britain", "Fighter", 1918, 6, 2, 13, 16, 1000, 1000, "0", "6"},
      {"Britain", "Fighter", 1916, 6, 2, 7, 10, 900, 900, "0", "6"},
      {"France", "Bomber", 1917, 2, 6, 1, 8, 1150, 950, "0", "2"},
      {"Germany", "Fighter", 1916, 11, 0, 13, 14, 700, 900, "0", "6"},
      {"Germany", "Fighter", 1916, 9, 0, 5, 6, 700, 900, "0", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nation) + " " + std::to_string(c.year) + "/" + std::to_string(c.month));
    auto s = CreateSquadDetails(app_.ctx, Inputs(c.nation, c.role, c.year, c.month, c.aces));
    ASSERT_TRUE(s);
    EXPECT_EQ(c.pilots, s->PilotsNum());
    EXPECT_EQ(c.observers, s->ObserversNum());
    EXPECT_EQ(c.fuel, s->fuelStock);
    EXPECT_EQ(c.ammo, s->ammoStock);
    auto first = Fields(s->pilotRecords[1]);
    ASSERT_EQ(36u, first.size());
    EXPECT_EQ(c.claims, first[3]);
    EXPECT_EQ(c.victories, first[4]);
    EXPECT_EQ(32u, Fields(s->observerRecords[1]).size());
    for (int k = 1; k <= 16; ++k) {
      for (const std::string* record : {&s->pilotRecords[static_cast<std::size_t>(k)],
                                        &s->observerRecords[static_cast<std::size_t>(k)]}) {
        if (*record != "N/A") {
          EXPECT_EQ(Fields(*record)[3], "0") << *record;
        }
      }
    }
    if (c.pilots < 16) {
      EXPECT_EQ("N/A", s->pilotRecords[static_cast<std::size_t>(c.pilots + 1)]);
    }
  }
}

// Senior pilots take slot 1 first, juniors slot 3; a Zeppelin slot takes every machine.
TEST_F(GeneratorTest, MachinesPerSlot) {
  auto in = Inputs("Britain", "Fighter", 1918, 6, 2);
  in.craftSlots = {"", "Invalid", "IdenticalAsSlot3", "SE5a"};
  auto s = CreateSquadDetails(app_.ctx, in);
  ASSERT_TRUE(s);
  EXPECT_EQ("3", s->pilots[0].craftSlot);
  EXPECT_EQ(0, s->slotMachines[1]);
  EXPECT_EQ(14, s->slotMachines[3]);  // 13 pilots and one spare machine
  EXPECT_EQ("14;SE5a", s->slotMachineTexts[3]);

  in.craftSlots = {"", "Camel", "zeppelin L30", "Invalid"};
  s = CreateSquadDetails(app_.ctx, in);
  ASSERT_TRUE(s);
  EXPECT_EQ(-1, s->secondType);
  EXPECT_EQ(15, s->slotMachines[2]);
  EXPECT_EQ(0, s->slotMachines[1]);
  EXPECT_EQ(2, s->slotReserve[1]);  // usable, without machines, still two in reserve
  EXPECT_EQ(0, s->slotReserve[3]);
}

// Names, photos and ranks keep to their rules over many draws: the senior airman leads at the senior
// band's first rank, never above it.
TEST_F(GeneratorTest, AirmenFollowTheirBandsAndDiffer) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    app_.ctx.random.Randomize(seed);
    auto s = CreateSquadDetails(app_.ctx, Inputs("Britain", "Fighter", 1918, 6, 0));
    ASSERT_TRUE(s);
    ASSERT_EQ(15, s->PilotsNum());
    std::vector<std::string> names;
    std::vector<int16_t> photos;
    for (int i = 0; i < 15; ++i) {
      const Airman& a = s->pilots[static_cast<std::size_t>(i)];
      const bool inBand = i == 0   ? a.rankNum == 4
                          : i < 13 ? (a.rankNum >= 2 && a.rankNum < 4)
                                   : a.rankNum < 2;
      EXPECT_TRUE(inBand) << "pilot " << i + 1 << " rank " << a.rankNum;
      EXPECT_EQ(std::count(names.begin(), names.end(), a.lastName), 0) << a.lastName;
      names.push_back(a.lastName);
      EXPECT_NE(7, a.photo);
      EXPECT_EQ(std::count(photos.begin(), photos.end(), a.photo), 0);
      photos.push_back(a.photo);
      int year = std::stoi(a.enlistDate.substr(a.enlistDate.rfind('/') + 1));
      EXPECT_TRUE(year >= 1911 && year <= 1917) << a.enlistDate;
    }
    for (std::size_t i = 1; i < s->observers.size(); ++i)
      EXPECT_EQ(std::count(names.begin(), names.end(), s->observers[i].lastName), 0);
  }
}

// A fixed seed gives the same roster: the checked-in list.
TEST_F(GeneratorTest, FixedSeedRosterMatchesKnownList) {
  app_.ctx.random.Randomize(56);
  auto s = CreateSquadDetails(app_.ctx, Inputs("Britain", "Fighter", 1917, 6, 1, "Good"));
  ASSERT_TRUE(s);
  std::vector<std::string> lines;
  for (int k = 1; k <= 16; ++k) lines.push_back(s->pilotRecords[static_cast<std::size_t>(k)]);
  for (int k = 1; k <= 16; ++k) lines.push_back(s->observerRecords[static_cast<std::size_t>(k)]);
  ExpectGolden("roster56.txt", lines);
}

// Surnames the career's airmen already bear are passed over: a bearer the draws never meet leaves
// the roster as drawn without it (the same dice), and with all the list's surnames borne but one,
// the first pilot is given that one, however the draws fall.
TEST_F(GeneratorTest, SurnamesAlreadyBorneArePassedOverAndOtherwiseTheDrawIsAsBefore) {
  app_.ctx.random.Randomize(56);
  const auto plain = CreateSquadDetails(app_.ctx, Inputs("Britain", "Fighter", 1917, 6, 1, "Good"));
  SquadronInputs in = Inputs("Britain", "Fighter", 1917, 6, 1, "Good");
  in.surnamesInUse = {"Nobody"};
  app_.ctx.random.Randomize(56);
  const auto same = CreateSquadDetails(app_.ctx, in);
  ASSERT_TRUE(plain && same);
  EXPECT_EQ(same->pilotRecords, plain->pilotRecords);
  EXPECT_EQ(same->observerRecords, plain->observerRecords);

  std::ifstream file(Data() / "BritainLastNames.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::vector<std::string> list = drav::runtime::Split(text, "\r\n");
  in.surnamesInUse.assign(list.begin() + 1, list.end());
  const std::string free = "Harwood";
  std::erase(in.surnamesInUse, free);
  for (int seed : {1, 2, 3}) {
    app_.ctx.random.Randomize(seed);
    const auto s = CreateSquadDetails(app_.ctx, in);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pilots[0].lastName, free) << "seed " << seed;
  }
}

// Data that cannot give a squadron is refused with the three messages, without hanging.
TEST_F(GeneratorTest, RefusedData) {
  struct Case {
    const char* what;
    std::function<void(SquadronInputs&)> change;
  };
  const Case cases[] = {
      {"senior band above the top rank", [](SquadronInputs& in) { in.seniorBreak = 9; }},
      {"no junior rank", [](SquadronInputs& in) { in.middleBreak = 1; }},
      {"no middle rank", [](SquadronInputs& in) { in.middleBreak = 4; }},
      {"unknown quality", [](SquadronInputs& in) { in.quality = "Splendid"; }},
      {"roster record without EOR",
       [this](SquadronInputs&) {
         root_.Write("Campaigns/CampaignData/56SqnRoster.txt", Crlf({"1", "4", "Captain", "A", "B", "EOX"}));
       }},
      {"missing last names", [this](SquadronInputs&) { fs::remove(Data() / "BritainLastNames.txt"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto in = Inputs("Britain", "Fighter", 1918, 6, 0);
    c.change(in);
    const auto before = app_.dialogs->Shown().size();
    EXPECT_FALSE(CreateSquadDetails(app_.ctx, in));
    ASSERT_EQ(before + 3, app_.dialogs->Shown().size());
    EXPECT_EQ("Check that all Name, Rank, Bio and POB files are intact - re-install DRAV if unsure!",
              app_.dialogs->Last().text);
  }
}

TEST_F(GeneratorTest, SeventeenRanksAreRefused) {
  std::vector<std::string> ranks{"17", "3"};
  for (int k = 1; k <= 17; ++k) ranks.insert(ranks.end(), {"Rank" + std::to_string(k), "R", "EOR"});
  root_.Write("Campaigns/CampaignData/Pilots/BritainRanks.txt", Crlf(ranks));
  EXPECT_FALSE(CreateSquadDetails(app_.ctx, Inputs("Britain", "Fighter", 1918, 6, 0)));
}

// Each sentence follows its block; an unserved skill takes the second block's last sentence.
TEST_F(GeneratorTest, BiographiesFollowSkillAndMorale) {
  std::vector<Airman> members(4);
  const std::pair<int, int> values[] = {{1, 3}, {3, 9}, {7, 5}, {2, 2}};
  for (std::size_t i = 0; i < 4; ++i) {
    members[i].skill = static_cast<int16_t>(values[i].first);
    members[i].morale = static_cast<int16_t>(values[i].second);
  }
  members[3].bio = "kept";
  ASSERT_TRUE(GetSkillMorale(app_.ctx, "Pilot", members, 0, 2));
  EXPECT_EQ("Raw. Morale 3.", members[0].bio);
  EXPECT_TRUE(members[1].bio == "Gifted. Morale 9." || members[1].bio == "Deadly. Morale 9.")
      << members[1].bio;
  EXPECT_EQ("Sound. Morale 5.", members[2].bio);
  EXPECT_EQ("kept", members[3].bio);

  fs::remove(Data() / "PilotMoraleBios.txt");
  EXPECT_FALSE(GetSkillMorale(app_.ctx, "Pilot", members, 0, 0));
  EXPECT_EQ("Raw.", members[0].bio);
  EXPECT_TRUE(Shown("Error Getting Pilot Skill/Morale data!"));
}

}  // namespace

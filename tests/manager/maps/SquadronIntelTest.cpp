// The map room's squadron readers on small hand-built worlds: the friendly search by region, the
// period record a panel describes, the aces by name and the airfield's map position.

#include <gtest/gtest.h>

#include "../campaign/SquadronFixture.h"
#include "manager/globals/GlobalVars.h"
#include "manager/maps/SquadronIntel.h"
#include "manager/records/SquadronField.h"
#include "tests/support/ShellByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::maps {
namespace {

namespace squadron_field = records::squadron_field;
constexpr int kLines = squadron_field::kSquadronRecordLines;

// One deployment period of a squadron record file.
struct Period {
  int fromDay = 1, fromMonth = 1, fromYear = 1917, toDay = 31, toMonth = 12, toYear = 1917;
  std::string region = "Flanders";
  std::array<std::pair<std::string, std::string>, 3> craft{
      {{"S.E.5a", "SE5a"}, {"S.E.5a", "SE5a"}, {"S.E.5a", "SE5a"}}};
  std::array<std::string, 10> aces{"Null", "Null", "Null", "Null", "Null",
                                   "Null", "Null", "Null", "Null", "Null"};
  std::string alt = "No. 1 Squadron", role = "Fighter", quality = "Good";
  std::string field = "Bailleul", fieldId = "Bailleul", emblem = "Null";
  std::string last = "EOR";
};

struct IntelWorld {
  ScratchFolder scratch{"squadron-intel"};
  TestAppContext t{scratch.Path()};
  std::vector<std::array<std::string, 3>> infos;  // heading, message, photo kind

  IntelWorld() {
    GlobalVars& g = t.G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerSquadron = "1Sqn";
    SquadronFieldsByHand(g).GHomeField = "Bailleul";
    SquadronFieldsByHand(g).GAllAcesOn = 0;
    SetDate(15, 8, 1917);
    for (const char* craft : {"SE5a", "SE5", "Camel"}) g.AddInstalledCraft(craft);
  }
  void SetDate(int day, int month, int year) {
    t.ctx.shell.SetCampaignDate(static_cast<int16_t>(year), static_cast<int16_t>(month),
                                static_cast<int16_t>(day));
  }
  fs::path Data() const { return scratch.Path() / "Data"; }
  void List(const std::string& file, const std::vector<std::string>& names) {
    std::string bytes = std::to_string(names.size()) + "\r\n";
    for (const auto& n : names) bytes += n + "\r\n";
    WriteFile(Data() / file, bytes);
  }
  void Squadron(const std::string& name, const std::vector<Period>& periods, bool marker = true) {
    std::string bytes = std::to_string(periods.size()) + "\r\n" + std::to_string(kLines) + "\r\n";
    for (const Period& p : periods) {
      std::vector<std::string> f(kLines, "Null");
      f[squadron_field::kStatusLine] = "Operational : " + name;
      f[squadron_field::kHomeField] = p.field;
      f[squadron_field::kAirbaseId] = p.fieldId;
      const int dates[] = {p.fromDay, p.fromMonth, p.fromYear, p.toDay, p.toMonth, p.toYear};
      for (int k = 0; k < 6; ++k)
        f[static_cast<std::size_t>(squadron_field::kFromDay + k)] = std::to_string(dates[k]);
      for (int slot = 1; slot <= squadron_field::kSlots; ++slot) {
        f[squadron_field::CraftSlot(slot, squadron_field::kSlotDisplayName)] =
            p.craft[static_cast<std::size_t>(slot - 1)].first;
        f[squadron_field::CraftSlot(slot, squadron_field::kSlotBaseName)] =
            p.craft[static_cast<std::size_t>(slot - 1)].second;
      }
      for (int a = 1; a <= squadron_field::kAces; ++a)
        f[squadron_field::AceNumber(a)] = p.aces[static_cast<std::size_t>(a - 1)];
      f[squadron_field::kRegion] = p.region;
      f[squadron_field::kEmblem] = p.emblem;
      f[squadron_field::kDisplayName] = p.alt;
      f[squadron_field::kServiceType] = p.role;
      f[squadron_field::kQuality] = p.quality;
      f[squadron_field::kEndOfRecord] = p.last;
      for (const auto& line : f) bytes += line + "\r\n";
    }
    const ScrambleResult r = EncodeFile(
        bytes, ScrambledKind::kRecord, name,
        ScramblerKeys{std::string(kDefaultScramblerKeyText),
                      marker ? std::string(kDefaultScramblerMarkerText) : std::string("Another maker")});
    ASSERT_TRUE(r.ok) << r.reason;
    WriteFile(Data() / "Squadrons" / (name + ".txt"), r.bytes);
  }
  FriendlySquadSearch Search(const std::string& kind, const std::string& region, bool moveOn) {
    FriendlySquadSearch s;
    s.searchRegion = region;
    s.moveOn = moveOn;
    FindFriendlySquads(t.ctx, t.G(), kind, s);
    return s;
  }
  SquadronPeriod Read(const std::string& squadron, const std::string& enemyNation = "") {
    return ReadSquadronPeriod(t.ctx, t.G(), t.G(), squadron, enemyNation,
                              [this](const std::string& h, const std::string& m, const std::string& k) {
                                infos.push_back({h, m, k});
                              });
  }
};

Period Days(int fd, int fm, int fy, int td, int tm, int ty, const std::string& region = "Flanders") {
  Period p;
  p.fromDay = fd, p.fromMonth = fm, p.fromYear = fy, p.toDay = td, p.toMonth = tm, p.toYear = ty;
  p.region = region;
  return p;
}

TEST(FriendlySquadSearchTest, ListsTheSquadronsWhoseRecordForTheDateLiesInTheRegion) {
  IntelWorld w;  // 15 August 1917
  w.List("BritainFighterSquadrons.txt",
         {"1Sqn", "Starts16", "Starts15", "EndsToday", "EndedYesterday", "MovesLater", "Marne", ""});
  w.Squadron("1Sqn", {Days(1, 1, 1917, 31, 12, 1917)});       // the player's own: never
  w.Squadron("Starts16", {Days(16, 8, 1917, 31, 12, 1917)});  // not yet formed
  w.Squadron("Starts15", {Days(15, 8, 1917, 31, 12, 1917)});  // formed today
  w.Squadron("EndsToday", {Days(1, 1, 1917, 15, 8, 1917), Days(16, 8, 1917, 31, 12, 1917, "Marne")});
  w.Squadron("EndedYesterday", {Days(1, 1, 1917, 14, 8, 1917), Days(15, 8, 1917, 31, 12, 1917, "Marne")});
  // The deciding record lies elsewhere: a later one in the region does not count.
  w.Squadron("MovesLater", {Days(1, 1, 1917, 20, 8, 1917, "Marne"), Days(21, 8, 1917, 31, 12, 1917)});
  w.Squadron("Marne", {Days(1, 1, 1917, 31, 12, 1917, "Marne")});

  const FriendlySquadSearch f = w.Search("Fighter", "Flanders", false);
  EXPECT_FALSE(f.failed);
  EXPECT_EQ(f.found, (std::vector<std::string>{"Starts15", "EndsToday"}));
  EXPECT_EQ(f.foundRegion, "Flanders");
  // "North" is searched as Flanders and stays Flanders.
  EXPECT_EQ(w.Search("Fighter", "North", false).found.size(), 2u);
  EXPECT_EQ(w.Search("Fighter", "North", false).searchRegion, "Flanders");
  EXPECT_EQ(w.Search("Fighter", "Marne", false).found,
            (std::vector<std::string>{"EndedYesterday", "MovesLater", "Marne"}));
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
}

TEST(FriendlySquadSearchTest, MovesOnThroughTheRegionsOnlyWhenAsked) {
  IntelWorld w;
  w.List("BritainFighterSquadrons.txt", {"Verdun"});
  w.Squadron("Verdun", {Days(1, 1, 1917, 31, 12, 1917, "Verdun")});
  struct Case {
    const char* region;
    bool moveOn;
    std::size_t found;
    const char* endsIn;
  } cases[] = {
      {"Flanders", false, 0, "Flanders"},
      {"Flanders", true, 1, "Verdun"},
      {"Alsace", true, 1, "Verdun"},
      {"England", true, 0, "England"},  // outside the cycle: searched alone
  };
  for (const Case& c : cases) {
    const FriendlySquadSearch s = w.Search("Fighter", c.region, c.moveOn);
    EXPECT_EQ(s.found.size(), c.found) << c.region;
    EXPECT_EQ(s.searchRegion, c.endsIn) << c.region;
  }
  // Nothing anywhere: four regions tried, ending on the fourth.
  w.List("BritainFighterSquadrons.txt", {});
  EXPECT_EQ(w.Search("Fighter", "Flanders", true).searchRegion, "Alsace");
  EXPECT_EQ(w.Search("Fighter", "Marne", true).searchRegion, "Flanders");
}

TEST(FriendlySquadSearchTest, AnUnreadableRecordFileEndsTheSearch) {
  IntelWorld w;
  w.List("BritainBomberSquadrons.txt", {"Good", "Foreign", "After"});
  w.Squadron("Good", {Days(1, 1, 1917, 31, 12, 1917)});
  w.Squadron("Foreign", {Days(1, 1, 1917, 31, 12, 1917)}, /*marker=*/false);
  w.Squadron("After", {Days(1, 1, 1917, 31, 12, 1917)});
  const FriendlySquadSearch s = w.Search("Bomber", "Flanders", false);
  EXPECT_TRUE(s.failed);
  EXPECT_EQ(w.t.dialogs->Texts(),
            (std::vector<std::string>{"Decrypt error",
                                      "Error resolving Friendly Squads in Player Region: "
                                      "C:\\Data\\Squadrons\\Foreign.txt"}));
  // A missing list file names no record file.
  w.t.dialogs->Clear();
  EXPECT_TRUE(w.Search("Fighter", "Flanders", false).failed);
  EXPECT_EQ(w.t.dialogs->Texts(),
            std::vector<std::string>{"Error resolving Friendly Squads in Player Region: "});
}

TEST(SquadronPeriodTest, DescribesTheRecordForTheDate) {
  IntelWorld w;
  Period before = Days(1, 1, 1917, 14, 8, 1917);
  Period today = Days(1, 9, 1917, 15, 8, 1917);  // starts later, but its last day is not yet past
  today.field = "Estree Blanche";
  today.fieldId = "EstreeBlanche";
  today.region = "Flanders";
  today.alt = "No. 56 Squadron";
  today.quality = "good";
  today.craft = {{{"Scout Mk II", "SE5a"}, {"Scout", "SE5"}, {"Camel", "Camel"}}};
  today.aces[0] = "B001";
  today.emblem = "56Sqn.bmp";
  w.Squadron("56Sqn", {before, today});

  const SquadronPeriod p = w.Read("56Sqn");
  ASSERT_EQ(p.outcome, SquadronPeriod::Outcome::kRead);
  EXPECT_EQ(p.recordNumber, 2);
  EXPECT_EQ(p.heading, "56Sqn (No. 56 Squadron)\r\n");
  EXPECT_EQ(p.description,
            "Operational : 56Sqn\r\nLocated at : Estree Blanche field.\r\nPrincipal Role : Fighter\r\n"
            "Estimated Rating : Good\r\n\r\nCurrent Allocated Craft:\r\n");
  // "Scout" lies within "Scout Mk II" already shown; the third slot keeps its own label.
  EXPECT_EQ(p.shown, (std::array<std::string, 3>{"Scout Mk II", "", "Camel"}));
  EXPECT_EQ(p.installed, (std::array<std::string, 3>{"SE5a", "", "Camel"}));
  EXPECT_EQ(p.fieldId, "EstreeBlanche");
  EXPECT_EQ(p.emblem, "56Sqn.bmp");
  EXPECT_EQ(p.aceNames[0], "B001");
  EXPECT_EQ(w.t.G().Squadron().GCraftNotInstalled, 0);

  // The enemy panel's lines; the name as heading without brackets; rating and role words.
  struct Case {
    const char* role;
    const char* quality;
    const char* roleLine;
    const char* rating;
  } cases[] = {
      {"Bomber", "Elite", "Reconnaissance or Bombing", "Estimated Rating : Elite\r\n"},
      {"Ground Attack", "Poor", "Low Level Ground Attack", "Estimated Rating : Poor\r\n"},
      {"SelfEscort", "Average", "Reconnaissance or Fighter", "Estimated Rating : Average\r\n"},
      {"Balloon", "Unknown", "", ""},
  };
  for (const Case& c : cases) {
    Period e = Days(1, 1, 1917, 31, 12, 1917);
    e.alt = "Jasta26";
    e.role = c.role;
    e.quality = c.quality;
    e.field = "Abeele";
    w.Squadron("Jasta26", {e});
    const SquadronPeriod q = w.Read("Jasta26", "Germany");
    EXPECT_EQ(q.heading, "Jasta26\r\n");
    EXPECT_EQ(q.description,
              std::string("Enemy Nation: Germany\r\nOperational : Jasta26\r\nLocated at : Abeele "
                          "field in Flanders\r\nPrincipal Role : ") +
                  c.roleLine + "\r\n" + c.rating + "\r\nCurrent Allocated Craft:\r\n")
        << c.role;
  }
  EXPECT_TRUE(w.infos.empty());
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
}

TEST(SquadronPeriodTest, NoInstalledMachineNoFurtherDataAndAMissingFile) {
  IntelWorld w;
  Period none = Days(1, 1, 1917, 31, 12, 1917);
  none.craft = {{{"Pup", "Pup"}, {"Pup", "Pup"}, {"Triplane", "Triplane"}}};
  w.Squadron("3Sqn", {none});
  EXPECT_EQ(w.Read("3Sqn").description, " ... Non-Operational - insufficient supply of machines....");
  const SquadronPeriod enemy = w.Read("3Sqn", "Germany");
  EXPECT_EQ(enemy.description, ".....Detailed Intel Not Available At Present.....");
  EXPECT_FALSE(enemy.anyShown);
  EXPECT_EQ(w.t.G().Squadron().GCraftNotInstalled, -1);

  // Every period over before the campaign date: the information box with a "Logged" photo.
  w.Squadron("Gone", {Days(1, 1, 1916, 31, 12, 1916), Days(1, 1, 1917, 14, 8, 1917)});
  EXPECT_EQ(w.Read("Gone").outcome, SquadronPeriod::Outcome::kNoFurtherData);
  ASSERT_EQ(w.infos.size(), 1u);
  EXPECT_EQ(w.infos[0],
            (std::array<std::string, 3>{
                "INFORMATION",
                "No further historical location data for squad - reverting to squadron location start date",
                "Logged"}));

  // An empty name: the file is missing, three boxes with record number 0.
  EXPECT_EQ(w.Read("").outcome, SquadronPeriod::Outcome::kFailed);
  const auto& shown = w.t.dialogs->Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text,
            "Transfer Squadron Data File Error From Squadron Perido Data: EOR Check =  Record Number 0");
  EXPECT_EQ(shown[0].icon, dialogs::MsgIcon::kCritical);
  EXPECT_EQ(shown[2].text, " Fatal error reading file : C:\\Data\\Squadrons\\.txt ");

  // A record whose last line is not "EOR".
  w.t.dialogs->Clear();
  Period broken = Days(1, 1, 1917, 31, 12, 1917);
  broken.last = "EOX";
  w.Squadron("Broken", {broken});
  EXPECT_EQ(w.Read("Broken", "Germany").outcome, SquadronPeriod::Outcome::kFailed);
  ASSERT_FALSE(w.t.dialogs->Texts().empty());
  EXPECT_EQ(
      w.t.dialogs->Texts()[0],
      "Enemy Squadron Data File Error From Enemy Squadron Period Data: EOR Check = EOX Record Number 1");
}

// An aces file: identifier, given names, surname, then filler up to "EOR".
void AcesFile(IntelWorld& w, const std::string& file, const std::vector<std::array<std::string, 4>>& aces) {
  std::string bytes = std::to_string(aces.size()) + "\r\n5\r\n";
  for (const auto& a : aces) bytes += a[0] + "\r\n" + a[1] + "\r\n" + a[2] + "\r\n44\r\n" + a[3] + "\r\n";
  WriteFile(w.Data() / file, bytes + "EOF\r\n");
}

TEST(SquadronAcesTest, ListsTheNamedAcesByIdentifier) {
  IntelWorld w;
  AcesFile(w, "BritainTopAces.txt",
           {{"B001", "Albert", "Ball", "EOR"},
            {"B002", "James", "McCudden", "EOR"},
            {"B003", "Arthur", "Rhys Davids", "EOR"}});
  AcesFile(w, "BritainAces.txt", {{"B001", "All", "Aces", "EOR"}});
  std::array<std::string, 10> names{"B003", "Null", "",     "NULL", "B001",
                                    "b001", "X999", "B003", "Null", "Null"};
  std::string text;
  ASSERT_TRUE(SquadronAcesText(w.t.ctx, w.t.G(), "Britain", names, false, text));
  EXPECT_EQ(text, "Last Known Aces:\r\nArthur Rhys Davids\r\nAlbert Ball\r\nArthur Rhys Davids\r\n");
  names.fill("Null");
  ASSERT_TRUE(SquadronAcesText(w.t.ctx, w.t.G(), "Britain", names, false, text));
  EXPECT_EQ(text, "Last Known Aces:\r\n");
  // All aces on: the nation's whole aces file.
  SquadronFieldsByHand(w.t.G()).GAllAcesOn = -1;
  names[0] = "B001";
  ASSERT_TRUE(SquadronAcesText(w.t.ctx, w.t.G(), "Britain", names, false, text));
  EXPECT_EQ(text, "Last Known Aces:\r\nAll Aces\r\n");
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
}

TEST(SquadronAcesTest, ADamagedRecordBeforeTheMatchStopsTheList) {
  IntelWorld w;
  AcesFile(w, "GermanyTopAces.txt",
           {{"G001", "Bruno", "Loerzer", "EOR"},
            {"G002", "Otto", "Esswein", "XXX"},
            {"G003", "Fritz", "Loerzer", "EOR"}});
  std::array<std::string, 10> names{"G001", "G003"};
  std::string text;
  EXPECT_FALSE(SquadronAcesText(w.t.ctx, w.t.G(), "Germany", names, true, text));
  EXPECT_EQ(text, "Last Known Aces:\r\nBruno Loerzer\r\n");
  const auto& shown = w.t.dialogs->Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Enemy Aces Data File Error EOR Check = XXX  Ace Record Number 2");
  EXPECT_EQ(shown[0].icon, dialogs::MsgIcon::kCritical);
  EXPECT_EQ(shown[1].text, "C:\\Data\\GermanyTopAces.txt Total Records: 3 Lines Per Record: 5");
  EXPECT_EQ(shown[2].text,
            " Fatal error reading file from SquadHistory(Aces) : C:\\Data\\GermanyTopAces.txt ");
}

TEST(FieldMapPosTest, ProjectsThePositionTexts) {
  IntelWorld w;
  struct Case {
    std::string lat, lon;
    double x, y;  // (lon + 7) / 21 * 8140, (55 - lat) / 14 * 8120
  } cases[] = {
      {"N51*57'33.287", "E2*30'00.000", 3682.3810, 1763.6360},
      {"N50*00'30", "W002*10'00.000", (-2.0 - 10.0 / 60 + 7) / 21 * 8140,
       (55 - (50 + 30.0 / 3600)) / 14 * 8120},
      {"N50*00'00,500", "E003*00'00.000", 10.0 / 21 * 8140, (55 - (50 + 0.5 / 3600)) / 14 * 8120},
  };
  for (Case c : cases) {
    MapPoint at;
    ASSERT_TRUE(FieldMapPos(w.t.ctx, c.lat, c.lon, false, at)) << c.lat;
    EXPECT_NEAR(at.x, c.x, 0.01) << c.lon;
    EXPECT_NEAR(at.y, c.y, 0.01) << c.lat;
  }
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
  std::string lat = "N50 00'00.000", lon = "E003*00'00.000";
  MapPoint at{1, 2};
  EXPECT_FALSE(FieldMapPos(w.t.ctx, lat, lon, false, at));
  EXPECT_EQ(at.x, 1);
  ASSERT_EQ(w.t.dialogs->Texts().size(), 1u);
  EXPECT_EQ(
      w.t.dialogs->Texts()[0].rfind(" Transfer Field File Error!: If You are Running a NON English OS", 0),
      0u);
}

}  // namespace
}  // namespace drav::maps

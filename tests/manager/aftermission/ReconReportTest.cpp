// The reconnaissance results' texts from a returned flight's outcomes as the evaluation reads and
// judges them: the remarks of notes, drops, plates and messages, the plate pages' pictures and
// captions, and the refusal of an eleventh item.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ReturnedFlight.h"
#include "manager//aftermission/ReconReport.h"
#include "manager/app/ProgramJudged.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/FlightCareerHandOver.h"
#include "support/PlannerByHand.h"
#include "support/ShellByHand.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::aftermission {
namespace {

using drav::testing::Drew;
using drav::testing::kClear;
using drav::testing::kFarLat;
using drav::testing::kTargetLat;
using drav::testing::PlateDraws;
using drav::testing::ReconRecord;
using drav::testing::Time;

// A good note or plate k: at the target, at the planned altitude, in clear air.
std::string GoodNote(int k) { return ReconRecord("NoteTaken", Time(1, k), 2000); }
std::string GoodPlate(int k, const std::string& lat = kTargetLat, int alt = 2000, const char* vis = kClear) {
  return ReconRecord("PhotoTaken", Time(1, 20 + k), alt, lat, vis);
}

struct Recon : EvaluationFixture {
  Recon() {
    GlobalVars& g = G();
    // The campaign data folder the plate pictures come from, with the aircraft file the reader
    // names the player's machine from.
    std::filesystem::create_directories(driveC.Path() / "Data");
    std::filesystem::copy_file(driveC.Path() / "Campaign" / "BritainAircraft.txt",
                               driveC.Path() / "Data" / "BritainAircraft.txt");
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    SquadronFieldsByHand(g).GPlayerSquadron = "20Sqn";
    SquadronFieldsByHand(g).GSquadronDisplayName = "No. 20 Squadron R.F.C.";
    SquadronFieldsByHand(g).GPilotRoleTitle = "Recce Pilot";
    g.SetPlayerCraft("SE5a");
    g.MakeActivePilot(1);
    drav::FlightUnitHandOver(g).Name("Flight");
    g.SetPlayerRank("Lt.");
    g.SetPlayerName("John", "Smith");
    drav::testing::PlannedReconTarget(g, 2000);
    planner::ByHand(g).GMissionTargetType = "airfields";
  }

  void Fly(const std::string& records, drav::testing::ReconCounts counts, int damagePct = 0) {
    judge.Lay(drav::testing::PlayerOutcomes(records, counts, damagePct));
  }
  static bool IsTrue(int16_t flag) { return flag == -1; }

  ReconTable Build() {
    return BuildReconTable(ProgramJudgedView(G()), [](const std::string& kind) { return "pic:" + kind; });
  }
  drav::testing::FlightJudge judge{t, driveC};
};

TEST_F(Recon, AFlightWithNothingShowsTheDefaultsAndNoPicture) {
  GlobalVars& g = G();
  drav::records::FlightCareerHandOver career(g);  // the career's totals from earlier flights
  career.AddReconNotes(3), career.AddReconPhotos(2.5);
  Fly("", {0, 0, 0, 0});
  judge.Read();
  const ReconTable t = Build();
  EXPECT_EQ(t.notesTaken, "None Taken");
  EXPECT_EQ(t.photosTaken, "None Taken");
  EXPECT_EQ(t.messagesSent, "None Sent");
  EXPECT_EQ(t.remarks, "N/A");
  EXPECT_EQ(t.conditions, "");
  EXPECT_FALSE(t.pictureShown);
  EXPECT_EQ(t.plates, 0);
  EXPECT_EQ(t.totalNotes, "3");
  EXPECT_EQ(t.totalPhotos, "2.5");
  // The squadron in full however long its name; its key only when it has none.
  EXPECT_EQ(t.crew, "No. 20 Squadron R.F.C. B Flight....\r\nLt. John Smith");
  EXPECT_EQ(t.squadron, "No. 20 Squadron R.F.C. - Recce Pilot");
  SquadronFieldsByHand(g).GSquadronDisplayName.clear();
  EXPECT_EQ(Build().squadron, "20Sqn - Recce Pilot");
  g.SetPlayerNation("Germany");
  EXPECT_EQ(Build().crew, "20Sqn Flight Zwei....\r\nLt. John Smith");
}

TEST_F(Recon, RemarksOfNotesAndDrops) {
  struct Case {
    const char* what;
    const char* dropLat;
    const char* remark;
  };
  // A note too low at 500 m, then an ordered drop at the wrong place, at the distances of the edge
  // (9999 m: 9.999 minutes of latitude north of the drop point).
  drav::planner::ByHand(G()).GFlightsPlanned = -1;
  const GlobalVars start = G();
  for (const Case& c :
       {Case{"10 km", kFarLat,
             "Taken:  Too Low (500m/1640ft)\r\n Dropped:  Wrong Loc. (> 10 Km or 6.21 miles)\r\n"},
        Case{"9999 m", "N50*30'09.9400",
             "Taken:  Too Low (500m/1640ft)\r\n Dropped:  Wrong Loc. (9999m/32805ft)\r\n"}}) {
    SCOPED_TRACE(c.what);
    G() = start;
    Fly(ReconRecord("NoteTaken", "1:12", 500) + ReconRecord("NotesDropped", "1:30", 100, c.dropLat),
        {1, 1, 0, 0});
    judge.Evaluate();
    const ReconTable t = Build();
    EXPECT_EQ(t.remarks, c.remark);
    EXPECT_EQ(t.notesTaken, "Note1 T: 1:12\r\nDropped  T: 1:30\r\n");
    EXPECT_FALSE(t.pictureShown);  // a faulty note shows no picture
  }
}

TEST_F(Recon, AnOrderedDropNotMadeEndsTheNotesWithNotDropped) {
  planner::ByHand(G()).GFlightsPlanned = -1;
  // Both notes in air whose allowed distance is 1300 m (1650 - 1.5 x 233, to even).
  Fly(ReconRecord("NoteTaken", "1:01", 2000, kTargetLat, "0.233") +
          ReconRecord("NoteTaken", "1:02", 2000, kTargetLat, "0.233"),
      {2, 0, 0, 0});
  judge.Read();
  const ReconTable t = Build();
  EXPECT_EQ(t.notesTaken, "Note1 T: 1:01\r\nNote2 T: 1:02\r\nNot Dropped");
  EXPECT_EQ(t.remarks, "Good Intel. Notes \r\nGood Intel. Notes \r\n");
  EXPECT_TRUE(t.pictureShown);
  EXPECT_EQ(t.picturePath, "pic:Notes");
  // 1300 m: 0.80 mi (1300 / 1609 = 0.8079...), 1.3 km.
  EXPECT_EQ(t.conditions, "Approx. Observation Range: 0.8mi/1.3km/1300m");
}

TEST_F(Recon, PlatesReplaceTheNotesRemarksAndTheirFaultsAreListed) {
  // The second plate far from the target, blurred and damaged in a machine 30 % damaged; its air
  // allows 1002 m (1650 - 1.5 x 432).
  Fly(GoodNote(1) + GoodPlate(1) + GoodPlate(2, kFarLat, 2000, "0.432"), {1, 0, 2, 0}, 30);
  judge.Read([](const EvaluationFields& j) { return Drew(j, 1, {}) && Drew(j, 2, {true, false, true}); });
  const ReconTable t = Build();
  EXPECT_EQ(t.remarks, "Good Plate\r\n Wrong Location ; Blurred ; Plate Damaged \r\n");
  EXPECT_EQ(t.photosTaken, "Plate1 T: 1:21\r\nPlate2 T: 1:22\r\n");
  EXPECT_EQ(t.notesTaken, "Note1 T: 1:01\r\n");
  EXPECT_EQ(t.plates, 2);
  // 1000 + 1000 + 1002 m over three items: 1000.67 m rounds to 1001 m.
  EXPECT_EQ(t.conditions, "Approx. Observation Range: 0.62mi/1km/1001m");
}

TEST_F(Recon, RadioRemarks) {
  // The second message sent from 800 m, too low to be received.
  Fly(ReconRecord("RadioMessageSent", "1:40", 2000) + ReconRecord("RadioMessageSent", "1:45", 800),
      {0, 0, 0, 2});
  judge.Read([](const EvaluationFields& j) { return IsTrue(j.GReconRadioReceived[1]); });
  const ReconTable t = Build();
  EXPECT_EQ(t.messagesSent, "R/T Tx.1 T: 1:40\r\nR/T Tx.2 T: 1:45\r\n");
  EXPECT_EQ(t.remarks,
            "Good Transmission\r\nSent Via R/T:  Too Low (800m/2625ft); Not Received - Garbled \r\n");
  EXPECT_EQ(t.picturePath, "pic:Radio");
}

TEST_F(Recon, AnEleventhItemIsRefusedAndTheTableKeepsTheFirstTen) {
  std::string notes;
  for (int k = 1; k <= 11; ++k) notes += GoodNote(k);
  Fly(notes + GoodPlate(1), {11, 0, 1, 0});
  judge.Read();
  const ReconTable t = Build();
  EXPECT_TRUE(t.failed);
  EXPECT_NE(t.notesTaken.find("Note10 T:"), std::string::npos);
  EXPECT_EQ(t.notesTaken.find("Note11"), std::string::npos);
  EXPECT_EQ(t.photosTaken, "None Taken");  // stopped before the plates
}

TEST_F(Recon, VariantOrderIsACyclicRunFromTheDraw) {
  EXPECT_EQ(PlateVariantOrder(0.0f), (std::array<int, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(PlateVariantOrder(0.7f), (std::array<int, 5>{4, 5, 1, 2, 3}));
  EXPECT_EQ(PlateVariantOrder(0.9999f), (std::array<int, 5>{5, 1, 2, 3, 4}));
}

TEST_F(Recon, PlatePagesNameTheirPictureByKindFaultAndVariant) {
  const std::array<int, 5> variants{4, 5, 1, 2, 3};
  struct Plate {
    std::string lat = kTargetLat;
    int alt = 2000;
    const char* vis = kClear;
  };
  struct Case {
    const char* what;
    int plate;
    Plate taken;       // how the case's plate was taken; the other six are good
    PlateDraws draws;  // what the reader drew for it
    int damagePct;
    const char* picture;
  };
  const Case cases[] = {
      {"good airfield", 1, {}, {}, 0, "RPAirfieldgood.bmp"},
      {"wrong place", 3, {.lat = kFarLat}, {}, 0, "RPWrongLocation1Good.bmp"},
      {"wrong place, blurred", 1, {.lat = kFarLat}, {.blurred = true}, 0, "RPWrongLocation4Blurred.bmp"},
      {"over-exposed at the right place", 2, {}, {.exposed = true}, 0, "RPOverExposed5.bmp"},
      {"hazy", 1, {.vis = "0.9"}, {}, 0, "RPAirfieldHazy.bmp"},
      {"damaged only", 1, {}, {.damaged = true}, 30, "RPAirfield.bmp"},
      {"plate 7 takes position 2", 7, {.alt = 3500}, {}, 0, "RPTooHigh5.bmp"},
  };
  const GlobalVars start = G();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    G() = start;
    std::string plates;
    for (int k = 1; k <= 7; ++k)
      plates += k == c.plate ? GoodPlate(k, c.taken.lat, c.taken.alt, c.taken.vis) : GoodPlate(k);
    Fly(plates, {0, 0, 7, 0}, c.damagePct);
    const auto k = static_cast<std::size_t>(c.plate);
    judge.Read([&](const EvaluationFields& j) { return Drew(j, k, c.draws); });
    EXPECT_EQ(BuildPlatePage(ProgramJudgedView(G()), c.plate, variants).picturePath,
              std::string("C:\\Data\\Recon\\Photos\\") + c.picture);
  }
}

TEST_F(Recon, CaptionsOfAGoodTroopsPlateAndAFarWrongPlate) {
  planner::ByHand(G()).GMissionTargetType = "troops";
  const GlobalVars start = G();
  const auto page = [&](const std::string& lat) {
    G() = start;
    Fly(GoodPlate(1, lat), {0, 0, 1, 0});
    judge.Read([](const EvaluationFields& j) { return Drew(j, 1, {}); });
    return BuildPlatePage(ProgramJudgedView(G()), 1, {1, 2, 3, 4, 5});
  };
  const PlatePage good = page(kTargetLat);
  EXPECT_EQ(good.picturePath, "C:\\Data\\Recon\\Photos\\RPTroopsgood.bmp");
  // 2000 m = 6562 ft, shown again as 6562 / 3.28084 = 2000.1 -> 2000 m.
  EXPECT_EQ(good.caption,
            " Plate 1\r\n\r\nPlate of the Ground Forces\r\nGood Plate\r\n\r\nTaken: 1:21\r\nLat: N "
            "50\"20'10.0000\r\n"
            "Lon: E 02\"45'30.0000\r\nAlt: 6562ft/2000m\r\n");
  // 12 minutes of latitude north of the target: 12000 m.
  const PlatePage wrong = page("N50*32'10.0000");
  EXPECT_EQ(wrong.caption.substr(0, 30), " Plate 1\r\n\r\nWrong Location\r\n\r\n");
  EXPECT_EQ(wrong.caption.substr(wrong.caption.size() - 23), "Dist. Err: >10Km/6.21mi");
  // 24 seconds north: 400 m.
  const PlatePage near = page("N50*20'34.0000");
  EXPECT_EQ(near.caption.substr(near.caption.size() - 24), "\r\nDist. Err: 400m/1312ft");
}

}  // namespace
}  // namespace drav::aftermission

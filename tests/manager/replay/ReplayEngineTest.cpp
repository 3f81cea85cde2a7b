// The replay's frame over a hand-written event table: what the action line, the status and the
// summary panel say; the filters; pause, continue, stop and redraw; the decoding error.

#include "ReplayFixture.h"

namespace {

using drav::replay::ReplayMark;

const std::string kEnd =
    "Mission Ended at: 4/5/1917 09h30:00 Lt John Smith's Sopwith Camel had sustained some damage. (Final "
    "Speed: 0 "
    "mph, final altitude: 0 ft.)";

TEST_F(ReplayFixture, AFlightPlaysRowByRowWithItsSentencesAndSummaries) {
  Table(Fixture("vrtData.dat"));
  const std::vector<std::string> halts = Halts();
  const std::vector<std::string> expected = {
      "Lt John Smith becomes airborne from Clairmarais.",
      "Lt John Smith's Sopwith Camel is low on fuel - less than 10% remains. (Speed: 112 mph, altitude: 3281 "
      "ft.)",
      "Lt John Smith's Gun Rounds hit Jasta 11 AlbatrosD3(#4405) at a distance of 656 ft. (Speed: 112 mph, "
      "altitude: 4987 ft.)",
      "AlbatrosD3(#4405) (Jasta 11) destroyed by: Lt John Smith.",
      "Lt John Smith's Sopwith Camel (Speed: 112 mph, altitude: 3281 ft.) takes hits from Flak(#4409) at a "
      "distance of 1.24 mi.",
      "Lt John Smith's Sopwith Camel engine cuts out due to lack of fuel. (Speed: 0 mph, altitude: 0 ft.)",
      "Lt John Smith lands at Clairmarais.",
      kEnd,
  };
  EXPECT_EQ(halts, expected);
  const std::vector<std::string> boxes = {
      "Mission Starts at Date: 4/5/1917 09h05:07 No. 3 Squadron Lt John Smith is assigned the Sopwith Camel.",
      "Unknown Mission Data Event type :10:05:00;WarpOn;4;5;1917;9;11;0",
      kEnd,
  };
  EXPECT_EQ(Shown(), boxes);
  EXPECT_EQ(engine.PlayerUnitId(), "04010001");
  EXPECT_EQ(engine.status, "Stopped");
  EXPECT_TRUE(engine.bar.play);
  EXPECT_FALSE(engine.bar.pause || engine.bar.cont || engine.bar.stop || engine.bar.redraw);
  const std::string date = std::string(28, ' ') + "4/5/1917";
  const std::string h(14, ' ');
  EXPECT_EQ(engine.killList, date + " \r\n" + h + "Destroyed Air Units Summary:\r\n" +
                                 "(1) 09h10:05 AlbatrosD3(#4405) (Jasta 11) by Lt John Smith.\r\n" + "\r\n" +
                                 h + "Player Action Summary:\r\n" +
                                 "09h06:00 Lt John Smith becomes airborne from Clairmarais\r\n" +
                                 "09h10:00 " + expected[2] + "\r\n" +
                                 "09h10:05 AlbatrosD3(#4405) (Jasta 11) by Lt John Smith.\r\n" + "09h12:00 " +
                                 expected[4] + "\r\n" + "09h27:00 Lt John Smith lands at Clairmarais\r\n");
  // The squadmate's take-off was filtered out; the repeated hit row was folded into the first.
  EXPECT_EQ(engine.TakeoffList(),
            std::vector<std::string>{"09h06:00 Lt John Smith becomes airborne from Clairmarais"});
  EXPECT_EQ(engine.PlayerActionList().size(), 5u);
  // The destroyed enemy's number stands on the map beside his wreck.
  int numbers = 0, trails = 0;
  for (const ReplayMark& m : engine.marks) {
    numbers += m.kind == ReplayMark::Kind::kNumber && m.text == "1";
    trails += m.kind == ReplayMark::Kind::kTrail;
  }
  EXPECT_EQ(numbers, 1);
  EXPECT_EQ(trails, 5);  // two player rows, the hit he scored, his kill and the hit he took
}

TEST_F(ReplayFixture, TheFiltersChooseWhoseRowsShow) {
  Table(Fixture("vrtData.dat"));
  struct Case {
    bool squad, air;
    std::size_t halts;
    std::size_t squadEntries;
    bool squadInPanel;  // a squadron entry alone rebuilds the panel only under "Player Squad:"
  };
  for (const Case c :
       {Case{false, false, 8, 0, false}, Case{true, false, 9, 1, true}, Case{false, true, 9, 1, false}}) {
    drav::replay::ReplayEngine e(t.ctx, t.G(), t.G(), drav::replay::NoReplayScreen());
    e.flags.PlayerSquadOnly = c.squad;
    e.flags.AllAirUnits = c.air;
    e.Play();
    std::size_t halts = 0;
    bool squadInPanel = false;
    for (int i = 0; i < 5000 && e.Active(); ++i) {
      e.Tick();
      if (e.InPauseLoop()) {
        ++halts;
        if (e.action.find("Camel2") != std::string::npos)
          squadInPanel = e.killList.find("Player Squadron Action Summary:") != std::string::npos;
        e.Continue();
      }
    }
    EXPECT_EQ(halts, c.halts) << c.squad << c.air;
    EXPECT_EQ(e.SquadActionList().size(), c.squadEntries);
    EXPECT_EQ(squadInPanel, c.squadInPanel);
    // Any filter adds the take-off and landing summaries at the end.
    EXPECT_EQ(e.killList.find("Air Units Tookoff Summary:") != std::string::npos, c.squad || c.air);
    if (c.squad || c.air) {
      EXPECT_NE(
          e.killList.find("09h06:01 Camel2(#4402) (No. 3 Squadron) becomes airborne from Clairmarais\r\n"),
          std::string::npos);
    }
  }
}

TEST_F(ReplayFixture, PauseContinueStopAndTheStatusLine) {
  Table(Fixture("vrtData.dat"));
  engine.Play();
  EXPECT_TRUE(engine.bar.pause && engine.bar.stop && engine.bar.redraw);
  EXPECT_FALSE(engine.bar.play);
  // The first tick reads up to the first player row after the start: the take-off halts there.
  engine.Tick();
  EXPECT_TRUE(engine.InPauseLoop());
  EXPECT_EQ(engine.status, "Paused: 09h06:00");
  EXPECT_EQ(engine.action, "MissionTime: 09h06:00 \r\nLt John Smith becomes airborne from Clairmarais.");
  EXPECT_FALSE(engine.bar.pause);
  EXPECT_TRUE(engine.bar.cont);
  engine.Continue();
  EXPECT_EQ(engine.action, "");
  engine.Tick();  // leaves the pause loop
  engine.Tick();  // the squadmate's take-off is skipped; the next player row paces the tick
  EXPECT_TRUE(engine.InPauseLoop());  // low fuel
  engine.Continue();
  engine.Tick();
  // A user pause: the engine halts after the row it is on and says so.
  engine.Pause();
  EXPECT_TRUE(engine.bar.cont);
  EXPECT_FALSE(engine.bar.pause);
  engine.Tick();
  EXPECT_TRUE(engine.InPauseLoop());
  engine.Tick();
  EXPECT_EQ(engine.status.rfind("Paused: ", 0), 0u);
  // Space continues too.
  t.keys->Tap(drav::sys::Key::kSpace);
  engine.Tick();
  EXPECT_FALSE(engine.flags.ReplayPaused);
  EXPECT_EQ(engine.status.rfind("Running: ", 0), 0u);
  // At a halt at a row as well, and Pause is offered again.
  for (int i = 0; i < 100 && !engine.InPauseLoop(); ++i) engine.Tick();
  ASSERT_TRUE(engine.flags.EventPause);
  EXPECT_FALSE(engine.bar.pause);
  t.keys->Tap(drav::sys::Key::kSpace);
  engine.Tick();
  EXPECT_FALSE(engine.flags.ReplayPaused);
  EXPECT_TRUE(engine.bar.pause);
  EXPECT_FALSE(engine.bar.cont);
  engine.Stop();
  engine.Tick();
  EXPECT_FALSE(engine.Active());
  EXPECT_EQ(engine.status, "Stopped");
  EXPECT_TRUE(engine.bar.play);
  EXPECT_FALSE(engine.bar.stop || engine.bar.pause || engine.bar.cont || engine.bar.redraw);
}

TEST_F(ReplayFixture, AutoContinueCountsDownAndPlayThroughDoesNotHalt) {
  Table(Fixture("vrtData.dat"));
  engine.flags.AutoContinue = true;
  engine.Play();
  engine.Tick();
  ASSERT_TRUE(engine.InPauseLoop());
  EXPECT_TRUE(engine.bar.pause);  // Pause stays offered during a countdown
  engine.Tick();
  EXPECT_EQ(engine.status, "Paused: 09h06:00 Auto Continue: 59");
  for (int i = 0; i < 58; ++i) engine.Tick();
  EXPECT_EQ(engine.status, "Paused: 09h06:00 Auto Continue: 1");
  engine.Tick();
  EXPECT_EQ(engine.status, "Running: 09h06:00");
  EXPECT_FALSE(engine.flags.ReplayPaused);

  drav::replay::ReplayEngine through(t.ctx, t.G(), t.G(), drav::replay::NoReplayScreen());
  through.flags.PlayThrough = true;
  through.Play();
  int ticks = 0;
  while (through.Active() && !through.InPauseLoop() && ticks < 100) {
    through.Tick();
    ++ticks;
  }
  // Only the mission's end halts.
  EXPECT_EQ(through.action, kEnd);
  EXPECT_FALSE(through.bar.cont && through.flags.EventPause);
}

TEST_F(ReplayFixture, ARedrawWhilePausedReadsAgainUpToTheRowAndStaysPaused) {
  Table(Fixture("vrtData.dat"));
  engine.Play();
  engine.Tick();  // halted at the take-off, row 3
  ASSERT_TRUE(engine.InPauseLoop());
  engine.Continue();
  engine.Tick();
  engine.Tick();  // halted at low fuel, row 5
  ASSERT_TRUE(engine.InPauseLoop());
  const std::size_t marksBefore = engine.marks.size();
  const std::string panelBefore = engine.killList;
  engine.RedrawClick();
  engine.Tick();  // the pause loop sees the restart; the redraw reads on to row 5
  engine.Tick();
  EXPECT_TRUE(engine.InPauseLoop());
  EXPECT_EQ(engine.flags.RowsRead, 5);
  EXPECT_EQ(engine.marks.size(), marksBefore);
  EXPECT_EQ(engine.killList, panelBefore);
  // The start message is not shown again while redrawing.
  EXPECT_EQ(Shown().size(), 1u);
  engine.Continue();
  engine.Tick();
  engine.Tick();
  EXPECT_TRUE(engine.InPauseLoop());
  EXPECT_NE(engine.action.find("Gun Rounds hit"), std::string::npos);
}

TEST_F(ReplayFixture, BrokenTablesEndWithTheDecodingError) {
  const std::string start =
      "STAMP;TITLES\nS;Periodic;4;5;1917;9;5;7;0x04010001;Camel;Camel_Sqd;No. 3 Squadron;"
      "N50*43'09.3721;E02*43'46.6436;500;45.0;500;0;99.9;0;0\n";
  struct Case {
    const char* what;
    std::string table;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"no mission end", start, ""},
      {"a short row", start + "S;Periodic;4;5\n", "S;Periodic;4;5"},
      {"a blank line", start + "\n", ""},
      {"a position without its signs",
       start + "S;Takeoff;4;5;1917;9;6;0;04010001;Camel;C;N5043;E0243;0;0;No. 3 Squadron;X\n",
       "S;Takeoff;4;5;1917;9;6;0;04010001;Camel;C;N5043;E0243;0;0;No. 3 Squadron;X"},
      {"a take-off without its place",
       start + "S;Takeoff;4;5;1917;9;6;0;04010001;Camel;C;N50*43'09.3;E02*43'46.6;0;0;No. 3 Squadron\n",
       "S;Takeoff;4;5;1917;9;6;0;04010001;Camel;C;N50*43'09.3;E02*43'46.6;0;0;No. 3 Squadron"},
  };
  for (const Case& c : cases) {
    t.log->lines.clear();
    drav::replay::ReplayEngine e(t.ctx, t.G(), t.G(), drav::replay::NoReplayScreen());
    Table(c.table);
    e.Play();
    for (int i = 0; i < 100 && e.Active(); ++i) {
      e.Tick();
      if (e.InPauseLoop()) e.Continue();
    }
    EXPECT_FALSE(e.Active()) << c.what;
    EXPECT_EQ(t.dialogs->Last().text,
              "Mission Replay Error - Cannot Continue - See VRTLog.txt in C:\\Logs for more details")
        << c.what;
    ASSERT_FALSE(t.log->lines.empty()) << c.what;
    if (!c.logged.empty()) {
      EXPECT_EQ(t.log->lines.back(), "!!Mission Replay encountered an error decoding: " + c.logged) << c.what;
    }
    EXPECT_TRUE(e.bar.play) << c.what;
    EXPECT_FALSE(e.bar.pause || e.bar.cont || e.bar.redraw) << c.what;
  }
  // No table at all.
  std::filesystem::remove(driveC.Path() / "AppData" / "vrtData.dat");
  drav::replay::ReplayEngine e(t.ctx, t.G(), t.G(), drav::replay::NoReplayScreen());
  e.Play();
  EXPECT_FALSE(e.Active());
  EXPECT_EQ(t.log->lines.back(), "!!Mission Replay encountered an error decoding: ");
}

TEST_F(ReplayFixture, TheMissionStartSaysTheCraftTheHeightAndTheSpeed) {
  struct Case {
    const char* height;
    const char* speed;
    std::string said;
  };
  for (const Case& c :
       {Case{"30", "45.9", "is assigned the Sopwith Camel."},
        Case{"31", "45.9",
             "is flying the Sopwith Camel at an altitude of 102 ft. and at a speed of 101 mph."}}) {
    Table(
        "STAMP;TITLES\nS;Periodic;4;5;1917;9;5;7;0x04010001;Camel;Camel_Sqd;MISSING_VALUE;N50*43'09.3721;E02*"
        "43'46.6436;" +
        std::string(c.height) + ";" + c.speed + ";500;0;99.9;0;0\n");
    drav::replay::ReplayEngine e(t.ctx, t.G(), t.G(), drav::replay::NoReplayScreen());
    const std::size_t before = t.dialogs->Shown().size();
    e.Play();
    e.Tick();
    ASSERT_GT(t.dialogs->Shown().size(), before);
    EXPECT_EQ(t.dialogs->Shown()[before].text,
              "Mission Starts at Date: 4/5/1917 09h05:07 QC Sqd Lt John Smith " + c.said);
    EXPECT_EQ(e.PlayerSpeedMph(), 101);
  }
}

}  // namespace

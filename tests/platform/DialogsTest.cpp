#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/dialogs/ShownPathDialogs.h"

using namespace drav;

using namespace drav::dialogs;

TEST(ScriptedDialogs, RecordsExactTextsAndAnswersFromTheQueue) {
  ScriptedDialogs d;
  d.QueueMsgBox(MsgResult::kNo);
  d.Queue(DialogAnswer::No());
  d.Queue(DialogAnswer::Input("Red Baron"));
  d.Queue(DialogAnswer::Cancel());
  d.Queue(DialogAnswer::Choose(1));

  EXPECT_EQ(d.MsgBox("Error saving registry settings!", MsgButtons::kYesNo, MsgIcon::kCritical, "DRAV"),
            MsgResult::kNo);
  EXPECT_EQ(d.Confirm("Delete pilot?").responseNo, -1);
  const DialogAnswer typed = d.DataInput("Name your scenario", "Scenario1");
  EXPECT_EQ(typed.responseYes, -1);
  EXPECT_EQ(typed.dataInputText, "Red Baron");
  EXPECT_EQ(d.ShowMessage(DialogKind::kMessageSmall, "Saved").responseCancel, -1);
  EXPECT_EQ(d.ListSelect("Pick a skin", {"Squad Default", "Spare"}).listIndex, 1);
  EXPECT_EQ(d.pendingAnswers(), 0u);

  ASSERT_EQ(d.Shown().size(), 5u);
  const ShownDialog& box = d.Shown()[0];
  EXPECT_EQ(box.kind, DialogKind::kMsgBox);
  EXPECT_EQ(box.text, "Error saving registry settings!");
  EXPECT_EQ(box.title, "DRAV");
  EXPECT_EQ(box.icon, MsgIcon::kCritical);
  EXPECT_EQ(box.buttons, MsgButtons::kYesNo);
  EXPECT_EQ(d.Shown()[2].defaultData, "Scenario1");
  EXPECT_EQ(d.Shown()[3].kind, DialogKind::kMessageSmall);
  EXPECT_EQ(d.Shown()[4].entries.size(), 2u);
  EXPECT_EQ(d.Texts(), (std::vector<std::string>{"Error saving registry settings!", "Delete pilot?",
                                                 "Name your scenario", "Saved", "Pick a skin"}));
}

TEST(ScriptedDialogs, UnscriptedBoxesTakeTheHarmlessAnswerOrThrowWhenStrict) {
  ScriptedDialogs d;
  EXPECT_EQ(d.MsgBox("Hello"), MsgResult::kOk);
  EXPECT_EQ(d.MsgBox("Sure?", MsgButtons::kYesNoCancel), MsgResult::kYes);
  EXPECT_EQ(d.ShowMessage(DialogKind::kMessage, "OK box").responseYes, -1);
  EXPECT_EQ(d.DataInput("Name", "Default").dataInputText, "Default");
  d.SetStrict(true);
  EXPECT_THROW(d.Confirm("Unexpected"), std::logic_error);
  EXPECT_EQ(d.Last().text, "Unexpected");
}

TEST(ScriptedDialogs, WaitPanelsDoNotBlock) {
  ScriptedDialogs d;
  d.ShowBusy("Setting Up Airfields");
  d.ShowBusy("Setting Up Airfields.");
  EXPECT_TRUE(d.BusyOpen());
  d.CloseBusy();
  EXPECT_FALSE(d.BusyOpen());
  d.ShowWait("Gathering All Intel on Regional Enemy Squadrons...");
  EXPECT_TRUE(d.WaitOpen());
  EXPECT_EQ(d.Last().kind, DialogKind::kWait);
  EXPECT_TRUE(d.Shown()[0].closed);
  EXPECT_FALSE(d.Last().closed);
  EXPECT_STREQ(KindName(DialogKind::kConfirm), "VRTConfirm");
}

// Manager paths inside message texts, as the player's system names them: folders with spaces, a
// last name ended by a space, punctuation or a sentence's full stop, several paths in one text.
TEST(ShownPathDialogs, EveryPathOfATextIsShownAsThePlayersSystemNamesIt) {
  const PathShower shown = [](std::string_view p) { return "[" + std::string(p) + "]"; };
  const PathExists exists = [](std::string_view p) {
    return p == "C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor";
  };
  struct Case {
    const char* text;
    const char* seen;
  } cases[] = {
      {"No file: C:\\JDXWW1 Brellmoor\\Campaigns\\Nations.txt.",
       "No file: [C:\\JDXWW1 Brellmoor\\Campaigns\\Nations.txt]."},
      {"Map Path: C:\\DRAVScenery\\Period\\1918\\Map VED3Path: C:\\JDXWW1 Brellmoor\\ CampaignMonth : 1",
       "Map Path: [C:\\DRAVScenery\\Period\\1918\\Map] VED3Path: [C:\\JDXWW1 Brellmoor\\] CampaignMonth : 1"},
      {"Not Created: C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor",
       "Not Created: [C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor]"},
      {"Missing (C:\\a\\b.jpg), try again!", "Missing ([C:\\a\\b.jpg]), try again!"},
      {"C:\\a\\b.jpg is not there.", "[C:\\a\\b.jpg] is not there."},
      {"'C:\\x\\y.txt'\r\nnext line", "'[C:\\x\\y.txt]'\r\nnext line"},
      {"Folder does not exist in \\Campaigns\\CampaignData!",
       "Folder does not exist in \\Campaigns\\CampaignData!"},
      {"ABC:\\not a drive; 10:30 and C: alone", "ABC:\\not a drive; 10:30 and C: alone"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowPathsIn(c.text, shown, exists), c.seen) << c.text;

  auto inner = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs& boxes = *inner;
  ShownPathDialogs d(std::move(inner), shown, exists);
  d.MsgBox("Gone: C:\\x.txt", MsgButtons::kOk, MsgIcon::kCritical, "C:\\y");
  d.ShowMessage(DialogKind::kMessage, "Gone: C:\\z.txt");
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "Gone: [C:\\x.txt]");
  EXPECT_EQ(boxes.Shown()[0].title, "[C:\\y]");
  EXPECT_EQ(boxes.Shown()[1].text, "Gone: [C:\\z.txt]");
  // A wait told in steps reaches the boxes behind.
  d.ShowBusyStep(2, 5);
  d.EndBusySteps();
  EXPECT_EQ(boxes.BusySteps(), (std::vector<std::pair<int, int>>{{2, 5}, {0, 0}}));
}

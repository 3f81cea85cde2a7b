#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dialogs/ScriptedDialogs.h"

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

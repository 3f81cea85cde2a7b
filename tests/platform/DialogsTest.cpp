#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/dialogs/ScriptedDialogs.h"

using namespace drav::dialogs;

TEST(ScriptedDialogs, RecordsExactTextsAndAnswersFromTheQueue) {
  ScriptedDialogs d;
  d.queueMsgBox(MsgResult::No);
  d.queue(DialogAnswer::no());
  d.queue(DialogAnswer::input("Red Baron"));
  d.queue(DialogAnswer::cancel());
  d.queue(DialogAnswer::choose(1));

  EXPECT_EQ(d.MsgBox("Error saving registry settings!", MsgButtons::YesNo, MsgIcon::Critical, "DRAV"), MsgResult::No);
  EXPECT_EQ(d.confirm("Delete pilot?").responseNo, -1);
  const DialogAnswer typed = d.dataInput("Name your scenario", "Scenario1");
  EXPECT_EQ(typed.responseYes, -1);
  EXPECT_EQ(typed.dataInputText, "Red Baron");
  EXPECT_EQ(d.showMessage(DialogKind::MessageSmall, "Saved").responseCancel, -1);
  EXPECT_EQ(d.listSelect("Pick a skin", {"Squad Default", "Spare"}).listIndex, 1);
  EXPECT_EQ(d.pendingAnswers(), 0u);

  ASSERT_EQ(d.shown().size(), 5u);
  const ShownDialog& box = d.shown()[0];
  EXPECT_EQ(box.kind, DialogKind::MsgBox);
  EXPECT_EQ(box.text, "Error saving registry settings!");
  EXPECT_EQ(box.title, "DRAV");
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::YesNo);
  EXPECT_EQ(d.shown()[2].defaultData, "Scenario1");
  EXPECT_EQ(d.shown()[3].kind, DialogKind::MessageSmall);
  EXPECT_EQ(d.shown()[4].entries.size(), 2u);
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"Error saving registry settings!", "Delete pilot?",
                                                 "Name your scenario", "Saved", "Pick a skin"}));
}

TEST(ScriptedDialogs, UnscriptedBoxesTakeTheHarmlessAnswerOrThrowWhenStrict) {
  ScriptedDialogs d;
  EXPECT_EQ(d.MsgBox("Hello"), MsgResult::Ok);
  EXPECT_EQ(d.MsgBox("Sure?", MsgButtons::YesNoCancel), MsgResult::Yes);
  EXPECT_EQ(d.showMessage(DialogKind::Message, "OK box").responseYes, -1);
  EXPECT_EQ(d.dataInput("Name", "Default").dataInputText, "Default");
  d.setStrict(true);
  EXPECT_THROW(d.confirm("Unexpected"), std::logic_error);
  EXPECT_EQ(d.last().text, "Unexpected");
}

TEST(ScriptedDialogs, WaitPanelsDoNotBlock) {
  ScriptedDialogs d;
  d.showBusy("Setting Up Airfields");
  d.showBusy("Setting Up Airfields.");
  EXPECT_TRUE(d.busyOpen());
  d.closeBusy();
  EXPECT_FALSE(d.busyOpen());
  d.showWait("Gathering All Intel on Regional Enemy Squadrons...");
  EXPECT_TRUE(d.waitOpen());
  EXPECT_EQ(d.last().kind, DialogKind::Wait);
  EXPECT_TRUE(d.shown()[0].closed);
  EXPECT_FALSE(d.last().closed);
  EXPECT_STREQ(kindName(DialogKind::Confirm), "VRTConfirm");
}

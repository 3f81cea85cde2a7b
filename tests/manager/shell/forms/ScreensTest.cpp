#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "FormsTestSupport.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/forms/ListSelectLogic.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/SimpleScreens.h"
#include "manager/shell/forms/VRTCredits.h"
#include "manager/shell/forms/VRTListSelect.h"
#include "manager/shell/forms/WindowStyle.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::forms;

namespace {

TEST(Splash, VersionCaptionAndLayout) {
  EXPECT_EQ(VersionCaption(21), "Hallowmere V1.21");
  EXPECT_EQ(VersionCaption(5), "Hallowmere V1.05");
  EXPECT_EQ(VersionCaption(10), "Hallowmere V1.10");
  FormsWorld w;
  SetScreenMetrics(w.sv, 1920, 1080);
  w.sv.SetVRT6Patch(7);
  VRTSplashScreens splash(w.t.ctx, w.sv);
  splash.Form_Load();
  EXPECT_EQ(splash.Version->text(), "Hallowmere V1.07");
  const QRect picture = splash.OpeningSplash1->geometry();
  EXPECT_NEAR(picture.center().x(), 960, 1);
  EXPECT_NEAR(picture.width(), std::lround(1209 * 1.875f) * 0.75, 2);
  EXPECT_NEAR(splash.SplashPromptMessage->geometry().center().x(), 960, 1);
}

TEST(LoadingScreen, UnloadsItself32SecondsAfterItsLoad) {
  FormsWorld w;
  VRTLoadingScreen loading(w.t.ctx, w.sv);
  loading.Form_Load();
  loading.show();
  EXPECT_EQ(loading.Timer1->interval(), 32000);
  EXPECT_TRUE(loading.Timer1->isActive());
  EXPECT_EQ(loading.cursor().shape(), Qt::WaitCursor);
  QMetaObject::invokeMethod(loading.Timer1, "timeout", Qt::DirectConnection);
  EXPECT_FALSE(loading.isVisible());
}

TEST(BlankBackground, CoversTheMiddleScreen) {
  FormsWorld w;
  SetScreenMetrics(w.sv, 1920, 1080, true);
  VRTBlankBackground blank(w.t.ctx, w.sv);
  blank.Form_Load();
  EXPECT_EQ(blank.geometry(), QRect(1920, 0, 1920, 1080));
}

TEST(Credits, LitImagesFollowTheMouseAndLeavingEndsTheLoop) {
  FormsWorld w;
  bool left = false;
  VRTCredits credits(w.t.ctx, w.sv, [&] { left = true; });
  credits.Form_Load();
  credits.show();
  credits.Form_Activate();
  EXPECT_EQ(credits.Credits->text().left(12), "Handmade By:");
  EXPECT_EQ(credits.ExitsButton->height(), 32);
  EXPECT_GE(credits.ExitsButton->width(), 93);
  EXPECT_EQ(credits.Exits->geometry(), credits.ExitsButton->geometry());
  MoveOver(credits.NextInterviewButton);
  EXPECT_TRUE(credits.NextInterview->isVisible());
  EXPECT_FALSE(credits.Exits->isVisible());
  MoveOver(credits.ExitsButton);
  EXPECT_TRUE(credits.Exits->isVisible());
  EXPECT_FALSE(credits.NextInterview->isVisible());
  MoveOver(credits.ButtonBar);
  EXPECT_FALSE(credits.Exits->isVisible());
  // The pointer goes on moving over the lit image that covers the button: it stays lit, and the
  // click starts the next interview.
  MoveOver(credits.NextInterviewButton);
  MoveOver(credits.NextInterview);
  EXPECT_TRUE(credits.NextInterview->isVisible());
  QTest::mouseClick(credits.NextInterview, Qt::LeftButton);
  QMetaObject::invokeMethod(credits.ClipTimer, "timeout", Qt::DirectConnection);
  EXPECT_EQ(credits.Sequence().Step(), 1);
  MoveOver(credits.ExitsButton);
  MoveOver(credits.Exits);
  EXPECT_TRUE(credits.Exits->isVisible());
  QTest::mouseClick(credits.Exits, Qt::LeftButton);
  EXPECT_TRUE(left);
  EXPECT_FALSE(credits.ClipTimer->isActive());
  EXPECT_EQ(w.sv.Screen().GSimRunning, 0);
}

TEST(WindowStyle, FramePartsAndTopMost) {
  EnsureApp();
  QWidget form;
  form.setGeometry(100, 120, 300, 200);
  form.show();
  clsStyle style;
  style.SetClient(&form);
  style.SetTitlebar(true);
  EXPECT_TRUE(style.Titlebar());
  style.SetTitlebar(false);
  EXPECT_FALSE(style.Titlebar());
  style.SetTopMost(true);
  EXPECT_TRUE(style.TopMost());
  EXPECT_EQ(form.geometry(), QRect(100, 120, 300, 200));
  EXPECT_TRUE(form.isVisible());
  style.SetToolWindow(true);
  EXPECT_TRUE(style.ToolWindow());
  style.SetToolWindow(false);
  EXPECT_FALSE(style.ToolWindow());
  style.SetMinButton(true);
  style.SetMaxButton(false);
  EXPECT_TRUE(style.MinButton());
  EXPECT_FALSE(style.MaxButton());
  style.SetSizable(false);
  EXPECT_FALSE(style.Sizable());
  style.SetSizable(true);
  EXPECT_TRUE(style.Sizable());
  QTest::mousePress(&form, Qt::LeftButton);
  EXPECT_FALSE(style.DragStarted()) << "without AutoDrag a press does nothing";
}

TEST(MonitorReport, TextsPerMonitor) {
  const std::vector<std::string> texts =
      MonitorReport({{1920, 1080, true, false}, {2560, 1440, false, true}});
  EXPECT_EQ(texts, (std::vector<std::string>{"Monitor 1's resolution is 1920x1080", "Primary monitor = True",
                                             "Monitor 2's resolution is 2560x1440",
                                             "Menu Screen is located on this monitor"}));
}

TEST(ListSelectBox, SkinsFromTheFolderChosenAtTheClick) {
  FormsWorld w;
  SquadronFieldsByHand(w.t.G()).GPlayerCraft = "Sopwith_Pup";
  w.File("Skins/VRT_Pup_ace_Smith.dds");
  w.File("Skins/VRT_Pup_3Sqn_t2_.dds");
  VRTListSelect box(w.t.ctx, w.sv, w.t.G());
  std::vector<bool> ticks;
  box.SetSkinTick = [&](bool shown) { ticks.push_back(shown); };
  box.CheckJDXSkins = [&](const std::string&) { w.sv.SetSkinsCheck(false); };
  box.DisplayMessage("Select a Skin", "Skins");
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.PromptMessage->text(), "Select a Skin");
  ASSERT_EQ(box.SelectList->count(), 2);
  EXPECT_EQ(box.SelectList->itemText(1), "Smith");
  EXPECT_EQ(box.SelectList->currentText(), "Squadron Default Skin....More to Select");
  emit box.SelectList->activated(1);
  EXPECT_EQ(w.sv.Screen().GPlayerOptionalSkin, "Smith");
  emit box.SelectList->activated(0);
  EXPECT_EQ(w.sv.Screen().GPlayerOptionalSkin, "Spare");
  EXPECT_EQ(ticks, (std::vector<bool>{true, false}));
  box.ResponseYes_Click();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(w.sv.Screen().GPlayerOptionalSkin, "Spare");
}

// A box put away gives back its window once the hide is done, and opens again whole; a window it
// owns that is still up keeps the box's window under it.
TEST(ListSelectBox, AHiddenBoxGivesBackItsWindowAndOpensAgainWhole) {
  FormsWorld w;
  SquadronFieldsByHand(w.t.G()).GPlayerCraft = "Sopwith_Pup";
  w.File("Skins/VRT_Pup_ace_Smith.dds");
  VRTListSelect box(w.t.ctx, w.sv, w.t.G());
  box.SetSkinTick = [](bool) {};
  box.CheckJDXSkins = [&](const std::string&) { w.sv.SetSkinsCheck(false); };
  box.DisplayMessage("Select a Skin", "Skins");
  ASSERT_TRUE(box.WindowHeld());
  emit box.SelectList->activated(1);
  box.ResponseYes_Click();
  EXPECT_TRUE(box.WindowHeld());  // the release waits until the hide is over
  QCoreApplication::processEvents();
  EXPECT_FALSE(box.WindowHeld());

  box.DisplayMessage("Select a Skin", "Skins");
  EXPECT_TRUE(box.isVisible());
  EXPECT_TRUE(box.WindowHeld());
  EXPECT_EQ(box.PromptMessage->text(), "Select a Skin");
  EXPECT_EQ(box.SelectList->currentText(), "Smith");

  // Hidden and shown again before the release runs: the window stays.
  box.hide();
  box.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(box.WindowHeld());

  QWidget owned(&box, Qt::Dialog);
  owned.show();
  box.hide();
  QCoreApplication::processEvents();
  EXPECT_TRUE(box.WindowHeld());
}

// A skin chosen for the pilot's machine is what the list shows when it opens again, until he flies
// another machine.
TEST(ListSelectBox, TheSkinChosenShowsAgainForItsMachineOnly) {
  FormsWorld w;
  SquadronFieldsByHand(w.t.G()).GPlayerCraft = "Sopwith_Pup";
  w.File("Skins/VRT_Pup_ace_Smith.dds");
  w.File("Skins/VRT_Camel_ace_Barker.dds");
  VRTListSelect box(w.t.ctx, w.sv, w.t.G());
  box.CheckJDXSkins = [&](const std::string&) { w.sv.SetSkinsCheck(false); };
  box.DisplayMessage("Select a Skin", "Skins");
  ASSERT_EQ(box.SelectList->itemText(1), "Smith");
  emit box.SelectList->activated(1);
  box.ResponseYes_Click();
  box.DisplayMessage("Select a Skin", "Skins");
  EXPECT_EQ(box.SelectList->currentText().toStdString(), "Smith");
  box.ResponseYes_Click();
  SquadronFieldsByHand(w.t.G()).GPlayerCraft = "Sopwith_Camel";
  box.DisplayMessage("Select a Skin", "Skins");
  EXPECT_EQ(box.SelectList->currentText().toStdString(), "Squadron Default Skin....More to Select");
}

TEST(ListSelectBox, MissingFoldersGiveTheirReportsAndOtherKindsFillNothing) {
  FormsWorld w;
  w.t.G().SetPlayerNation("Britain");
  w.sv.ChooseSeason("Summer");
  VRTListSelect box(w.t.ctx, w.sv, w.t.G());
  box.DisplayMessage("Weather", "Weather");
  EXPECT_EQ(w.t.dialogs->Last().text, "Weather List Creation error");
  EXPECT_EQ(box.SelectList->count(), 7);
  box.DisplayMessage("Skins", "Skins");
  EXPECT_EQ(w.t.dialogs->Last().text, std::string(kSkinsListError));
  VRTListSelect other(w.t.ctx, w.sv, w.t.G());
  other.DisplayMessage("Prompt", "Other");
  EXPECT_EQ(other.PromptMessage->text(), "Getting List Data.....");
}

}  // namespace

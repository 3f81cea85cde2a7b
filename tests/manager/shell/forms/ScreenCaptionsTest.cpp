// The shared screens as a player sees them at the two common desktop sizes: every caption whole,
// every button with its word, nothing off the screen or drawn over other text.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "ScreenCheck.h"
#include "manager/globals/GlobalVars.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/MenuActions.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/VRTCredits.h"
#include "manager/shell/forms/VRTListSelect.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "tests/support/ShellByHand.h"

using namespace drav;
using namespace drav::forms;
using screencheck::CaptionFaults;
using screencheck::SaveGrab;

namespace {

struct Desktop {
  int width;
  int height;
  std::string Tag() const { return std::to_string(width) + "x" + std::to_string(height); }
  QRect Rect() const { return {0, 0, width, height}; }
};
const Desktop kDesktops[] = {{1024, 768}, {1920, 1080}};

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

// The bundled nation and menu pictures, as the build lays them out.
void UseBundledArt(FormsWorld& w) {
  w.t.ctx.files.Resolver().AddMapping("D:\\", std::filesystem::path(DRAV_SOURCE_DIR) / "data" / "campaign");
  ShellFieldsByHand(w.t.G()).GCampaignDataPath = "D:\\";
  w.t.G().SetPlayerNation("Britain");
}

struct NoActions : MenuActions {
  void Exits_Click() override {}
};

TEST(ScreenCaptions, MainMenuShowsEveryButtonWholeAndCentred) {
  const char* words[kMenuButtonCount] = {"Exit",         "Pilots",  "Campaign", "Custom Mission",
                                         "Quick Combat", "Credits", "Workshops"};
  for (const Desktop& d : kDesktops) {
    SCOPED_TRACE(d.Tag());
    FormsWorld w;
    UseBundledArt(w);
    SetScreenMetrics(w.sv, d.width, d.height);
    NoActions actions;
    VRTMenuScreen menu(w.t.ctx, w.sv, w.t.G(), w.t.G(), actions);
    menu.LayOut(VRTMenuScreen::ControlScale(d.width));
    menu.GetBackdropPic();
    std::string category = "Main";
    menu.GetMainMenuPic(category);
    menu.show();
    QApplication::processEvents();
    SaveGrab(&menu, "menu-" + d.Tag());

    EXPECT_EQ(Joined(CaptionFaults(&menu, d.Rect())), "");
    int left = d.width;
    int right = 0;
    for (int i = 0; i < kMenuButtonCount; ++i) {
      const auto b = static_cast<MenuButton>(i);
      EXPECT_EQ(menu.UnlitFace(b)->text(), words[i]);
      EXPECT_EQ(menu.LitFace(b)->text(), words[i]);
      left = std::min(left, menu.UnlitFace(b)->x());
      right = std::max(right, menu.UnlitFace(b)->geometry().right() + 1);
    }
    // The row of buttons, the banner and the bar sit in the middle of the screen.
    EXPECT_NEAR(left, d.width - right, 2) << "buttons from " << left << " to " << right;
    EXPECT_NEAR(menu.TopBanner->geometry().center().x(), d.width / 2, 1);
    EXPECT_NEAR(menu.ButtonBar->geometry().center().x(), d.width / 2, 1);
    EXPECT_TRUE(d.Rect().contains(menu.TopBanner->geometry()));

    // A lit face shows the same word whole.
    for (int i = 0; i < kMenuButtonCount; ++i) menu.UnlitButton_MouseMove(static_cast<MenuButton>(i));
    EXPECT_EQ(Joined(CaptionFaults(&menu, d.Rect())), "");
  }
}

TEST(ScreenCaptions, ALitButtonGoesOutWhenThePlayerComesBack) {
  FormsWorld w;
  NoActions actions;
  VRTMenuScreen menu(w.t.ctx, w.sv, w.t.G(), w.t.G(), actions);
  menu.LayOut(VRTMenuScreen::ControlScale(1024));
  menu.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  menu.UnlitButton_MouseMove(MenuButton::kWorkshops);
  ASSERT_TRUE(menu.Workshops->isVisible());
  // The entry's screen comes up over the menu; the pointer leaves the button there.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  other.hide();
  menu.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  EXPECT_FALSE(menu.Workshops->isVisible());
}

TEST(ScreenCaptions, CreditsTextWholeAndClearOfTheTitle) {
  for (const Desktop& d : kDesktops) {
    SCOPED_TRACE(d.Tag());
    FormsWorld w;
    SetScreenMetrics(w.sv, d.width, d.height);
    VRTCredits credits(w.t.ctx, w.sv, [] {});
    credits.Form_Load();
    credits.show();
    credits.Form_Activate();
    QApplication::processEvents();
    SaveGrab(&credits, "credits-" + d.Tag());
    EXPECT_EQ(Joined(CaptionFaults(&credits, d.Rect())), "");
    EXPECT_EQ(credits.ExitsButton->text(), "Exit");
    EXPECT_EQ(credits.NextInterviewButton->text(), "Next Interview");
    // The title stands above the credits text, apart from it.
    const QRect text = screencheck::LabelTextRect(credits.Credits, &credits);
    EXPECT_LT(credits.Title->geometry().bottom(), text.top());
    credits.ExitsButton_MouseMove();
    EXPECT_EQ(Joined(CaptionFaults(&credits, d.Rect())), "");
    credits.NextInterviewButton_MouseMove();
    EXPECT_EQ(Joined(CaptionFaults(&credits, d.Rect())), "");
  }
}

// Each answer box with a text of its kind, over its nation picture and over none (a box that
// comes up before the campaign data is known, such as the already-running notice).
struct BoxButton {
  const char* control;
  const char* english;
  const char* german;  // as a German pilot's box words it
};
struct BoxCase {
  const char* name;
  const char* text;
  std::vector<BoxButton> buttons;
};

template <class Box, class... Display>
std::unique_ptr<AnswerBox> Load(FormsWorld& w, const Display&... display) {
  auto box = std::make_unique<Box>(w.t.ctx, w.sv, w.t.G());
  box->Form_Load();
  box->DisplayMessage(display...);
  return box;
}

std::unique_ptr<AnswerBox> OpenBox(FormsWorld& w, const std::string& name, const std::string& text) {
  std::unique_ptr<AnswerBox> box = name == "VRTConfirm"        ? Load<VRTConfirm>(w, text)
                                   : name == "VRTMessageLarge" ? Load<VRTMessageLarge>(w, text)
                                   : name == "VRTMessageSmall" ? Load<VRTMessageSmall>(w, text)
                                   : name == "VRTDataInput"
                                       ? Load<VRTDataInput>(w, text, std::string("QCScenario1"))
                                       : Load<VRTMessage>(w, text);
  box->show();
  QApplication::processEvents();
  return box;
}

TEST(ScreenCaptions, EveryDialogButtonSaysWhatItDoes) {
  const BoxCase cases[] = {
      {"VRTConfirm", "Delete All Pilots?", {{"ResponseYes", "Yes", "Ja"}, {"ResponseNo", "No", "Nein"}}},
      {"VRTMessage", "Brellmoor is already running!", {{"ResponseYes", "OK", "Gut"}}},
      {"VRTMessageSmall", "This is the active Pilot!", {{"ResponseYes", "OK", "Gut"}}},
      {"VRTMessageLarge",
       "A New Version of DRAV is available. The download page lists what it mends and how to install it.",
       {{"ResponseYes", "OK", "Gut"}, {"Download", "Download", "Download"}}},
      {"VRTDataInput", "Enter a name for your Scenario", {{"ResponseYes", "OK", "Gut"}}},
  };
  for (const Desktop& d : kDesktops) {
    for (const bool pictures : {true, false}) {
      // A German pilot's boxes, over his nation's pictures, answer in German.
      for (const char* nation : {"Britain", "Germany"}) {
        for (const BoxCase& c : cases) {
          SCOPED_TRACE(d.Tag() + " " + c.name + " " + nation +
                       (pictures ? " over its picture" : " without picture"));
          FormsWorld w;
          if (pictures)
            UseBundledArt(w);
          else
            ShellFieldsByHand(w.t.G()).GCampaignDataPath.clear();
          w.t.G().SetPlayerNation(nation);
          SetScreenMetrics(w.sv, d.width, d.height);
          auto box = OpenBox(w, c.name, c.text);
          EXPECT_EQ(box->HasPicture(), pictures);
          SaveGrab(box.get(),
                   std::string(c.name) + "-" + nation + (pictures ? "" : "-plain") + "-" + d.Tag());
          EXPECT_EQ(Joined(CaptionFaults(box.get(), d.Rect())), "");
          const bool german = std::string(nation) == "Germany";
          for (const BoxButton& b : c.buttons) {
            auto* button = box->findChild<QLabel*>(b.control);
            ASSERT_NE(button, nullptr) << b.control;
            EXPECT_TRUE(button->isVisible()) << b.control;
            EXPECT_EQ(button->text(), QString::fromUtf8(german ? b.german : b.english)) << b.control;
          }
          box->hide();
        }
      }
    }
  }
}

TEST(ScreenCaptions, TheListBoxSaysOk) {
  for (const Desktop& d : kDesktops) {
    for (const bool pictures : {true, false}) {
      for (const char* nation : {"Britain", "Germany"}) {
        SCOPED_TRACE(d.Tag() + " " + nation + (pictures ? " over its picture" : " without picture"));
        FormsWorld w;
        if (pictures)
          UseBundledArt(w);
        else
          ShellFieldsByHand(w.t.G()).GCampaignDataPath = "C:\\NoData\\";
        w.t.G().SetPlayerNation(nation);
        SetScreenMetrics(w.sv, d.width, d.height);
        VRTListSelect box(w.t.ctx, w.sv, w.t.G());
        box.DisplayMessage("Select the weather for the flight", "Weather");
        QApplication::processEvents();
        SaveGrab(&box, std::string("VRTListSelect-") + nation + (pictures ? "" : "-plain") + "-" + d.Tag());
        EXPECT_EQ(Joined(CaptionFaults(&box, d.Rect())), "");
        EXPECT_EQ(box.ResponseYes->text(), std::string(nation) == "Germany" ? "Gut" : "OK");
        box.hide();
      }
    }
  }
}

TEST(ScreenCaptions, WaitPanelsShowTheirPromptWhole) {
  for (const Desktop& d : {kDesktops[0], Desktop{1280, 1024}, kDesktops[1]}) {
    SCOPED_TRACE(d.Tag());
    FormsWorld w;
    UseBundledArt(w);
    SetScreenMetrics(w.sv, d.width, d.height);
    VRTDialogue2 wait(w.t.ctx, w.sv);
    wait.DisplayPrompt2("Gathering All Intel on Regional Enemy Squadrons...");
    QApplication::processEvents();
    SaveGrab(&wait, "VRTDialogue2-" + d.Tag());
    EXPECT_EQ(Joined(CaptionFaults(&wait, d.Rect())), "");
    w.sv.SetBusyPictures(0);
    VRTDialogue busy(w.t.ctx, w.sv);
    busy.DisplayPrompt("Setting Configurations");
    QApplication::processEvents();
    SaveGrab(&busy, "VRTDialogue-" + d.Tag());
    EXPECT_EQ(Joined(CaptionFaults(&busy, d.Rect())), "");
    busy.hide();
    // A wait told in steps over its picture, and the panel of a flight under way.
    w.sv.SetBusyPictures(-1);
    FormDialogs dialogs(w.t.ctx, w.sv, w.t.G());
    dialogs.ShowBusyStep(3, 4);
    dialogs.ShowBusy("Setting Up Airfields");
    QApplication::processEvents();
    SaveGrab(dialogs.Busy(), "VRTDialogue-steps-" + d.Tag());
    EXPECT_EQ(Joined(CaptionFaults(dialogs.Busy(), d.Rect())), "");
    dialogs.Busy()->hide();
    for (const char* nation : {"Britain", "Germany"}) {
      dialogs.ShowWait(handover::FlightInProgressText(125, nation));
      QApplication::processEvents();
      SaveGrab(dialogs.Wait(), std::string("VRTDialogue2-flight-") + nation + "-" + d.Tag());
      EXPECT_EQ(Joined(CaptionFaults(dialogs.Wait(), d.Rect())), "") << nation;
    }
    EXPECT_EQ(handover::FlightInProgressText(125, "Germany"),
              "Einsatz im Gange\n\nDer Simulator fliegt Ihren Einsatz\nbisher 2 min 05 s");
    dialogs.CloseWait();
  }
}

}  // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "FormsTestSupport.h"
#include "ScreenCheck.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/FontFaces.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/SimpleScreens.h"

using namespace drav;
using namespace drav::forms;
using drav::sys::Key;

namespace {

template <class Box>
std::unique_ptr<Box> Open(FormsWorld& w, const std::string& text) {
  auto box = std::make_unique<Box>(w.t.ctx, w.sv, w.t.G());
  box->Form_Load();
  box->DisplayMessage(text);
  box->show();
  box->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(box.get()));
  return box;
}

std::vector<std::string> SoundNames(const FormsWorld& w) {
  std::vector<std::string> names;
  for (const auto& p : w.t.sound->PlayedSounds())
    names.push_back(std::filesystem::path(p.path).filename().string());
  return names;
}

TEST(ConfirmBox, ButtonsEscAndLosingTheWindow) {
  FormsWorld w;
  SetScreenMetrics(w.sv, 1920, 1080);
  w.Picture("Nations/FranceConfirm.bmp", 700, 210);
  {
    auto box = Open<VRTConfirm>(w, "Use Default Squadron Skin?");
    EXPECT_TRUE(box->HasPicture()) << "an empty nation uses the France pictures";
    EXPECT_EQ(box->pos(), QPoint(960 - 350, 540 - 105));
    EXPECT_EQ(box->PromptMessage->text(), "Use Default Squadron Skin?");
    MoveOver(box->ResponseNo);
    EXPECT_TRUE(box->DeclineHighlight->isVisible());
    EXPECT_FALSE(box->AcceptHighlight->isVisible());
    MoveOver(box->PromptMessage);
    EXPECT_FALSE(box->DeclineHighlight->isVisible());
    QTest::mouseClick(box->ResponseNo, Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->Answer().responseNo, -1);
    EXPECT_EQ(box->Answer().responseYes, 0);
    EXPECT_EQ(SoundNames(w), std::vector<std::string>{"button2.wav"});
  }
  {
    auto box = Open<VRTConfirm>(w, "Overwrite?");
    EXPECT_EQ(box->Answer().responseNo, 0) << "the load clears the answers";
    QTest::mouseClick(box->ResponseYes, Qt::LeftButton);
    EXPECT_EQ(box->Answer().responseYes, -1);
  }
  {
    auto box = Open<VRTConfirm>(w, "Overwrite?");
    w.t.keys->Tap(Key::kEscape);
    box->Timer1_Timer();
    EXPECT_EQ(box->Answer().responseCancel, -1);
    EXPECT_FALSE(box->isVisible());
  }
  {
    auto box = Open<VRTConfirm>(w, "Overwrite?");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::processEvents();
    EXPECT_FALSE(box->isVisible());
    const auto a = box->Answer();
    EXPECT_EQ(a.responseYes + a.responseNo + a.responseCancel, 0);
  }
}

TEST(ConfirmBox, TheLoadWaitsForSpaceToBeReleasedWhichThenDoesNotAnswer) {
  FormsWorld w;
  w.t.keys->Press(Key::kSpace);
  bool released = false;
  QTimer::singleShot(30, [&] {
    released = true;
    w.t.keys->Release(Key::kSpace);
  });
  auto box = Open<VRTConfirm>(w, "Sure?");
  EXPECT_TRUE(released) << "the box came up while Space was down";
  box->Timer1_Timer();
  EXPECT_TRUE(box->isVisible());
  w.t.keys->Tap(Key::kSpace);
  box->Timer1_Timer();
  EXPECT_EQ(box->Answer().responseYes, -1);
}

TEST(MessageBoxes, SpaceEscAndFocusLossByBox) {
  FormsWorld w;
  w.t.G().SetPlayerNation("Germany");
  w.Picture("Nations/GermanyListSelect.bmp", 1000, 180);
  {
    auto box = Open<VRTMessage>(w, "Notice");
    EXPECT_TRUE(box->HasPicture());
    w.t.keys->Tap(Key::kSpace);
    box->Timer1_Timer();
    EXPECT_EQ(box->Answer().responseYes, -1);
    EXPECT_TRUE(w.t.sound->PlayedSounds().empty()) << "Space answers the OK box without a sound";
  }
  {
    auto box = Open<VRTMessage>(w, "Notice");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(box->Answer().responseYes, -1) << "an OK box closed by clicking elsewhere counts as OK";
  }
  {
    auto box = Open<VRTMessageSmall>(w, "This is the active Pilot!");
    EXPECT_FALSE(box->HasPicture()) << "no small German picture in this world";
    w.t.keys->Tap(Key::kEscape);
    box->Timer1_Timer();
    EXPECT_EQ(box->Answer().responseCancel, -1);
    EXPECT_EQ(SoundNames(w), std::vector<std::string>{"button1.wav"});
  }
  {
    auto box = Open<VRTMessageLarge>(w, "A new version");
    EXPECT_FALSE(box->Download->isVisible()) << "the phrase is compared with letter case";
    w.t.keys->Tap(Key::kEscape);
    box->Timer1_Timer();
    EXPECT_TRUE(box->isVisible()) << "Esc does nothing in the large box";
    w.t.keys->Tap(Key::kSpace);
    box->Timer1_Timer();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->Answer().responseYes, -1);
  }
  {
    auto box = Open<VRTMessageLarge>(w, "A New Version of DRAV is available");
    std::string opened;
    box->OpenUrl = [&](const std::string& a) { opened = a; };
    EXPECT_TRUE(box->Download->isVisible());
    MoveOver(box->Download);
    EXPECT_TRUE(box->DownloadHighLight->isVisible());
    QTest::mouseClick(box->Download, Qt::LeftButton);
    EXPECT_EQ(opened, VRTMessageLarge::kDownloadAddress);
    EXPECT_TRUE(box->isVisible());
  }
}

// A prompt taller than its frame is drawn smaller down to the caption floor, and one too tall even
// there scrolls; a short one in the same box afterwards is drawn as laid out again.
TEST(MessageBoxes, ALongPromptIsDrawnSmallerOrScrolledNeverCut) {
  FormsWorld w;
  SubstituteFaces();
  SetScreenMetrics(w.sv, 1024, 768);
  auto prompt = [](int count) {
    std::string text = "OBJECTIVE!";
    for (int i = 1; i <= count; ++i)
      text += "\r\nLine " + std::to_string(i) + " of the commanding officer's orders.";
    return text;
  };
  struct Case {
    int count;  // lines under the heading
    bool smaller, scrolls;
  };
  auto box = std::make_unique<VRTMessageLarge>(w.t.ctx, w.sv, w.t.G());
  box->Form_Load();
  const int laidOut = QFontInfo(box->PromptMessage->font()).pixelSize();
  for (const Case& c :
       {Case{3, false, false}, Case{16, true, false}, Case{60, true, true}, Case{3, false, false}}) {
    const std::string text = prompt(c.count);
    box->DisplayMessage(text);
    box->show();
    QApplication::processEvents();
    const QFont shown = c.scrolls ? box->PromptScroll->font() : box->PromptMessage->font();
    const int pixels = QFontInfo(shown).pixelSize();
    EXPECT_EQ(box->PromptScroll->isVisibleTo(box.get()), c.scrolls) << c.count;
    EXPECT_EQ(box->PromptMessage->isVisibleTo(box.get()), !c.scrolls) << c.count;
    EXPECT_EQ(pixels < laidOut, c.smaller) << c.count << " lines at " << pixels << " px";
    EXPECT_GE(pixels, kSmallestCaptionPx) << c.count;
    if (c.scrolls) {
      screencheck::SaveGrab(box.get(), "large-box-scrolling");
      EXPECT_EQ(box->PromptScroll->toPlainText().count('\n'), c.count);
      EXPECT_TRUE(box->PromptScroll->toPlainText().endsWith("Line 60 of the commanding officer's orders."));
      EXPECT_GT(box->PromptScroll->verticalScrollBar()->maximum(), 0);
      EXPECT_EQ(box->PromptScroll->verticalScrollBar()->value(), 0) << "the text opens at its top";
    }
  }
}

// A box shows the program's German words (UTF-8) and a record's or a player's Windows-1252 bytes
// alike as the letters they stand for.
TEST(MessageBoxes, GermanWordsAndWindows1252BytesReadAsTheirLetters) {
  FormsWorld w;
  SetScreenMetrics(w.sv, 1024, 768);
  struct Case {
    const char* text;
    const char* shown;  // UTF-8
  };
  for (const Case& c : {Case{"Hin und zur\u00fcck: 36 Meilen.", "Hin und zur\u00fcck: 36 Meilen."},
                        Case{"Hin und zur\xfc"
                             "ck: 36 Meilen.",
                             "Hin und zur\u00fcck: 36 Meilen."},
                        Case{"Leutnant M\xfcller \x96 V\xe9lu", "Leutnant M\u00fcller \u2013 V\u00e9lu"},
                        Case{"am \u00dcberfliegen hindern", "am \u00dcberfliegen hindern"},
                        Case{"Schwarmf\xFChrer: zur\u00fcck", "Schwarmf\u00fchrer: zur\u00fcck"},
                        Case{"Ende \xC3", "Ende \u00c3"}}) {
    auto large = Open<VRTMessageLarge>(w, c.text);
    EXPECT_EQ(large->PromptMessage->text(), QString::fromUtf8(c.shown)) << c.text;
    auto small = Open<VRTMessage>(w, c.text);
    EXPECT_EQ(small->PromptMessage->text(), QString::fromUtf8(c.shown)) << c.text;
  }
}

TEST(DataInputBox, TypingOkAndEsc) {
  FormsWorld w;
  {
    auto box = std::make_unique<VRTDataInput>(w.t.ctx, w.sv, w.t.G());
    box->Form_Load();
    box->DisplayMessage("Enter a name for your Scenario", "QCScenario1");
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    EXPECT_EQ(box->InputData->text(), "QCScenario1");
    box->InputData->clear();
    QTest::keyClicks(box->InputData, "My <Big> Day");
    box->Timer1_Timer();  // Space was typed, not an answer
    EXPECT_TRUE(box->isVisible());
    QTest::mouseClick(box->ResponseYes, Qt::LeftButton);
    EXPECT_EQ(w.sv.Screen().GDataInputText, "My <Big> Day");
    EXPECT_EQ(box->Answer().responseYes, -1);
  }
  {
    auto box = std::make_unique<VRTDataInput>(w.t.ctx, w.sv, w.t.G());
    box->Form_Load();
    EXPECT_EQ(w.sv.Screen().GDataInputText, "") << "the load empties the text";
    box->DisplayMessage("Name?", "Typed");
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    w.t.keys->Tap(Key::kEscape);
    box->Timer1_Timer();
    EXPECT_EQ(box->Answer().responseCancel, -1);
    EXPECT_EQ(w.sv.Screen().GDataInputText, "");
  }
}

TEST(BusyBox, DotsPicturesAndAClosingThatTakesNoTime) {
  FormsWorld w;
  for (int n = 1; n <= 140; ++n) w.Picture("Nations/Busy/Busy" + std::to_string(n) + ".bmp", 8, 6);
  VRTDialogue busy(w.t.ctx, w.sv);
  busy.DisplayPrompt("Setting Configurations");
  EXPECT_TRUE(busy.isVisible());
  EXPECT_TRUE(busy.BusyImage->isVisible());
  EXPECT_FALSE(busy.BusyImage->pixmap().isNull());
  EXPECT_EQ(busy.BusyImage->height(), 898 * 6 / 8);
  const std::string first = w.sv.Screen().GBusyPicPath;
  busy.Timer1_Timer();
  busy.Timer1_Timer();
  EXPECT_EQ(busy.PromptMessage->text(), "Setting Configurations..");
  busy.DisplayPrompt("Saving");
  EXPECT_EQ(busy.PromptMessage->text(), "Saving");
  EXPECT_EQ(w.sv.Screen().GBusyPicPath, first) << "the picture changes only when the box loads again";
  // The box closes at once: no dots are added and nothing is waited for.
  busy.Form_Unload();
  EXPECT_EQ(busy.PromptMessage->text(), "Saving");
  EXPECT_EQ(w.t.clock->Sleeps(), std::vector<int64_t>{});
  EXPECT_FALSE(busy.isVisible());
  EXPECT_FALSE(busy.Active());
  busy.DisplayPrompt("Again");
  EXPECT_NE(w.sv.Screen().GBusyPicPath, first);
}

// A page that waits for the player over the busy box: the box says the wait is the player's, not
// work under way, and takes its prompt up again when the page has gone.
TEST(BusyBox, APageWaitingForThePlayerIsSaidToWaitForHim) {
  for (const char* nation : {"Britain", "Germany"}) {
    SCOPED_TRACE(nation);
    FormsWorld w;
    w.t.ctx.shell.SetPlayerNation(nation);
    VRTDialogue busy(w.t.ctx, w.sv);
    busy.DisplayPrompt("Setting Up Targets");
    QDialog page;
    page.setModal(true);
    page.show();
    busy.Timer1_Timer();
    busy.Timer1_Timer();
    const std::string shown = busy.PromptMessage->text().toStdString();
    EXPECT_THAT(shown, ::testing::HasSubstr(std::string(nation) == "Germany" ? "Haken" : "press the tick"));
    EXPECT_THAT(shown, ::testing::Not(::testing::HasSubstr("Targets")));
    page.hide();
    busy.Timer1_Timer();
    EXPECT_EQ(busy.PromptMessage->text(), "Setting Up Targets.");
  }
}

// However often the box loads, it is laid out as on its first load.
TEST(BusyBox, EveryLoadHasTheFirstLoadsLayout) {
  FormsWorld w;
  SetScreenMetrics(w.sv, 1920, 1080);
  VRTDialogue busy(w.t.ctx, w.sv);
  busy.DisplayPrompt("Getting Squadron HomeField Data");
  const QRect prompt = busy.PromptMessage->geometry(), picture = busy.BusyImage->geometry();
  const double points = busy.PromptMessage->font().pointSizeF();
  EXPECT_GT(prompt.y() + prompt.height(), 1000);
  for (int load = 0; load < 4; ++load) {
    busy.Form_Unload();
    busy.DisplayPrompt("Getting Squadron Aces");
    EXPECT_EQ(busy.PromptMessage->geometry(), prompt) << load;
    EXPECT_EQ(busy.BusyImage->geometry().width(), picture.width()) << load;
    EXPECT_DOUBLE_EQ(busy.PromptMessage->font().pointSizeF(), points) << load;
  }
}

// A wait told in steps: the count and bar come up over the prompt line, follow the steps through
// the box's closes and reopenings, and go with the wait's end.
TEST(BusyBox, AWaitInStepsShowsItsCountAndBar) {
  for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    FormsWorld w;
    SetScreenMetrics(w.sv, screen.width(), screen.height());
    FormDialogs dialogs(w.t.ctx, w.sv, w.t.G());
    dialogs.ShowBusy("Setting Up Duty Roster");
    VRTDialogue* busy = dialogs.Busy();
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->StepCount->isVisible()) << "a wait not told in steps shows no count";
    EXPECT_FALSE(busy->StepBar->isVisible());
    dialogs.ShowBusyStep(2, 4);
    EXPECT_TRUE(busy->StepCount->isVisible());
    EXPECT_EQ(busy->StepCount->text(), "Step 2 of 4");
    EXPECT_EQ(busy->StepBar->maximum(), 4);
    EXPECT_EQ(busy->StepBar->value(), 1);
    dialogs.CloseBusy();
    dialogs.ShowBusyStep(3, 4);
    dialogs.ShowBusy("Setting Up Airfields");
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->PromptMessage->text(), "Setting Up Airfields");
    EXPECT_EQ(busy->StepCount->text(), "Step 3 of 4");
    EXPECT_EQ(busy->StepBar->value(), 2);
    // Readable, on the screen, above the prompt line and clear of it.
    const QRect shown(QPoint(0, 0), screen);
    const QRect count = busy->StepCount->geometry(), bar = busy->StepBar->geometry();
    const QRect prompt = busy->PromptMessage->geometry();
    EXPECT_TRUE(shown.contains(count) && shown.contains(bar));
    EXPECT_LE(bar.bottom(), prompt.top());
    EXPECT_LE(count.bottom(), bar.top());
    EXPECT_GE(QFontInfo(busy->StepCount->font()).pixelSize(), 12);
    EXPECT_GE(QFontInfo(busy->PromptMessage->font()).pixelSize(), 12);
    EXPECT_GE(QFontMetrics(busy->StepCount->font()).horizontalAdvance("Step 10 of 10"), 0);
    EXPECT_LE(QFontMetrics(busy->StepCount->font()).horizontalAdvance("Step 10 of 10"), count.width());
    // A German pilot's count is German, and fits as well.
    w.t.G().SetPlayerNation("Germany");
    dialogs.ShowBusyStep(4, 5);
    EXPECT_EQ(busy->StepCount->text(), "Schritt 4 von 5");
    EXPECT_LE(QFontMetrics(busy->StepCount->font()).horizontalAdvance("Schritt 10 von 10"), count.width());
    dialogs.EndBusySteps();
    EXPECT_FALSE(busy->StepCount->isVisible());
    EXPECT_FALSE(busy->StepBar->isVisible());
    dialogs.CloseBusy();
  }
}

TEST(BusyBox, PicturesOffWideScreenAndMissingPictures) {
  FormsWorld w;
  SetScreenMetrics(w.sv, 2560, 1080);
  w.sv.SetBusyPictures(0);
  VRTDialogue busy(w.t.ctx, w.sv);
  busy.DisplayPrompt("Working");
  EXPECT_FALSE(busy.BusyImage->isVisible());
  EXPECT_TRUE(busy.isVisible());
  // 898 stretched by 2.5, then narrowed to 1.7777 / 2.370 of it and centred.
  const int stretched = static_cast<int>(std::lround(898 * 2.5f));
  const int narrowed = static_cast<int>(stretched * 1.7777 / w.sv.Screen().GScreenAspect);
  EXPECT_EQ(busy.BusyImage->width(), narrowed);
  EXPECT_EQ(busy.BusyImage->x(), (2560 - narrowed) / 2);
}

TEST(BusyBox, NotShownOverTheLoadingScreen) {
  FormsWorld w;
  VRTLoadingScreen loading(w.t.ctx, w.sv);
  loading.Form_Load();
  loading.show();
  loading.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&loading));
  VRTDialogue busy(w.t.ctx, w.sv);
  busy.DisplayPrompt("Setting Configurations");
  EXPECT_FALSE(busy.isVisible());
}

TEST(NextBusyPicture, WalksFromARandomStartAndStopsAfter400Tries) {
  FormsWorld w;
  w.t.ctx.random.Randomize(3);
  // No picture at all: 400 tries, the last candidate is taken.
  const std::string path = NextBusyPicture(w.t.ctx, w.sv, -1);
  EXPECT_EQ(path, "C:\\Data\\Nations\\Busy\\Busy" + std::to_string(w.sv.Screen().GBusyPicNum) + ".bmp");
  EXPECT_GE(w.sv.Screen().GBusyPicStep, 1);
  EXPECT_LE(w.sv.Screen().GBusyPicStep, 4);
  // Without Forcechange only the first draw happens.
  ScreenVars fresh;
  NextBusyPicture(w.t.ctx, fresh, 0);
  EXPECT_GE(fresh.Screen().GBusyPicNum, 1);
  EXPECT_LE(fresh.Screen().GBusyPicNum, 140);
  EXPECT_EQ(fresh.Screen().GBusyPicPath, "");
}

TEST(WaitPanel, ShowsCentredWithItsPicture) {
  FormsWorld w;
  w.Picture("Nations/FranceDialogue2.bmp", 700, 210);
  VRTDialogue2 panel(w.t.ctx, w.sv);
  panel.DisplayPrompt2("Gathering All Intel on Regional Enemy Squadrons...");
  EXPECT_TRUE(panel.isVisible());
  EXPECT_TRUE(panel.HasPicture());
  EXPECT_EQ(panel.pos(), QPoint(512 - 350, 384 - 105));
}

// Runs `act` on the modal box as soon as its modal loop runs: a busy machine may load the box
// later than any fixed delay.
void WhenModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(20, [act] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      act(box);
    } else {
      WhenModal(act);
    }
  });
}

TEST(FormDialogs, ModalBoxesAnswerThroughTheService) {
  FormsWorld w;
  FormDialogs dialogs(w.t.ctx, w.sv, w.t.G());
  // Clicks the button of whatever box is up once the modal loop runs.
  auto clickLater = [](const char* button) {
    WhenModal([button](QWidget* box) {
      auto* target = box->findChild<QLabel*>(button);
      ASSERT_NE(target, nullptr);
      QTest::mouseClick(target, Qt::LeftButton);
    });
  };
  clickLater("ResponseNo");
  const dialogs::DialogAnswer no = dialogs.Confirm("Overwrite the scenario?");
  EXPECT_EQ(no.responseNo, -1);
  clickLater("ResponseYes");
  EXPECT_EQ(dialogs.ShowMessage(dialogs::DialogKind::kMessageSmall, "This is the active Pilot!").responseYes,
            -1);
  WhenModal([](QWidget* box) {
    auto* input = box->findChild<QLineEdit*>("InputData");
    input->setText("Scenario 9");
    QTest::mouseClick(box->findChild<QLabel*>("ResponseYes"), Qt::LeftButton);
  });
  EXPECT_EQ(dialogs.DataInput("Enter a name for your Scenario", "QCScenario1").dataInputText, "Scenario 9");
  dialogs.ShowBusy("Setting Configurations");
  ASSERT_NE(dialogs.Busy(), nullptr);
  EXPECT_TRUE(dialogs.Busy()->isVisible());
  dialogs.CloseBusy();
  EXPECT_FALSE(dialogs.Busy()->isVisible());
  dialogs.ShowWait("Please wait");
  EXPECT_TRUE(dialogs.Wait()->isVisible());
  dialogs.CloseWait();
  EXPECT_FALSE(dialogs.Wait()->isVisible());
}

// A German pilot's boxes, opened through the dialog service as the campaign opens them, answer in
// German; his "Nein" is still the box's No.
TEST(FormDialogs, AGermanPilotsBoxesAnswerInGerman) {
  FormsWorld w;
  w.t.G().SetPlayerNation("Germany");
  w.Picture("Nations/GermanyConfirm.bmp", 700, 210);
  FormDialogs dialogs(w.t.ctx, w.sv, w.t.G());
  std::vector<std::string> words;
  // Notes the words of the box that is up, then clicks `button`.
  auto answerLater = [&words](const char* button) {
    WhenModal([&words, button](QWidget* box) {
      std::string shown;
      for (const char* name : {"ResponseYes", "ResponseNo"})
        if (auto* b = box->findChild<QLabel*>(name); b && b->isVisible())
          shown += b->text().toStdString() + "/";
      words.push_back(shown);
      QTest::mouseClick(box->findChild<QLabel*>(button), Qt::LeftButton);
    });
  };
  answerLater("ResponseNo");
  EXPECT_EQ(dialogs.Confirm("Den laufenden Einsatz aufgeben?").responseNo, -1);
  answerLater("ResponseYes");
  EXPECT_EQ(dialogs.Confirm("Einen Urlaubsantrag stellen?").responseYes, -1);
  answerLater("ResponseYes");
  (void)dialogs.ShowMessage(dialogs::DialogKind::kMessage, "Keine neuen Nachrichten!");
  answerLater("ResponseYes");
  (void)dialogs.ShowMessage(dialogs::DialogKind::kMessageLarge, "Bericht des Kommandanten:");
  answerLater("ResponseYes");
  (void)dialogs.DataInput("Name?", "Karl");
  EXPECT_EQ(words, (std::vector<std::string>{"Ja/Nein/", "Ja/Nein/", "Gut/", "Gut/", "Gut/"}));
}

// Boxes answered over a screen that is a tool window (as the quick-combat screen is, with the menu
// hidden) must not end the program: a box closing is never the last window closing.
TEST(FormDialogs, ClosingABoxOverAToolScreenDoesNotEndTheProgram) {
  FormsWorld w;
  QWidget screen(nullptr, Qt::FramelessWindowHint | Qt::Tool);
  screen.resize(200, 100);
  screen.show();
  FormDialogs dialogs(w.t.ctx, w.sv, w.t.G());
  // The program's own loop runs, as it does when the player clicks; only it ends on the last window.
  QTimer::singleShot(0, [&dialogs] {
    dialogs.ShowBusy("Checking Weather");
    dialogs.CloseBusy();
    WhenModal(
        [](QWidget* box) { QTest::mouseClick(box->findChild<QLabel*>("ResponseYes"), Qt::LeftButton); });
    (void)dialogs.DataInput("Enter a name for your Scenario", "QCScenario1");
    WhenModal(
        [](QWidget* box) { QTest::mouseClick(box->findChild<QLabel*>("ResponseYes"), Qt::LeftButton); });
    (void)dialogs.ShowMessage(dialogs::DialogKind::kMessage, "Scenario File Saved!");
    WhenModal([](QWidget* box) { box->close(); });
    (void)dialogs.MsgBox("Error Saving Mission!!");
    QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
  });
  EXPECT_EQ(QApplication::exec(), 7);
}

}  // namespace

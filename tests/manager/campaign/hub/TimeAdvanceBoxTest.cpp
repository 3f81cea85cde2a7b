#include <gtest/gtest.h>

#include <array>

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "../../shell/forms/FormsTestSupport.h"
#include "../../shell/forms/ScreenCheck.h"
#include "manager/app/ScreenReads.h"
#include "manager/campaign/TimeAdvanceBox.h"
#include "manager/globals/GlobalVars.h"

namespace drav::campaign {
namespace {

using sys::Key;

struct Flags {
  int16_t next, day, week, month, yes, no, cancel;
  bool operator==(const Flags&) const = default;
};
Flags Read(const GlobalVars& g) {
  return {g.Campaign().GAdvanceNextFlight, g.Campaign().GAdvanceOneDay, g.Campaign().GAdvanceOneWeek,
          g.Campaign().GAdvanceOneMonth,   g.Squadron().GResponseYes,   g.Screen().GResponseNo,
          g.Screen().GResponseCancel};
}

struct BoxWorld {
  FormsWorld w;
  std::unique_ptr<TimeAdvanceBox> box;
  void Open() {
    box = std::make_unique<TimeAdvanceBox>(w.t.ctx, TimeAdvanceStateOf(w.t.G()));
    box->DisplayPrompt("Advance Time?");
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  }
  void Tick() { QMetaObject::invokeMethod(box->Timer1, "timeout", Qt::DirectConnection); }
};

// The nation's backdrop paints the rings alone: the words stand in them, in the pilot's language,
// and every caption is whole.
TEST(TimeAdvanceBox, TheAnswersCarryTheirWordsAndEveryCaptionIsWhole) {
  struct Case {
    const char* nation;
    const char *prompt, *yes, *no;
    std::array<const char*, 4> choices;  // UTF-8
  };
  for (const Case& c :
       {Case{"Britain", "Advance Time?", "Yes", "No", {"Next Flight", "A Day", "A Week", "A Month"}},
        Case{"Germany",
             "Die Zeit vorstellen?",
             "Ja",
             "Nein",
             {"N\u00e4chster Flug", "Ein Tag", "Eine Woche", "Ein Monat"}}}) {
    SCOPED_TRACE(c.nation);
    BoxWorld b;
    b.w.t.G().SetPlayerNation(c.nation);
    b.w.Picture(std::string("Nations/") + c.nation + "Confirm.bmp", 700, 210);
    b.Open();
    EXPECT_EQ(b.box->ResponseYes->text(), c.yes);
    EXPECT_EQ(b.box->ResponseNo->text(), c.no);
    EXPECT_EQ(b.box->PromptMessage->text().toStdString(), c.prompt);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(b.box->Choices[k]->text().toStdString(), c.choices[k]) << k;
    std::vector<std::string> faults = screencheck::CaptionFaults(b.box.get(), b.box->geometry());
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
  }
}

// The player's ways through the box, by clicks on the real labels and keys through the poll.
TEST(TimeAdvanceBox, ChoicesAndAnswers) {
  BoxWorld b;
  b.w.Picture("Nations/FranceConfirm.bmp", 700, 210);
  GlobalVars& g = b.w.t.G();

  b.Open();
  EXPECT_EQ(b.box->PromptMessage->text(), "Advance Time?");
  EXPECT_TRUE(b.box->Ticks[0]->isVisible());
  EXPECT_EQ(g.Entry().GHubChildOpen, -1);
  QTest::mouseClick(b.box->ResponseYes, Qt::LeftButton);
  EXPECT_FALSE(b.box->isVisible());
  EXPECT_EQ(Read(g), (Flags{-1, 0, 0, 0, -1, 0, 0})) << "yes at once: the next flight";
  EXPECT_EQ(g.Entry().GHubChildOpen, 0);

  b.Open();
  QTest::mouseClick(b.box->Choices[1], Qt::LeftButton);
  QTest::mouseClick(b.box->Choices[3], Qt::LeftButton);
  EXPECT_TRUE(b.box->Ticks[3]->isVisible());
  EXPECT_FALSE(b.box->Ticks[1]->isVisible());
  QTest::mouseClick(b.box->ResponseYes, Qt::LeftButton);
  EXPECT_EQ(Read(g), (Flags{0, 0, 0, -1, -1, 0, 0})) << "a day, then a month, then yes";

  b.Open();
  QTest::mouseClick(b.box->Choices[2], Qt::LeftButton);
  QTest::mouseClick(b.box->ResponseYes, Qt::LeftButton);
  EXPECT_EQ(Read(g), (Flags{0, 0, -1, 0, -1, 0, 0})) << "a week after the default is a week alone";

  b.Open();
  QTest::mouseClick(b.box->Choices[1], Qt::LeftButton);
  QTest::mouseClick(b.box->ResponseNo, Qt::LeftButton);
  EXPECT_EQ(Read(g), (Flags{0, 0, 0, 0, 0, -1, 0})) << "a day, then no";

  // Esc through the key poll, together with Space: the clock must not move.
  b.Open();
  b.Tick();  // both keys are up: the poll is armed
  QTest::mouseClick(b.box->Choices[2], Qt::LeftButton);
  b.w.t.keys->Tap(Key::kSpace);
  b.w.t.keys->Tap(Key::kEscape);
  b.Tick();
  EXPECT_FALSE(b.box->isVisible());
  EXPECT_EQ(Read(g), (Flags{0, 0, 0, 0, 0, 0, -1}));

  // Losing the focus closes the box with no: the caller does not advance.
  b.Open();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::processEvents();
  EXPECT_FALSE(b.box->isVisible());
  EXPECT_EQ(g.Screen().GResponseNo, -1);
  EXPECT_EQ(g.Entry().GHubChildOpen, 0);
}

TEST(TimeAdvanceBox, SpaceHeldWhileItOpensDoesNotAnswer) {
  BoxWorld b;
  b.w.t.keys->Press(Key::kSpace);
  b.Open();
  b.Tick();
  b.Tick();
  EXPECT_TRUE(b.box->isVisible()) << "the held key belongs to the box before";
  b.w.t.keys->Release(Key::kSpace);
  b.Tick();
  b.Tick();
  EXPECT_TRUE(b.box->isVisible()) << "its release does not answer either";
  b.w.t.keys->Tap(Key::kSpace);
  b.Tick();
  EXPECT_FALSE(b.box->isVisible());
  EXPECT_EQ(b.w.t.G().Squadron().GResponseYes, -1);
}

TEST(TimeAdvanceBox, HoverLightsOneFrameAndTheFallbackNationIsFrance) {
  BoxWorld b;
  b.w.Picture("Nations/FranceConfirm.bmp", 700, 210);
  b.Open();
  EXPECT_EQ(b.box->Logic().BackdropPath(), "C:\\Data\\Nations\\FranceConfirm.bmp");
  const QPointF centre(5, 5);
  QMouseEvent move(QEvent::MouseMove, centre, b.box->Choices[2]->mapToGlobal(centre), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b.box->Choices[2], &move);
  EXPECT_TRUE(b.box->Highlights[2]->isVisible());
  EXPECT_FALSE(b.box->Highlights[0]->isVisible());
  QApplication::sendEvent(b.box->ResponseNo, &move);
  EXPECT_TRUE(b.box->DeclineHighlight->isVisible());
  EXPECT_FALSE(b.box->Highlights[2]->isVisible());
}

}  // namespace
}  // namespace drav::campaign

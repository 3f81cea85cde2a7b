// Each on/off option row of the gameplay page reaches, through the program's own code, the page's
// frame and buttons, the owner that takes a click, the settings file's keys and defaults, the range
// a stored number is read into, and the reset that a bad stored text causes.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>
#include <QtTest/QTest>
#include <fstream>
#include <iterator>

#include "manager/app/ShellReads.h"
#include "manager/options/GameplayOptions.h"
#include "manager/options/VRTSettings2.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/settings/GameplayOptionTable.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/settings/SettingsValues.h"
#include "support/ScratchFolder.h"

using namespace drav;
using namespace drav::options;
using drav::settings::kManagerApp;
using shell::ChoiceButton;
using shell::ChoiceOption;
using shell::OnOffButton;
using shell::OnOffOption;

namespace {

// The keys a row is kept under, each with the text it holds when the option is on.
std::vector<std::pair<std::string_view, std::string>> StoredWhenOn(const OnOffOption& row) {
  if (row.storage == shell::OnOffStorage::kFlag) return {{row.key, "True"}};
  return {{row.On().control, "True"}, {row.Off().control, "False"}};
}
std::string Flipped(const std::string& text) { return text == "True" ? "False" : "True"; }

std::string Stored(TestAppContext& t, std::string_view key) {
  return t.settings->GetSetting(kManagerApp, shell::kSettingsSection, key, "<missing>");
}

// The readers and the page name a row by its option: each name must give that option's row.
TEST(GameplayOptionRows, EachOptionNamesItsOwnRow) {
  using shell::OnOff;
  const std::pair<OnOff, std::string_view> names[] = {
      {OnOff::kForceFeedback, "FFOn"},
      {OnOff::kAutoMixture, "AutoMixtureOn"},
      {OnOff::kUnlimitedFuel, "UnlimFuelOn"},
      {OnOff::kInvincible, "InvincibleOn"},
      {OnOff::kWingman, "WingmanOn"},
      {OnOff::kTargetRange, "TargetRangeClosest"},
      {OnOff::kTransfers, "TransferAlways"},
      {OnOff::kRecon, "ReconNormal"},
      {OnOff::kAirfieldGrass, "AFGrassOn"},
      {OnOff::kHistoricalMissionTypes, "HistoricalMissionTypesOn"},
      {OnOff::kAxisIncursionLimit, "AxisLimitAIIncRangeOn"},
      {OnOff::kAlliedIncursionLimit, "AlliedLimitAIIncRangeOn"},
      {OnOff::kAllAces, "AllAcesOn"},
      {OnOff::kGunJams, "GunJamsOn"},
      {OnOff::kRandomFailures, "RandomFailuresOn"},
      {OnOff::kEngineReliability, "EngineReliabilityNormal"},
      {OnOff::kAIDamageAffectsSkill, "AIDamageAffectsSkillOn"},
      {OnOff::kAIReducedVision, "AIReducedVisionOn"},
      {OnOff::kAIEnhanced, "AIEnhancedOn"},
  };
  ASSERT_EQ(std::size(names), shell::OnOffOptions().size());
  for (const auto& [option, on] : names) EXPECT_EQ(shell::OnOffRow(option).On().control, on);
}

TEST(GameplayOptionRows, EachRowReachesThePageTheOwnerAndTheStore) {
  FormsWorld world;
  shell::WorkshopSettings settings{world.t.ctx, SettingsStateOf(world.t.G())};
  GameplayOptions model{world.t.ctx, GameplayStateOf(world.t.G()), settings};
  // The host's simulation lines as the bundled host ships them, for the options kept only there.
  std::ifstream bundled(std::string(DRAV_SOURCE_DIR) + "/data/host/simulation.xml", std::ios::binary);
  world.scratch.Write("Install/simulation.xml", std::string(std::istreambuf_iterator<char>(bundled), {}));
  model.ChooseInitial();
  VRTSettings2 page(world.t.ctx, world.sv, world.t.G(), model, [] {});
  page.show();
  QApplication::processEvents();
  shell::OnOffOwners owners{settings.Gameplay(), world.t.G(), world.t.ctx};

  for (const OnOffOption& row : shell::OnOffOptions()) {
    SCOPED_TRACE(std::string(row.frame));
    ASSERT_NE(page.Frame(row.frame), nullptr);
    for (std::size_t i = 0; i < row.buttons.size(); ++i) {
      QRadioButton* radio = page.OptionButton(row.buttons[i].control);
      ASSERT_NE(radio, nullptr) << row.buttons[i].control;
      EXPECT_EQ(radio->text().toStdString(), row.buttons[i].caption);
      EXPECT_EQ(radio->toolTip().toStdString(), row.buttons[i].tip);
      EXPECT_EQ(radio->isChecked(), static_cast<int>(i) == row.initial);
    }
    // A click gives the owner the button's value, and the save keeps it under the row's keys.
    std::string simulation[2];
    for (const bool on : {true, false}) {
      QRadioButton* radio = page.OptionButton(on ? row.On().control : row.Off().control);
      QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
      EXPECT_TRUE(radio->isChecked());
      if (row.value) {
        EXPECT_EQ(row.value(owners), on ? row.low : row.high);
      }
      simulation[on ? 0 : 1] = world.scratch.Read("Install/simulation.xml");
      ASSERT_TRUE(settings.Save_Settings2());
      for (const auto& [key, text] : StoredWhenOn(row))
        EXPECT_EQ(Stored(world.t, key), on ? text : Flipped(text));
    }
    // An option kept only in the simulation lines gives them a different text for each choice.
    if (!row.value) {
      EXPECT_NE(simulation[0], simulation[1]);
    }
  }
}

TEST(GameplayOptionRows, EachRowsDefaultRangeAndBadValueReachTheReader) {
  for (const OnOffOption& row : shell::OnOffOptions()) {
    SCOPED_TRACE(std::string(row.frame));
    const std::string_view key = row.storage == shell::OnOffStorage::kFlag ? row.key : row.On().control;
    struct Case {
      const char* stored;  // in the row's "on" key; null: nothing stored
      const char* off;     // in its "off" button's key, where the buttons are stored; null: nothing
      bool reset;          // the read resets the gameplay settings
      int16_t value;       // what the owner holds after the read
    };
    const int16_t byDefault = row.defaultOn ? row.low : row.high;
    const Case cases[] = {
        {nullptr, nullptr, false, byDefault}, {"7", "False", false, row.low},
        {"0", "True", false, row.high},       {"True", "0", false, row.low},
        {"abc", nullptr, true, byDefault},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.stored ? c.stored : "nothing");
      TestAppContext t;
      shell::WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
      if (c.stored) {
        ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, shell::kSettingsSection, key, c.stored));
      }
      if (c.off && row.storage == shell::OnOffStorage::kButtons) {
        ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, shell::kSettingsSection, row.Off().control, c.off));
      }
      EXPECT_EQ(s.Get_Settings2(), c.reset ? shell::ReadOutcome::kResetDone : shell::ReadOutcome::kRead);
      EXPECT_EQ(t.dialogs->Texts().size(), c.reset ? 1u : 0u);
      shell::OnOffOwners owners{s.Gameplay(), t.G(), t.ctx};
      if (row.value) {
        EXPECT_EQ(row.value(owners), c.value);
      }
      EXPECT_TRUE(row.low <= c.value && c.value <= row.high);
      // The button shown is the owner's value, and the save writes it back under every key.
      EXPECT_TRUE(s.GameplayChoices().*(c.value == row.low ? row.On() : row.Off()).state);
      ASSERT_TRUE(s.Save_Settings2());
      for (const auto& [k, text] : StoredWhenOn(row))
        EXPECT_EQ(Stored(t, k), c.value == row.low ? text : Flipped(text)) << k;
      // Read and saved a second time, the file keeps what the first save wrote.
      shell::WorkshopSettings again(t.ctx, SettingsStateOf(t.G()));
      EXPECT_EQ(again.Get_Settings2(), shell::ReadOutcome::kRead);
      ASSERT_TRUE(again.Save_Settings2());
      for (const auto& [k, text] : StoredWhenOn(row))
        EXPECT_EQ(Stored(t, k), c.value == row.low ? text : Flipped(text)) << k << ", second save";
    }
    // A file that chose neither of the two buttons: the row's deciding button gives the owner its value.
    if (row.storage == shell::OnOffStorage::kButtons) {
      TestAppContext t;
      shell::WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
      for (const OnOffButton& b : row.buttons) {
        ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, shell::kSettingsSection, b.control, "False"));
      }
      ASSERT_EQ(s.Get_Settings2(), shell::ReadOutcome::kRead);
      shell::OnOffOwners owners{s.Gameplay(), t.G(), t.ctx};
      const int16_t value = row.offDecides ? row.low : row.high;
      if (row.value) {
        EXPECT_EQ(row.value(owners), value);
      }
      // The save keeps the buttons as the file had them.
      ASSERT_TRUE(s.Save_Settings2());
      for (const OnOffButton& b : row.buttons) EXPECT_EQ(Stored(t, b.control), "False") << b.control;
      shell::WorkshopSettings again(t.ctx, SettingsStateOf(t.G()));
      ASSERT_EQ(again.Get_Settings2(), shell::ReadOutcome::kRead);
      ASSERT_TRUE(again.Save_Settings2());
      for (const OnOffButton& b : row.buttons)
        EXPECT_EQ(Stored(t, b.control), "False") << b.control << ", second save";
    }
  }
}

// The gameplay page's other options: each row's frame and buttons as the page shows them.
TEST(GameplayChoiceRows, EachRowReachesThePage) {
  FormsWorld world;
  shell::WorkshopSettings settings{world.t.ctx, SettingsStateOf(world.t.G())};
  GameplayOptions model{world.t.ctx, GameplayStateOf(world.t.G()), settings};
  model.ChooseInitial();
  VRTSettings2 page(world.t.ctx, world.sv, world.t.G(), model, [] {});
  page.show();
  QApplication::processEvents();
  for (const ChoiceOption& row : shell::ChoiceOptions()) {
    SCOPED_TRACE(std::string(row.frame));
    QGroupBox* frame = page.Frame(row.frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->toolTip().toStdString(), row.tip);
    for (std::size_t i = 0; i < row.buttons.size(); ++i) {
      QRadioButton* radio = page.OptionButton(row.buttons[i].control);
      ASSERT_NE(radio, nullptr) << row.buttons[i].control;
      EXPECT_EQ(radio->text().toStdString(), row.buttons[i].caption);
      EXPECT_EQ(radio->toolTip().toStdString(), row.buttons[i].tip);
      EXPECT_EQ(radio->isChecked(), static_cast<int>(i) == row.initial);
    }
  }
}

// One start of the gameplay settings over the settings file in `folder`.
struct GameplayStart {
  explicit GameplayStart(const std::filesystem::path& folder) {
    t.ctx.settings = std::make_unique<drav::settings::IniSettingsStore>(folder);
  }
  void Store(std::string_view key, std::string_view text) {
    ASSERT_TRUE(t.ctx.settings->SaveSetting(kManagerApp, shell::kSettingsSection, key, text));
  }
  std::string Stored(std::string_view key) {
    return t.ctx.settings->GetSetting(kManagerApp, shell::kSettingsSection, key, "<missing>");
  }
  TestAppContext t;
  shell::WorkshopSettings settings{t.ctx, SettingsStateOf(t.G())};
};

// The buttons the reader repairs: a very heavy or ultra heavy air activity is read as medium, and
// the AI never backs down is always read off with neither of its buttons chosen.
const ChoiceButton* ReadAs(const ChoiceButton& stored) {
  using B = shell::GameplayButtons;
  if (stored.state == &B::CampaignAirVeryHeavy || stored.state == &B::CampaignAirUltraHeavy)
    return &shell::ChoiceButtonOf(&B::CampaignAirMedium);
  if (stored.state == &B::AINeverBacksDownOn) return nullptr;
  return &stored;
}

// Each button kept under its own key, chosen in the settings file, is chosen after the read and
// written back as the only one of its option; a second start keeps the file as it is.
TEST(GameplayChoiceRows, EveryKeptButtonRoundTripsThroughTheSettingsFile) {
  for (const ChoiceOption& row : shell::ChoiceOptions()) {
    for (const ChoiceButton& chosen : row.buttons) {
      if (!chosen.stored) continue;
      SCOPED_TRACE(std::string(chosen.control));
      ScratchFolder scratch;
      {
        GameplayStart first(scratch.Path());
        for (const ChoiceButton& b : row.buttons) {
          if (b.stored) first.Store(b.control, &b == &chosen ? "True" : "False");
        }
      }
      const ChoiceButton* read = ReadAs(chosen);
      std::string file;
      for (int cycle = 0; cycle < 2; ++cycle) {
        GameplayStart start(scratch.Path());
        ASSERT_EQ(start.settings.Get_Settings2(), shell::ReadOutcome::kRead);
        for (const ChoiceButton& b : row.buttons) {
          if (b.state != nullptr) {
            EXPECT_EQ(start.settings.GameplayChoices().*b.state, &b == read) << b.control;
          }
        }
        ASSERT_TRUE(start.settings.Save_Settings2());
        for (const ChoiceButton& b : row.buttons) {
          if (b.stored) {
            EXPECT_EQ(start.Stored(b.control), &b == read ? "True" : "False") << b.control;
          }
        }
        const std::string now = scratch.Read("VRTManager4.ini");
        if (cycle == 1) {
          EXPECT_EQ(now, file);
        }
        file = now;
      }
    }
  }
}

// A kept button's key holding a text that is no truth value resets the gameplay settings, after
// which its option's default button is chosen and stored.
TEST(GameplayChoiceRows, AnUnreadableButtonResetsToItsRowsDefault) {
  for (const ChoiceOption& row : shell::ChoiceOptions()) {
    for (const ChoiceButton& bad : row.buttons) {
      if (!bad.stored) continue;
      SCOPED_TRACE(std::string(bad.control));
      ScratchFolder scratch;
      GameplayStart start(scratch.Path());
      start.Store(bad.control, "abc");
      EXPECT_EQ(start.settings.Get_Settings2(), shell::ReadOutcome::kResetDone);
      for (const ChoiceButton& b : row.buttons) {
        if (!b.stored) continue;
        const ChoiceButton* read = b.defaultOn ? ReadAs(b) : nullptr;
        EXPECT_EQ(start.settings.GameplayChoices().*b.state, read == &b) << b.control;
        EXPECT_EQ(start.Stored(b.control), b.defaultOn ? "True" : "False") << b.control;
      }
    }
  }
}

}  // namespace

namespace {

using shell::GameplayValue;

std::string ValueText(const GameplayValue& row, int16_t value) {
  return row.kind == shell::SettingKind::kBoolean ? drav::settings::BooleanText(value != 0)
                                                  : drav::settings::IntegerText(value);
}
int16_t DefaultOf(const GameplayValue& row) {
  return row.kind == shell::SettingKind::kBoolean ? (row.defaultText == "1" ? -1 : 0)
                                                  : *drav::settings::ParseInteger(row.defaultText);
}

// Each value kept under its own key, changed in the settings file (the other flags off, so that no
// group has two chosen), is read into the gameplay fields and written back as it was; a second
// start keeps the file. The third party mission types stay on only while their folder exists.
TEST(GameplayValueRows, EveryValueRoundTripsThroughTheSettingsFile) {
  for (const GameplayValue& row : shell::GameplayValues()) {
    if (!row.read) continue;
    SCOPED_TRACE(std::string(row.key));
    const int16_t changed = row.kind == shell::SettingKind::kBoolean ? (DefaultOf(row) == 0 ? -1 : 0)
                            : DefaultOf(row) == row.low              ? row.high
                                                                     : row.low;
    const int16_t read = row.home == &shell::GameplayFields::GExtendedMissionTypesOn ? 0 : changed;
    ScratchFolder scratch;
    {
      GameplayStart first(scratch.Path());
      for (const GameplayValue& other : shell::GameplayValues()) {
        if (other.kind == shell::SettingKind::kBoolean) first.Store(other.key, "False");
      }
      first.Store(row.key, ValueText(row, changed));
    }
    std::string file;
    for (int cycle = 0; cycle < 2; ++cycle) {
      GameplayStart start(scratch.Path());
      ASSERT_EQ(start.settings.Get_Settings2(), shell::ReadOutcome::kRead);
      EXPECT_EQ(start.settings.Gameplay().View().*row.home, read);
      ASSERT_TRUE(start.settings.Save_Settings2());
      EXPECT_EQ(start.Stored(row.key), ValueText(row, read));
      const std::string now = scratch.Read("VRTManager4.ini");
      if (cycle == 1) {
        EXPECT_EQ(now, file);
      }
      file = now;
    }
  }
}

// A stored number outside its row's range becomes what the row says (its default, or kept); a text
// that is no value of the row's type resets the gameplay settings, after which the row holds its
// default. A fresh start holds every row's default.
TEST(GameplayValueRows, BadStoredValuesBecomeWhatTheirRowsSay) {
  const shell::GameplayFields fresh;
  for (const GameplayValue& row : shell::GameplayValues()) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_EQ(fresh.*row.home, DefaultOf(row));
    if (!row.read) continue;
    if (row.kind == shell::SettingKind::kInteger) {
      for (const int16_t outside : {static_cast<int16_t>(row.low - 3), static_cast<int16_t>(row.high + 3)}) {
        ScratchFolder scratch;
        GameplayStart start(scratch.Path());
        start.Store(row.key, drav::settings::IntegerText(outside));
        ASSERT_EQ(start.settings.Get_Settings2(), shell::ReadOutcome::kRead);
        const int16_t expected = row.outsideIsDefault ? DefaultOf(row) : outside;
        EXPECT_EQ(start.settings.Gameplay().View().*row.home, expected) << outside;
        ASSERT_TRUE(start.settings.Save_Settings2());
        EXPECT_EQ(start.Stored(row.key), ValueText(row, expected));
      }
    }
    ScratchFolder scratch;
    GameplayStart start(scratch.Path());
    start.Store(row.key, "abc");
    EXPECT_EQ(start.settings.Get_Settings2(), shell::ReadOutcome::kResetDone);
    EXPECT_EQ(start.settings.Gameplay().View().*row.home, DefaultOf(row));
    EXPECT_EQ(start.Stored(row.key), ValueText(row, DefaultOf(row)));
  }
}

}  // namespace

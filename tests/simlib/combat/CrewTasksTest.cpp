// The observer's crew tasks on a bundled Bristol with notebook, camera and radio: the answers of
// each task in the order it tests its conditions, the stock each success uses up, the busy times,
// the log lines with their figures, the sound cues and the outcome hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/combat/Damage.h"
#include "simlib/combat/DamageRulesLoading.h"
#include "simlib/combat/crew/CrewTasks.h"
#include "simlib/combat/crew/FixedGunAnimations.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/host/HostCommands.h"
#include "simlib/host/HostInterface.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/simlib/units/UnitTestDoubles.h"

using namespace vrt;
using namespace vrt::testing;

namespace {

std::string BundledHost() { return std::string(DRAV_SOURCE_DIR) + "/data/host/"; }
std::string Text(const KdString& text) { return text.CStr(); }

// The host's weather and sound player as the tasks reach them, and its response line.
class CrewHost : public HostInterface {
 public:
  int64_t PerformanceFrequency() override { return 1; }
  int64_t PerformanceCounter() override { return 0; }
  void TerminateProcess(int) override {}
  double VisibilityAt(double, double, double) override { return visibility; }
  void NamedSound(const char* name, uint32_t, int32_t, const float*, double, bool) override {
    sounds.push_back(name);
  }
  void ResponseText(uint32_t, const char* text) override { responses.push_back(text); }

  double visibility = 0.9;
  std::vector<std::string> sounds;
  std::vector<std::string> responses;
};

class CrewTasksTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    ASSERT_TRUE(SimulationXML().LoadDocument((BundledHost() + "simulation.xml").c_str(), true));
    TheObjectWorld().Reset();
    TheObjectWorld().gameClock = 100.0;
    list_ = std::make_unique<UnitDataMasterList>(world_.Services());
    list_->LoadFolders(BundledHost().c_str());
    SetUnitDataMasterList(list_.get());
    SetHost(&host_);
    savedEffects_ = GlobalUIXML().playerEffects;
    PlayerEffectsRecord& effects = GlobalUIXML().playerEffects;
    effects.hasNoteBook = effects.hasCamera = effects.hasRadio = XmlBool{1, 0};
    TheCockpitStock() = CockpitStock{};
    SetCockpitStock(KdString("BristolF2B_Sqd"));
    TheCrewBusyTimes() = CrewBusyTimes{};
    TheCrewTaskServices().taskDone = [this](const CrewTaskDone& done) { done_.push_back(done); };
    RegisterCrewTasks();

    aircraft_ = new Aircraft();
    aircraft_->SetUnitData(list_->FindUnitData("BristolF2B_Sqd"));
    aircraft_->flags |= kWorldObjectPlayer;
    TheObjectWorld().AddObject(aircraft_);
    aircraft_->fd = &fd_;
    ASSERT_TRUE(LoadDamageRules(*aircraft_->GetDamageData()));
    Fly(40.0, 300.0);
  }
  void TearDown() override {
    TheCrewTaskServices().taskDone = nullptr;
    TheAircraftServices().crewTask = nullptr;
    GlobalUIXML().playerEffects = savedEffects_;
    TheCockpitStock() = CockpitStock{};
    TheObjectWorld().Reset();
    SetHost(nullptr);
    SetUnitDataMasterList(nullptr);
    LogFixture::TearDown();
  }
  void Fly(double speed_mps, double agl_met) {
    aircraft_->speed = speed_mps;
    fd_.heightAboveGround_ft = agl_met / 0.3048;
  }
  // The command given as the player gives it; the answer shown.
  std::string Command(int32_t code) {
    aircraft_->ACCmd(code, 0, 0);
    return host_.responses.empty() ? "" : host_.responses.back();
  }
  // The system's level raised to the least number of points that is at least `pct` percent.
  static void Injure(DamageData& dd, int32_t system, int32_t pct) {
    const int32_t total = FindSystem(dd, system)->totalPoints;
    OnNewDamage(dd, system, (total * pct + 99) / 100);
    ASSERT_GE(static_cast<int32_t>(GetSystemDamage_frac(dd, system) * 100.0), pct);
  }
  int LinesHolding(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  SampleWorld world_;
  std::unique_ptr<UnitDataMasterList> list_;
  CrewHost host_;
  PlayerEffectsRecord savedEffects_;
  FlightData fd_;
  Aircraft* aircraft_ = nullptr;
  std::vector<CrewTaskDone> done_;
};

// A reconnaissance flight from the player's commands: six notes 11 s apart (five pages, the sixth
// refused), the notebook dropped and no note after it, a photograph 5 s after a note refused and
// one 11 s after it taken, a radio message on the ground refused and one in the air sent. Every
// answer is the one shown to the player; the stock left is counted.
TEST_F(CrewTasksTest, AReconnaissanceFlightAnswersEachCommand) {
  struct Step {
    double at_secs;
    bool onGround;
    int32_t command;
    const char* answer;
  };
  const Step steps[] = {
      {100, false, CMD_DROP_NOTES, "Drop Notes - No Notes Made - Nothing To Drop"},
      {100, false, CMD_TAKE_NOTES, "Take Notes - Notes Taken"},
      {105, false, CMD_TAKE_PHOTO, "Take Photo - You Are Still Busy Exposing the Plate"},
      {105, false, CMD_TAKE_NOTES, "Take Notes - You Are Still Busy Making the Note"},
      {105, false, CMD_RELAY_MESSAGE, "Relay Message Via R/T - Message Sent"},
      {110, false, CMD_TAKE_PHOTO, "Take Photo - You Are Still Busy Exposing the Plate"},
      {111, false, CMD_TAKE_PHOTO, "Take Photo - Photo Taken"},
      {122, false, CMD_TAKE_NOTES, "Take Notes - Notes Taken"},
      {133, false, CMD_TAKE_NOTES, "Take Notes - Notes Taken"},
      {144, false, CMD_TAKE_NOTES, "Take Notes - Notes Taken"},
      {155, true, CMD_TAKE_NOTES, "Take Notes - Cannot Take Notes whilst on the Ground"},
      {155, true, CMD_TAKE_PHOTO, "Take Photo - Cannot Expose a Plate whilst on the Ground"},
      {155, true, CMD_RELAY_MESSAGE, "Relay Message Via R/T - Cannot Send Message whilst on the Ground"},
      {155, false, CMD_TAKE_NOTES, "Take Notes - Notes Taken"},
      {166, false, CMD_TAKE_NOTES, "Take Notes - No More Pages Available for Notes"},
      {166, false, CMD_DROP_NOTES, "Drop Notes - Notes Dropped"},
      {167, false, CMD_DROP_NOTES, "Drop Notes - Notes Already Dropped"},
      {180, false, CMD_TAKE_NOTES, "Take Notes - No More Pages Available for Notes"},
  };
  for (const Step& step : steps) {
    TheObjectWorld().gameClock = step.at_secs;
    // On the runway at 1 m/s; in the air at 40 m/s and 300 m.
    step.onGround ? Fly(1.0, 0.0) : Fly(40.0, 300.0);
    EXPECT_EQ(Command(step.command), step.answer) << step.at_secs;
  }
  EXPECT_EQ(TheCockpitStock().noteBookPages, -1);
  EXPECT_EQ(TheCockpitStock().cameraSparePlates, 4);
  EXPECT_EQ(TheCockpitStock().radioBatteryPct, 80);
  EXPECT_EQ(LinesHolding("\tbristolf2b_sqd\tTake Notes: Alt="), 5);
  EXPECT_EQ(LinesHolding("\tbristolf2b_sqd\tTake Photo: Alt="), 1);
  EXPECT_EQ(LinesHolding("\tbristolf2b_sqd\tSend Radio Message Alt="), 1);
  EXPECT_EQ(LinesHolding("\tbristolf2b_sqd\tDrop Notes: Alt="), 1);
  EXPECT_EQ(host_.sounds, (std::vector<std::string>{"reconradio", "reconphoto", "notesdropped"}));

  // The outcome hook heard every task done, in order, with its time and the squared visibility.
  const CrewTaskKind n = CrewTaskKind::kNotesTaken;
  const std::vector<CrewTaskKind> kinds{
      n, CrewTaskKind::kRadioMessageSent, CrewTaskKind::kPhotoTaken, n, n, n, n, CrewTaskKind::kNotesDropped};
  ASSERT_EQ(done_.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(done_[i].kind, kinds[i]) << i;
    EXPECT_EQ(done_[i].aircraft, aircraft_) << i;
  }
  EXPECT_DOUBLE_EQ(done_[1].time_secs, 105.0);
  EXPECT_DOUBLE_EQ(done_[2].time_secs, 111.0);
  EXPECT_NEAR(done_[0].visibility, 0.81, 1e-12);
  EXPECT_EQ(done_[7].visibility, 0.0);
}

// The log line of a note with its figures: height above ground, the magnitudes of pitch and roll,
// the damage figures and the weather factor, six decimals.
TEST_F(CrewTasksTest, ANoteIsLoggedWithItsFigures) {
  aircraft_->pitch = -5.0 * 3.14159265358979323846 / 180.0;
  aircraft_->roll = 20.0 * 3.14159265358979323846 / 180.0;
  Fly(40.0, 152.4);  // 500 ft
  ASSERT_EQ(Text(TakeNotes(*aircraft_)), "Notes Taken");
  const std::vector<std::string> lines = LogLines();
  std::string line;
  for (const std::string& l : lines)
    if (l.find("Take Notes:") != std::string::npos) line = l;
  EXPECT_NE(line.find("\tbristolf2b_sqd\tTake Notes: Alt=152.400000 Pitch=5.000000 Roll=20.000000 "
                      "ACDamage=0 PilotDamage=0 WeatherFactor=0.810000"),
            std::string::npos)
      << line;
}

// Injuries and damage: a pilot at 30 % takes no notes or photographs but the observer still sends;
// an observer at 30 % sends nothing; aircraft stage 3 damages camera and radio while notes go on.
TEST_F(CrewTasksTest, InjuriesAndDamageRefuseTheirTasks) {
  DamageData& dd = *aircraft_->GetDamageData();
  Injure(dd, kDamageSystemPilot, 30);
  EXPECT_EQ(Text(TakeNotes(*aircraft_)), "Too Injured to Take Notes");
  EXPECT_EQ(Text(TakePhoto(*aircraft_)), "Too Injured to Expose a Plate");
  EXPECT_EQ(Text(DropNotes(*aircraft_)), "Too Injured to Drop Notes");
  EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "Message Sent");
  EXPECT_EQ(TheCockpitStock().noteBookPages, 5);
}

TEST_F(CrewTasksTest, AircraftDamageStageThreeSilencesCameraAndRadio) {
  aircraft_->GetDamageData()->overallDamage = 3;
  EXPECT_EQ(Text(TakePhoto(*aircraft_)), "Camera Damaged");
  EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "R/T Set Damaged");
  EXPECT_EQ(Text(TakeNotes(*aircraft_)), "Notes Taken");
  aircraft_->GetDamageData()->overallDamage = 2;
  TheObjectWorld().gameClock = 120.0;
  EXPECT_EQ(Text(TakePhoto(*aircraft_)), "Photo Taken");
}

// The observer is the type's "Observer 1" health-reporting system (gunner_active in the bundled
// rules, which the Bristol's model lacks: an unhurt observer); with the rule on the tail gun, 30 %
// damage there keeps him from the radio. A type without damage rules has no observer.
TEST_F(CrewTasksTest, TheObserverComesFromTheHealthReportingRules) {
  DamageData& dd = *aircraft_->GetDamageData();
  EXPECT_EQ(ObserverDamage(*aircraft_), 0);
  HealthReportingRecord* observer = nullptr;
  for (const auto& rule : RulesOf(dd)->healthReporting)
    if (rule->displayName.Equals("observer 1", kNoCase)) observer = rule.get();
  ASSERT_NE(observer, nullptr);
  const int32_t tailGun = DamageSystemFromName("systemID.", "tail_gun", true);
  const int32_t saved = observer->systemID;
  observer->systemID = tailGun;
  Injure(dd, tailGun, 20);
  EXPECT_EQ(ObserverDamage(*aircraft_), static_cast<int32_t>(GetSystemDamage_frac(dd, tailGun) * 100.0));
  EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "Message Sent");
  TheObjectWorld().gameClock = 120.0;
  Injure(dd, tailGun, 30);
  EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "Observer Too Injured to Send Message");
  observer->systemID = saved;
  const DamageModel* model = dd.model;
  DamageRulesRecord* rules = model->damageRules;
  const_cast<DamageModel*>(model)->damageRules = nullptr;
  EXPECT_EQ(ObserverDamage(*aircraft_), 200);
  EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "No Observer to Send Message");
  const_cast<DamageModel*>(model)->damageRules = rules;
}

// Five radio messages empty the battery; the sixth finds it depleted. Without equipment every task
// says so first, whatever else holds.
TEST_F(CrewTasksTest, TheBatteryLastsFiveMessagesAndMissingEquipmentComesFirst) {
  for (int i = 0; i < 5; ++i) {
    TheObjectWorld().gameClock = 100.0 + 11.0 * i;
    EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "Message Sent") << i;
  }
  TheObjectWorld().gameClock = 200.0;
  EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "Radio Battery Depleted");
  EXPECT_EQ(TheCockpitStock().radioBatteryPct, 0);

  PlayerEffectsRecord& effects = GlobalUIXML().playerEffects;
  effects.hasNoteBook = effects.hasCamera = effects.hasRadio = XmlBool{0, 0};
  Fly(0.0, 0.0);
  EXPECT_EQ(Text(TakeNotes(*aircraft_)), "No Note Book");
  EXPECT_EQ(Text(DropNotes(*aircraft_)), "No Notebook");
  EXPECT_EQ(Text(TakePhoto(*aircraft_)), "No Camera");
  EXPECT_EQ(Text(SendRadioMessage(*aircraft_)), "No R/T Set");
  // A switch whose invalid byte is set counts as off.
  effects.hasCamera = XmlBool{1, 1};
  EXPECT_EQ(Text(TakePhoto(*aircraft_)), "No Camera");
}

// The ground test: at most 2 m/s and at most 5 m above ground; 3 m/s on the runway passes it.
// Without a weather host the factor is 0.
TEST_F(CrewTasksTest, GroundTestAndWeatherWithoutAHost) {
  Fly(3.0, 0.0);
  EXPECT_EQ(Text(TakeNotes(*aircraft_)), "Notes Taken");
  TheObjectWorld().gameClock = 120.0;
  Fly(2.0, 6.0);
  EXPECT_EQ(Text(TakeNotes(*aircraft_)), "Notes Taken");
  TheObjectWorld().gameClock = 140.0;
  Fly(2.0, 5.0);
  EXPECT_EQ(Text(TakeNotes(*aircraft_)), "Cannot Take Notes whilst on the Ground");
  SetHost(nullptr);
  EXPECT_EQ(WeatherFactor(*aircraft_), 0.0);
}

// The animation step's inputs of the player's Bristol: its pilot's health from the pilot system,
// the view hook and the warnings.
TEST_F(CrewTasksTest, TheAnimationsReadTheAircraft) {
  Injure(*aircraft_->GetDamageData(), kDamageSystemPilot, 40);
  fd_.overspeedWarning = 1;
  TheFixedGunAnimationServices().inGunnerView = [] { return true; };
  const AnimationInputs in = GatherAnimationInputs(*aircraft_);
  TheFixedGunAnimationServices().inGunnerView = nullptr;
  EXPECT_TRUE(in.player);
  EXPECT_DOUBLE_EQ(in.health, 1.0 - GetSystemDamage_frac(*aircraft_->GetDamageData(), kDamageSystemPilot));
  EXPECT_LE(in.health, 0.6);
  EXPECT_TRUE(in.inGunnerView);
  EXPECT_TRUE(in.overspeedWarning);
  EXPECT_FALSE(in.stallWarning);
  EXPECT_EQ(in.engineCount, 0);  // no flight model
  EXPECT_EQ(in.engineDamage, 0.0);
}

}  // namespace

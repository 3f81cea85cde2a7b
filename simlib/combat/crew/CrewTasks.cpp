#include "simlib/combat/crew/CrewTasks.h"

#include <cmath>
#include <cstring>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/DamageRules.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/UiSettings.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostCommands.h"
#include "simlib/host/HostInterface.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kBusy_secs = 10.0;
constexpr int32_t kInjured_pct = 30;
constexpr int32_t kDamaged_pct = 30;
constexpr int32_t kFullNotebook = 5;
constexpr int32_t kNotesDropped = -1;
constexpr int32_t kRadioMessage_pct = 20;
constexpr int32_t kNoObserver = 200;

// What every task works out for the aircraft before it tests its conditions.
struct Figures {
  explicit Figures(Aircraft& aircraft) : ac(aircraft) {
    DamageData& damage = *aircraft.GetDamageData();
    acDamage = damage.overallDamage * 10;
    pilotDamage = static_cast<int32_t>(GetSystemDamage_frac(damage, kDamageSystemPilot) * 100.0);
    onGround = aircraft.GetSpeed_mps() <= 2.0 && aircraft.GetAGL_met() <= 5.0;
    now = TheObjectWorld().gameClock;
  }
  // "\t" + the type's file name + "\t" + the task's words + the attitude and damage figures.
  KdString LogStart(const char* task, int32_t crewDamage, const char* crewLabel) const {
    KdString line;
    line.Format("\t%s\t%s Alt=%f Pitch=%f Roll=%f ACDamage=%d %s=%d",
                ac.unitData ? ac.unitData->fileName.c_str() : "", task, ac.GetAGL_met(),
                std::fabs(ac.GetPitch_deg()), std::fabs(ac.GetRoll_deg()), acDamage, crewLabel, crewDamage);
    return line;
  }
  void Done(CrewTaskKind kind, double visibility) const {
    CrewTaskServices& services = TheCrewTaskServices();
    if (services.taskDone) services.taskDone(CrewTaskDone{kind, &ac, now, ac.GetPosition_met(), visibility});
  }

  Aircraft& ac;
  int32_t acDamage = 0;
  int32_t pilotDamage = 0;
  bool onGround = false;
  double now = 0.0;
};

const PlayerEffectsRecord& Effects() { return GlobalUIXML().playerEffects; }

void WriteWithWeather(const KdString& start, double weather) {
  KdString line;
  line.Format(" WeatherFactor=%f", weather);
  MissionLog().Write((start + line).CStr());
}

}  // namespace

CrewBusyTimes& TheCrewBusyTimes() { return CurrentLibraryState<CrewBusyTimes>(); }

CrewTaskServices& TheCrewTaskServices() { return CurrentLibraryState<CrewTaskServices>(); }

double WeatherFactor(const Aircraft& aircraft) {
  HostWeather* weather = Hosts().weather;
  if (weather == nullptr) return 0.0;
  const double v =
      weather->VisibilityAt(aircraft.position.north, aircraft.position.longitude, aircraft.position.altitude);
  return v * v;
}

int32_t ObserverDamage(Aircraft& aircraft) {
  DamageData& damage = *aircraft.GetDamageData();
  const DamageRulesRecord* rules = RulesOf(damage);
  int32_t observer = kNoObserver;
  if (rules == nullptr) return observer;
  for (const auto& rule : rules->healthReporting) {
    if (!rule->outcomes.IsTrue() || !rule->displayName.Equals("Observer 1", kNoCase)) continue;
    observer = static_cast<int32_t>(GetSystemDamage_frac(damage, rule->systemID) * 100.0);
  }
  return observer;
}

KdString TakeNotes(Aircraft& aircraft) {
  const Figures f(aircraft);
  CockpitStock& stock = TheCockpitStock();
  CrewBusyTimes& busy = TheCrewBusyTimes();
  if (!Effects().hasNoteBook.IsTrue()) return "No Note Book";
  if (f.pilotDamage >= kInjured_pct) return "Too Injured to Take Notes";
  if (stock.noteBookPages <= 0) return "No More Pages Available for Notes";
  if (f.onGround) return "Cannot Take Notes whilst on the Ground";
  if (busy.observerBusyUntil_secs >= f.now) return "You Are Still Busy Making the Note";
  const double weather = WeatherFactor(aircraft);
  WriteWithWeather(f.LogStart("Take Notes:", f.pilotDamage, "PilotDamage"), weather);
  f.Done(CrewTaskKind::kNotesTaken, weather);
  stock.noteBookPages -= 1;
  busy.observerBusyUntil_secs = f.now + kBusy_secs;
  return "Notes Taken";
}

KdString DropNotes(Aircraft& aircraft) {
  const Figures f(aircraft);
  CockpitStock& stock = TheCockpitStock();
  if (!Effects().hasNoteBook.IsTrue()) return "No Notebook";
  if (stock.noteBookPages == kNotesDropped) return "Notes Already Dropped";
  if (f.pilotDamage >= kInjured_pct) return "Too Injured to Drop Notes";
  if (stock.noteBookPages >= kFullNotebook) return "No Notes Made - Nothing To Drop";
  MissionLog().Write(f.LogStart("Drop Notes:", f.pilotDamage, "PilotDamage").CStr());
  f.Done(CrewTaskKind::kNotesDropped, 0.0);
  stock.noteBookPages = kNotesDropped;
  SendHudMessage("notesdropped", &aircraft);
  return "Notes Dropped";
}

KdString TakePhoto(Aircraft& aircraft) {
  const Figures f(aircraft);
  CockpitStock& stock = TheCockpitStock();
  CrewBusyTimes& busy = TheCrewBusyTimes();
  if (!Effects().hasCamera.IsTrue()) return "No Camera";
  if (f.pilotDamage >= kInjured_pct) return "Too Injured to Expose a Plate";
  if (f.acDamage >= kDamaged_pct) return "Camera Damaged";
  if (stock.cameraSparePlates <= 0) return "No More Plates Available";
  if (f.onGround) return "Cannot Expose a Plate whilst on the Ground";
  if (busy.observerBusyUntil_secs >= f.now) return "You Are Still Busy Exposing the Plate";
  const double weather = WeatherFactor(aircraft);
  WriteWithWeather(f.LogStart("Take Photo:", f.pilotDamage, "PilotDamage"), weather);
  f.Done(CrewTaskKind::kPhotoTaken, weather);
  stock.cameraSparePlates -= 1;
  SendHudMessage("reconphoto", &aircraft);
  busy.observerBusyUntil_secs = f.now + kBusy_secs;
  return "Photo Taken";
}

KdString SendRadioMessage(Aircraft& aircraft) {
  const Figures f(aircraft);
  CockpitStock& stock = TheCockpitStock();
  CrewBusyTimes& busy = TheCrewBusyTimes();
  if (!Effects().hasRadio.IsTrue()) return "No R/T Set";
  const int32_t observer = ObserverDamage(aircraft);
  if (observer == kNoObserver) return "No Observer to Send Message";
  if (observer >= kInjured_pct) return "Observer Too Injured to Send Message";
  if (f.acDamage >= kDamaged_pct) return "R/T Set Damaged";
  if (stock.radioBatteryPct <= 0) return "Radio Battery Depleted";
  if (f.onGround) return "Cannot Send Message whilst on the Ground";
  if (busy.radioBusyUntil_secs >= f.now) return "Observer Still Busy Sending Message";
  const double weather = WeatherFactor(aircraft);
  WriteWithWeather(f.LogStart("Send Radio Message", observer, "ObserverDamage"), weather);
  stock.radioBatteryPct -= kRadioMessage_pct;
  f.Done(CrewTaskKind::kRadioMessageSent, weather);
  SendHudMessage("reconradio", &aircraft);
  busy.radioBusyUntil_secs = f.now + kBusy_secs;
  return "Message Sent";
}

KdString RunCrewTask(Aircraft& aircraft, int32_t command) {
  switch (command) {
    case CMD_TAKE_NOTES:
      return TakeNotes(aircraft);
    case CMD_DROP_NOTES:
      return DropNotes(aircraft);
    case CMD_TAKE_PHOTO:
      return TakePhoto(aircraft);
    case CMD_RELAY_MESSAGE:
      return SendRadioMessage(aircraft);
    default:
      return "";
  }
}

void RegisterCrewTasks() {
  TheAircraftServices().crewTask = [](Aircraft& aircraft, int32_t command) {
    return RunCrewTask(aircraft, command);
  };
}

}  // namespace vrt

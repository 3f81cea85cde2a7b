#pragma once
// The stand-in host simulator, headless: a virtual performance counter moved on by the frame
// driver (deterministic, faster than real time), a message queue fed by a script, a graphics
// device that accepts every call and a texture store that loads nothing.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/AircraftGuns.h"
#include "host/AircraftPayload.h"
#include "host/FlightPhysics.h"
#include "host/ForceFeedback.h"
#include "host/HostFiles.h"
#include "host/HostMission.h"
#include "host/HostObjectStore.h"
#include "host/HostPilot.h"
#include "host/HostTextures.h"
#include "host/HostWorld.h"
#include "host/LibraryHooks.h"
#include "host/PlaneObject.h"
#include "host/SceneLabels.h"
#include "simlib/host/HostDrawing.h"
#include "simlib/host/HostInterface.h"

namespace drav::host {

class HeadlessHost : public vrt::HostInterface {
 public:
  static constexpr int64_t kFrequency = 10'000'000;

  HeadlessHost(int64_t frameBudget, int32_t framesPerSecond, std::vector<ScriptEvent> script);
  ~HeadlessHost() override;

  // The loaded library's hooks, entered where the host enters them; none in tests that link the
  // library's parts directly.
  void SetHooks(LibraryHooks* hooks) { hooks_ = hooks; }
  // The one calendar time the run answers (HostClock.h).
  void SetCalendarTime(int64_t seconds) { calendarTime_ = seconds; }
  int64_t FramesDrawn() const { return frames_; }

  int64_t PerformanceFrequency() override { return kFrequency; }
  int64_t PerformanceCounter() override { return counter_; }
  int64_t CalendarTime() override { return calendarTime_; }
  void WaitSeconds(double seconds) override;
  vrt::MutexResult CreateNamedMutex(const char* name) override;
  void TerminateProcess(int code) override;
  std::string UserDataFolder() override { return userFolder_; }
  // Whether a person (or the script standing for one) flies the player's aircraft; without one
  // the library flies it.
  void SetPersonAtControls(bool person) { personAtControls_ = person; }
  bool PersonAtControls() override { return personAtControls_; }
  void RunHostStartup() override;
  bool TakeMessage(vrt::HostMessage& message) override;
  // The main window's client area starts at its rectangle's corner on the screen (windowed, at
  // the screen's corner).
  uintptr_t CreateMainWindow(const char* className, const char* title, const vrt::HostRect& rect,
                             bool fullScreen) override;
  // The cursor a script placed, in the window's client coordinates; none before.
  bool CursorClientPosition(uintptr_t window, int32_t& x, int32_t& y) override;
  // The game's mouse position: each new one on standard output ("VED3: game cursor X Y").
  void GameMousePosition(int32_t x, int32_t y) override;
  // A device of the stand-in's own with a fixed memory, less what its loaded textures take.
  uint64_t AvailableTextureMemory() override;
  bool BuildPlayerUI() override;
  // With a period above 0, every that many frames the texts and shapes the player interface drew
  // are printed, one "HUD" line each.
  void SetHudPeriod(int64_t frames) { hudPeriod_ = frames; }
  vrt::HostRenderContext* FrameRenderContext() override { return hudPeriod_ > 0 ? &recorder_ : nullptr; }
  bool HasMessage() override { return !queue_.empty(); }
  // Textures are the picture files of the installation's "textures" folder (HostTextures.h).
  vrt::HostTexture* FindTexture(const char* name, int32_t category) override {
    return textures_.Find(name, category);
  }
  void LoadTexture(vrt::HostTexture& texture) override { textures_.Load(texture); }
  void FrameRendered() override;
  // A scripted damage line, on the damage state of the object with the mission id.
  void ApplyDamageEvent(const ScriptEvent& event);
  // The answer to a player's command, on standard output ("VED3: response " + text).
  void ResponseText(uint32_t objectId, const char* text) override;
  // The player's realism choices: the per-user uisel.xml read when the game is made
  // (HostPilot.h), and the pilot record the library copies them into, answered for every aircraft
  // as the one pilot record the stand-in keeps.
  vrt::HostPilotInfo GamePilotSettings() override { return gameSettings_; }
  void SetPilotInfo(const vrt::HostPilotInfo& record) override { pilotInfo_ = record; }
  vrt::HostPilotInfo GetPilotInfo(uint32_t /*objectId*/) override { return pilotInfo_; }
  bool PlayerTargetSelection(uint32_t& id) override {
    id = selectedTarget_;
    return true;
  }
  bool PlayerAtBomberStation() override { return atBombSight_; }
  // One adapter with three modes at the desktop's format; the desktop is the largest.
  int32_t AdapterModeCount(int32_t adapter) override;
  vrt::HostDisplayMode AdapterMode(int32_t adapter, int32_t mode) override;
  vrt::HostDisplayMode DesktopMode() override { return kModes[2]; }
  // World objects: ids and the host's own look-up.
  uint32_t NewObjectId() override { return objects_.NewId(); }
  void ObjectAdded(uint32_t id, const void* object, const char* /*className*/) override {
    objects_.Added(id, object);
  }
  void ObjectRekeyed(uint32_t newId, uint32_t oldId) override;
  void ObjectRemoved(uint32_t id) override { objects_.Removed(id); }
  bool FindObject(uint32_t id, const void*& object) override {
    object = objects_.Find(id);
    return true;
  }
  void ObjectPlaced(uint32_t id, int32_t north, uint32_t longitude, int32_t altitude, double, double,
                    double) override {
    if (keepsPlaces_) objects_.Placed(id, {north, longitude, altitude});
  }
  // The game messages the script had the host queue (a collision, a blast), oldest first. The
  // stand-in keeps no velocities: a collision's are zero.
  bool TakeGameMessage(vrt::HostGameMessage& message) override;
  // A scripted collision or blast, queued as a data message on the object it befalls.
  void QueueGameMessage(const ScriptEvent& event);
  // A free-standing effect: "EFFECT", its name and its place in metres (east, north, altitude)
  // on standard output.
  void PlaceEffect(const char* effect, double north, double longitude, double altitude) override;
  // Prints "GROUNDMARK" with the model and the position (east, north, altitude in metres).
  void PlaceGroundMark(const char* model, double north, double longitude, double altitude,
                       double centreEast_met, double centreNorth_met) override;
  // The flight model of the aircraft (FlightPhysics.h). Its routines work on the record alone and
  // the world file does not change in flight: the library may step aircraft side by side.
  bool StepsMayRunSideBySide() const override { return true; }
  void FlightAIControl(vrt::HostFlightData& fd, double dt) override { host::FlightAIControl(fd, dt); }
  void FlightAeroStage(vrt::HostFlightData& fd, int stage) override { host::FlightAeroStage(fd, stage); }
  void FlightEngine(vrt::HostFlightData& fd, double dt) override { host::FlightEngine(fd, dt); }
  void FlightEngineStart(vrt::HostFlightData& fd, int code) override { host::FlightEngineStart(fd, code); }
  void FlightAccelerations(vrt::HostFlightData& fd) override { host::FlightAccelerations(fd); }
  void FlightIntegrate(vrt::HostFlightData& fd, int phase, double h) override {
    host::FlightIntegrate(fd, phase, h);
  }
  void FlightStepEnd(vrt::HostFlightData& fd, int /*argument*/) override { host::FlightStepEnd(fd); }
  // At each sub-step the host's physics checks every contact point against its terrain
  // (`CheckContactTerrain`); a point found more than a quarter metre inside the ground is printed
  // ("INSIDE", the frame, east, north and the depth in metres).
  void FlightContactRoutine(vrt::HostFlightData& fd, int32_t routine, int32_t point, double /*dt*/) override;
  // The force-feedback stick (ForceFeedback.h), opened at the first query unless the per-user
  // selections turn force feedback off; a run without one says so once, on standard output.
  void FlightForceFeedback(int32_t command, double values[2]) override;
  // A device in place of the one SDL would find (tests).
  void SetForceFeedbackDevice(std::unique_ptr<ForceFeedbackDevice> device) {
    forceFeedback_ = std::move(device);
    forceFeedbackAsked_ = true;
  }
  void FlightFuelLoad(vrt::HostFlightData& fd, double fraction, int dropTanks) override {
    host::FlightFuelLoad(fd, fraction, dropTanks);
  }
  // The plane object's queries (PlaneObject.h).
  double PlaneOperation(uint32_t, vrt::HostFlightState* fd, const char* operation, double* values,
                        int count) override {
    return PlanePhysicsOperation(fd, operation, values, count);
  }
  // The payload objects of the aircraft (AircraftPayload.h), known by their aircraft's object ID
  // while they exist: the player's bomb-bay command moves the doors of his aircraft's payload.
  std::unique_ptr<vrt::HostPayload> MakePayload(uint32_t objectId,
                                                const vrt::HostLoadouts& loadouts) override;
  // The gun stations of an aircraft (AircraftGuns.h), asked for when buildCfg leaves JEX_XDP off.
  std::unique_ptr<vrt::HostGunManager> MakeGunManager(
      uint32_t objectId, const std::vector<vrt::HostGunRecord>& records) override;
  void AircraftCommand(uint32_t objectId, int32_t command, uintptr_t data, int32_t value) override;
  // The stand-in keeps no ordnance objects: the library flies released bombs and rockets.
  bool LibraryFliesOrdnance() override { return true; }
  // The flight trace: a line per aircraft on standard output every `seconds` simulated seconds.
  void SetTracePeriod(double seconds) { tracePeriod_ = seconds; }
  double AircraftTracePeriod() override { return tracePeriod_; }
  void AircraftTraceLine(const char* line) override;
  vrt::HostRect DesktopRect() override { return {0, 0, kModes[2].width, kModes[2].height}; }

  // The world file (HostWorld.h): the ground with its hills, water and the scenery store. Host
  // units: north in 1/128 m, longitude units of 0.006232854952280997 m.
  bool LoadWorld(const std::string& path, std::string& error) { return LoadHostWorld(path, world_, error); }
  const HostWorld& World() const { return world_; }
  double TerrainHeight(double north, double longitude, double) override {
    return world_.HeightAt(longitude * kWorldLongitudeUnit_met, north / 128.0);
  }
  bool TerrainQuery(double north, double longitude, double, float& height, double normal[3]) override {
    const double east = longitude * kWorldLongitudeUnit_met;
    height = static_cast<float>(world_.HeightAt(east, north / 128.0));
    world_.NormalAt(east, north / 128.0, normal);
    return true;
  }
  bool TerrainHeightRange(double north, double longitude, double, double radius, float& lowest,
                          float& highest) override {
    double low = 0.0, high = 0.0;
    world_.HeightRange(longitude * kWorldLongitudeUnit_met, north / 128.0, radius, low, high);
    lowest = static_cast<float>(low);
    highest = static_cast<float>(high);
    return true;
  }
  void TerrainGroundType(double north, double longitude, double, int32_t& secondCode,
                         int32_t& groundKind) override {
    secondCode = 0;
    groundKind = world_.GroundKindAt(longitude * kWorldLongitudeUnit_met, north / 128.0);
  }
  // The terrain set-up that the developer's terrain modes ask for: the stand-in's ground is its
  // world file, so it only says that it was asked.
  bool SetupTerrain(uintptr_t, uintptr_t) override {
    Console();
    std::printf("VED3: terrain set up\n");
    return true;
  }
  int32_t SceneryItemCount() override { return static_cast<int32_t>(world_.items.size()); }
  bool LoadSceneryItem(int32_t index, vrt::HostSceneryItem& item) override {
    if (index < 0 || index >= SceneryItemCount()) return false;
    item = world_.items[index].item;
    return true;
  }
  bool SceneryItemProperty(int32_t index, const char* name, int32_t& value) override {
    if (index < 0 || index >= SceneryItemCount() || std::string(name) != "Collide") return false;
    value = world_.items[index].collide;
    return true;
  }
  int32_t SceneryObjectCount() override { return static_cast<int32_t>(world_.objects.size()); }
  bool SceneryObjectAt(int32_t index, vrt::HostSceneryObject& object) override {
    if (index < 0 || index >= SceneryObjectCount()) return false;
    object = world_.objects[index];
    return true;
  }

  // The mission hand-over (HostMission.h).
  void SetDateTime(int year, int month, int day, int hour, int minute) override {
    Console();
    ReportDateTime(year, month, day, hour, minute);
  }
  void ApplyViewRange(int32_t range, int32_t half, int32_t threeQuarters) override {
    Console();
    ReportViewRange(range, half, threeQuarters);
    if (range > 0) recorder_.viewRange_met = range;
  }
  bool LoadMissionDocument(const std::string& text) override {
    Console();
    ReportMissionText(text);
    return true;
  }
  bool LoadWeather(const std::string& path) override;
  int32_t FrontLineSide(const int32_t* line, std::size_t pointCount, const int32_t* at) override {
    return FrontLineSideOf(line, pointCount, at);
  }
  // After the mission's objects were made: the ids of every object of the world, each with its
  // damage data asked for as the host's damage model does.
  void AfterMissionObjects() override;

  static constexpr vrt::HostDisplayMode kModes[3] = {{800, 600, 22}, {1024, 768, 22}, {1920, 1080, 22}};

 private:
  // Drops the host's entry for the id, unhooking that payload.
  void ForgetPayload(uint32_t objectId);
  void Post(uint32_t message, uintptr_t wParam);
  // The script's events due by the flight's frame count, and the close at the budget's end.
  void RunScript();
  // A line on the host's console.
  void Console() {
    if (hooks_) hooks_->ConsoleMessage();
  }

  int64_t frameBudget_;
  int64_t ticksPerFrame_;
  std::vector<ScriptEvent> script_;
  std::deque<vrt::HostMessage> queue_;
  std::deque<vrt::HostGameMessage> gameMessages_;
  bool keepsPlaces_ = false;
  int64_t counter_ = 0;
  // The frames of the flight, from the end of the game's render delay.
  int64_t frames_ = 0;
  // Counter ticks the library has waited since the last frame it counted while drawing none.
  int64_t waitedTicks_ = 0;
  // The script last made the library's window inactive.
  bool windowInactive_ = false;
  int64_t calendarTime_ = 0;
  bool personAtControls_ = true;
  double tracePeriod_ = 0.0;
  bool closing_ = false;
  std::string userFolder_;
  LibraryHooks* hooks_ = nullptr;
  alignas(16) unsigned char gameStorage_[vrt::kGameStorageBytes] = {};
  // The flags of the game object the library built in gameStorage_; none before the Game hook.
  const vrt::HostGameFlags* game_ = nullptr;
  int mutexFd_ = -1;
  HostObjectStore objects_;
  std::map<uint32_t, AircraftPayload*> payloads_;
  uint32_t selectedTarget_ = 0;
  vrt::HostPilotInfo gameSettings_;
  vrt::HostPilotInfo pilotInfo_;
  bool forceFeedbackChosen_ = true;
  bool forceFeedbackAsked_ = false;
  std::unique_ptr<ForceFeedbackDevice> forceFeedback_;
  // The player's station: the pilot's seat until a script puts him at the bomb sight.
  bool atBombSight_ = false;
  int32_t clientLeft_ = 0, clientTop_ = 0;
  bool hasCursor_ = false;
  int32_t cursorX_ = 0, cursorY_ = 0;
  bool gameHasCursor_ = false;
  int32_t gameCursorX_ = 0, gameCursorY_ = 0;
  void* playerUI_ = nullptr;
  int64_t hudPeriod_ = 0;
  SceneRecorder recorder_;
  HostWorld world_;
  HostTextureStore textures_{"textures"};
};

}  // namespace drav::host

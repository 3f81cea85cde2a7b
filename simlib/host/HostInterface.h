#pragma once
// Everything the library needs of the host simulator, in the roles the host plays (its program,
// window and graphics, terrain and scenery, world objects, flight-model routines, weather and the
// mission hand-over), gathered in one struct (`HostRoles`) handed to the library once through the
// exported attach function; one object may play them all (`HostInterface`). The library never
// includes the host's headers; the host implements the roles.
// Every operation has the headless answer as its default (a device that accepts every call, a
// texture store that loads nothing, an empty message queue), so a host or a test overrides only
// what it drives; the clock has no default because every run needs one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "simlib/host/HostFlightData.h"
#include "simlib/host/HostGameMessage.h"
#include "simlib/host/HostGuns.h"
#include "simlib/host/HostPayload.h"

namespace vrt {

class FlightData;
class HostRenderContext;

// Window messages, with the numbers of the platform the host was written for.
enum HostMessageCode : uint32_t {
  kWmClose = 0x0010,
  kWmActivateApp = 0x001C,
  kWmSetCursor = 0x0020,
  kWmKeyDown = 0x0100,
  kWmKeyUp = 0x0101,
  kWmChar = 0x0102,
  kWmSysKeyDown = 0x0104,
  kWmSysKeyUp = 0x0105,
  kWmSysCommand = 0x0112,
  kWmMouseMove = 0x0200,
  kWmLButtonDown = 0x0201,
  kWmLButtonUp = 0x0202,
  kWmRButtonDown = 0x0204,
  kWmRButtonUp = 0x0205,
  kWmMButtonDown = 0x0207,
  kWmMButtonUp = 0x0208,
  kWmMouseWheel = 0x020A,
  kWmQuit = 0x0012,
};

// Virtual key codes the library tests for.
enum HostKeyCode : uint32_t { kVkReturn = 0x0D, kVkMenu = 0x12, kVkEscape = 0x1B, kVkF10 = 0x79 };

// System command codes (WM_SYSCOMMAND, wParam masked with 0xFFF0).
enum HostSysCommand : uint32_t {
  kScClose = 0xF060,
  kScKeyMenu = 0xF100,
  kScScreenSave = 0xF140,
  kScMonitorPower = 0xF170,
};

struct HostMessage {
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

struct HostRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The five words handed to the host's window graphics start.
struct HostGraphicsDescription {
  uintptr_t hWnd = 0;
  int32_t windowed = 0;
  int32_t mode = 0;
  int32_t maxHz = 0;
  int32_t multisampleType = 0;
};

// One display mode of an adapter's device entry.
struct HostDisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t format = 0;
};

// A texture as the host's store hands it out: its load state (4 = loaded) and size.
struct HostTexture {
  std::string name;
  int32_t category = 0;
  int32_t loadState = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// One pre-transformed, lit, textured screen vertex. Reset gives all zero but rhw 1 and an opaque
// white diffuse colour.
struct ScreenItem {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
  void Reset() {
    x = y = z = 0.0f;
    rhw = 1.0f;
    diffuse = 0xFFFFFFFFu;
    specular = 0;
    u = v = 0.0f;
  }
};

// Bytes the host sets aside for the library's Game object before the Game hook runs.
inline constexpr std::size_t kGameStorageBytes = 64;

// The flags at the head of the Game object that the Game hook builds in the host's storage: the
// host reads them in its own game object.
struct HostGameFlags {
  // Set by the Game's constructor and cleared once the flight's start has been counted out:
  // while set, the world holds at its first second and the frame draws no managers.
  uint8_t renderDelay = 1;
};

// A scenery item of the host's store: its name and its model's box in model metres (minimum x, y,
// z then maximum x, y, z; x east, y up, z north).
struct HostSceneryItem {
  std::string name;
  double box[6] = {};
};

// A scenery object placed from an item: world metres (east, north, height) and heading in degrees.
struct HostSceneryObject {
  int32_t item = -1;
  double east = 0.0;
  double north = 0.0;
  double height = 0.0;
  double heading_deg = 0.0;
};

// Result of creating the single-instance mutex.
enum class MutexResult { kCreated, kAlreadyExists, kFailed };

// The host program: its clock, allocation and process, its start-up and interface state, and
// its named objects.
class HostProcess {
 public:
  virtual ~HostProcess() = default;
  virtual int64_t PerformanceFrequency() = 0;
  virtual int64_t PerformanceCounter() = 0;

  // Calendar time in whole seconds; the system time as a 64-bit file time.
  virtual int64_t CalendarTime() { return 0; }
  virtual int64_t SystemFileTime() { return 0; }

  // Sleeps on the host's interval timer (real or virtual seconds).
  virtual void WaitSeconds(double /*seconds*/) {}

  // Allocation: blocks the host may free.
  virtual void* Allocate(std::size_t size) { return std::calloc(1, size); }
  virtual bool Free(void* block) {
    std::free(block);
    return true;
  }
  virtual MutexResult CreateNamedMutex(const char* /*name*/) { return MutexResult::kCreated; }

  // Ends the process at once with `code`; returns only in a test double.
  virtual void TerminateProcess(int code) = 0;

  // The command line text the host program was started with (no program name).
  virtual std::string CommandLine() { return {}; }

  // The roaming application-data folder followed by the host's per-user folder text; empty when
  // the host cannot say.
  virtual std::string UserDataFolder() { return {}; }

  // A current-user registry string; the default text when absent.
  virtual std::string RegistryString(const char* /*subKey*/, const char* /*value*/, const char* defaultText) {
    return defaultText ? defaultText : "";
  }

  // Host start-up and interface state.
  // The host's own start-up routine (it builds the Game object through the Game hook).
  virtual void RunHostStartup() {}

  // The host's interface-state routine.
  virtual void SetInterfaceState(int /*state*/) {}

  // Builds the player interface of the host's Game; false when it has none.
  virtual bool BuildPlayerUI() { return true; }
  // The game object's mouse-position operation: the cursor in client coordinates of the window.
  virtual void GameMousePosition(int32_t /*x*/, int32_t /*y*/) {}
  virtual bool HasPlayerUI() { return true; }
  // False when no person flies the player's aircraft, so that the library flies it.
  virtual bool PersonAtControls() { return true; }

  // Ends the mission in the host (the player interface's end).
  virtual void EndMission() {}
  virtual void SetDateTime(int /*year*/, int /*month*/, int /*day*/, int /*hour*/, int /*minute*/) {}

  // Named host objects: the object registered under `name`, 0 when there is none.
  virtual uintptr_t LookupNamedObject(const char* /*name*/) { return 1; }

  // Adds a manager to the Game's manager list.
  virtual void AddManager(uintptr_t /*manager*/) {}

  // Starts the sound manager for `window`; false when it fails.
  virtual bool InitSoundManager(uintptr_t /*manager*/, uintptr_t /*window*/, int32_t /*sampleRate*/,
                                int32_t /*bits*/) {
    return true;
  }
};

// Window and graphics: the main window and its message queue, the graphics device, textures,
// models, the view range and the frame.
class HostWindow {
 public:
  virtual ~HostWindow() = default;
  virtual HostRect DesktopRect() { return {0, 0, 1920, 1080}; }
  virtual void ScreenSize(int32_t& cx, int32_t& cy) {
    cx = 1920;
    cy = 1080;
  }
  virtual bool RegisterWindowClass(const char* /*className*/) { return true; }

  // Creates and shows the main window; 0 when it fails.
  virtual uintptr_t CreateMainWindow(const char* /*className*/, const char* /*title*/,
                                     const HostRect& /*rect*/, bool /*fullScreen*/) {
    return 1;
  }

  // The cursor's position in client coordinates of `window`; false when there is no cursor.
  virtual bool CursorClientPosition(uintptr_t /*window*/, int32_t& /*x*/, int32_t& /*y*/) { return false; }

  // Removes the first waiting message into `message`; false when the queue is empty.
  virtual bool TakeMessage(HostMessage& /*message*/) { return false; }
  virtual bool HasMessage() { return false; }
  virtual bool IsWindowMinimised() { return false; }

  // Graphics device.
  virtual bool InitDirectX() { return true; }
  virtual int32_t AdapterCount() { return 1; }
  virtual std::string AdapterName(int32_t /*adapter*/) { return "headless"; }
  virtual int32_t AdapterModeCount(int32_t /*adapter*/) { return 0; }
  virtual HostDisplayMode AdapterMode(int32_t /*adapter*/, int32_t /*mode*/) { return {}; }
  virtual int32_t AdapterInUse() { return 0; }

  // The desktop's display mode as the host's graphics start-up recorded it.
  virtual HostDisplayMode DesktopMode() { return {1920, 1080, 22}; }

  // The rectangle of the monitor the adapter drives; false when the system cannot say.
  virtual bool MonitorNativeRect(int32_t /*adapter*/, HostRect& rect) {
    rect = DesktopRect();
    return true;
  }
  virtual bool StartDevice(const HostGraphicsDescription& /*description*/) { return true; }
  virtual uint64_t AvailableTextureMemory() { return 0; }
  virtual bool SetupTextureFunctions() { return true; }
  virtual void Clear(uint32_t /*colour*/, float /*depth*/) {}
  virtual void Present() {}

  // A frame drawn outside the world loop (the splash): its start (render state and view set up)
  // and its end.
  virtual void BeginScene() {}
  virtual void EndScene() {}
  virtual void SetTexture(HostTexture* /*texture*/) {}

  // Draws the four vertices as one textured quad.
  virtual void DrawQuad(const ScreenItem* /*quad*/) {}

  // Draws a text line with the player interface's font of `fontSize`.
  virtual void DrawText(const char* /*text*/, int32_t /*x*/, int32_t /*y*/, uint32_t /*colour*/,
                        float /*scale*/, int32_t /*fontSize*/) {}

  // Textures: find by file name in a category; null when there is none.
  virtual HostTexture* FindTexture(const char* /*name*/, int32_t /*category*/) { return nullptr; }

  // The three load operations of a found texture, in their fixed order.
  virtual void LoadTexture(HostTexture& /*texture*/) {}

  // Models: the host's model loader, run after the model cache check.
  virtual int32_t LoadModel(const char* /*name*/) { return 0; }

  // The range setting of the host's graphics configuration.
  virtual int32_t ViewRangeSetting() { return 20000; }

  // Applies a view range with half and three quarters of it.
  virtual void ApplyViewRange(int32_t /*range*/, int32_t /*half*/, int32_t /*threeQuarters*/) {}

  // The number of frames the host's frame statistics average over.
  virtual int32_t FrameStatisticsWindow() { return 200; }

  // The 2-D drawing context of the frame being drawn (simlib/host/HostDrawing.h); null when the
  // host draws no player interface.
  virtual HostRenderContext* FrameRenderContext() { return nullptr; }

  // The host's late-frame routine, after the frame's drawing; not run while an air start's render
  // delay lasts.
  virtual void LateFrame() {}

  // Called after the library's frame driver has run the world for a frame: the host draws it
  // (headless: counts it and moves its clock on).
  virtual void FrameRendered() {}
};

// Terrain and scenery: the terrain's queries and set-up, the scenery store, the front line.
class HostTerrain {
 public:
  virtual ~HostTerrain() = default;

  // The name of the terrain the host's terrain-data object holds.
  virtual std::string TerrainName() { return {}; }
  virtual void CreateTerrainData() {}

  // Terrain queries, positions in host units as doubles (north, longitude, altitude).
  // Ground height in metres under the position.
  virtual double TerrainHeight(double /*north*/, double /*longitude*/, double /*altitude*/) { return 0.0; }

  // Ground height and surface normal (x east, y up, z north); false when the point has no terrain.
  virtual bool TerrainQuery(double /*north*/, double /*longitude*/, double /*altitude*/, float& height,
                            double normal[3]) {
    height = 0.0f;
    normal[0] = 0.0;
    normal[1] = 1.0;
    normal[2] = 0.0;
    return true;
  }

  // Lowest and highest ground within `radius` metres; false when the host has no answer.
  virtual bool TerrainHeightRange(double /*north*/, double /*longitude*/, double /*altitude*/,
                                  double /*radius*/, float& /*lowest*/, float& /*highest*/) {
    return false;
  }

  // Scenery under the position: fills the ground kind and answers whether scenery was found.
  virtual bool SceneryGroundKind(double /*north*/, double /*longitude*/, double /*altitude*/,
                                 int32_t& /*groundKind*/) {
    return false;
  }

  // The terrain's own kind of ground under the position (water, land...).
  virtual void TerrainGroundType(double /*north*/, double /*longitude*/, double /*altitude*/,
                                 int32_t& secondCode, int32_t& groundKind) {
    secondCode = 0;
    groundKind = 1;
  }

  // The host's terrain set-up pair; false from the first fails the set-up.
  virtual bool SetupTerrain(uintptr_t /*a*/, uintptr_t /*b*/) { return true; }
  virtual void SetupTerrainSecond(uintptr_t /*a*/) {}

  // Scenery store: its items and the objects placed from them.
  virtual int32_t SceneryItemCount() { return 0; }

  // The host's item loader; false when the item cannot be loaded.
  virtual bool LoadSceneryItem(int32_t /*index*/, HostSceneryItem& /*item*/) { return false; }

  // An integer property of a loaded item ("Collide"); false when the item has none.
  virtual bool SceneryItemProperty(int32_t /*index*/, const char* /*name*/, int32_t& /*value*/) {
    return false;
  }
  virtual int32_t SceneryObjectCount() { return 0; }
  virtual bool SceneryObjectAt(int32_t /*index*/, HostSceneryObject& /*object*/) { return false; }

  // A ground mark (a crater, a scorch) of the named scenery model at a host position: the host
  // finds the model's scenery record, places it there, refreshes its scenery round the centre
  // (metres east and north) over twice the mark's size and lets the record go.
  virtual void PlaceGroundMark(const char* /*model*/, double /*north*/, double /*longitude*/,
                               double /*altitude*/, double /*centreEast_met*/, double /*centreNorth_met*/) {}

  // The alliance index on whose side of the front line (host positions, three integers each:
  // north, east, altitude) a host position lies; -1 on neither.
  virtual int32_t FrontLineSide(const int32_t* /*line*/, std::size_t /*pointCount*/, const int32_t* /*at*/) {
    return -1;
  }
};

// The host's world objects: ids, placement, effects, damage models, the aircraft's host-side
// services, sounds, payload and commands.
// The host's record of a pilot's realism choices. A host without one answers these defaults: the
// full flight model with its dangers, the gauges in indicated airspeed.
struct HostPilotInfo {
  int32_t realismLevel = 2;  // 0 easy, 1 medium, 2 hard
  uint8_t showTAS = 0;
  uint8_t stressDamage = 1;
  int32_t weaponEffectiveness = 1;  // 0 low, 1 normal, 2 high
  uint8_t invincible = 0;
  uint8_t autoRudder = 0;
  uint8_t mixtureSwitch = 1;  // the engine looks after its mixture
  uint8_t unlimitedWeapons = 0;
  uint8_t unlimitedFuel = 0;
  uint8_t visualGEffects = 1;
  uint8_t visualSunGlare = 1;
};

class HostObjects {
 public:
  virtual ~HostObjects() = default;

  // World objects. The host hands out object ids of the form 0x0401xxxx; 0 means it keeps
  // no id store of its own and the library numbers the objects itself in the same form.
  virtual uint32_t NewObjectId() { return 0; }

  // The library's world objects as they enter, change id in and leave the host world; `object`
  // is only an identity for the host's own look-up.
  virtual void ObjectAdded(uint32_t /*id*/, const void* /*object*/, const char* /*className*/) {}
  virtual void ObjectRekeyed(uint32_t /*newId*/, uint32_t /*oldId*/) {}
  virtual void ObjectRemoved(uint32_t /*id*/) {}

  // The host's own look-up of an object by id; false when the host keeps no object store (then
  // the library's map alone answers).
  virtual bool FindObject(uint32_t /*id*/, const void*& object) {
    object = nullptr;
    return false;
  }

  // The oldest game message the host queued on the library's objects since the world's last
  // message step, taken off the host's queue; false when none is left.
  virtual bool TakeGameMessage(HostGameMessage& /*message*/) { return false; }

  // An object's new position (host units: north and altitude in 1/128 m, longitude with 2^32 to
  // 360 degrees) and orientation (radians), propagated to its model.
  virtual void ObjectPlaced(uint32_t /*id*/, int32_t /*north*/, uint32_t /*longitude*/, int32_t /*altitude*/,
                            double /*pitch*/, double /*roll*/, double /*heading*/) {}

  // Effects on an object: start one (effect name, position in object coordinates, model part
  // index, gun, flag); stop one by index, or all for -1. Refresh after an object's movement step.
  virtual void StartObjectEffect(uint32_t /*id*/, const char* /*effect*/, double /*x*/, double /*y*/,
                                 double /*z*/, int32_t /*partIndex*/, int32_t /*gun*/, int32_t /*flag*/) {}
  virtual void StopObjectEffect(uint32_t /*id*/, int32_t /*index*/) {}
  // A free-standing effect at a host position (dust, wrecks burning, explosions).
  virtual void PlaceEffect(const char* /*effect*/, double /*north*/, double /*longitude*/,
                           double /*altitude*/) {}
  virtual void RefreshObject(uint32_t /*id*/) {}

  // The host's own notice of a static object's new damage model value, and its swap of the
  // object's model for a damaged one.
  virtual int32_t DamageModelNotice(uint32_t /*id*/, int32_t /*value*/) { return 0; }
  virtual void SwapModelForDamage(uint32_t /*id*/, int32_t /*value*/) {}

  // Makes the world objects within `radius` metres of the position ready (host units as doubles).
  virtual void PrepareObjectsInRadius(double /*north*/, double /*longitude*/, double /*altitude*/,
                                      double /*radius*/) {}

  // The aircraft's host-side services: the per-object refresh test and its second refresh, the
  // player's position test (0: outside the world), the pilot figure (a unit name or none) and the
  // player's sound set from its two folders.
  virtual bool AircraftNeedsRefresh(uint32_t /*objectId*/) { return false; }
  virtual void AircraftRefresh(uint32_t /*objectId*/) {}
  virtual int32_t PlayerPositionTest(const FlightData& /*fd*/) { return 1; }
  virtual void PilotFigure(uint32_t /*objectId*/, const char* /*unitName*/) {}
  virtual void LoadPlayerSounds(const char* /*aircraftFolder*/, const char* /*soundFolder*/) {}

  // A named sound posted on an object (flags 0x80 for an object's sound), with a position and a
  // value.
  // The object the player has selected in his view (0: none); false when the host offers no
  // selection.
  virtual bool PlayerTargetSelection(uint32_t& id) {
    id = 0;
    return true;
  }

  virtual void NamedSound(const char* /*name*/, uint32_t /*objectId*/, int32_t /*flags*/,
                          const float* /*xyz*/, double /*value*/, bool /*player*/) {}

  // The payload object of the aircraft with this object ID, with its unit type's loadouts; null
  // when the host keeps none.
  virtual std::unique_ptr<HostPayload> MakePayload(uint32_t /*objectId*/, const HostLoadouts& /*loadouts*/) {
    return nullptr;
  }

  // The gun manager of the aircraft with this object ID, over its unit type's gun-station records,
  // for the build whose buildCfg leaves JEX_XDP off; null when the host builds no guns (the library
  // then builds them itself).
  virtual std::unique_ptr<HostGunManager> MakeGunManager(uint32_t /*objectId*/,
                                                         const std::vector<HostGunRecord>& /*records*/) {
    return nullptr;
  }

  // The host's notice of a player's release (event code, value).
  virtual void ReleaseNotice(int32_t /*event*/, int32_t /*value*/) {}
  // Whether the library flies released bombs and rockets as world objects of its own; a host
  // that keeps no ordnance objects answers true.
  virtual bool LibraryFliesOrdnance() { return false; }

  // The host's own command routine for aircraft: a player command (code, data word, value) that
  // the library does not answer itself, for the aircraft with this object ID.
  virtual void AircraftCommand(uint32_t /*objectId*/, int32_t /*command*/, uintptr_t /*data*/,
                               int32_t /*value*/) {}

  // The answer to a player's command for the aircraft with this object ID, shown on the
  // player's screen as the instructor's response line.
  virtual void ResponseText(uint32_t /*objectId*/, const char* /*text*/) {}

  // The host's pilot record of the aircraft with this object ID: the player's realism choices.
  virtual HostPilotInfo GetPilotInfo(uint32_t /*objectId*/) { return {}; }
  // The game object's block of the player's realism choices, as the host's options hold them, and
  // the copy of it into the player's pilot record that `GetPilotInfo` answers from then on. A host
  // without options answers the defaults and keeps its record.
  virtual HostPilotInfo GamePilotSettings() { return {}; }
  virtual void SetPilotInfo(const HostPilotInfo& /*record*/) {}

  // Whether the player's current crew station is a bomb-aimer's station; a host without crew
  // stations keeps the player at the pilot's.
  virtual bool PlayerAtBomberStation() { return false; }

  // The stand-in host's flight trace: every this many simulated seconds (0 none) a line per
  // aircraft, handed to `AircraftTraceLine`.
  virtual double AircraftTracePeriod() { return 0.0; }
  virtual void AircraftTraceLine(const char* /*line*/) {}
};

// The host's contact routines (`HostFlightRoutines::FlightContactRoutine`), in the order a point
// meets them.
enum HostContactRoutine : int32_t {
  kHostSurfaceSubStep = 1,  // once per sub-step, before the points, while the terrain is within reach
  kHostPointPrepare = 2,
  kHostContactA = 3,
  kHostWaterRudder = 4,
  kHostContactB = 5,
  kHostFriction = 6,
  kHostPlayerContact = 7,
  kHostStepEnd = 8,
  kHostPointEnd = 9,
  kHostAircraftPlaced = 10,
  kHostInvincibleCollision = 11,  // the collision's amount in the time's place
  kHostControlUpdate = 12,        // the player's control updates, 1..13 in the point slot
  kHostAutoTrim = 13,
  kHostAirshipInput = 14,  // the airship player's input routines, 1..5 in the point slot
};

// The flight-model routines of the host's plane physics.
class HostFlightRoutines {
 public:
  virtual ~HostFlightRoutines() = default;

  // Flight-model routines of the host's plane physics. The library's physics step calls them
  // on an aircraft's flight data in a fixed order (control, engine, aerodynamic stages 0 to 8,
  // accelerations, the two integrations, sub-step and step ends, trim); each reads and writes the
  // record's named members (`HostFlightData`, on which the library's flight data is built). The
  // defaults leave the record as it is.
  // True when the routines, the terrain and the weather that a computer-flown aircraft's step
  // asks read only the record they are handed and what does not change during a step, so that
  // the library may run the steps of several aircraft at once, each on its own thread. A host
  // that does not say so has every step run on the world's thread, one after the other.
  virtual bool StepsMayRunSideBySide() const { return false; }

  // Control stage of a computer-flown aircraft: the deflections it commands from the inputs.
  virtual void FlightAIControl(HostFlightData& /*fd*/, double /*dt*/) {}

  // Player-only stages: before the step, after the engines, after the contacts, at the step's end
  // (1 to 11).
  virtual void FlightPlayerPreStep(HostFlightData& /*fd*/) {}
  virtual void FlightPlayerEngine(HostFlightData& /*fd*/) {}
  virtual void FlightPlayerAero(HostFlightData& /*fd*/) {}
  virtual void FlightPlayerStepEnd(HostFlightData& /*fd*/, int /*which*/) {}

  // Aerodynamic stages 0 to 8 (forces and moments into the record's slots) and the stage after
  // the contacts.
  virtual void FlightAeroStage(HostFlightData& /*fd*/, int /*stage*/) {}
  virtual void FlightAeroAfterContacts(HostFlightData& /*fd*/) {}

  // Accelerations from the total force and moment; integration 1 (velocities and rates) and 2
  // (position) over a sub-step.
  virtual void FlightAccelerations(HostFlightData& /*fd*/) {}
  virtual void FlightIntegrate(HostFlightData& /*fd*/, int /*phase*/, double /*h*/) {}
  virtual void FlightSubStepEnd(HostFlightData& /*fd*/) {}
  virtual void FlightStepEnd(HostFlightData& /*fd*/, int /*argument*/) {}
  virtual void FlightTrim(HostFlightData& /*fd*/) {}

  // Engines: the two preparation routines (0, 1), the engine calculation over `dt`, its completion
  // and the start sequence (0 start, 2 terminate).
  virtual void FlightEnginePrepare(HostFlightData& /*fd*/, int /*which*/) {}
  virtual void FlightEngine(HostFlightData& /*fd*/, double /*dt*/) {}
  virtual void FlightEngineComplete(HostFlightData& /*fd*/) {}
  virtual void FlightEngineStart(HostFlightData& /*fd*/, int /*code*/) {}

  // The force-feedback device routine: command 1 asks for the device and fills both values with
  // non-zero numbers when one is present (zeros without); command 3 sends the two smoothed control
  // loads, aileron first. A host without a device answers none.
  virtual void FlightForceFeedback(int32_t command, double values[2]) {
    if (command == 1) values[0] = values[1] = 0.0;
  }
  // The limit-pair query (called with 1, 0, 0): non-zero selects an aircraft's second pair of
  // load-factor limits. A host without it keeps the first pair.
  virtual int32_t FlightLimitPair(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return 0; }

  // Flaps (mode, position), the cockpit's warning indicators and the host's own fuel loading.
  virtual void FlightFlaps(HostFlightData& /*fd*/, int /*mode*/, int /*position*/) {}
  virtual void FlightWarningIndicator(HostFlightData& /*fd*/, int /*indicator*/, bool /*on*/) {}
  virtual void FlightFuelLoad(HostFlightData& /*fd*/, double /*fraction*/, int /*dropTanks*/) {}

  // The host's plane-physics class: its operations on an aircraft's flight state (the flight
  // data is built on `HostFlightState`) that the library's plane object passes on, by the
  // operation's name ("GetPosition", "GetVelocity", "SetPosition_geod_Game", "CmdInput" ...).
  // `values` carries the arguments in and the answers out; the result is the operation's own. The
  // default answers 0 and leaves `values` untouched.
  virtual double PlaneOperation(uint32_t /*objectId*/, HostFlightState* /*fd*/, const char* /*operation*/,
                                double* /*values*/, int /*count*/) {
    return 0.0;
  }

  // The host's own ground-handling routines that the contact step calls at fixed points (sounds,
  // effects, its own friction), by routine code (`HostContactRoutine`), with the contact
  // point's index (-1 for none) and the sub-step time.
  virtual void FlightContactRoutine(HostFlightData& /*fd*/, int32_t /*routine*/, int32_t /*point*/,
                                    double /*dt*/) {}
};

// Weather: the wind, the clouds and the mission's weather file.
class HostWeather {
 public:
  virtual ~HostWeather() = default;

  // Weather: the current wind (metres per second, the direction it blows towards in degrees
  // from north); false without a weather record. The cloud density 0..1 along a segment between
  // two points in host units (north, longitude, altitude).
  virtual bool CurrentWind(double& /*speed_mps*/, double& /*direction_deg*/) { return false; }
  virtual void SetCurrentWind(double /*speed_mps*/, double /*direction_deg*/) {}
  virtual double CloudDensityBetween(const double /*a*/[3], const double /*b*/[3]) { return 0.0; }
  // The visibility 0..1 at a position in host units (north, longitude, altitude), as the
  // observer sees the ground from there; clear (1) unless the host's weather says otherwise.
  virtual double VisibilityAt(double /*north*/, double /*longitude*/, double /*altitude*/) { return 1.0; }

  // Loads the mission's weather file (".\weather\NAME.xml"); false when the game has no
  // weather manager.
  virtual bool LoadWeather(const std::string& /*path*/) { return true; }
};

// The mission hand-over of simulation preparation.
class HostMission {
 public:
  virtual ~HostMission() = default;

  // The play state's state code (2 while the mission is handed over).
  virtual void SetPlayState(int32_t /*state*/) {}

  // The host's "MissionState" object takes its place in the game and joins its managers.
  virtual void StartMissionState() {}

  // Marks mission preparation on the game object.
  virtual void SetRunFlag(int32_t /*flag*/) {}

  // The host parses the mission text (UTF-8) and builds its own mission from it; false when the
  // text does not parse.
  virtual bool LoadMissionDocument(const std::string& /*text*/) { return true; }

  // The host's spawn control; false when it cannot start.
  virtual bool InitSpawnControl() { return true; }
  virtual void EnableSpawning() {}

  // The game object's state word (5 once the mission is handed over).
  virtual void SetGameState(int32_t /*state*/) {}

  // Whether the host built a mission from the document.
  virtual bool MissionLoaded() { return true; }

  // The mission state is in place: its object flags and pointer.
  virtual void FinishMissionHandOver() {}

  // The host reads the mission's own objects from the text, then runs its step after them.
  virtual void ReadMissionObjects(const std::string& /*text*/) {}
  virtual void AfterMissionObjects() {}
};

// A host that plays every role in one object, as the stand-in host and most test doubles do;
// library code reaches each role on its own (`Hosts()`), so a test double may play one alone.
class HostInterface : public HostProcess,
                      public HostWindow,
                      public HostTerrain,
                      public HostObjects,
                      public HostFlightRoutines,
                      public HostWeather,
                      public HostMission {};

// The roles handed over at attach, each the object that plays it; a role left null is one the
// host does not play, and the library does without it as it does without a host.
struct HostRoles {
  HostProcess* process = nullptr;
  HostWindow* window = nullptr;
  HostTerrain* terrain = nullptr;
  HostObjects* objects = nullptr;
  HostFlightRoutines* flight = nullptr;
  HostWeather* weather = nullptr;
  HostMission* mission = nullptr;

  // Every role played by one host object; none for null.
  static HostRoles Of(HostInterface* host) {
    if (host == nullptr) return {};
    return HostRoles{host, host, host, host, host, host, host};
  }
};

// The roles the library was attached to; all null before the attach function ran (library side).
const HostRoles& Hosts();
void SetHostRoles(const HostRoles& roles);
// Every role from one object that plays them all (a test double, or none for null).
void SetHost(HostInterface* host);

}  // namespace vrt

// The library's exported entry points that the host calls by name (looked up at run time).
extern "C" {
using JexAttachHostFn = void (*)(const vrt::HostRoles* roles);
using JexMainFn = void (*)(uintptr_t instance, uintptr_t previousInstance, const char* commandLine,
                           int32_t showFlag);
using JexGameCtorFn = void* (*)(void* storage);
}

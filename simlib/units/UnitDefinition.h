// Unit definitions: the in-memory description of one unit type (aircraft, ship, vehicle,
// building, character, weapon, gun, pylon or object) that world objects, damage, guns and AI
// consult, built from the unit's .xdp document and its model file.
//
// Units: radians, metres, floats where the world keeps single precision; times in iTicks are
// 1/256 s, rates per tick are per world step of 1/16 s.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simlib/core/KdGeometry.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/KdString.h"
#include "simlib/units/UnitDataDocument.h"
#include "simlib/units/UnitEnums.h"

namespace vrt {

class UnitDefinition;
class ModelImage;

// ---------------------------------------------------------------------------------------------
// What the loader needs of the world: the unit's model file, the effect library and the
// aircraft's flight model. Each has a test double in the tests.

// One box of a model's box table (the regions a hit, a stop or a contact tests): its corners in
// the box's own frame (right, up, forward), the box's transform into the unit's frame and its
// identifier (0 when the file gives none).
struct UnitBoxEntry {
  KdBox3 box;
  KdMatrix4 matrix;
  int32_t id = 0;
};

struct ModelBounds {
  float radius = 0.0f;
  KdVec3 minimum{-1, -1, -1, 0};  // right, up, forward
  KdVec3 maximum{1, 1, 1, 0};
};

// One opened model file.
class UnitModel {
 public:
  virtual ~UnitModel() = default;
  // The header's radius and box; (-1, -1, -1) to (1, 1, 1) when the file has no box.
  virtual ModelBounds Bounds() const = 0;
  // Identity when the file has none.
  virtual KdMatrix4 RootTransform() const = 0;
  // The node with this part code (pylon n is part 0x10050 + n); false when there is none.
  virtual bool PartTransform(int32_t partCode, KdMatrix4& out) const = 0;
  virtual bool NodeTransform(const char* nodeName, KdMatrix4& out) const = 0;
  // The whole model image, for the searches of its parts and its box table; null for a model
  // without a file.
  virtual const ModelImage* Image() const { return nullptr; }
  // The model's box table in file order; empty when it has none.
  virtual std::vector<UnitBoxEntry> BoxTable() const { return {}; }
};

class ModelReader {
 public:
  virtual ~ModelReader() = default;
  // The model at `path`, else the same file name in the sub-folders "models" and "model" of its
  // folder; null when none opens.
  virtual std::unique_ptr<UnitModel> Open(const KdString& path) = 0;
};

// An effect of the host's effect library.
struct HostEffect {
  std::string name;
};

class EffectLibrary {
 public:
  virtual ~EffectLibrary() = default;
  // Null for the empty name or a name the library does not hold.
  virtual const HostEffect* Lookup(const KdString& name) = 0;
  // Effect index and sub-index of an EffectType; -1 for a type without an entry.
  virtual int TypeIndex(int32_t effectType) const = 0;
  virtual int TypeSubindex(int32_t effectType) const = 0;
};

// What an aircraft's flight model tells its unit definition.
struct FlightModelFacts {
  std::string acType;  // the flight model's aircraft type name
  int32_t aircraftType = 0;
  double fuelDensity_lbsPerGallon = 0.0;
  std::vector<KdVec3> contactPoints_ft;
};

class FlightModelSource {
 public:
  virtual ~FlightModelSource() = default;
  // Builds the aircraft's flight model; false when it has none.
  virtual bool Build(const UnitDefinition& aircraft, FlightModelFacts& out) = 0;
};

// Finds the unit definitions already loaded, by name ignoring case.
class UnitFinder {
 public:
  virtual ~UnitFinder() = default;
  virtual UnitDefinition* FindUnitData(const KdString& name) const = 0;
};

struct UnitLoadServices {
  ModelReader* models = nullptr;
  EffectLibrary* effects = nullptr;
  FlightModelSource* flightModels = nullptr;
  const UnitFinder* units = nullptr;
  // The default tracer ("fx_tracer_s") of weapons that name none.
  const HostEffect* defaultTracer = nullptr;
  // The index of a country name in the country list; -1 when none. Null: always -1.
  int (*countryIndex)(const KdString& name) = nullptr;
  // Comparison pass: the host's own definitions are present; every unit loaded without error
  // is dumped beside the host's definition of the same name.
  bool comparisonPass = false;
  const UnitFinder* hostUnits = nullptr;
  // The damage rules a unit's file leaves out come from these; null: simulation.xml's.
  const DamageRulesRecord* settingsDamageRules = nullptr;
  // Resolves the model parts of a unit's own break rules (the damage model's); null: left as read.
  void (*resolveBreakRules)(DamageRulesRecord& rules) = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The parts of a definition

struct UnitContactPoint {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  int32_t number = 0;  // 1-based for aircraft; 0 for the single point of other units
};

struct UnitDataWeapon {
  int32_t weaponType = 0;
  int32_t impactDice = 0;
  int32_t impactDieSize = 0;
  int32_t impactOffset = 0;
  int32_t impactRadius_met = 0;
  int32_t blastDice = 0;
  int32_t blastDieSize = 0;
  int32_t blastOffset = 0;
  int32_t blastRadius_met = 0;
  int32_t fireDice = 0;
  int32_t fireDieSize = 0;
  int32_t fireOffset = 0;
  int32_t fireRadius_met = 0;
  std::string craterName;
  const HostEffect* explodeEffect = nullptr;
  const HostEffect* airEffect = nullptr;
  const HostEffect* groundEffect = nullptr;
  const HostEffect* waterEffect = nullptr;
  const HostEffect* missEffect = nullptr;
  const HostEffect* tracerEffect = nullptr;
  float drag = 0.0f;
  float weaponMass_kg = 0.0f;
};

struct UnitDataGun {
  int32_t gunType = kUnsetInt;
  int32_t timePerRound_iTicks = 0;
  float muzzleVel_met = 0.0f;
  int32_t timeAlive_iTicks = 0;
  float range_met = 0.0f;
  float noise_aka_jitter_rad = 0.0f;
  std::string defaultWeapon;
  std::string soundName;
};

// The widest runway a unit may give.
inline constexpr double kMaxRunwayWidth_met = 2000.0;

struct UnitDataRunway {
  KdVec3 start_met{};
  KdVec3 stop_met{};
  double width_met = 0.0;
  double heading = 0.0;
  uint8_t surfaceType = 0;
  std::vector<std::vector<KdVec3>> obs_routes;
};

struct GunBarrel {
  KdMatrix4 xform;
  uint16_t firingPhase = 0;
};

// The station's traverse limits; left and down are negative angles.
struct GunStationLimits {
  double left_rad = 0.0;
  double right_rad = 0.0;
  double horzRate_radPerTick = 0.0;
  double down_rad = 0.0;
  double up_rad = 0.0;
  double vertRate_radPerTick = 0.0;
};

inline constexpr uint32_t kGunTrainable = 1;
inline constexpr uint32_t kGunFixed = 6;  // bit value 2 marks a fixed gun

struct XdpGunStation {
  uint32_t gunFlags = 0;
  KdMatrix4 xform;
  UnitDefinition* udxGun = nullptr;
  const UnitDataGun* udg = nullptr;
  GunStationLimits limits;
  int32_t tracer_pct = 0;
  int32_t trigger = 0;
  int32_t damageSystemNum = 0;
  float convergeDistance_met = 0.0f;
  float pitch_rad = 0.0f;
  int32_t maxAmmo = 0;
  const HostEffect* muzzleFlashEffect = nullptr;
  bool useSmallFlash = false;
  std::vector<GunBarrel> gunBarrels;
};

struct StationView {
  float azimuth_rad = 0.0f;
  float elevation_rad = 0.0f;
};

struct SeatStation {
  std::string name;
  int32_t type = 0;
  int32_t virtualCockpitIndex = 0;
  std::map<int32_t, StationView> views;  // by head command code
  float padlockLimit_AzimuthMax_rad = 0.0f;
  float padlockLimit_AzimuthMin_rad = 0.0f;
  float padlockLimit_ElevationMax_rad = 0.0f;
  float padlockLimit_ElevationMin_rad = 0.0f;
  float station_FovUp_rad = 0.0f;
  float station_FovDown_rad = 0.0f;
  float maxFOV_deg = -1.0f;  // bomber stations only
  std::vector<int32_t> gunStationIDs;
};

struct Seat {
  std::string seatName;
  std::vector<SeatStation> stations;
};

// An effect as made, before its entry fills it: no group, at the unit's own origin, and active
// over the whole range (only the Track and jet-exhaust groups narrow it).
struct EffectData {
  int32_t index = -1;
  const HostEffect* effInfo = nullptr;
  KdMatrix4 xform = IdentityMatrix();
  int32_t subindex = 0;
  float minLimit = 1.0f;
  float maxLimit = 2000.0f;

 private:
  static KdMatrix4 IdentityMatrix() {
    KdMatrix4 m;
    m.SetIdentity();
    return m;
  }
};

struct EffectDataVector {
  std::vector<EffectData> effData;
  uint8_t flag = 1;  // the vector owns its entries
  uint32_t effectIndexMask = 0;
};

struct DamageThreshold {
  int32_t level = 0;      // percent of the system's points
  int32_t effect = 0;     // kThresholdLibrary, kThresholdBreak, kThresholdExplode, kThresholdFire
  std::string parameter;  // the visual effect's name (Library and Fire)
  std::string location;   // its model node (Library and Fire only); empty: the object itself
};

struct DamageSystemEntry {
  int32_t stateIx = 0;  // index of the system's state in every damage state of the type
  int32_t totalPoints = 0;
  std::vector<DamageThreshold> thresholds;  // in the file's order, which is ascending level
  std::string name;                         // the System record's long name
};

struct BoxMapEntry {
  int32_t systemID = 0;
  int32_t probability_pct = 0;
  int32_t points = 0;  // the system's points that lie in this box
};

struct DamageBoxModelEntry {
  int32_t boxScoresIx = 0;           // index of the box's state in every damage state of the type
  std::vector<BoxMapEntry> maps;     // the first also takes what a chosen system cannot absorb
  int32_t parentBox = -1;            // -1 for the top of the tree
  std::vector<int32_t> childBoxIDs;  // ascending code
  int32_t sumBoxMapPoints = 0;

  // The index of the first entry for the system; -1 when none.
  int IndexOfSystem(int32_t systemID) const;
};

// A unit type's damage model: its systems and boxes, and the damage rules in force for it. It
// never changes once built and its rules are attached.
struct DamageModel {
  DamageModel() = default;
  // The code table points into `systems`: a copy would point into the model it was copied from.
  DamageModel(const DamageModel&) = delete;
  DamageModel& operator=(const DamageModel&) = delete;

  std::map<int32_t, DamageSystemEntry> systems;  // by damage system code
  std::map<int32_t, DamageBoxModelEntry> boxes;  // by damage-box code
  int32_t nSystems = 0;
  int32_t nBoxes = 0;
  int32_t sumBoxPoints = 0;  // the points the boxes give to listed systems
  // Carried for the host; nothing here reads them.
  float factors[3] = {1.0f, 1.0f, 1.0f};
  std::string text;
  DamageRulesRecord* damageRules = nullptr;
  // Set once the rules have been looked for, whatever was found.
  bool damageRulesInitialized = false;
  // The systems by code below the table's size, as `IndexSystems` left them; used only while the
  // map still holds as many systems as it did then.
  std::vector<const DamageSystemEntry*> systemsByCode;
  size_t indexedSystems = 0;

  // Null when the model has no such system or box.
  const DamageSystemEntry* FindSystem(int32_t systemID) const;
  // Lets `FindSystem` answer small codes from a table, asked many times a step; made once the
  // systems are all in.
  void IndexSystems();
  const DamageBoxModelEntry* FindBox(int32_t boxCode) const;
  // The first box whose parent chain comes back to itself; 0 when the tree has no loop.
  int32_t FirstBoxInLoop() const;
};

struct HardPointComponent {
  UnitDefinition* payloadElement = nullptr;
  UnitDefinition* payloadType = nullptr;
  uint32_t quantityMask = 0;
  float containerFill_frac = 0.0f;
};

struct UnitHardPoint {
  UnitDefinition* UDX_pylon = nullptr;
  std::vector<HardPointComponent> components;  // one, or two when an element is named
};

struct UnitLoadout {
  uint32_t missionTypeMask = 0;
  std::string name;
  // Indexed by hardpoint ID, as long as the largest ID plus one; null where none is usable.
  std::vector<std::unique_ptr<UnitHardPoint>> hardPoints;
};

// The container part (weapons, buildings, vehicles, aircraft).
struct ContainerData {
  float minSpeed = 0.0f;
  float maxSpeed = 30.0f;
  float cruiseSpeed = 7.0f;
};

struct VehicleData {
  float accel_rate = 0.0f;
  float decel_rate = 0.0f;
  float min_turn_length = 0.0f;
};

struct AircraftData {
  int32_t minAlt = 0;
  int32_t maxAlt = 0;
  int32_t cruiseAlt = 0;
  int32_t dryWeight = 0;
  int32_t fuelWeight = 0;
  float fuelFlowPerTick_frac = 0.0f;
  int32_t combatRadius1 = 0;
  int32_t combatRadius2 = 0;
  int32_t nPylons = 0;
  uint32_t pylonMask = 0;
  std::vector<KdMatrix4> pylonXForms;  // 16 when the model has a pylon, else empty
  std::vector<std::shared_ptr<UnitLoadout>> loadoutData;
  std::string description;
  int32_t aircraftType = 0;
  float fuel_kgsPerLitre = 0.0f;
  uint32_t internalPylonsMask = 0;
  double muzzleVel = 750.0;
  std::string soundCfg;
  // What the flight model told, for the dump.
  std::string fmAcType;
  double fmFuelDensity_lbsPerGallon = 0.0;
  double fmContactPoints = 0.0;
};

// ---------------------------------------------------------------------------------------------

enum class UnitKind { kX, kContainer, kVehicle, kAircraft };

inline constexpr uint32_t kUnitAllowSpawn = 8;

class UnitDefinition {
 public:
  // The kind for a load class and folder (UnitData_Factory's choice); a class outside 0..4 is
  // fatal ("UnitData_Factory: invalid class").
  static std::unique_ptr<UnitDefinition> Factory(int32_t loadClass, const KdString& folder,
                                                 const KdString& name);

  UnitDefinition(UnitKind kind, int32_t loadClass, const KdString& name);

  // Fills the definition from the unit's .xdp (or, without one, its .m3d). A fatal report on
  // the way is caught: the document is marked not loaded, the user told (box "XDP") and the log
  // gets "UnitDataX::Load(<path>) Done error.".
  void Load(const KdString& path, const UnitLoadServices& services);

  // Not 0: the unit may join the master list.
  bool Loaded() const { return unitDataRecord && unitDataRecord->loaded != 0; }

  // Writes the definition as labelled lines to DumpFolder() + dumpName, opened with `mode`
  // ("w" or "a"), after `firstLine`; ends with an empty line. A file that cannot be opened is
  // fatal ("UnitDataX::Dump failed to open <path>").
  void Dump(const KdString& dumpName, const KdString& mode, const KdString& firstLine) const;

  bool IsContainer() const { return kind != UnitKind::kX; }
  bool IsVehicle() const { return kind == UnitKind::kVehicle; }
  bool IsAircraft() const { return kind == UnitKind::kAircraft; }

  UnitKind kind;
  int32_t objectType = 0;
  int32_t unitClass = 1;
  float modelRadius_met = 50.0f;
  float flt = 10000.0f;
  int32_t placement = 0;
  float bbox[8] = {};                  // minimum right, up, forward, 0, maximum right, up, forward, 0
  std::vector<UnitBoxEntry> boxTable;  // the model's box table; empty without one
  uint32_t flags = 0;
  std::string fileName;
  std::string shortName;
  bool hasModel = false;  // the host model store knows the model file
  std::string modelFile;  // its file name, when it does
  // The loaded model, kept for collision avoidance and contacts; null without one.
  std::shared_ptr<const UnitModel> loadedModel;
  const ModelImage* ModelImageOf() const { return loadedModel ? loadedModel->Image() : nullptr; }
  std::string decalName;
  KdMatrix4 rootXForm;
  std::vector<UnitContactPoint> contactPointData;
  std::string infoURL;
  std::string checkListURL;
  int32_t type = 2;
  std::string pickType;
  UnitTypeMask category;
  int32_t country = -1;
  uint32_t enteredService = 0;  // year | month << 16 | day << 24
  uint32_t leftService = 0;
  int32_t priority = 0;
  int32_t hardness = 0;
  // The document and the parts below are shared with the clone aircraft copied from this one.
  std::shared_ptr<UnitDataRecord> unitDataRecord;
  double worth = 1.0;
  int32_t sceneryLevel = 15;
  int32_t flag = 0;
  float mass_kg = 0.0f;
  int32_t weaponType = 0;
  int32_t collisionType = 0;
  std::shared_ptr<DamageModel> DM;
  std::vector<Seat> seats;
  std::shared_ptr<UnitDataWeapon> weapon;
  std::shared_ptr<UnitDataGun> udg;
  std::shared_ptr<UnitDataRunway> runwayDetails;
  std::shared_ptr<std::vector<XdpGunStation>> xdpGunStations;
  std::shared_ptr<EffectDataVector> effectDataVector;

  ContainerData container;  // kinds kContainer, kVehicle, kAircraft
  VehicleData vehicle;      // kVehicle
  AircraftData aircraft;    // kAircraft

 private:
  void LoadFromModelOnly(const KdString& path, const KdPathParts& parts);
  std::unique_ptr<UnitModel> LoadGeneral(const KdString& path, const KdPathParts& parts,
                                         const UnitLoadServices& services);
  void LoadDamageModel(const UnitLoadServices& services);
  void LoadSeats();
  void LoadWeapon(const UnitLoadServices& services);
  void LoadGun();
  void LoadRunway();
  void LoadGunStations(const UnitModel* model, const UnitLoadServices& services);
  void LoadEffects(const UnitModel* model, const KdPathParts& parts, const UnitLoadServices& services);
  void LoadContainer();
  void LoadVehicle();
  void LoadAircraft(const UnitModel* model, const KdString& path, const KdPathParts& parts,
                    const UnitLoadServices& services);
  void LoadLoadouts(const UnitLoadServices& services);
  void LoadSound(const KdString& path, const KdPathParts& parts);
  void ComparisonDump(const KdString& path, const UnitLoadServices& services) const;
  void Report(const KdString& message) const;
  void Fail(const KdString& message);
};

// The folder of the comparison dumps: the log folder unless a test points it elsewhere.
const KdString& DumpFolder();
void SetDumpFolder(const char* folder);
// "UnitDataX", "UnitDataContainer", "UnitDataAircraft", "UnitDataShip", "UnitDataVehicle" for
// the load classes 0 to 4; "unknown UnitData type" otherwise.
KdString UnitDataTypeToText(int32_t type);

// Completes a unit's damage rules from the settings' rules: with no DamageRules element the
// whole record ("\tSIM DamageRules loaded"); otherwise "\tXDP DamageRules loaded", each part the
// element left out with its own text, and a pilot health-report rule (system 9, "Pilot") in front
// when the unit reports no pilot health. Answers the texts, for the rules loader's log line.
KdString CompleteUnitDamageRules(DamageRulesRecord& unitRules, const DamageRulesRecord& settings);

}  // namespace vrt

// Test support for mission preparation: a small hand-built world of unit types (fighters with and
// without a fixed gun, a bomber with five loadouts, an airship, a vehicle and a building), a
// facility list of one type, an installation folder with the aircraft's sound files, and missions
// read from short texts.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "simlib/mission/MissionDocument.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldlists/FacilityMasterList.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldObject.h"
#include "simlib/worldobjects/WorldObjectTestSupport.h"

class PrepUnits : public HandBuiltUnits {
 public:
  UnitDefinition& Add(UnitKind kind, const char* name, UnitTypeMask category) {
    UnitDefinition& unit = HandBuiltUnits::Add(kind, name);
    unit.category = category;
    return unit;
  }
};

class PrepFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    root_ = scratch_.Path().string();
    UnitDefinition& camel = units_.Add(UnitKind::kAircraft, "Camel", {0x200, 0});
    camel.xdpGunStations = std::make_shared<std::vector<XdpGunStation>>();
    XdpGunStation fixed;
    fixed.gunFlags = kGunFixed;
    camel.xdpGunStations->push_back(fixed);
    camel.aircraft.loadoutData = {Loadout("guns only")};
    units_.Add(UnitKind::kAircraft, "NoGun", {0x200, 0}).aircraft.loadoutData = {Loadout("clean")};
    UnitDefinition& bomber = units_.Add(UnitKind::kAircraft, "Bomber", {0x2, 0});
    UnitDefinition& bomb = units_.Add(UnitKind::kContainer, "bomb_20lb", {0, 0x10});
    bomb.weapon = std::make_shared<UnitDataWeapon>();
    bomb.weapon->weaponType = 0x1;
    auto bombs = Loadout("bombs");
    bombs->hardPoints.push_back(Entry(&bomb, 0b11));
    auto broken = Loadout("broken");
    broken->hardPoints.push_back(Entry(nullptr, 0b1));
    broken->hardPoints.push_back(nullptr);
    broken->hardPoints.push_back(Entry(&units_.Add(UnitKind::kX, "brick", {0, 1}), 0b1));
    bomber.aircraft.loadoutData = {bombs, broken, Loadout("c"), Loadout("d"), Loadout("e")};
    units_.Add(UnitKind::kAircraft, "Zepp", {0x2, 0});
    units_.Add(UnitKind::kVehicle, "lorry", {0x200000, 0});
    units_.Add(UnitKind::kContainer, "tent", {0x20000000, 0});
    SetUnitDataMasterList(&units_);
    TheMissionPrepServices().isAirship = [](const KdString& type) { return type.Equals("Zepp", kNoCase); };
    PreparedFlights().clear();
    NextAirLaunchHeight_met() = 1000.0;

    Write("facilities/Airfield_Small.xml", "<Facility Type=\"Airfield\" OuterDistance=\"500\"/>");
    Write("facilities/Field_Test.xml",
          "<Facility Type=\"Airbase\" OuterDistance=\"500\"><Units><Unit Type=\"Ghost\" Position=\"0 0\" "
          "Angle=\"0\"/><Unit Type=\"tent\" Position=\"0 100\" Angle=\"10\"/></Units></Facility>");
    FacilityMasterList::Instance().Clear();
    FacilityMasterList::Instance().EnumerateStuff(root_.c_str());
    Write("aircraft/Camel/Camel.xdp", "<UnitData/>");
    Write("aircraft/Camel/sound/sound.cfg", "[fltsim]\nalias=\n");
    Write("aircraft/NoGun/NoGun.xdp", "<UnitData/>");
    Write("aircraft/NoGun/sound/sound.cfg", "[fltsim]\nalias=Ghost\n");
    Write("aircraft/Bomber/Bomber.xdp", "<UnitData/>");
    Write("aircraft/Zepp/Zepp.xdp", "<UnitData/>");
    std::filesystem::create_directories(root_ + "/aircraft/Zepp/sound/sound.cfg");
  }
  void TearDown() override {
    SetUnitDataMasterList(nullptr);
    PreparedFlights().clear();
    FacilityMasterList::Instance().Clear();
    WorldFixture::TearDown();
  }

  static std::shared_ptr<UnitLoadout> Loadout(const char* name) {
    auto loadout = std::make_shared<UnitLoadout>();
    loadout->name = name;
    return loadout;
  }
  static std::unique_ptr<UnitHardPoint> Entry(UnitDefinition* payload, uint32_t mask) {
    auto entry = std::make_unique<UnitHardPoint>();
    HardPointComponent c;
    c.payloadElement = payload;
    c.payloadType = payload;
    c.quantityMask = mask;
    entry->components.push_back(c);
    return entry;
  }
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = root_ + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // The mission of `body` (elements inside <Mission>, after a dated Params element), read but not
  // checked, so that each rule meets the records as written.
  static void Read(MissionXML& mission, const std::string& body) {
    mission.filePath = "m.xml";
    const std::string text =
        "<Mission><Params Date=\"4/23/1917\" Time=\"14:00\" Weather=\"sub\\storm\"/>" + body + "</Mission>";
    try {
      mission.ParseDocument(KdString(text.c_str()));
    } catch (const KdString& fatal) {
      ADD_FAILURE() << "unreadable mission: " << fatal.CStr();
    }
    mission.missionText = text.c_str();
  }

  PrepUnits units_;
  std::string root_;
};

// Records the mission hand-over as it reaches the host, in order.
class HandOverHost : public RecordingHost {
 public:
  void SetPlayState(int32_t state) override { Note("play state " + std::to_string(state)); }
  uintptr_t LookupNamedObject(const char* name) override {
    Note(std::string("look up ") + name);
    return 77;
  }
  void AddManager(uintptr_t manager) override { Note("manager " + std::to_string(manager)); }
  void StartMissionState() override { Note("mission state"); }
  int32_t ViewRangeSetting() override { return rangeSetting; }
  void ApplyViewRange(int32_t range, int32_t half, int32_t threeQuarters) override {
    Note("range " + std::to_string(range) + " " + std::to_string(half) + " " + std::to_string(threeQuarters));
  }
  void SetRunFlag(int32_t flag) override { Note("run flag " + std::to_string(flag)); }
  void SetDateTime(int year, int month, int day, int hour, int minute) override {
    Note("date " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
         std::to_string(hour) + ":" + std::to_string(minute));
  }
  bool LoadMissionDocument(const std::string& text) override {
    missionText = text;
    Note("mission text");
    return true;
  }
  bool InitSpawnControl() override {
    Note("spawn control");
    return spawnControl;
  }
  void EnableSpawning() override { Note("spawning"); }
  bool LoadWeather(const std::string& path) override {
    Note("weather " + path);
    return true;
  }
  void SetGameState(int32_t state) override { Note("game state " + std::to_string(state)); }
  bool MissionLoaded() override { return missionLoaded; }
  void FinishMissionHandOver() override { Note("handed over"); }
  void ReadMissionObjects(const std::string&) override { Note("read objects"); }
  void AfterMissionObjects() override { Note("after objects"); }
  int32_t FrontLineSide(const int32_t* line, std::size_t count, const int32_t* at) override {
    frontLine.assign(line, line + count * 3);
    query.assign(at, at + 3);
    return side;
  }

  void Note(const std::string& call) { handOver.push_back(call); }

  std::vector<std::string> handOver;
  std::string missionText;
  int32_t rangeSetting = 20000;
  bool spawnControl = true;
  bool missionLoaded = true;
  int32_t side = -1;
  std::vector<int32_t> frontLine;
  std::vector<int32_t> query;
};

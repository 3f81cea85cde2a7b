// Unit data look-ups over a small hand-built set of units: the look-ups by kind, the flight model
// with and without the payload check, derived weights and loadout weapon kinds.
#include <gtest/gtest.h>

#include <map>

#include "WorldObjectTestSupport.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace {

constexpr double kLb = 2.204622621;

class Units : public HandBuiltUnits {
 public:
  UnitDefinition& Add(UnitKind kind, const char* name, float mass_kg) {
    UnitDefinition& unit = HandBuiltUnits::Add(kind, name);
    unit.mass_kg = mass_kg;
    return unit;
  }
};

HardPointComponent Component(UnitDefinition* carrier, UnitDefinition* payload, uint32_t mask) {
  HardPointComponent c;
  c.payloadType = carrier;
  c.payloadElement = payload;
  c.quantityMask = mask;
  return c;
}

std::unique_ptr<UnitHardPoint> Entry(HardPointComponent c) {
  auto entry = std::make_unique<UnitHardPoint>();
  entry->components.push_back(c);
  return entry;
}

class UnitLookups : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    spad_ = &units_.Add(UnitKind::kAircraft, "spad", 500.0f);
    units_.Add(UnitKind::kVehicle, "lorry", 3000.0f);
    UnitDefinition& rack = units_.Add(UnitKind::kContainer, "rack", 10.0f);
    UnitDefinition& bomb = units_.Add(UnitKind::kContainer, "bomb", 50.0f);
    bomb.weapon = std::make_shared<UnitDataWeapon>();
    bomb.weapon->weaponType = 0x4;
    bomb.weaponType = 0x1;
    UnitDefinition& flare = units_.Add(UnitKind::kContainer, "flare", 20.0f);
    flare.weaponType = 0x8;  // no weapon definition: its default mask counts
    UnitDefinition& vickers = units_.Add(UnitKind::kContainer, "vickers", 15.0f);
    units_.Add(UnitKind::kX, "round303", 0.5f);
    SetUnitDataMasterList(&units_);

    // Loadout "bombs": a rack with three bombs, an empty slot, a flare, an unused slot.
    auto bombs = std::make_shared<UnitLoadout>();
    bombs->name = "bombs";
    bombs->hardPoints.push_back(Entry(Component(&rack, &bomb, 0b111)));
    bombs->hardPoints.push_back(nullptr);
    bombs->hardPoints.push_back(Entry(Component(&flare, &flare, 0b1)));
    bombs->hardPoints.push_back(Entry(Component(&flare, nullptr, 0)));
    auto empty = std::make_shared<UnitLoadout>();
    empty->name = "clean";
    spad_->aircraft.loadoutData = {bombs, empty};

    gun_.defaultWeapon = "round303";
    spad_->xdpGunStations = std::make_shared<std::vector<XdpGunStation>>();
    XdpGunStation trainable;
    trainable.gunFlags = kGunTrainable;
    // Not in the list: its guns weigh nothing.
    lewis_ = std::make_unique<UnitDefinition>(UnitKind::kContainer, 0, KdString("lewis"));
    trainable.udxGun = lewis_.get();
    trainable.udg = &gun_;
    trainable.gunBarrels.resize(1);
    trainable.maxAmmo = 97;
    XdpGunStation fixed;
    fixed.gunFlags = kGunFixed;
    fixed.udxGun = &vickers;
    fixed.udg = &gun_;
    fixed.gunBarrels.resize(2);
    fixed.maxAmmo = 500;
    spad_->xdpGunStations->push_back(trainable);
    spad_->xdpGunStations->push_back(fixed);
  }
  void TearDown() override {
    SetUnitDataMasterList(nullptr);
    GlobalBuildCfg().JEX_XDP = XmlBool{};
    WorldFixture::TearDown();
  }

  Units units_;
  UnitDefinition* spad_ = nullptr;
  UnitDataGun gun_;
  std::unique_ptr<UnitDefinition> lewis_;
};

TEST_F(UnitLookups, ByNameAndKind) {
  EXPECT_EQ(FindUnitData("SPAD"), spad_);
  EXPECT_EQ(FindUnitDataAircraft("spad"), spad_);
  EXPECT_EQ(FindUnitDataAircraft("lorry"), nullptr);
  EXPECT_EQ(FindUnitDataContainer("lorry"), FindUnitData("lorry"));
  EXPECT_EQ(FindUnitDataVehicle("lorry"), FindUnitData("lorry"));
  EXPECT_EQ(FindUnitDataContainer("round303"), nullptr);
  EXPECT_EQ(FindUnitData("nothing"), nullptr);
  SetUnitDataMasterList(nullptr);
  EXPECT_EQ(FindUnitData("spad"), nullptr);
}

TEST_F(UnitLookups, WorldObjectsByUnitName) {
  units_.Add(UnitKind::kX, "hangar", 0.0f).category = UnitTypeMask{0x40000000, 0};
  WorldObject* made = CreateWorldObjectByUnitName(KdString("Hangar"));
  EXPECT_STREQ(WorldObjectClassName(made), "StaticObject");
  EXPECT_EQ(CreateWorldObjectByUnitName(KdString("castle")), nullptr);
}

TEST_F(UnitLookups, DerivedWeights) {
  // A rack of three bombs counts (50 + 10) three times; the flare is its own carrier: once.
  EXPECT_NEAR(MaxLoadoutWeight_lbs(*spad_), (60.0 * 3 + 20.0) * kLb, 1e-9);
  EXPECT_NEAR(GunWeight_lbs(*spad_), 2 * 15.0 * kLb, 1e-9);
  EXPECT_NEAR(AmmoWeight_lbs(*spad_), (500 + 97) * 0.5 * kLb, 1e-9);
  EXPECT_EQ(FirstGunStationFlagged(*spad_), &(*spad_->xdpGunStations)[1]);
  EXPECT_EQ(FirstGunStationUnflagged(*spad_), &(*spad_->xdpGunStations)[0]);

  UnitDefinition bare(UnitKind::kAircraft, 0, KdString("bare"));
  EXPECT_EQ(MaxLoadoutWeight_lbs(bare), 0.0);
  EXPECT_EQ(GunWeight_lbs(bare), 0.0);
  EXPECT_EQ(FirstGunStationFlagged(bare), nullptr);
}

TEST_F(UnitLookups, LoadoutWeaponKinds) {
  struct Case {
    int loadout;
    int32_t mask;
    bool has;
  };
  const Case cases[] = {{0, 0x4, true},  {0, 0x1, false}, {0, 0x8, true},  {0, 0x2, false},
                        {1, 0x4, false}, {2, 0x4, false}, {-1, 0x4, false}};
  for (const Case& c : cases)
    EXPECT_EQ(LoadoutHasWeaponType(*spad_, c.loadout, c.mask), c.has) << c.loadout << " " << c.mask;
}

TEST_F(UnitLookups, PayloadFindings) {
  UnitDefinition* flare = FindUnitData("flare");
  spad_->aircraft.loadoutData[0]->hardPoints[3]->components[0].quantityMask = 0b10;
  EXPECT_EQ(std::string(ValidatePayloadTypes(*spad_, KdString("spad")).CStr()),
            "ERROR spad Loadout 'bombs' HardPoint ID '2'. PayloadType 'flare' is not defined.\n\n"
            "ERROR spad Loadout 'bombs' HardPoint ID '3' has undefined payloadType.\n\n");
  flare->weapon = std::make_shared<UnitDataWeapon>();
  spad_->aircraft.loadoutData[0]->hardPoints[3]->components[0].quantityMask = 0;
  EXPECT_EQ(std::string(ValidatePayloadTypes(*spad_, KdString("spad")).CStr()), "");
}

TEST_F(UnitLookups, FlightModelByTypeName) {
  EXPECT_EQ(FatalText([] { GetFM("spad"); }), "GetFM(spad) type not found");
  EXPECT_EQ(FatalText([] { GetFM("lorry"); }), "GetFM(lorry) type not found");
  // An empty model: only its identity matters here, but the look-up asks it for its climb fit.
  FlightModel* model = FlightModel::Create(false);
  AttachFlightModel(spad_, model);
  EXPECT_EQ(GetFM("Spad"), model);  // JEX_XDP missing: no payload check
  GlobalBuildCfg().JEX_XDP = XmlBool{1, 0};
  EXPECT_EQ(GetFM("spad"), model);
  GlobalBuildCfg().JEX_XDP = XmlBool{0, 0};
  EXPECT_EQ(FatalText([] { GetFM("spad"); }),
            "ERROR spad Loadout 'bombs' HardPoint ID '2'. PayloadType 'flare' is not defined.\n\n");
  AttachFlightModel(spad_, nullptr);
  FlightModel::Release(model);
}

}  // namespace

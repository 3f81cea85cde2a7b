// The stand-in host's world file: ground, water and scenery read from text, answered through the
// host interface, and the bundled file.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "host/HostWorld.h"

using namespace drav::host;

namespace {

constexpr const char* kWorld =
    "# test world\n"
    "elevation 12.5\n"
    "water 100 200 300 400.5\n"
    "item hangar 0 -15 0 -12 15 8 12\n"
    "item tree 1 -3 0 -3 3 12 3\n"
    "\n"
    "object tree 150.25 1000 90\n"
    "object hangar 5000 6000 0\n";

TEST(HostWorld, ReadsTheFileAndAnswersTheGround) {
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // numbers stay point-decimal whatever the locale
  HostWorld world;
  std::string error;
  ASSERT_TRUE(ParseHostWorld(kWorld, world, error)) << error;
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_DOUBLE_EQ(world.elevation_met, 12.5);
  ASSERT_EQ(world.items.size(), 2u);
  EXPECT_EQ(world.items[1].item.name, "tree");
  EXPECT_EQ(world.items[1].collide, 1);
  EXPECT_DOUBLE_EQ(world.items[0].item.box[4], 8);
  ASSERT_EQ(world.objects.size(), 2u);
  EXPECT_EQ(world.objects[0].item, 1);
  EXPECT_DOUBLE_EQ(world.objects[0].east, 150.25);
  EXPECT_DOUBLE_EQ(world.objects[0].heading_deg, 90);
  EXPECT_DOUBLE_EQ(world.objects[1].height, 12.5);  // on the ground
  struct Case {
    double east, north;
    int32_t kind;
  } cases[] = {{100, 200, kGroundWater},
               {300, 400.5, kGroundWater},
               {99.9, 300, kGroundLand},
               {200, 401, kGroundLand}};
  for (const Case& c : cases)
    EXPECT_EQ(world.GroundKindAt(c.east, c.north), c.kind) << c.east << " " << c.north;
}

TEST(HostWorld, RefusesLinesItCannotRead) {
  const char* bad[] = {"elevation",
                       "elevation 1,5",
                       "water 1 2 3",
                       "water 5 0 1 1",
                       "item box 0 1 2 3 4 5",
                       "item tree 1 -3 0 -3 3 12 3\nitem tree 0 0 0 0 1 1 1",
                       "object nothing 1 2 3",
                       "object tree 1 2 3",
                       "hills 3",
                       "hill 1 2 300",
                       "hill 1 2 300 0",
                       "hill 1 2 -5 100",
                       "elevation 4 5",
                       "elevation inf",
                       "elevation nan",
                       "water 0 0 inf 5",
                       "hill 1 2 inf 100",
                       "item tree 1 0 0 0 1 1 1\nobject tree 1 2 nan",
                       "item box 1e10 0 0 0 1 1 1",
                       "item box 0.5 0 0 0 1 1 1"};
  for (const char* text : bad) {
    HostWorld world;
    world.elevation_met = 7;
    std::string error;
    EXPECT_FALSE(ParseHostWorld(text, world, error)) << text;
    EXPECT_NE(error.find("world file line"), std::string::npos) << text;
    EXPECT_DOUBLE_EQ(world.elevation_met, 7) << text;  // left as it was
  }
}

TEST(HostWorld, TheHostAnswersTerrainAndSceneryFromIt) {
  HeadlessHost host(10, 60, {});
  std::string error;
  // A missing file keeps the default world: flat 0 m land, no scenery.
  ASSERT_TRUE(host.LoadWorld("no/such/VED3_world.txt", error));
  EXPECT_DOUBLE_EQ(host.TerrainHeight(0, 0, 0), 0.0);
  EXPECT_EQ(host.SceneryItemCount(), 0);

  const std::string path = testing::TempDir() + "/VED3_world.txt";
  std::ofstream(path) << kWorld;
  ASSERT_TRUE(host.LoadWorld(path, error)) << error;
  EXPECT_DOUBLE_EQ(host.TerrainHeight(1, 2, 3), 12.5);
  float low = 0, high = 0, height = 0;
  double normal[3];
  EXPECT_TRUE(host.TerrainHeightRange(0, 0, 0, 500, low, high));
  EXPECT_FLOAT_EQ(high, 12.5f);
  EXPECT_TRUE(host.TerrainQuery(0, 0, 0, height, normal));
  EXPECT_DOUBLE_EQ(normal[1], 1.0);
  int32_t second = -1, kind = 0;
  // 200 m east, 300 m north in host units.
  host.TerrainGroundType(300 * 128.0, 200 / 0.006232854952280997, 0, second, kind);
  EXPECT_EQ(kind, kGroundWater);
  host.TerrainGroundType(300 * 128.0, 400 / 0.006232854952280997, 0, second, kind);
  EXPECT_EQ(kind, kGroundLand);

  vrt::HostSceneryItem item;
  EXPECT_TRUE(host.LoadSceneryItem(1, item));
  EXPECT_EQ(item.name, "tree");
  EXPECT_FALSE(host.LoadSceneryItem(2, item));
  int32_t collide = -1;
  EXPECT_TRUE(host.SceneryItemProperty(1, "Collide", collide));
  EXPECT_EQ(collide, 1);
  EXPECT_FALSE(host.SceneryItemProperty(1, "Colour", collide));
  vrt::HostSceneryObject object;
  EXPECT_EQ(host.SceneryObjectCount(), 2);
  EXPECT_TRUE(host.SceneryObjectAt(1, object));
  EXPECT_DOUBLE_EQ(object.north, 6000);
  EXPECT_FALSE(host.SceneryObjectAt(2, object));
}

TEST(HostWorld, AHillRaisesTheGroundUnderARoute) {
  HostWorld world;
  std::string error;
  ASSERT_TRUE(
      ParseHostWorld("elevation 25\n"
                     "hill 1000 5000 300 2000\n"
                     "hill 4000 5000 100 500\n"
                     "item tree 1 -3 0 -3 3 12 3\n"
                     "object tree 1000 5000 0\n",
                     world, error))
      << error;
  ASSERT_EQ(world.hills.size(), 2u);
  // The raised cosine: full height at the centre, half at half the radius, none at the rim.
  struct Case {
    double east, north, height;
  } cases[] = {{1000, 5000, 325}, {2000, 5000, 175},
               {1000, 4000, 175}, {3000, 5000, 25},
               {-2000, 5000, 25}, {4000, 5000, 125},
               {4250, 5000, 75},  {1000 + 2000 * 0.75, 5000, 25 + 300 * 0.5 * (1 - std::sqrt(0.5))}};
  for (const Case& c : cases) EXPECT_NEAR(world.HeightAt(c.east, c.north), c.height, 1e-9) << c.east;
  // Where the hills overlap the higher ground counts.
  EXPECT_NEAR(world.HeightAt(2900, 5000), 25 + 300 * 0.5 * (1 + std::cos(3.14159265358979 * 1900 / 2000)),
              1e-6);
  EXPECT_DOUBLE_EQ(world.objects[0].height, 325);  // a tree on the hill top

  // The normal leans away from the hill: on its west slope toward the west.
  double normal[3];
  world.NormalAt(2000, 5000, normal);
  const double slope = 300 * 0.5 * 3.14159265358979 / 2000;  // the steepest gradient, at half radius
  EXPECT_NEAR(normal[0], slope / std::sqrt(1 + slope * slope), 1e-4);
  EXPECT_NEAR(normal[1], 1 / std::sqrt(1 + slope * slope), 1e-4);
  EXPECT_NEAR(normal[2], 0, 1e-9);

  double low = 0, high = 0;
  world.HeightRange(-2000, 5000, 1000, low, high);  // the circle reaches the hill's rim only
  EXPECT_DOUBLE_EQ(high, 25);
  world.HeightRange(-1000, 5000, 1000, low, high);  // halfway up
  EXPECT_NEAR(high, 175, 1e-9);
  EXPECT_DOUBLE_EQ(low, 25);
  world.HeightRange(1000, 5000, 100, low, high);
  EXPECT_DOUBLE_EQ(high, 325);

  // The host answers its terrain queries from the hills.
  HeadlessHost host(10, 60, {});
  const std::string path = testing::TempDir() + "/VED3_hill_world.txt";
  std::ofstream(path) << "elevation 25\nhill 1000 5000 300 2000\n";
  ASSERT_TRUE(host.LoadWorld(path, error)) << error;
  const double north = 5000 * 128.0, longitude = 2000 / kWorldLongitudeUnit_met;
  EXPECT_NEAR(host.TerrainHeight(north, longitude, 0), 175, 1e-6);
  float height = 0, lowest = 0, highest = 0;
  EXPECT_TRUE(host.TerrainQuery(north, longitude, 0, height, normal));
  EXPECT_NEAR(height, 175, 1e-3);
  EXPECT_GT(normal[0], 0.1);
  EXPECT_TRUE(host.TerrainHeightRange(north, longitude, 0, 1000, lowest, highest));
  EXPECT_NEAR(highest, 325, 1e-3);
}

TEST(HostWorld, TheBundledFileReads) {
  HostWorld world;
  std::string error;
  ASSERT_TRUE(
      LoadHostWorld(std::string(DRAV_SOURCE_DIR) + "/data/host/terrains/VED3_world.txt", world, error))
      << error;
  EXPECT_DOUBLE_EQ(world.elevation_met, 25);
  EXPECT_EQ(world.water.size(), 1u);
  EXPECT_EQ(world.items.size(), 2u);
  EXPECT_EQ(world.objects.size(), 5u);
}

// The script's damage lines: ids decimal or hex, the box code hex; a fraction outside 0..1, a
// missing word or a word too many is refused with the line's number.
TEST(HostScript, ReadsDamageAndHitLines) {
  std::vector<drav::host::ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(
      drav::host::ParseScript("12 damage 1002 pilot 1\n7 hit 0x04010002 5003 0x10001 40.5\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, drav::host::ScriptEvent::Kind::kHit);  // in frame order
  EXPECT_EQ(events[0].frame, 7);
  EXPECT_EQ(events[0].shooter, 0x04010002u);
  EXPECT_EQ(events[0].target, 5003u);
  EXPECT_EQ(events[0].box, 0x10001);
  EXPECT_DOUBLE_EQ(events[0].amount, 40.5);
  EXPECT_EQ(events[1].kind, drav::host::ScriptEvent::Kind::kDamage);
  EXPECT_EQ(events[1].target, 1002u);
  EXPECT_EQ(events[1].system, "pilot");
  EXPECT_DOUBLE_EQ(events[1].amount, 1.0);
  for (const char* bad :
       {"1 damage 1002 pilot 1.5", "1 damage 1002 pilot", "1 damage 0 pilot 1", "1 hit 1 2 0x10001",
        "1 hit 1 2 box 5", "1 hit 1 2 0x10001 5 6", "1 key 5 6", "1 collide 0 2", "1 collide 5",
        "1 blast 1 2 3", "1 blast 1 0 3 4", "1 blast 1 2 3 4.5", "1 blast 1 2 3 2147483648"}) {
    events.clear();
    EXPECT_FALSE(drav::host::ParseScript(std::string("2 close\n") + bad + "\n", events, error)) << bad;
    EXPECT_NE(error.find("script line 2 not understood"), std::string::npos) << error;
  }
}

// The script's command lines: the code decimal or hex, the value 0 unless given (negative allowed);
// no code, a word that is no number or a word too many is refused; a throw line takes one kind;
// a station line the pilot's seat or the bomb sight.
TEST(HostScript, ReadsCommandLines) {
  std::vector<drav::host::ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(drav::host::ParseScript("4 cmd 0x10118\n5 cmd 65815 -1\n", events, error)) << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, drav::host::ScriptEvent::Kind::kCommand);
  EXPECT_EQ(events[0].frame, 4);
  EXPECT_EQ(events[0].command, 0x10118);
  EXPECT_EQ(events[0].value, 0);
  EXPECT_EQ(events[1].command, 0x10117);
  EXPECT_EQ(events[1].value, -1);
  events.clear();
  ASSERT_TRUE(drav::host::ParseScript("9 throw 2\n", events, error)) << error;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, drav::host::ScriptEvent::Kind::kThrow);
  EXPECT_EQ(events[0].value, 2);
  events.clear();
  ASSERT_TRUE(drav::host::ParseScript("3 station bomber\n8 station pilot\n", events, error)) << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, drav::host::ScriptEvent::Kind::kStation);
  EXPECT_EQ(events[0].value, 1);
  EXPECT_EQ(events[1].value, 0);
  for (const char* bad : {"1 throw", "1 throw x", "1 throw 1 2", "1 cmd", "1 cmd notes", "1 cmd 0x10118 x",
                          "1 cmd 0x10118 1 2", "1 cmd -5", "1 cmd 0x100000000", "1 cmd 1 4294967296",
                          "1 station", "1 station gunner", "1 station pilot bomber"}) {
    events.clear();
    EXPECT_FALSE(drav::host::ParseScript(std::string("2 close\n") + bad + "\n", events, error)) << bad;
    EXPECT_NE(error.find("script line 2 not understood"), std::string::npos) << error;
  }
}

// A refused world file or script names its file, so the player knows which to mend.
TEST(HostFiles, RefusedFilesAreNamed) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "drav-host-files-test";
  std::filesystem::create_directories(folder);
  const std::string world = (folder / "VED3_world.txt").string();
  std::ofstream(world) << "elevation 3\nhill 1 2\n";
  HostWorld loaded;
  std::string error;
  EXPECT_FALSE(LoadHostWorld(world, loaded, error));
  EXPECT_EQ(error, world + ": world file line 2: cannot read 'hill 1 2'");

  const std::string script = (folder / "flight.script").string();
  std::ofstream(script) << "2 close\n3 fly\n";
  std::vector<ScriptEvent> events;
  EXPECT_FALSE(LoadScript(script, events, error));
  EXPECT_EQ(error, script + ": script line 2 not understood: '3 fly'");
  EXPECT_FALSE(LoadScript((folder / "absent.script").string(), events, error));
  EXPECT_EQ(error, "cannot read the script " + (folder / "absent.script").string());
  std::filesystem::remove_all(folder);
}

}  // namespace

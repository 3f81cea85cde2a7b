// The M3D model loader: a hand-made known-answer file, the bundled sample models, the path
// fall-backs and size fields, and a table of damaged files that are refused with a message.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/models/M3DModel.h"
#include "simlib/models/tools/M3DWriter.h"

using namespace vrt;

namespace {

std::string Fixture(const char* name) {
  return std::string(DRAV_SOURCE_DIR) + "/tests/simlib/models/fixtures/" + name;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

class M3DModelTest : public LogFixture {
 protected:
  std::string Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path file = Folder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
};

// tiny.m3d was laid out by hand, byte for byte (not by the model writer):
//   header: radius 2.5 at 16, size 480 only in the fall-back field at 20 (88 and 92 hold 0), the
//   box record at 0x60 with corners (1, 2, 3) and (4, 5, 6), the root transform at 0x7C (identity
//   with m1 = 0.5 and translation 7, 8, 9), the root node at 0xBC;
//   "hull" (no geometry) -> branch with a translation keyframe (1.5, 0, -2) -> "wing" (box 0x60)
//   -> branch with codes 0x310005 (two operands), 0x31001D binding part 0x10050, end -> "pylon0".
TEST_F(M3DModelTest, ReadsTheHandMadeFileAsKnown) {
  KdString error;
  auto model = LoadM3DFile(Fixture("tiny.m3d").c_str(), error);
  ASSERT_TRUE(model) << error.CStr();
  EXPECT_EQ(model->Image().Size(), 480u);

  float radius = 0;
  Vec3f a;
  Vec3f b;
  model->GetRadiusAndBox(radius, a, b);
  EXPECT_EQ(radius, 2.5f);
  EXPECT_EQ(a.x, 3.0f);
  EXPECT_EQ(a.y, 2.0f);
  EXPECT_EQ(a.z, 1.0f);
  EXPECT_EQ(b.x, 6.0f);
  EXPECT_EQ(b.y, 5.0f);
  EXPECT_EQ(b.z, 4.0f);

  const KdMatrix4 root = model->GetRootTransform();
  const double expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0.5, 1, 0}, {9, 8, 7, 1}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(root.m[r][c], expected[r][c]) << r << "," << c;

  for (const char* name : {"wing", "PYLON0"}) {
    KdMatrix4 m;
    ASSERT_TRUE(model->GetNodeTransform(name, m)) << name;
    EXPECT_EQ(m.m[3][0], -2.0) << name;
    EXPECT_EQ(m.m[3][1], 0.0) << name;
    EXPECT_EQ(m.m[3][2], 1.5) << name;
    EXPECT_EQ(m.m[0][0], 1.0) << name;
  }
  KdMatrix4 part;
  ASSERT_TRUE(model->GetPartTransform(0x10050, part));
  EXPECT_EQ(part.m[3][0], -2.0);
  EXPECT_EQ(part.m[3][2], 1.5);

  KdMatrix4 untouched;
  untouched.m[1][1] = 42;
  EXPECT_FALSE(model->GetNodeTransform("tail", untouched));
  EXPECT_FALSE(model->GetPartTransform(0x10051, untouched));
  EXPECT_EQ(untouched.m[1][1], 42.0);
}

TEST_F(M3DModelTest, EveryBundledModelLoadsAndMatchesTheSampleTool) {
  const std::string host = std::string(DRAV_SOURCE_DIR) + "/data/host/";
  for (const auto& [path, bytes] : SampleModels()) {
    KdString error;
    auto model = LoadM3DFile((host + path).c_str(), error);
    ASSERT_TRUE(model) << path << ": " << error.CStr();
    // The checked-in file is what the tool writes today: rerun vrt-m3dmake after changing it.
    EXPECT_EQ(ReadBytes(host + path), bytes) << path;
    float radius = 0;
    Vec3f a;
    Vec3f b;
    model->GetRadiusAndBox(radius, a, b);
    EXPECT_GT(radius, 0.0f) << path;
    EXPECT_LT(a.y, b.y) << path;
  }
}

TEST_F(M3DModelTest, TheBristolFighterHasTwoGunGroupsAndTwoPylons) {
  KdString error;
  auto model = LoadM3DFile(
      (std::string(DRAV_SOURCE_DIR) + "/data/host/aircraft/BristolF2B_Sqd/BristolF2B_Sqd.m3d").c_str(),
      error);
  ASSERT_TRUE(model) << error.CStr();
  KdMatrix4 m;
  EXPECT_TRUE(model->GetNodeTransform("gun_grp0b0", m));
  EXPECT_TRUE(model->GetNodeTransform("gun_grp1b0", m));
  EXPECT_FALSE(model->GetNodeTransform("gun_grp2b0", m));
  ASSERT_TRUE(model->GetPartTransform(0x10051, m));
  // Right wing (model z = +span/4) then the pylon 0.3 m below it: library x right, y up.
  EXPECT_FLOAT_EQ(static_cast<float>(m.m[3][0]), 11.9f / 4);
  EXPECT_FLOAT_EQ(static_cast<float>(m.m[3][1]), 0.0f);
  EXPECT_FALSE(model->GetPartTransform(0x10052, m));
}

// The box tables of two bundled models, in library axes (right, up, forward): the hangar's one box
// (10 m each side, 7 m high, 12 m fore and aft) and the Bristol's wing halves (11.9 m span);
// an identifier written into an entry reads back.
TEST_F(M3DModelTest, TheBoxTableReadsInLibraryAxesWithItsIdentifiers) {
  const std::string host = std::string(DRAV_SOURCE_DIR) + "/data/host/";
  KdString error;
  auto hangar = LoadM3DFile((host + "buildings/hangar/hangar.m3d").c_str(), error);
  ASSERT_TRUE(hangar) << error.CStr();
  const std::vector<UnitBoxEntry> one = hangar->GetBoxTable();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FLOAT_EQ(static_cast<float>(one[0].box.min.x), -10.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(one[0].box.max.y), 7.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(one[0].box.min.z), -12.0f);
  EXPECT_EQ(one[0].id, 0);
  auto bristol = LoadM3DFile((host + "aircraft/BristolF2B_Sqd/BristolF2B_Sqd.m3d").c_str(), error);
  ASSERT_TRUE(bristol) << error.CStr();
  const std::vector<UnitBoxEntry> boxes = bristol->GetBoxTable();
  ASSERT_EQ(boxes.size(), 3u);  // the whole aircraft, then the wings
  EXPECT_FLOAT_EQ(static_cast<float>(boxes[1].box.min.x), -5.95f);
  EXPECT_FLOAT_EQ(static_cast<float>(boxes[1].box.max.x), 0.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(boxes[2].box.max.x), 5.95f);
  EXPECT_FLOAT_EQ(static_cast<float>(boxes[2].box.max.z), 1.0f);

  M3DWriter w;
  w.AddNode("body", 2.0f);
  w.AddBoxTableEntry({-1, 0, -2, 1, 3, 2}, 0x1234);
  auto written = LoadM3DFile(Write("ids.m3d", w.Bytes()).c_str(), error);
  ASSERT_TRUE(written) << error.CStr();
  ASSERT_EQ(written->GetBoxTable().size(), 1u);
  EXPECT_EQ(written->GetBoxTable()[0].id, 0x1234);
  EXPECT_FLOAT_EQ(static_cast<float>(written->GetBoxTable()[0].box.max.x), 2.0f);
}

TEST_F(M3DModelTest, FallsBackToTheModelsAndModelFolders) {
  const std::vector<uint8_t> bytes = ReadBytes(Fixture("tiny.m3d"));
  Write("a/models/ship.m3d", bytes);
  Write("b/model/ship.m3d", bytes);
  const std::string base = Folder().string();
  for (const char* folder : {"a", "b"}) {
    KdString error;
    EXPECT_TRUE(LoadM3DFile((base + "/" + folder + "/ship.m3d").c_str(), error)) << folder;
  }
  // The folder is added after the path's last folder, not in place of the name.
  Write("c/models/models/ship.m3d", bytes);
  KdString error;
  EXPECT_TRUE(LoadM3DFile((base + "/c/models/ship.m3d").c_str(), error));
  EXPECT_FALSE(LoadM3DFile((base + "/d/ship.m3d").c_str(), error));
  EXPECT_STREQ(error.CStr(), "");
}

TEST_F(M3DModelTest, TheSmallerSizeFieldCounts) {
  std::vector<uint8_t> bytes = ReadBytes(Fixture("tiny.m3d"));
  bytes.resize(600, 0);
  Put32(bytes, 88, 600);
  Put32(bytes, 92, 480);
  KdString error;
  auto model = LoadM3DFile(Write("sizes.m3d", bytes).c_str(), error);
  ASSERT_TRUE(model) << error.CStr();
  EXPECT_EQ(model->Image().Size(), 480u);
}

TEST_F(M3DModelTest, WithoutBoxOrRootTransformTheDefaultsAnswer) {
  std::vector<uint8_t> bytes = ReadBytes(Fixture("tiny.m3d"));
  Put32(bytes, 56, 0);
  Put32(bytes, 64, 0);
  KdString error;
  auto model = M3DModel::FromBytes(bytes.data(), bytes.size(), "tiny", error);
  ASSERT_TRUE(model) << error.CStr();
  float radius = 0;
  Vec3f a;
  Vec3f b;
  model->GetRadiusAndBox(radius, a, b);
  EXPECT_EQ(radius, 2.5f);
  EXPECT_EQ(a.x, -1.0f);
  EXPECT_EQ(a.z, -1.0f);
  EXPECT_EQ(b.y, 1.0f);
  const KdMatrix4 root = model->GetRootTransform();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(root.m[r][c], r == c ? 1.0 : 0.0) << r << "," << c;
}

struct Damage {
  const char* what;
  size_t keep;  // bytes of tiny.m3d kept (0: all)
  size_t at;    // a field to overwrite (0: none)
  int32_t value;
  const char* message;
};

TEST_F(M3DModelTest, RefusesDamagedFilesWithAMessage) {
  const std::vector<uint8_t> good = ReadBytes(Fixture("tiny.m3d"));
  ASSERT_EQ(good.size(), 480u);
  const Damage table[] = {
      {"header cut short", 95, 0, 0, "cannot be read (1)"},
      {"size 96", 0, 20, 96, "cannot be read (2)"},
      {"a file of exactly 96 bytes", 96, 20, 96, "cannot be read (2)"},
      {"header only, size beyond", 96, 0, 0, "cannot be read (4)"},
      {"negative size copy", 0, 88, -5, "cannot be read (4)"},
      {"size past the end", 0, 20, 481, "cannot be read (4)"},
      {"huge size", 0, 20, 0x7FFFFFFF, "cannot be read (4)"},
      {"box past the end", 0, 56, 470, "is damaged: its box lies outside the file"},
      {"root transform past the end", 0, 64, 440, "is damaged: its root transform lies outside the file"},
      {"box table count too large", 0, 28, 1000000, "is damaged: its box table lies outside the file"},
      {"negative box table count", 0, 28, -1, "is damaged: its box table lies outside the file"},
      {"root node past the end", 0, 80, 0x1000, "is damaged: node 0x00001000 lies outside the image"},
      {"name past the end", 0, 0xBC + 4, 0x1E0, "is damaged: node 0x000000bc lies outside the image"},
      {"child count too large", 0, 0xBC + 40, 0x40000000,
       "is damaged: child list of node 0x000000bc lies outside the image"},
      {"negative child count", 0, 0xBC + 40, -1,
       "is damaged: child list of node 0x000000bc lies outside the image"},
      {"child group past the end", 0, 0xF4, 0x7FFFFFF0,
       "is damaged: group 0x7ffffff0 lies outside the image"},
      {"code list past the end", 0, 0xF8 + 8, 0x1DE,
       "is damaged: intro code list at 0x000001de lies outside the image"},
      {"translation key past the end", 0, 0x10C + 20, 0x1D8,
       "is damaged: translation keys at 0x000001d8 lies outside the image"},
      {"unknown intro code", 0, 0x184, 0x310099,
       "is damaged: unknown branch intro code. 0x00310099 @ 0x00000184"},
      {"node that is its own child", 0, 0x174 + 12, 0x138,
       "is damaged: the node tree is too deep or too large"},
  };
  for (const Damage& d : table) {
    std::vector<uint8_t> bytes = good;
    if (d.keep) bytes.resize(d.keep);
    if (d.at) Put32(bytes, d.at, d.value);
    const std::string path = Write(std::string("damaged/") + d.what + ".m3d", bytes);
    KdString error;
    EXPECT_FALSE(LoadM3DFile(path.c_str(), error)) << d.what;
    EXPECT_EQ(std::string(error.CStr()), "M3D: Model file '" + path + "' " + d.message) << d.what;
    // The same bytes from memory give the same answer.
    EXPECT_FALSE(M3DModel::FromBytes(bytes.data(), bytes.size(), path.c_str(), error)) << d.what;
  }
}

TEST_F(M3DModelTest, RefusesATreeThatSharesSubtreesExponentially) {
  // Each of 24 nodes hangs the next one twice: 2^24 paths through 24 records.
  M3DWriter w;
  int previous = w.AddNode("n0", 1);
  for (int i = 1; i < 24; ++i) {
    const int next = w.AddNode("n" + std::to_string(i), 1);
    w.AddChild(previous, next, 0, 0, 0);
    w.AddChild(previous, next, 0, 0, 0);
    previous = next;
  }
  const std::vector<uint8_t> bytes = w.Bytes();
  KdString error;
  EXPECT_FALSE(M3DModel::FromBytes(bytes.data(), bytes.size(), "fan", error));
  EXPECT_STREQ(error.CStr(), "M3D: Model file 'fan' is damaged: the node tree is too deep or too large");
}

// Trees whose walk would copy long names or paths into every visit are refused at load, so that
// no later look-up walks them; a name of the largest length still loads.
TEST_F(M3DModelTest, RefusesTreesThatWouldCostTooMuchToWalk) {
  struct Hostile {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;  // empty: the model loads
  };
  auto fan = [](const std::string& leafName, int copies) {
    M3DWriter w;
    const int root = w.AddNode("root", 1);
    const int leaf = w.AddNode(leafName, 1);
    for (int i = 0; i < copies; ++i) w.AddChild(root, leaf, 0, 0, 0);
    return w.Bytes();
  };
  // Sixty nodes of 250-letter names in a chain, the last hanging one leaf 2,000 times: every
  // visit of the leaf carries a path of 15,000 bytes.
  auto longPaths = [] {
    M3DWriter w;
    int previous = w.AddNode(std::string(250, 'a'), 1);
    for (int i = 1; i < 60; ++i) {
      const int next = w.AddNode(std::string(249, 'a') + std::to_string(i % 10), 1);
      w.AddChild(previous, next, 0, 0, 0);
      previous = next;
    }
    const int leaf = w.AddNode("leaf", 1);
    for (int i = 0; i < 2000; ++i) w.AddChild(previous, leaf, 0, 0, 0);
    return w.Bytes();
  };
  const Hostile table[] = {
      {"one node of a megabyte's name hung 20,000 times", fan(std::string(1 << 20, 'n'), 20000),
       "is longer than 255 bytes or unended"},
      {"a name of 256 bytes", fan(std::string(256, 'n'), 1), "is longer than 255 bytes or unended"},
      {"a name of 255 bytes", fan(std::string(255, 'n'), 3), ""},
      {"long paths visited by the thousand", longPaths(), "the node tree takes too much work to walk"},
  };
  M3DModelReader reader;
  for (const Hostile& h : table) {
    const std::string path = Write(std::string("hostile/") + h.what + ".m3d", h.bytes);
    KdString error;
    const bool loaded = LoadM3DFile(path.c_str(), error) != nullptr;
    EXPECT_EQ(loaded, *h.message == 0) << h.what;
    EXPECT_NE(std::string(error.CStr()).find(h.message), std::string::npos) << h.what << ": " << error.CStr();
    if (loaded) continue;
    EXPECT_EQ(std::string(error.CStr()).rfind("M3D: Model file '" + path + "' is damaged: ", 0), 0u)
        << h.what;
    // The unit keeps the default box, and its look-ups answer at once.
    auto model = reader.Open(path.c_str());
    KdMatrix4 m;
    EXPECT_FALSE(model->NodeTransform(std::string(1 << 20, 'n').c_str(), m)) << h.what;
    EXPECT_TRUE(Logged("M3D: Model file '" + path + "' is damaged: ")) << h.what;
  }
}

TEST_F(M3DModelTest, TheReaderGivesMissingAndDamagedModelsTheDefaultBox) {
  std::vector<uint8_t> bytes = ReadBytes(Fixture("tiny.m3d"));
  Put32(bytes, 80, 0x1000);
  const std::string damaged = Write("broken.m3d", bytes);
  const std::string missing = (Folder() / "absent.m3d").string();
  M3DModelReader reader;
  for (const std::string& path : {damaged, missing}) {
    auto model = reader.Open(path.c_str());
    ASSERT_TRUE(model) << path;
    const ModelBounds bounds = model->Bounds();
    EXPECT_FLOAT_EQ(bounds.radius, std::sqrt(3.0f));
    EXPECT_EQ(bounds.minimum.x, -1.0);
    EXPECT_EQ(bounds.maximum.z, 1.0);
    KdMatrix4 m;
    EXPECT_FALSE(model->NodeTransform("wing", m));
  }
  auto good = reader.Open(Fixture("tiny.m3d").c_str());
  EXPECT_EQ(good->Bounds().radius, 2.5f);
  EXPECT_EQ(reader.Loaded(), 1);
  EXPECT_EQ(reader.Defaulted(), 2);
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "2018/11/11 11:00:00 ERROR M3D: Model file '" + damaged +
                "' is damaged: node 0x00001000 lies outside the image; the unit takes the default box");
  EXPECT_EQ(lines[1], "2018/11/11 11:00:00 WARNING M3D: Model file '" + missing +
                          "' not found; the unit takes the default box");
}

}  // namespace
